import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Layouts 1.15
import "../../style"

// The application's one modal prompt, shown above every page while its
// model (the back end's prompt) is active: a title, a message and up to
// three buttons, tertiary | secondary | primary. Only a button press closes
// it: no click outside, no Escape. The primary button holds the focus.
QQC.Popup {
    id: root

    property var model: null

    objectName: "prompt"
    visible: model ? model.active : false
    modal: true
    dim: true
    focus: true
    closePolicy: QQC.Popup.NoAutoClose
    anchors.centerIn: parent
    width: Math.min(Style.promptWidth, parent ? parent.width - 2 * Style.pageMargin : Style.promptWidth)
    padding: Style.pageMargin

    function focusPrimary() {
        if (primary.visible)
            primary.forceActiveFocus(Qt.PopupFocusReason)
        else
            content.forceActiveFocus(Qt.PopupFocusReason)
    }

    onOpened: focusPrimary()

    Connections {
        target: root.model
        function onContent_changed() {
            if (root.opened)
                root.focusPrimary()
        }
    }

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
        id: content

        spacing: Style.cardSpacing
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text
        Accessible.description: message.text

        Text {
            id: title
            objectName: "promptTitle"
            Layout.fillWidth: true
            text: root.model ? root.model.title : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSection
            font.weight: Style.headingWeight
            color: Style.text
        }

        Text {
            id: message
            objectName: "promptMessage"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.model ? root.model.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: Style.lineHeight
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
            color: Style.text
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Style.spacing

            PrimaryButton {
                objectName: "promptTertiary"
                model: root.model ? root.model.tertiary_button : null
                highlighted: false
            }
            PrimaryButton {
                objectName: "promptSecondary"
                model: root.model ? root.model.secondary_button : null
                highlighted: false
            }
            PrimaryButton {
                id: primary
                objectName: "promptPrimary"
                model: root.model ? root.model.primary_button : null
            }
        }
    }
}
