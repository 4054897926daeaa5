import QtQuick 2.15
import "../../../style"

// A screen's room settings pages (its `settings` list) as a zoomable grid of cards.
CustomGridView {
    id: grid

    objectName: "roomSettingsGrid"
    delegate: Room3DSettingsComponent {
        page: model.value
        cardWidth: grid.cardWidth
        settingsBeside: grid.settingsBeside
        spaceHeight: grid.spaceHeight
    }
}
