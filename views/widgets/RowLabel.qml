import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// A row's label: plain text on up to two lines (a row is that high), cut with an
// ellipsis only past them, the whole text in a tool tip when cut.
Text {
    id: root

    property bool dimmed: false

    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    maximumLineCount: 2
    lineHeight: 1.0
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
