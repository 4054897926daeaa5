import QtQuick 2.15
import "../../../style"
import "../../widgets"

// The calculation step: a busy indicator while the correction is computed,
// and the Cancel and Continue buttons (Continue holds the keyboard focus).
Item {
    id: root

    // The qcalculate_screen.
    property var screen: null
    // What takes the keyboard focus when the view opens (else its first control).
    readonly property Item primaryControl: continueButton

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    Column {
        anchors.centerIn: parent
        spacing: Style.cardSpacing

        // Keeps its place when the indicator is hidden, so the text stays put.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 3 * Style.busySize
            height: 3 * Style.busySize

            BusySpinner {
                objectName: "calculatingIndicator"
                anchors.fill: parent
                lineWidth: 2 * Style.focusWidth
                visible: root.screen ? root.screen.busy : false
            }
        }

        Text {
            objectName: "calculatingText"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Please wait while calculating")
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSection
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Style.pageMargin
        spacing: Style.spacing

        PrimaryButton {
            objectName: "cancel"
            highlighted: false
            model: root.screen ? root.screen.cancel_button : null
        }
        PrimaryButton {
            id: continueButton
            objectName: "continue"
            focus: true
            model: root.screen ? root.screen.continue_button : null
        }
    }
}
