import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// A row's label: plain text, cut with an ellipsis, the whole text in a tool tip when cut.
Text {
    id: root

    property bool dimmed: false

    textFormat: Text.PlainText
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
    font.family: Style.fontFamily
    font.pixelSize: Style.fontBody
    color: dimmed ? Style.textDisabled : Style.text

    HoverHandler {
        id: hover
    }

    QQC.ToolTip.visible: root.truncated && hover.hovered
    QQC.ToolTip.text: root.text
}
