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
// No key press that began before the prompt was seen answers it: its first
// button shows the focus from the first frame, as after a Tab, but the buttons
// take no Return, Enter or Space until a frame has shown the prompt, and a key
// held from before only repeats into them and is released (ButtonBase). The
// first button is the model's default; the one Escape presses (its Cancel or
// No) when the prompt starts something on the device, or when it came over a
// menu or list, which the window closes and reports through `interrupted`:
// keys then typed were meant for that.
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

    readonly property var buttons: [tertiary, secondary, primary]
    // A frame has shown the prompt since it opened or changed: its buttons take keys.
    property bool seen: false

    // The view of the button the focus starts on, or null.
    function firstControl() {
        if (!model)
            return null
        var wanted = (interrupted || !model.default_button) && model.escape_button ? model.escape_button
                                                                                   : model.default_button
        for (var i = 0; i < buttons.length; ++i)
            if (wanted && buttons[i].model === wanted && buttons[i].visible && buttons[i].enabled)
                return buttons[i]
        return null
    }
    function showFocus() {
        seen = false
        for (var i = 0; i < buttons.length; ++i)
            buttons[i].focus = false
        var control = firstControl()
        // As a keyboard move: its ring shows in the first frame.
        if (control)
            control.forceActiveFocus(Qt.TabFocusReason)
        else
            root.forceActiveFocus(Qt.PopupFocusReason)
    }

    onAboutToShow: showFocus()
    onOpened: showFocus()
    onClosed: {
        seen = false
        interrupted = false
    }

    Connections {
        target: root.opened && !root.seen ? content.Window.window : null
        function onFrameSwapped() {
            if (root.opened)
                root.seen = true
        }
    }
    Connections {
        target: root.model
        // The next question: its own first button, taking keys once it is seen.
        function onContent_changed() {
            if (root.opened)
                root.showFocus()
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
        // An Escape held from before repeats into it without answering.
        autoRepeat: false
        enabled: root.opened && root.seen && root.model !== null && root.model.escape_button !== null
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
                takesKeys: root.seen
                model: root.model ? root.model.tertiary_button : null
                highlighted: false
            }
            PrimaryButton {
                id: secondary
                objectName: "promptSecondary"
                takesKeys: root.seen
                model: root.model ? root.model.secondary_button : null
                highlighted: false
            }
            PrimaryButton {
                id: primary
                objectName: "promptPrimary"
                takesKeys: root.seen
                model: root.model ? root.model.primary_button : null
            }
        }
    }
}
