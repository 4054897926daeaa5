import QtQuick 2.15
import "../list"
import "../../../style"

// What both kinds of settings card share: a header with the title and the
// menu caret, the view given as the card's content, then the settings rows
// (two columns on a card wider than the base width). The Menu key, Alt and
// key code 16 in the rows open the menu.
Rectangle {
    id: card

    // The settings page shown (its `settings` and `menu` lists).
    property var page
    property real cardWidth: Style.gridCardWidth
    property alias title: header.title
    property alias graphView: header.graphView
    default property alias content: viewSlot.data

    readonly property real cardScale: cardWidth / Style.gridCardWidth
    readonly property real viewHeight: Style.graphHeight * cardScale
    readonly property int rowCount: page && page.settings ? page.settings.count : 0
    readonly property int columns: cardWidth > Style.gridCardWidth && rowCount > 1 ? 2 : 1

    // Its controls are heard as the card's, so that the same row on two cards tells them apart.
    Accessible.role: Accessible.Grouping
    Accessible.name: title
    width: cardWidth
    height: column.implicitHeight + 2 * Style.cardPadding
    color: Style.card
    radius: Style.radius
    border.width: Style.borderWidth
    border.color: Style.border

    Keys.onPressed: {
        if (event.key === Qt.Key_Menu || event.key === Qt.Key_Alt || event.key === 16) {
            header.openMenu()
            event.accepted = true
        }
    }

    Column {
        id: column
        x: Style.cardPadding
        y: Style.cardPadding
        width: card.width - 2 * Style.cardPadding
        spacing: Style.spacing

        CardHeader {
            id: header
            width: parent.width
            menuModel: card.page ? card.page.menu : null
        }
        Item {
            id: viewSlot
            width: parent.width
            height: card.viewHeight
        }
        ListViewDynamic {
            objectName: "settingsRows"
            width: parent.width
            height: Math.ceil(card.rowCount / card.columns) * Style.rowHeight
            visible: card.rowCount > 0
            columns: card.columns
            context: card.title
            model: card.page ? card.page.settings : null
        }
    }
}
