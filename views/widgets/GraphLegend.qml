import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// The legend of a graph: one entry per plot name, with a round marker in the
// plot's colour; scrolls sideways when the entries are wider than the view.
ListView {
    id: root

    // The legend shown (a qgraph_legend).
    property var legend_model

    objectName: "graphLegend"
    orientation: ListView.Horizontal
    implicitHeight: Style.rowHeight
    spacing: Style.spacing * 2
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width
    model: legend_model ? legend_model.names : []

    QQC.ScrollBar.horizontal: QQC.ScrollBar {
        policy: root.contentWidth > root.width ? QQC.ScrollBar.AsNeeded : QQC.ScrollBar.AlwaysOff
    }

    delegate: Row {
        height: root.height
        spacing: Style.spacing
        objectName: "legendEntry"

        Rectangle {
            objectName: "legendMarker"
            anchors.verticalCenter: parent.verticalCenter
            width: Style.legendMarker
            height: width
            radius: width / 2
            color: root.legend_model ? root.legend_model.colors[index] : Style.border
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: modelData
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSecondary
            color: Style.text
        }
    }
}
