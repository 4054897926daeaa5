import QtQuick 2.15
import "../list"
import "../../widgets"
import "../../../style"

// One graph settings page as a card: the graph's title, the graph and the
// page's settings rows; the page's menu behind a caret. Everything scales
// with the card width.
SettingsCard {
    id: card

    objectName: "graphCard"
    title: page && page.graph ? page.graph.title : ""
    graphView: graphItem

    Graph {
        id: graphItem
        width: parent.width
        height: card.viewHeight
        graph: card.page ? card.page.graph : null
        showTitle: false
    }
}
