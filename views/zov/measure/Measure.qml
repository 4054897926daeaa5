import QtQuick 2.15
import "../../../style"
import "../../widgets"
import "../../widgets/room"

// The measurement step: the curves of the current position on the left, the
// room with the speaker being measured on the right, the status and the
// instruction below them (in the error colour while the message is an error), and the
// legend with the Continue button. No Cancel: the work stops through a
// prompt's Abort or by leaving the step. The arrow keys pan the graph.
Item {
    id: root

    // The qmeasurement_screen.
    property var screen: null
    // What takes the keyboard focus when the view opens (else its first control).
    readonly property Item primaryControl: continueButton

    focus: true
    Keys.onUpPressed: graphView.panUp()
    Keys.onDownPressed: graphView.panDown()
    Keys.onLeftPressed: graphView.panLeft()
    Keys.onRightPressed: graphView.panRight()

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    Text {
        id: title
        Accessible.role: Accessible.Heading
        Accessible.name: text
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: Style.pageMargin
        text: qsTr("Measure")
        color: Style.text
        font.family: Style.fontFamily
        font.pixelSize: Style.fontTitle
        font.weight: Style.headingWeight
    }

    Row {
        id: panels
        anchors.top: title.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: status.top
        anchors.margins: Style.pageMargin
        spacing: Style.cardSpacing

        Rectangle {
            width: (panels.width - panels.spacing) / 2
            height: panels.height
            color: Style.card
            border.color: Style.border
            border.width: Style.borderWidth
            radius: Style.radius

            Graph {
                id: graphView
                objectName: "measureGraph"
                anchors.fill: parent
                anchors.margins: Style.borderWidth
                graph: root.screen ? root.screen.graph : null
                interactive: false
            }
        }

        Rectangle {
            width: (panels.width - panels.spacing) / 2
            height: panels.height
            color: Style.card
            border.color: Style.border
            border.width: Style.borderWidth
            radius: Style.radius

            Room3D {
                anchors.fill: parent
                anchors.margins: Style.cardPadding
                room: root.screen ? root.screen.room_3d : null
            }
        }
    }

    Text {
        id: status
        objectName: "measureStatus"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.leftMargin: Style.pageMargin
        anchors.rightMargin: Style.pageMargin
        anchors.bottomMargin: Style.cardSpacing
        // Room for two lines at least, so the panels above mostly stay put; a
        // longer instruction (or a language that needs more lines) grows it.
        height: Math.max(2 * Math.ceil(statusMetrics.height * Style.lineHeight), implicitHeight)
        text: root.screen ? root.screen.status_message + "\n" + root.screen.current_message : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeight: Style.lineHeight
        color: root.screen && root.screen.has_error ? Style.destructive : Style.text
        font.family: Style.fontFamily
        font.pixelSize: Style.fontBody
    }

    FontMetrics {
        id: statusMetrics
        font: status.font
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Style.pageMargin
        height: Math.max(legend.implicitHeight, continueButton.implicitHeight)

        GraphLegend {
            id: legend
            anchors.left: parent.left
            anchors.right: continueButton.left
            anchors.rightMargin: Style.cardSpacing
            anchors.verticalCenter: parent.verticalCenter
            legend_model: root.screen ? root.screen.legend : null
        }

        PrimaryButton {
            id: continueButton
            objectName: "continue"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            model: root.screen ? root.screen.continue_button : null
        }
    }
}
