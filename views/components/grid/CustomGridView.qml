import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../widgets"
import "../../../style"

// A zoomable grid of settings cards: the card width is the base width times
// the back end's grid zoom (percent), with as many columns as fit. Two zoom
// buttons and the minus and plus keys change the zoom.
FocusScope {
    id: root

    property alias model: repeater.model
    // The card made for each page; it gets `model.value` and reads `cardWidth`.
    property alias delegate: repeater.delegate

    readonly property int zoom: back_end_singleton ? back_end_singleton.grid_zoom : 100
    readonly property real cardWidth: Style.gridCardWidth * zoom / 100
    readonly property int columns: Math.max(1, Math.floor((flick.width - 2 * Style.pageMargin + Style.cardSpacing)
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
        anchors.bottom: zoomBar.top
        anchors.bottomMargin: Style.spacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: Math.max(width, flow.width + 2 * Style.pageMargin)
        contentHeight: flow.height + 2 * Style.pageMargin

        QQC.ScrollBar.vertical: QQC.ScrollBar {}
        QQC.ScrollBar.horizontal: QQC.ScrollBar {}

        Flow {
            id: flow
            x: Math.max(Style.pageMargin, (flick.width - width) / 2)
            y: Style.pageMargin
            width: root.columns * root.cardWidth + (root.columns - 1) * Style.cardSpacing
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
        anchors.right: parent.right
        anchors.rightMargin: Style.pageMargin
        anchors.bottom: parent.bottom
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
