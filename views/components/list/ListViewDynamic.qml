import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../row"
import "../../widgets"
import "../../../style"

// A settings list: one row per control of the model (a list model whose
// "value" role holds the control), laid out in `columns` columns, read left
// to right. `context`: what the list belongs to (its card's title), which
// names the rows' switches beside their labels.
GridView {
    id: root

    property int columns: 1
    property string context
    // What a screen reader calls the list: its card's title, else what the owner names it.
    property string title: context !== "" ? context : qsTr("Settings")

    Accessible.role: Accessible.List
    Accessible.name: title

    // Less the room the focus ring of a row's last control (a slider's "+") takes beyond it.
    cellWidth: Math.floor((width - Style.focusWidth - Style.focusGap) / Math.max(1, columns))
    cellHeight: Style.rowHeight
    clip: true
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false

    QQC.ScrollBar.vertical: PageScrollBar {}

    FocusFollower {
        flickable: root
    }

    delegate: DynamicRow {
        width: root.cellWidth - (root.columns > 1 ? Style.cardSpacing : 0)
        height: root.cellHeight
        control: model.value
        context: root.context
    }
}
