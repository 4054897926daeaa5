import QtQuick 2.15
import "../../style"

// The legend of a graph: one entry per plot name, with a round marker in the
// plot's colour; entries that do not fit on one line wrap onto the next, and
// the legend grows with them.
Item {
    id: root

    // The legend shown (a qgraph_legend).
    property var legend_model

    objectName: "graphLegend"
    implicitHeight: Math.max(Style.rowHeight, entries.implicitHeight)
    implicitWidth: entries.implicitWidth

    Flow {
        id: entries
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Style.spacing * 2

        Repeater {
            model: root.legend_model ? root.legend_model.names : []

            delegate: Row {
                objectName: "legendEntry"
                spacing: Style.spacing
                height: name.implicitHeight + Style.spacingTight

                Rectangle {
                    objectName: "legendMarker"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Style.legendMarker
                    height: width
                    radius: width / 2
                    color: root.legend_model ? root.legend_model.colors[index] : Style.border
                }
                Text {
                    id: name
                    anchors.verticalCenter: parent.verticalCenter
                    // A name longer than the whole line wraps within it.
                    width: Math.min(implicitWidth, Math.max(0, root.width - Style.legendMarker - Style.spacing))
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Style.fontFamily
                    font.pixelSize: Style.fontSecondary
                    color: Style.text
                }
            }
        }
    }
}
