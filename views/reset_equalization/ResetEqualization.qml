import QtQuick 2.15
import "../../style"
import "../widgets"

// The reset tool's last step: the device's picture, turning while the
// removal runs, the status line under it and the Cancel button.
Item {
    id: root

    // The qreset_equalization_screen.
    property var screen: null
    // The workflow's controller (its device and the device's picture), as the main window hands it.
    property var controller: null
    // The device's picture.
    property url picture: controller && controller.device.model_name !== "" ? controller.device_picture()
                                                                            : "qrc:/imgs/devices/device_default.png"

    readonly property bool busy: root.screen ? root.screen.busy : false

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    Text {
        id: title
        objectName: "resetHeading"
        Accessible.role: Accessible.Heading
        Accessible.name: text
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: Style.pageMargin
        text: qsTr("Reset Equalization")
        color: Style.text
        font.family: Style.fontFamily
        font.pixelSize: Style.fontTitle
        font.weight: Style.headingWeight
    }

    Column {
        anchors.centerIn: parent
        spacing: Style.cardSpacing
        width: parent.width - 2 * Style.pageMargin

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 240
            height: 180

            Image {
                objectName: "resetPicture"
                anchors.fill: parent
                source: root.picture
                fillMode: Image.PreserveAspectFit
                // The picture turns while the device is being changed.
                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 4 * Style.spinDuration
                    loops: Animation.Infinite
                    running: root.busy
                }
            }
            BusySpinner {
                objectName: "resetIndicator"
                anchors.centerIn: parent
                width: 3 * Style.busySize
                height: 3 * Style.busySize
                lineWidth: 2 * Style.focusWidth
                visible: root.busy
            }
        }

        Text {
            objectName: "resetStatus"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.screen ? root.screen.status_message : ""
            // Device names are the device's own text.
            textFormat: Text.PlainText
            color: Style.textSecondary
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSection
            wrapMode: Text.WordWrap
        }
    }

    PrimaryButton {
        objectName: "cancel"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Style.pageMargin
        highlighted: false
        model: root.screen ? root.screen.cancel_button : null
    }
}
