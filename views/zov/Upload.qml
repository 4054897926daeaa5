import QtQuick 2.15
import "../../style"
import "../widgets"

// The upload step: where the correction goes, how far it got, the device's
// picture with a loading indicator, a lost connection's advice in the error
// colour, and the Cancel button (the step goes on by itself).
Item {
    id: root

    // The qupload_screen.
    property var screen: null
    // The connected device's description (friendly, brand and model names).
    property var device: controller ? controller.device : null
    // The workflow's controller (its device and the device's picture), as the main window hands it.
    property var controller: null
    // The device's picture.
    property url picture: controller && controller.device.model_name !== "" ? controller.device_picture()
                                                                            : "qrc:/imgs/devices/device_default.png"

    readonly property bool busy: root.screen ? root.screen.busy : false
    // Stopped (failed or cancelled) with the reason shown: nothing is uploading, and nothing was completed.
    readonly property bool failed: !busy && root.screen !== null && root.screen.error_message !== ""

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    Column {
        anchors.centerIn: parent
        spacing: Style.cardSpacing
        width: parent.width - 2 * Style.pageMargin

        Text {
            objectName: "uploadHeading"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: (root.busy ? qsTr("Uploading to") : root.failed ? qsTr("Not uploaded to") : qsTr("Uploaded to")) + " "
                  + (root.device ? root.device.friendly_name : "")
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontTitle
            wrapMode: Text.WordWrap
        }

        Text {
            objectName: "uploadProgress"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: (root.device ? root.device.brand_name + " " + root.device.model_name : "") + ": "
                  + (root.busy ? qsTr("%1% Completed").arg(
                                     Number(root.screen ? root.screen.percent_complete : 0)
                                         .toLocaleString(Qt.locale(), 'f', 1))
                               : root.failed ? qsTr("Upload Stopped") : qsTr("Upload Complete"))
            color: Style.textSecondary
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSection
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 240
            height: 180

            Image {
                anchors.fill: parent
                source: root.picture
                fillMode: Image.PreserveAspectFit
            }
            BusySpinner {
                objectName: "uploadIndicator"
                anchors.centerIn: parent
                width: 3 * Style.busySize
                height: 3 * Style.busySize
                lineWidth: 2 * Style.focusWidth
                visible: root.busy
            }
        }

        Text {
            objectName: "uploadError"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.screen ? root.screen.error_message : ""
            visible: text.length > 0
            color: Style.destructive
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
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
