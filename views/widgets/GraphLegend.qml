import QtQuick 2.15
import "../../style"

// The legend of a graph: one entry per plot name, with a round marker in the
// plot's colour; entries that do not fit on one line wrap onto the next, and
// the legend grows with them.
Item {
    id: root

    // The legend shown (a qgraph_legend), or the names and colours given directly (a graph's own).
    property var legend_model
    property var names: legend_model ? legend_model.names : []
    property var colors: legend_model ? legend_model.colors : []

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
            model: root.names

            delegate: Row {
                objectName: "legendEntry"
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData
                spacing: Style.spacing
                height: name.implicitHeight + Style.spacingTight

                Rectangle {
                    objectName: "legendMarker"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Style.legendMarker
                    height: width
                    radius: width / 2
                    color: index < root.colors.length ? root.colors[index] : Style.border
                }
                Text {
                    id: name
                    Accessible.ignored: true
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
