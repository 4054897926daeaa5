import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Dialogs 1.3 as Dialogs
import QtQuick.Layouts 1.15
import "../components/list"
import "../widgets"
import "../../style"

// The PDF export window over its model (the back end's export window): the
// report's six sections, Cancel and the export button, which asks for the
// file. While the export runs everything is disabled and a busy line shows.
QQC.Popup {
    id: root

    property var model: null
    readonly property bool busy: model ? model.busy : false

    objectName: "exportPdfWindow"
    visible: model ? model.shown : false
    modal: true
    dim: true
    focus: true
    closePolicy: root.busy ? QQC.Popup.NoAutoClose : QQC.Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(Style.promptWidth, parent ? parent.width - 2 * Style.pageMargin : Style.promptWidth)
    padding: Style.pageMargin

    // The folder of a file URL: the one the user last used, clicked or typed.
    function folderOf(file) {
        var text = file.toString()
        return text.substring(0, text.lastIndexOf("/"))
    }

    // The file the user accepted; its folder is where the next dialog starts.
    function choose(file) {
        if (!root.model)
            return
        root.model.export_to_pdf(file)
        root.model.last_used_file_path = folderOf(file)
    }

    onOpened: cancel.forceActiveFocus(Qt.PopupFocusReason)
    onClosed: {
        closeFileDialog()
        if (root.model)
            root.model.hide()
    }

    Connections {
        target: root.model ? root.model.export_button : null
        function onInvoked() { root.openFileDialog() }
    }

    // A dialog made afresh for each export, so it proposes no file name of an earlier one.
    property var fileDialog: null

    function openFileDialog() {
        if (fileDialog)
            fileDialog.destroy()
        fileDialog = fileDialogComponent.createObject(root)
        fileDialog.open()
    }

    // Closed, and destroyed only when the next export makes its own: Qt may still be inside it (the
    // question whether to replace a file, asked as the name is given, runs its own event loop), and
    // destroying it there frees what that question stands on.
    function closeFileDialog() {
        if (fileDialog)
            fileDialog.close()
    }

    Component {
        id: fileDialogComponent

        Dialogs.FileDialog {
            objectName: "exportFileDialog"
            title: qsTr("Please choose an export location")
            selectExisting: false
            selectMultiple: false
            defaultSuffix: "pdf"
            nameFilters: [qsTr("PDF files %1").arg("(*.pdf)")]
            folder: root.model ? root.model.last_used_file_path : ""
            onAccepted: root.choose(fileUrl)
        }
    }

    QQC.Overlay.modal: Rectangle {
        color: Style.dim
    }

    // The pop-up's own item is what assistive technology hears as the dialog.
    Binding { target: root.contentItem.parent; property: "Accessible.name"; value: title.text }

    background: Rectangle {
        color: Style.card
        radius: Style.radius
        border.width: Style.borderWidth
        border.color: Style.border
    }

    contentItem: ColumnLayout {
        spacing: Style.cardSpacing

        Text {
            id: title
            objectName: "exportPdfTitle"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            Layout.fillWidth: true
            text: qsTr("Export to PDF")
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSection
            font.weight: Style.headingWeight
            color: Style.text
        }

        ListViewDynamic {
            objectName: "pdfSettings"
            Layout.fillWidth: true
            Layout.preferredHeight: count * Style.rowHeight
            model: root.model ? root.model.pdf_settings : null
            enabled: !root.busy
        }

        RowLayout {
            objectName: "exportBusy"
            visible: root.busy
            spacing: Style.spacing
            Layout.fillWidth: true

            Canvas {
                id: spinner
                Layout.preferredWidth: Style.busySize
                Layout.preferredHeight: Style.busySize
                onPaint: {
                    var ctx = getContext("2d")
                    ctx.reset()
                    ctx.lineWidth = 3
                    ctx.strokeStyle = Style.accent
                    ctx.beginPath()
                    ctx.arc(width / 2, height / 2, width / 2 - 2, 0, Math.PI * 1.5)
                    ctx.stroke()
                }
                RotationAnimator on rotation {
                    running: root.busy
                    from: 0
                    to: 360
                    loops: Animation.Infinite
                    duration: Style.spinDuration
                }
            }

            Text {
                Layout.fillWidth: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                text: qsTr("Please wait while exporting PDF")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: Style.fontFamily
                font.pixelSize: Style.fontBody
                color: Style.text
            }
        }

        RowLayout {
            spacing: Style.spacing
            Layout.alignment: Qt.AlignRight

            PrimaryButton {
                id: cancel
                objectName: "exportCancel"
                highlighted: false
                model: root.model ? root.model.cancel_button : null
            }
            PrimaryButton {
                objectName: "exportPdf"
                model: root.model ? root.model.export_button : null
            }
        }
    }
}
