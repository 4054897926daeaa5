import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// A rounded toggle that carries its own text. Like the switch it never flips
// itself: a click only reports `clicked`, and it is a check box underneath,
// heard with its checked state whichever it starts with.
QQC.CheckBox {
    id: root

    nextCheckState: function() { return checkState }
    indicator: null
    padding: 0
    spacing: 0
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onToggleAction: if (root.enabled) root.clicked()
    implicitHeight: Style.controlHeight
    implicitWidth: Math.max(Style.controlMinWidth, caption.implicitWidth + 2 * Style.cardPadding)
    focusPolicy: Qt.StrongFocus
    // Once focused, Return and Enter press it as Space does.
    Keys.onReturnPressed: if (!event.isAutoRepeat && root.enabled) root.clicked()
    Keys.onEnterPressed: if (!event.isAutoRepeat && root.enabled) root.clicked()

    contentItem: Text {
        id: caption
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Style.fontFamily
        font.pixelSize: Style.fontBody
        color: root.checked ? Style.textOnAccent : root.enabled ? Style.text : Style.textDisabled
    }

    background: Rectangle {
        radius: height / 2
        color: !root.checked ? Style.card : !root.enabled ? Style.textDisabled
               : root.pressed ? Style.accentPressed : Style.accent
        border.width: root.checked ? 0 : Style.borderWidth
        border.color: Style.border

        FocusRing { shown: root.visualFocus }
    }
}
