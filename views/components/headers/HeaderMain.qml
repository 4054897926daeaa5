import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import com.back_end_uri 1.0
import "../../../style"
import "../../widgets"

// The logo (back to the start page) and the four numbered main steps.
Rectangle {
    id: root

    property var backEnd: null
    property var elements: []

    objectName: "headerMain"
    implicitHeight: 64
    color: Style.card

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Style.borderWidth
        color: Style.border
    }

    ButtonBase {
        id: logo
        objectName: "headerLogo"
        Accessible.name: qsTr("Home")
        anchors.left: parent.left
        anchors.leftMargin: Style.pageMargin
        anchors.verticalCenter: parent.verticalCenter
        implicitHeight: 40
        implicitWidth: logoImage.implicitWidth
        enabled: root.backEnd ? root.backEnd.current_state !== APP_STATE.LAUNCH : false
        onClicked: root.backEnd.go_to_close_zov_file()
        contentItem: Image {
            id: logoImage
            source: "qrc:/imgs/zov_solvane.svg"
            sourceSize.height: 40
            fillMode: Image.PreserveAspectFit
        }
        background: Item {
            FocusRing { shown: logo.visualFocus }
        }
    }

    Row {
        id: steps

        // Each step's name gets an equal share of the room right of the logo; a longer one takes a
        // second line.
        readonly property real textRoom: root.elements.length > 0
            ? (root.width - x - Style.pageMargin - (root.elements.length - 1) * spacing) / root.elements.length
              - 24 - 3 * Style.spacing
            : 0

        anchors.left: logo.right
        anchors.leftMargin: Style.pageMargin
        anchors.verticalCenter: parent.verticalCenter
        spacing: Style.cardSpacing

        Repeater {
            model: root.elements

            ButtonBase {
                id: step
                readonly property bool current: modelData ? modelData.active : false
                readonly property bool selectable: modelData ? modelData.completed && !current : false

                objectName: "headerMain_" + index
                Accessible.name: modelData ? modelData.text : ""
                Accessible.description: current ? qsTr("Current step") : ""
                enabled: modelData ? modelData.completed : false
                implicitHeight: Math.max(40, content.implicitHeight + Style.spacingTight)
                implicitWidth: content.implicitWidth + 2 * Style.spacing
                onClicked: if (modelData) modelData.invoke_action()

                contentItem: Row {
                    id: content
                    spacing: Style.spacing
                    anchors.centerIn: parent

                    Rectangle {
                        width: 24
                        height: 24
                        radius: 12
                        anchors.verticalCenter: parent.verticalCenter
                        color: step.current ? Style.accent : Style.card
                        border.width: Style.borderWidth
                        border.color: step.current ? Style.accent : step.enabled ? Style.text : Style.textDisabled
                        Text {
                            anchors.centerIn: parent
                            text: index + 1
                            font.family: Style.fontFamily
                            font.pixelSize: Style.fontSecondary
                            color: step.current ? Style.textOnAccent : step.enabled ? Style.text : Style.textDisabled
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, Math.max(0, steps.textRoom))
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        text: modelData ? modelData.text : ""
                        textFormat: Text.PlainText
                        font.family: Style.fontFamily
                        font.pixelSize: Style.fontSection
                        font.weight: step.current ? Style.headingWeight : Font.Normal
                        color: step.current ? Style.accent : step.enabled ? Style.text : Style.textDisabled
                    }
                }
                background: Rectangle {
                    radius: Style.radius
                    color: step.pressed ? Style.selection : "transparent"

                    FocusRing { shown: step.visualFocus }
                }
            }
        }
    }
}
