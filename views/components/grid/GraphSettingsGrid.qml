import QtQuick 2.15
import "../../../style"

// A screen's graph settings pages (its `settings` list) as a zoomable grid of cards.
CustomGridView {
    id: grid

    objectName: "graphSettingsGrid"
    delegate: GraphSettingsComponent {
        page: model.value
        cardWidth: grid.cardWidth
    }
}
