import QtQuick 2.15
import "../../style"

// The square minus and plus buttons beside a slider. The owner names each by
// what it does (Accessible.name), since its text is only a sign.
ButtonBase {
    id: root

    implicitWidth: Style.controlMinWidth
    implicitHeight: Style.controlMinWidth
    autoRepeat: true

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Style.fontFamily
        font.pixelSize: Style.fontSection
        color: root.enabled ? Style.text : Style.textDisabled
    }

    background: Rectangle {
        radius: Style.radius
        color: root.pressed ? Style.background : Style.card
        border.width: Style.borderWidth
        border.color: Style.border

        FocusRing { shown: root.visualFocus }
    }
}
