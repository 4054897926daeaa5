import QtQuick 2.15
import "../../style"

// A button of the view's own (not bound to a native button): its text, filled
// with the accent when highlighted, or without a frame when flat (the small
// close and delete buttons). Its Accessible.name is its text unless the owner
// names it.
ButtonBase {
    id: root

    property bool highlighted: false
    property bool flat: false
    // The colour of the text while enabled and not highlighted.
    property color textColor: Style.text

    Accessible.name: text
    font.family: Style.fontFamily
    font.pixelSize: Style.fontBody
    implicitHeight: Math.max(Style.controlHeight, caption.implicitHeight + 2 * Style.spacingTight)
    implicitWidth: Math.max(flat ? Style.controlMinWidth : Style.controlMinWidth * 2,
                            caption.implicitWidth + 2 * (flat ? Style.spacing : Style.buttonPadding))

    contentItem: Text {
        id: caption
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: root.font
        color: !root.enabled ? Style.textDisabled : root.highlighted ? Style.textOnAccent : root.textColor
    }

    background: Rectangle {
        radius: Style.radius
        color: root.highlighted ? (root.pressed ? Style.accentPressed : Style.accent)
               : root.pressed ? Style.background : root.flat ? "transparent" : Style.card
        border.width: root.flat || root.highlighted ? 0 : Style.borderWidth
        border.color: Style.border

        FocusRing { shown: root.visualFocus }
    }
}
