import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../widgets"
import "../../../style"

// A zoomable grid of settings cards: the card width is the base width times
// the back end's grid zoom (percent), with as many columns as fit. Where a
// card with its settings under its view would be taller than the grid's
// space and there is room across, each card shows its settings beside its
// view, one card a row. Two zoom buttons and the minus and plus keys change
// the zoom. The wheel scrolls the grid wherever the pointer is, except over a
// graph, which zooms.
FocusScope {
    id: root

    property alias model: repeater.model
    // The card made for each page; it gets `model.value` and reads `cardWidth`,
    // `settingsBeside` and `spaceHeight`.
    property alias delegate: repeater.delegate
    // Where the zoom buttons go (a row of the page's own, beside its buttons); under the grid when null.
    property Item zoomBarHolder: null

    readonly property int zoom: back_end_singleton ? back_end_singleton.grid_zoom : 100
    readonly property real cardWidth: Style.gridCardWidth * zoom / 100
    // The room a card has: the grid's visible area less its margins.
    readonly property real spaceWidth: flick.width - 2 * Style.pageMargin
    readonly property real spaceHeight: flick.height - 2 * Style.pageMargin
    readonly property real besideWidth: cardWidth + Style.cardSpacing + Style.gridSettingsWidth * zoom / 100
    // A view with two rows of settings under it does not fit the height; beside it, it fits across.
    readonly property bool settingsBeside: spaceHeight < (Style.graphHeight + Style.spacing + 2 * Style.rowHeight)
                                                         * zoom / 100 + Style.controlHeight + Style.spacing
                                                         + 2 * Style.cardPadding
                                           && spaceWidth >= besideWidth
    readonly property int columns: settingsBeside ? 1
                                                  : Math.max(1, Math.floor((spaceWidth + Style.cardSpacing)
                                                                           / (cardWidth + Style.cardSpacing)))

    function zoomOut() { back_end_singleton.decrease_grid_zoom() }
    function zoomIn() { back_end_singleton.increase_grid_zoom() }

    focus: true
    Keys.onPressed: {
        if (event.key === Qt.Key_Minus) {
            zoomOut()
            event.accepted = true
        } else if (event.key === Qt.Key_Plus) {
            zoomIn()
            event.accepted = true
        }
    }

    Flickable {
        id: flick
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: root.zoomBarHolder ? parent.bottom : zoomBar.top
        anchors.bottomMargin: root.zoomBarHolder ? 0 : Style.spacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: Math.max(width, flow.width + 2 * Style.pageMargin)
        contentHeight: flow.height + 2 * Style.pageMargin

        QQC.ScrollBar.vertical: PageScrollBar {}
        QQC.ScrollBar.horizontal: PageScrollBar {}

        Flow {
            id: flow
            x: Math.max(Style.pageMargin, (flick.width - width) / 2)
            y: Style.pageMargin
            width: root.settingsBeside ? root.besideWidth
                                       : root.columns * root.cardWidth + (root.columns - 1) * Style.cardSpacing
            spacing: Style.cardSpacing

            Repeater {
                id: repeater
            }
        }
    }

    FocusFollower {
        flickable: flick
    }

    Row {
        id: zoomBar
        parent: root.zoomBarHolder ? root.zoomBarHolder : root
        anchors.right: root.zoomBarHolder ? undefined : parent.right
        anchors.rightMargin: Style.pageMargin
        anchors.bottom: root.zoomBarHolder ? undefined : parent.bottom
        spacing: Style.spacing

        StepButton {
            objectName: "zoomOut"
            Accessible.name: qsTr("Zoom out")
            text: "\u2212"
            autoRepeat: false
            onClicked: root.zoomOut()
        }
        StepButton {
            objectName: "zoomIn"
            Accessible.name: qsTr("Zoom in")
            text: "+"
            autoRepeat: false
            onClicked: root.zoomIn()
        }
    }
}
