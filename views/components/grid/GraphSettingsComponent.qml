import QtQuick 2.15
import "../list"
import "../../widgets"
import "../../../style"

// One graph settings page as a card: the graph's title, the graph, with
// `showLegend` the names of the curves it draws, and the page's settings
// rows; the page's menu behind a caret. Everything scales with the card width.
SettingsCard {
    id: card

    // The card names the curves of its own graph (where the step's graphs draw different ones).
    property bool showLegend: false

    objectName: "graphCard"
    title: page && page.graph ? page.graph.title : ""
    graphView: graphItem

    Graph {
        id: graphItem
        width: parent.width
        height: card.viewHeight - (cardLegend.visible ? cardLegend.height + Style.spacingTight : 0)
        graph: card.page ? card.page.graph : null
        showTitle: false
    }
    GraphLegend {
        id: cardLegend
        anchors.top: graphItem.bottom
        anchors.topMargin: Style.spacingTight
        width: parent.width
        height: implicitHeight
        visible: card.showLegend
        names: card.page && card.page.graph ? card.page.graph.plot_names : []
        colors: card.page && card.page.graph ? card.page.graph.plot_colors : []
    }
}
