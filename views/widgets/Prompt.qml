import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import "../../style"

// The application's one modal prompt, shown above every page and window while
// its model (the back end's prompt) is active: a title, a message and up to
// three buttons, tertiary | secondary | primary. Only a button press closes
// it: no click outside; Escape presses the button the model names for it (its
// Cancel or No), if any. Assistive technology hears it as a dialog named by
// its title, its message as the description.
//
// No key typed before the prompt was seen answers it: the focus moves in once
// a frame has shown the prompt, to the model's default button; to none (the
// dialog itself) when the prompt starts something on the device, or when it
// came over a menu or list, which the window closes and reports through
// `interrupted`: keys then typed were meant for that.
QQC.Popup {
    id: root

    property var model: null
    property bool interrupted: false

    objectName: "prompt"
    visible: model ? model.active : false
    modal: true
    dim: true
    focus: true
    closePolicy: QQC.Popup.NoAutoClose
    // Above every window, which it answers for.
    z: 1
    anchors.centerIn: parent
    width: Math.min(Style.promptWidth, parent ? parent.width - 2 * Style.pageMargin : Style.promptWidth)
    padding: Style.pageMargin

    // The view of the model's default button, or null.
    function defaultControl() {
        if (!model || interrupted || !model.default_button)
            return null
        for (var i = 0; i < buttons.length; ++i)
            if (buttons[i].model === model.default_button && buttons[i].visible && buttons[i].enabled)
                return buttons[i]
        return null
    }
    readonly property var buttons: [tertiary, secondary, primary]

    // The dialog itself holds the focus until a frame has shown it; then the default button takes it.
    property bool awaitingFrame: false
    function holdFocus() {
        for (var i = 0; i < buttons.length; ++i)
            buttons[i].focus = false
        root.forceActiveFocus(Qt.PopupFocusReason)
        awaitingFrame = true
    }
    function takeFocus() {
        awaitingFrame = false
        var control = defaultControl()
        // As a keyboard move: its ring shows before the first key.
        if (control)
            control.forceActiveFocus(Qt.TabFocusReason)
    }

    onAboutToShow: holdFocus()
    onOpened: holdFocus()
    onClosed: {
        awaitingFrame = false
        interrupted = false
    }

    Connections {
        target: root.awaitingFrame ? content.Window.window : null
        function onFrameSwapped() {
            if (root.awaitingFrame && root.opened)
                root.takeFocus()
        }
    }
    Connections {
        target: root.model
        // The next question: its own default, once it is seen.
        function onContent_changed() {
            if (root.opened)
                root.holdFocus()
        }
    }
    // An answer by the keyboard was meant for this prompt: the next question takes its default.
    Connections {
        target: root.model ? root.model.primary_button : null
        function onInvoked() { root.interrupted = false }
    }
    Connections {
        target: root.model ? root.model.secondary_button : null
        function onInvoked() { root.interrupted = false }
    }
    Connections {
        target: root.model ? root.model.tertiary_button : null
        function onInvoked() { root.interrupted = false }
    }

    // Wherever the focus is in the prompt; blocked while a pop-up opens above it.
    Shortcut {
        sequence: "Escape"
        enabled: root.opened && root.model !== null && root.model.escape_button !== null
                 && root.model.escape_button.visible && root.model.escape_button.enabled
        onActivated: root.model.escape_button.invoke_action()
    }

    QQC.Overlay.modal: Rectangle {
        color: Style.dim
    }

    background: Rectangle {
        color: Style.card
        radius: Style.radius
        border.width: Style.borderWidth
        border.color: Style.border

        // The dialog itself holds the keys (no button answers a key typed before it): shown so.
        FocusRing {
            objectName: "promptFocusRing"
            shown: root.opened && !root.awaitingFrame && content.Window.activeFocusItem === content.parent
        }
    }

    // The pop-up's own item is what assistive technology hears as the dialog.
    Binding { target: content.parent; property: "Accessible.name"; value: title.text }
    Binding { target: content.parent; property: "Accessible.description"; value: message.text }

    contentItem: ColumnLayout {
        id: content

        spacing: Style.cardSpacing

        Text {
            id: title
            objectName: "promptTitle"
            Accessible.role: Accessible.Heading
            Accessible.name: text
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
                id: tertiary
                objectName: "promptTertiary"
                model: root.model ? root.model.tertiary_button : null
                highlighted: false
            }
            PrimaryButton {
                id: secondary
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
