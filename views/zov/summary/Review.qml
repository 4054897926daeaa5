import QtQuick 2.15
import "../../../style"
import "../../components/grid"
import "../../widgets"
import "../../windows"

// The summary step: the thanks and the way on (upload, curve viewer, PDF,
// automatic phase adjustment) on the left, the speakers' measurement, target
// and correction curves to the right, the legend below. The PDF export
// window and, while it is shown, the curve viewer sit above.
Item {
    id: root

    // The qreview_screen.
    property var screen: null
    // The back end's window controller (its PDF export and curve viewer windows).
    property var windows: back_end_singleton && back_end_singleton.window_controller
                          ? back_end_singleton.window_controller : null
    readonly property string headerTitle: qsTr("Review")
    // What takes the keyboard focus when the view opens (else its first control).
    readonly property Item primaryControl: continueButton

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    Column {
        id: summary
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: Style.pageMargin
        width: 320
        spacing: Style.cardSpacing

        Text {
            objectName: "summaryHeading"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            width: parent.width
            text: qsTr("Summary & Upload")
            textFormat: Text.PlainText
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontTitle
            font.weight: Style.headingWeight
            wrapMode: Text.WordWrap
        }
        Text {
            objectName: "summaryText"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            text: qsTr("Thank you for using Corvith Room Correction (ZOV). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.")
            textFormat: Text.PlainText
            color: Style.textSecondary
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
            lineHeight: Style.lineHeight
            wrapMode: Text.WordWrap
        }
        PrimaryButton {
            id: continueButton
            objectName: "continue"
            width: parent.width
            focus: true
            model: root.screen ? root.screen.continue_button : null
        }
        PrimaryButton {
            objectName: "curveViewer"
            width: parent.width
            highlighted: false
            model: root.screen ? root.screen.curve_viewer_button : null
        }
        PrimaryButton {
            objectName: "exportToPdf"
            width: parent.width
            highlighted: false
            model: root.screen ? root.screen.export_to_pdf_button : null
        }
        PrimaryButton {
            objectName: "phaseAdjust"
            width: parent.width
            highlighted: false
            model: root.screen ? root.screen.phase_adjust_button : null
        }
    }

    GraphSettingsGrid {
        objectName: "reviewPages"
        anchors.left: summary.right
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.leftMargin: Style.pageMargin
        model: root.screen ? root.screen.settings : null
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Style.pageMargin
        height: legend.implicitHeight

        GraphLegend {
            id: legend
            anchors.fill: parent
            legend_model: root.screen ? root.screen.legend : null
        }
    }

    ExportPDF {
        model: root.windows ? root.windows.window_export_pdf : null
    }

    // The curve viewer is made while it is shown, and let go only once its pop-up has closed:
    // unloaded first, the pop-up stayed open over whatever the window showed next until the
    // page that held it was deleted.
    Loader {
        id: viewerLoader

        readonly property bool wanted: root.windows && root.windows.window_curve_viewer
                                       ? root.windows.window_curve_viewer.shown : false
        property bool viewerOpen: false

        anchors.fill: parent
        active: wanted || viewerOpen
        sourceComponent: Item {
            CurveViewer {
                model: root.windows.window_curve_viewer
                onVisibleChanged: viewerLoader.viewerOpen = visible
            }
        }
    }
}
