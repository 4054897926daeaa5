import QtQuick 2.15
import "../../../style"

// A screen's graph settings pages (its `settings` list) as a zoomable grid of
// cards; with `cardLegends` each card names the curves of its graph.
CustomGridView {
    id: grid

    property bool cardLegends: false

    objectName: "graphSettingsGrid"
    delegate: GraphSettingsComponent {
        page: model.value
        showLegend: grid.cardLegends
        cardWidth: grid.cardWidth
        settingsBeside: grid.settingsBeside
        spaceHeight: grid.spaceHeight
    }
}
