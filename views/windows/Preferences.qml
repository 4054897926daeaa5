import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Layouts 1.15
import "../components/list"
import "../widgets"
import "../../style"

// The Preferences window above the main window: the preference rows, which
// change the settings record at once, and the note that they take effect
// after a restart. The settings file is written once, when the window
// closes (close button, Escape or a click outside).
QQC.Popup {
    id: root

    // The back end: its `application_settings` rows and `submit_application_settings()`.
    property var backEnd: null
    // The window controller: `show_preferences` opens and closes the window.
    property var windows: null

    objectName: "preferences"
    modal: true
    dim: true
    focus: true
    closePolicy: QQC.Popup.CloseOnEscape | QQC.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(Style.promptWidth + 2 * Style.pageMargin,
                    parent ? parent.width - 2 * Style.pageMargin : Style.promptWidth)
    padding: Style.pageMargin

    function follow() {
        if (windows && windows.show_preferences)
            open()
        else if (opened)
            close()
    }

    Component.onCompleted: follow()
    onWindowsChanged: follow()

    Connections {
        target: root.windows
        function onShow_preferences_changed() { root.follow() }
    }

    onClosed: {
        if (root.backEnd)
            root.backEnd.submit_application_settings()
        if (root.windows && root.windows.show_preferences)
            root.windows.show_preferences = false
    }

    QQC.Overlay.modal: Rectangle {
        color: Style.dim
    }

    background: Rectangle {
        color: Style.card
        radius: Style.radius
        border.width: Style.borderWidth
        border.color: Style.border
    }

    contentItem: ColumnLayout {
        spacing: Style.cardSpacing
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text

        RowLayout {
            Layout.fillWidth: true

            Text {
                id: title
                objectName: "preferencesTitle"
                Layout.fillWidth: true
                text: qsTr("Preferences")
                textFormat: Text.PlainText
                font.family: Style.fontFamily
                font.pixelSize: Style.fontTitle
                font.weight: Font.DemiBold
                color: Style.text
            }

            QQC.ToolButton {
                objectName: "preferencesClose"
                text: "\u2715"
                Accessible.name: qsTr("Close")
                onClicked: root.close()
            }
        }

        ListViewDynamic {
            objectName: "preferencesRows"
            Layout.fillWidth: true
            Layout.preferredHeight: count * Style.rowHeight
            model: root.backEnd ? root.backEnd.application_settings : null
        }

        Text {
            objectName: "preferencesNote"
            Layout.fillWidth: true
            text: qsTr("Changes will take effect after application restart")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSecondary
            color: Style.textSecondary
        }
    }
}
