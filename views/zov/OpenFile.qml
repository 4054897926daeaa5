import QtQuick 2.15
import "../widgets"
import "../../style"

// The open-file step: the title, a line asking to wait, the picture of the
// file's device with a busy indicator while the file opens, the screen's
// error message, then Cancel and Continue (Continue has the focus).
// `screen`: the open-file screen.
Rectangle {
    id: root

    property var screen: null
    readonly property var device: screen ? screen.device : null
    readonly property bool busy: screen ? screen.busy : false
    // What takes the keyboard focus when the view opens (else its first control).
    readonly property Item primaryControl: continueButton

    color: Style.background

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Style.pageMargin }
        spacing: Style.cardSpacing

        Text {
            objectName: "title"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            width: parent.width
            text: qsTr("Opening File")
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontTitle
            font.weight: Style.headingWeight
        }
        Text {
            objectName: "message"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            text: qsTr("Please wait while opening the file")
            wrapMode: Text.Wrap
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
        }
        Item {
            width: parent.width
            height: 180

            Image {
                objectName: "devicePicture"
                anchors.centerIn: parent
                width: 160
                height: 160
                fillMode: Image.PreserveAspectFit
                source: root.screen && root.device ? root.screen.device_picture(root.device.model_name) : ""
            }
            BusySpinner {
                objectName: "busyIndicator"
                anchors.centerIn: parent
                width: 3 * Style.busySize
                height: 3 * Style.busySize
                lineWidth: 2 * Style.focusWidth
                visible: root.busy
            }
        }
        Text {
            objectName: "deviceName"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: text !== ""
            text: root.device ? root.device.friendly_name : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Style.textSecondary
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
        }
        Text {
            objectName: "errorMessage"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            visible: text !== ""
            text: root.screen ? root.screen.error_message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Style.destructive
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
        }
    }

    Row {
        anchors { right: parent.right; bottom: parent.bottom; margins: Style.pageMargin }
        spacing: Style.spacing

        PrimaryButton {
            objectName: "cancelButton"
            highlighted: false
            model: root.screen ? root.screen.cancel_button : null
        }
        PrimaryButton {
            id: continueButton
            objectName: "continueButton"
            focus: true
            model: root.screen ? root.screen.continue_button : null
        }
    }
}
