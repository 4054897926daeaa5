import QtQuick 2.15
import "../components"
import "../../style"

// The wizard's reconnecting step: the device column lists only devices of
// the open document's brand and model, named on the right with its picture.
// `screen`: the reconnecting screen (its `device` is the document's device).
Rectangle {
    id: root

    property var screen: null
    readonly property var device: screen ? screen.device : null

    color: Style.background

    DiscoveryColumn {
        id: column
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: Math.max(280, parent.width / 3)
        screen: root.screen
    }

    Column {
        anchors {
            left: column.right; right: parent.right; top: parent.top
            margins: Style.pageMargin
        }
        spacing: Style.cardSpacing

        Text {
            objectName: "title"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            width: parent.width
            text: root.device ? qsTr("Select a %1 %2 Device to Continue").arg(root.device.brand_name)
                                                                      .arg(root.device.model_name) : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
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
            text: root.device ? qsTr("Please choose a %1 %2 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your ZOV compatible devcies or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.").arg(root.device.brand_name).arg(root.device.model_name) : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: Style.lineHeight
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
        }
        Image {
            width: 160
            height: 160
            fillMode: Image.PreserveAspectFit
            source: root.screen && root.device ? root.screen.device_picture(root.device.model_name) : ""
        }
    }
}
