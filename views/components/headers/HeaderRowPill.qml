import QtQuick 2.15
import "../../../style"
import "../../widgets"

// An instruction followed by one pill per element; the current one is filled.
Rectangle {
    id: root

    property string instruction
    property var elements: []

    implicitHeight: 48
    color: Style.background

    Row {
        anchors.left: parent.left
        anchors.leftMargin: Style.pageMargin
        anchors.verticalCenter: parent.verticalCenter
        spacing: Style.spacing

        Text {
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: root.instruction
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
            color: Style.textSecondary
        }
        Repeater {
            model: root.elements

            PillButton {
                objectName: root.objectName + "_" + index
                text: modelData ? modelData.text : ""
                checked: modelData ? modelData.active : false
                enabled: modelData ? modelData.completed : false
                onClicked: if (modelData) modelData.invoke_action()
            }
        }
    }
}
