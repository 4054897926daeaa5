import QtQuick 2.15
import "../../widgets/room"
import "../../../style"

// One room settings page as a card: its title, the room view and the page's
// settings rows; the page's menu behind a caret.
SettingsCard {
    id: card

    objectName: "roomCard"
    title: page ? page.title : ""

    Room3D {
        width: parent.width
        height: card.viewHeight
        room: card.page ? card.page.room : null
        // Drawn into a layer: the software renderer does not clip shapes to the scrolled grid.
        layer.enabled: true
    }
}
