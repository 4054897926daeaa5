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

    cellWidth: Math.floor(width / Math.max(1, columns))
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
