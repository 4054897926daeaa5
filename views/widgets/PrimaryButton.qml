import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// The view of a native button (a qbutton, or any object with enabled,
// visible, loading, text and invoke_action()): up to two lines of text, a
// busy indicator in place of the text while loading, and a press by click,
// Space, Return or Enter. Give each instance its own objectName, and an
// Accessible.name that stays put where the text changes ("continue").
QQC.AbstractButton {
    id: root

    property var model: null
    // Filled with the accent; false: a plain outlined button.
    property bool highlighted: true

    objectName: "primaryButton"
    Accessible.role: Accessible.Button
    Accessible.name: text
    text: model ? model.text : ""
    enabled: model ? model.enabled : false
    visible: model ? model.visible : false
    focusPolicy: Qt.StrongFocus
    implicitHeight: Math.max(Style.controlHeight, caption.implicitHeight + 2 * Style.spacing)
    implicitWidth: Math.min(Style.buttonMaxWidth,
                            Math.max(Style.buttonMinWidth, caption.implicitWidth + 2 * Style.buttonPadding))
    leftPadding: Style.buttonPadding
    rightPadding: Style.buttonPadding

    function press() {
        if (root.model && root.enabled)
            root.model.invoke_action()
    }

    onClicked: press()
    Keys.onReturnPressed: press()
    Keys.onEnterPressed: press()

    contentItem: Item {
        implicitWidth: caption.implicitWidth
        implicitHeight: caption.implicitHeight

        Text {
            id: caption
            objectName: "caption"
            anchors.fill: parent
            visible: !(root.model && root.model.loading)
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
            color: !root.enabled ? Style.textDisabled : root.highlighted ? Style.textOnAccent : Style.text
        }

        // Drawn here, since the controls' own indicator does not paint on the software renderer.
        Canvas {
            id: spinner
            objectName: "busyIndicator"
            anchors.centerIn: parent
            width: Style.busySize
            height: Style.busySize
            visible: root.model ? root.model.loading : false
            onPaint: {
                var ctx = getContext("2d")
                ctx.reset()
                ctx.lineWidth = Style.focusWidth
                ctx.strokeStyle = Style.accent.toString()
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, width / 2 - ctx.lineWidth, 0, 1.5 * Math.PI)
                ctx.stroke()
            }

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: Style.spinDuration
                loops: Animation.Infinite
                running: spinner.visible
            }
        }
    }

    background: Rectangle {
        radius: Style.radius
        color: !root.highlighted ? (root.pressed ? Style.background : Style.card)
               : !root.enabled ? Style.border : root.pressed ? Style.accentPressed : Style.accent
        border.width: root.visualFocus ? Style.focusWidth : root.highlighted ? 0 : Style.borderWidth
        border.color: root.visualFocus ? (root.highlighted ? Style.accentPressed : Style.accent) : Style.border
    }
}
