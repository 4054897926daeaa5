import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Layouts 1.15
import "../../style"

// A window above the main window: a title with a close button over the
// content, which is laid out in a column. It is open while `wanted` holds;
// the close button, Escape and a click outside close it, and the user of
// the window hears that through `closed`. When it opens, its first control
// takes the keyboard focus (the close button when it has none). Assistive
// technology hears it as a dialog named by its title. Names:
// "<objectName>Title" and "<objectName>Close".
QQC.Popup {
    id: root

    property string title
    property bool wanted: false
    default property alias content: body.data

    modal: true
    dim: true
    focus: true
    closePolicy: QQC.Popup.CloseOnEscape | QQC.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    padding: Style.pageMargin

    function follow() {
        if (wanted)
            open()
        else if (opened)
            close()
    }

    onWantedChanged: follow()
    // The first control of the content, or null.
    function firstControl() {
        var next = body.nextItemInFocusChain(true)
        for (var up = next; up; up = up.parent)
            if (up === body)
                return next
        return null
    }

    onOpened: (firstControl() || closeButton).forceActiveFocus(Qt.TabFocusReason)

    Component.onCompleted: follow()
    // The pop-up's own item is what assistive technology hears as the dialog.
    Binding { target: root.contentItem.parent; property: "Accessible.name"; value: root.title }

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
        spacing: Style.cardSpacing

        RowLayout {
            Layout.fillWidth: true

            Text {
                objectName: root.objectName + "Title"
                Accessible.role: Accessible.Heading
                Accessible.name: text
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                font.family: Style.fontFamily
                font.pixelSize: Style.fontTitle
                font.weight: Style.headingWeight
                color: Style.text
            }

            TextButton {
                id: closeButton
                objectName: root.objectName + "Close"
                text: "\u2715"
                flat: true
                Accessible.name: qsTr("Close")
                onClicked: root.close()
            }
        }

        ColumnLayout {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Style.cardSpacing
        }
    }
}
