import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Layouts 1.15
import "../components/list"
import "../widgets"
import "../../style"

// The curve viewer over its model (the back end's curve viewer window): the
// selectors and check boxes on the left, the graph on the right, the legend
// and "Done" below. The arrow keys pan the graph; dragging does not.
QQC.Popup {
    id: root

    property var model: null

    objectName: "curveViewerWindow"
    visible: model ? model.shown : false
    modal: true
    dim: true
    focus: true
    closePolicy: QQC.Popup.CloseOnEscape
    anchors.centerIn: parent
    width: parent ? parent.width - 2 * Style.pageMargin : 1200
    height: parent ? parent.height - 2 * Style.pageMargin : 680
    padding: Style.cardPadding

    onOpened: done.forceActiveFocus(Qt.PopupFocusReason)
    onClosed: {
        if (root.model)
            root.model.hide()
    }

    // The pop-up's own item is what assistive technology hears as the dialog.
    Binding { target: root.contentItem.parent; property: "Accessible.name"; value: title.text }

    QQC.Overlay.modal: Rectangle {
        color: Style.dim
    }

    background: Rectangle {
        color: Style.card
        radius: Style.radius
        border.width: Style.borderWidth
        border.color: Style.border
    }

    contentItem: ColumnLayout {
        spacing: Style.spacing

        Keys.onLeftPressed: graph.panLeft()
        Keys.onRightPressed: graph.panRight()
        Keys.onUpPressed: graph.panUp()
        Keys.onDownPressed: graph.panDown()

        Text {
            id: title
            Accessible.role: Accessible.Heading
            Accessible.name: text
            text: qsTr("Curve Viewer")
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSection
            font.weight: Style.headingWeight
            color: Style.text
        }

        QQC.SplitView {
            Accessible.name: title.text
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: Qt.Horizontal

            ListViewDynamic {
                objectName: "curveViewerSettings"
                QQC.SplitView.preferredWidth: 420
                QQC.SplitView.minimumWidth: 280
                model: root.model ? root.model.curve_viewer_settings : null
            }

            Graph {
                id: graph
                objectName: "curveViewerGraph"
                QQC.SplitView.fillWidth: true
                graph: root.model ? root.model.graph : null
                showTitle: true
                dragEnabled: false
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacing

            GraphLegend {
                Layout.fillWidth: true
                legend_model: root.model ? root.model.legend : null
            }

            PrimaryButton {
                id: done
                objectName: "curveViewerDone"
                model: root.model ? root.model.done_button : null
                Keys.onLeftPressed: graph.panLeft()
                Keys.onRightPressed: graph.panRight()
                Keys.onUpPressed: graph.panUp()
                Keys.onDownPressed: graph.panDown()
            }
        }
    }
}
