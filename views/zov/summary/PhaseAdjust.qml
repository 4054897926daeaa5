import QtQuick 2.15
import "../../../style"
import "../../widgets"

// The automatic phase adjustment: the trial curves of the current pass on one
// graph (panned with the arrow keys), the status in at most two lines, red
// for errors, and the legend with Cancel and Continue below.
Item {
    id: root

    // The qphase_adjust_screen.
    property var screen: null
    readonly property string headerTitle: qsTr("Automatic Phase Adjustment")
    // What takes the keyboard focus when the view opens (else its first control).
    readonly property Item primaryControl: continueButton

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    Text {
        id: heading
        objectName: "phaseHeading"
        Accessible.role: Accessible.Heading
        Accessible.name: text
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Style.pageMargin
        text: root.screen ? root.screen.graph.title : ""
        textFormat: Text.PlainText
        color: Style.text
        font.family: Style.fontFamily
        font.pixelSize: Style.fontSection
        font.weight: Style.headingWeight
    }

    Graph {
        id: graph
        objectName: "phaseGraph"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: heading.bottom
        anchors.bottom: status.top
        anchors.leftMargin: Style.pageMargin
        anchors.rightMargin: Style.pageMargin
        graph: root.screen ? root.screen.graph : null
        showTitle: false
        dragEnabled: false
    }

    Text {
        id: status
        objectName: "phaseStatus"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.margins: Style.pageMargin
        height: 2 * Style.fontBody * Style.lineHeight
        text: root.screen ? root.screen.status_message : ""
        textFormat: Text.PlainText
        color: root.screen && root.screen.has_error ? Style.destructive : Style.text
        font.family: Style.fontFamily
        font.pixelSize: Style.fontBody
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Style.pageMargin
        height: Math.max(legend.implicitHeight, buttons.implicitHeight)

        GraphLegend {
            id: legend
            anchors.left: parent.left
            anchors.right: buttons.left
            anchors.rightMargin: Style.pageMargin
            anchors.verticalCenter: parent.verticalCenter
            legend_model: root.screen ? root.screen.legend : null
        }

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Style.spacing

            PrimaryButton {
                objectName: "cancel"
                highlighted: false
                model: root.screen ? root.screen.cancel_button : null
            }
            PrimaryButton {
                id: continueButton
                objectName: "continue"
                model: root.screen ? root.screen.continue_button : null
            }
        }
    }

    focus: true
    Keys.onLeftPressed: graph.panLeft()
    Keys.onRightPressed: graph.panRight()
    Keys.onUpPressed: graph.panUp()
    Keys.onDownPressed: graph.panDown()
}
