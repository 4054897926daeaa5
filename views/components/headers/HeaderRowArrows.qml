import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../../style"
import "../../widgets"

// A row of sub-steps joined by arrows; the current one is highlighted when
// it is also reachable.
Rectangle {
    id: root

    property var elements: []

    implicitHeight: 44
    color: Style.background

    Row {
        anchors.left: parent.left
        anchors.leftMargin: Style.pageMargin
        anchors.verticalCenter: parent.verticalCenter
        spacing: Style.spacingTight

        Repeater {
            model: root.elements

            Row {
                spacing: Style.spacingTight

                Text {
                    visible: index > 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u203A"
                    font.family: Style.fontFamily
                    font.pixelSize: Style.fontSection
                    color: Style.textSecondary
                }
                ButtonBase {
                    id: item
                    readonly property bool current: modelData ? modelData.completed && modelData.active : false

                    objectName: root.objectName + "_" + index
                    Accessible.name: modelData ? modelData.text : ""
                    Accessible.description: current ? qsTr("Current step") : ""
                    enabled: modelData ? modelData.completed : false
                    implicitHeight: Style.controlHeight
                    implicitWidth: label.implicitWidth + 2 * Style.cardPadding
                    onClicked: if (modelData) modelData.invoke_action()

                    contentItem: Text {
                        id: label
                        text: modelData ? modelData.text : ""
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Style.fontFamily
                        font.pixelSize: Style.fontBody
                        font.weight: item.current ? Style.headingWeight : Font.Normal
                        color: item.current ? Style.textOnAccent : item.enabled ? Style.text : Style.textDisabled
                    }
                    background: Rectangle {
                        radius: Style.radius
                        color: item.current ? Style.accent : item.pressed ? Style.selection : Style.card
                        border.width: Style.borderWidth
                        border.color: Style.border

                        FocusRing { shown: item.visualFocus }
                    }
                }
            }
        }
    }
}
