import QtQuick 2.15
import "../list"
import "../../../style"

// What both kinds of settings card share: a header with the title and the
// menu caret, the view given as the card's content, then the settings rows:
// under the view (two columns on a card wider than the base width) or, with
// `settingsBeside`, in a column beside it. The view gives up height, down to
// a minimum, so that the settings show within `spaceHeight`. The Menu key,
// Alt and key code 16 in the rows open the menu.
Rectangle {
    id: card

    // The settings page shown (its `settings` and `menu` lists).
    property var page
    property real cardWidth: Style.gridCardWidth
    // The settings in a column beside the view (the card is that much wider).
    property bool settingsBeside: false
    // The height the card is seen in; 0: no limit.
    property real spaceHeight: 0
    property alias title: header.title
    property alias graphView: header.graphView
    default property alias content: viewSlot.data

    readonly property real cardScale: cardWidth / Style.gridCardWidth
    readonly property int rowCount: page && page.settings ? page.settings.count : 0
    readonly property bool beside: settingsBeside && rowCount > 0
    readonly property int columns: !beside && cardWidth > Style.gridCardWidth && rowCount > 1 ? 2 : 1
    readonly property real rowsHeight: Math.ceil(rowCount / columns) * Style.rowHeight
    readonly property real settingsWidth: Style.gridSettingsWidth * cardScale
    // What the card shows beside the view's height: its padding, the header and, under the view, the rows.
    readonly property real otherHeight: 2 * Style.cardPadding + header.implicitHeight + Style.spacing
                                        + (beside || rowCount === 0 ? 0 : Style.spacing + rowsHeight)
    readonly property real fullViewHeight: Style.graphHeight * cardScale
    readonly property real viewHeight: spaceHeight > 0
                                       ? Math.max(Math.min(fullViewHeight, spaceHeight - otherHeight),
                                                  Math.min(fullViewHeight, Style.graphMinHeight))
                                       : fullViewHeight

    // Its controls are heard as the card's, so that the same row on two cards tells them apart.
    Accessible.role: Accessible.Grouping
    Accessible.name: title
    width: beside ? cardWidth + Style.cardSpacing + settingsWidth : cardWidth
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
        Grid {
            columns: card.beside ? 2 : 1
            spacing: card.beside ? Style.cardSpacing : Style.spacing

            Item {
                id: viewSlot
                width: card.beside ? column.width - Style.cardSpacing - card.settingsWidth : column.width
                height: card.viewHeight
            }
            ListViewDynamic {
                objectName: "settingsRows"
                width: card.beside ? card.settingsWidth : column.width
                height: card.rowsHeight
                visible: card.rowCount > 0
                columns: card.columns
                context: card.title
                model: card.page ? card.page.settings : null
            }
        }
    }
}
