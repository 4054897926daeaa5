import QtQuick 2.15
import "../../../style"
import "../../components/grid"
import "../../widgets"

// The measurement review step: the measured curves of the profile, one card
// per microphone position with a box per speaker measured there, and the
// Remeasure button. Neither Continue nor Cancel is shown.
Item {
    id: root

    // The qmeasurement_review_screen.
    property var screen: null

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
        text: qsTr("Measurement Review")
        color: Style.text
        font.family: Style.fontFamily
        font.pixelSize: Style.fontTitle
        font.weight: Style.headingWeight
    }

    GraphSettingsGrid {
        objectName: "reviewPages"
        anchors.top: title.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        // The pages are busy while the removal job runs.
        enabled: root.screen ? !root.screen.busy : false
        model: root.screen ? root.screen.settings : null
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Style.pageMargin
        height: Math.max(legend.implicitHeight, remeasure.implicitHeight)

        GraphLegend {
            id: legend
            anchors.left: parent.left
            anchors.right: remeasure.left
            anchors.verticalCenter: parent.verticalCenter
            legend_model: root.screen ? root.screen.legend : null
        }

        PrimaryButton {
            id: remeasure
            objectName: "remeasure"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            model: root.screen ? root.screen.remeasure_button : null
        }
    }
}
