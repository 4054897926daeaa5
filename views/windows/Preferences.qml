import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../components/list"
import "../widgets"
import "../../style"

// The Preferences window above the main window: the preference rows, which
// change the settings record at once, and the note that they take effect
// after a restart. The settings file is written once, when the window
// closes (close button, Escape or a click outside).
PopupWindow {
    id: root

    // The back end: its `application_settings` rows and `submit_application_settings()`.
    property var backEnd: null
    // The window controller: `show_preferences` opens and closes the window.
    property var windows: null

    objectName: "preferences"
    title: qsTr("Preferences")
    wanted: windows ? windows.show_preferences : false
    width: Math.min(Style.promptWidth + 2 * Style.pageMargin,
                    parent ? parent.width - 2 * Style.pageMargin : Style.promptWidth)

    onClosed: {
        if (root.backEnd)
            root.backEnd.submit_application_settings()
        if (root.windows && root.windows.show_preferences)
            root.windows.show_preferences = false
    }

    ListViewDynamic {
        objectName: "preferencesRows"
        title: root.title
        Layout.fillWidth: true
        Layout.preferredHeight: count * Style.rowHeight
        model: root.backEnd ? root.backEnd.application_settings : null
    }

    Text {
        objectName: "preferencesNote"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Layout.fillWidth: true
        text: qsTr("Changes will take effect after application restart")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Style.fontFamily
        font.pixelSize: Style.fontSecondary
        color: Style.textSecondary
    }
}
