import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import com.back_end_uri 1.0
import "../widgets"
import "../../style"

// The first launch's last window: the logo, a welcome and the choice between
// the guided Wizard mode and the Professional mode. Shown while the back end
// is at APP_MODE_SELECTION; the choice moves it to the launch page.
Window {
    id: root

    readonly property var backEnd: back_end_singleton
    readonly property var screen: backEnd.app_mode_selection_screen

    objectName: "appModeSelection"
    title: qsTr("ZOV Solvane")
    width: 600
    height: column.implicitHeight + 2 * Style.pageMargin
    minimumWidth: width
    maximumWidth: width
    color: Style.card
    visible: backEnd.current_state === APP_STATE.APP_MODE_SELECTION

    // The window's colour, also under a grab of its content.
    Rectangle {
        anchors.fill: parent
        color: Style.card
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Style.pageMargin
        spacing: Style.cardSpacing

        Image {
            Layout.alignment: Qt.AlignHCenter
            source: "../../imgs/zov_solvane.svg"
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Style.borderWidth
            color: Style.border
        }

        Text {
            objectName: "appModeTitle"
            Layout.fillWidth: true
            text: qsTr("Welcome to ZOV Solvane")
            horizontalAlignment: Text.AlignHCenter
            font.family: Style.fontFamily
            font.pixelSize: Style.fontTitle
            color: Style.text
        }

        Text {
            objectName: "appModeIntro"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            text: qsTr("ZOV Solvane measures your room and corrects how your speakers sound in it. "
                       + "The Wizard mode guides you through every step; the Professional mode lets you choose each step and setting yourself.")
            wrapMode: Text.WordWrap
            lineHeight: Style.lineHeight
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
            color: Style.textSecondary
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Style.cardSpacing

            PrimaryButton {
                id: wizard
                objectName: "wizardButton"
                focus: true
                model: root.screen.wizard_button
                function press() {
                    root.screen.on_app_mode_selected(true)
                }
            }
            PrimaryButton {
                objectName: "professionalButton"
                model: root.screen.professional_button
                highlighted: false
                function press() {
                    root.screen.on_app_mode_selected(false)
                }
            }
        }
    }

    // The first time the window is turned to, its focused button shows its ring, as after a Tab.
    property bool focusShown: false
    onActiveChanged: {
        if (active && !focusShown) {
            focusShown = true
            wizard.forceActiveFocus(Qt.TabFocusReason)
            // Already holding it (its `focus`), it takes the reason alone.
            wizard.focusReason = Qt.TabFocusReason
        }
    }

    Shortcut {
        sequence: StandardKey.Cancel
        onActivated: root.close()
    }
}
