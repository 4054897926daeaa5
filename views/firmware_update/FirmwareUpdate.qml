import QtQuick 2.15
import QtQuick.Dialogs 1.3 as Dialogs
import "../widgets"
import "../../style"

// The firmware-update step: the header, the device's picture (turning while
// the screen is busy), the status, the chosen file beside the device's
// current version, and Cancel. The file dialog opens when the screen asks;
// accepting it starts the update, dismissing it leaves the tool.
Rectangle {
    id: root

    // The qupdate_firmware_screen.
    property var screen: null
    readonly property var device: screen ? screen.device : null
    // The device's picture.
    readonly property url picture: screen && device ? screen.device_picture(device.model_name)
                                                    : "qrc:/imgs/devices/device_default.png"

    // The dialog's choice; also what a test calls in place of the dialog.
    function accept(fileUrl, folder) {
        if (back_end_singleton && folder.toString() !== "")
            back_end_singleton.last_used_file_path = folder
        if (root.screen)
            root.screen.set_update_file_path(fileUrl)
    }

    color: Style.background

    Component.onCompleted: {
        if (root.screen && root.screen.file_dialog_visible)
            fileDialog.open()
    }

    Connections {
        target: root.screen
        function onFile_dialog_visible_changed() {
            if (root.screen.file_dialog_visible)
                fileDialog.open()
            else
                fileDialog.close()
        }
    }

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Style.pageMargin }
        spacing: Style.cardSpacing

        Text {
            objectName: "header"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            width: parent.width
            text: qsTr("Firmware Update")
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontTitle
            font.weight: Style.headingWeight
        }
        Item {
            width: parent.width
            height: 200

            Image {
                id: picture
                objectName: "devicePicture"
                anchors.centerIn: parent
                width: 180
                height: 180
                fillMode: Image.PreserveAspectFit
                source: root.picture
                RotationAnimation on rotation {
                    running: root.screen ? root.screen.busy : false
                    onRunningChanged: if (!running) picture.rotation = 0
                    from: 0
                    to: 360
                    duration: 2000
                    loops: Animation.Infinite
                }
            }
        }
        Text {
            objectName: "statusMessage"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.screen ? root.screen.status_message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSection
        }
        Text {
            objectName: "updateFile"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: text !== ""
            text: root.screen ? root.screen.update_file_path : ""
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            color: Style.textSecondary
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
        }
        Text {
            objectName: "currentVersion"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: root.screen ? root.screen.current_version !== "" : false
            text: qsTr("Current version: %1").arg(root.screen ? root.screen.current_version : "")
            textFormat: Text.PlainText
            color: Style.textSecondary
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
        }
    }

    PrimaryButton {
        objectName: "cancel"
        anchors { right: parent.right; bottom: parent.bottom; margins: Style.pageMargin }
        highlighted: false
        model: root.screen ? root.screen.cancel_button : null
    }

    Dialogs.FileDialog {
        id: fileDialog
        objectName: "updateFileDialog"
        title: qsTr("Select the update file for the %1").arg(root.device ? root.device.model_name : "")
        folder: back_end_singleton ? back_end_singleton.last_used_file_path : ""
        selectExisting: true
        selectMultiple: false
        nameFilters: [qsTr("Firmware update files %1").arg("(*.upd)")]
        onAccepted: root.accept(fileDialog.fileUrl, fileDialog.folder)
        onRejected: {
            if (root.screen)
                root.screen.file_dialog_closed()
        }
    }
}
