import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// What every button of the views shares: it takes the keyboard focus, and once
// focused it presses with Return and Enter as with Space (the control itself
// handles Space), emitting `clicked` so the owner's own handler runs. A key
// held down presses once, and a key held from before the focus came repeats
// and is released into it without pressing: its repeats may come after the
// button changed beneath it. One that does not take keys (in a prompt not yet
// seen) presses by pointer and assistive technology alone. A button disabled
// for a moment while it held the focus (busy) gets the focus back once
// enabled, as Qt Quick gives it, and shows it again as it showed it before.
QQC.AbstractButton {
    id: root

    // The focus it holds is shown (as after a Tab); kept while it is disabled.
    property bool focusWasShown: false
    // Return, Enter and Space press it.
    property bool takesKeys: true

    focusPolicy: Qt.StrongFocus
    onVisualFocusChanged: if (enabled) focusWasShown = visualFocus
    onActiveFocusChanged: {
        if (activeFocus && focusWasShown && !visualFocus)
            focusReason = Qt.TabFocusReason
        else if (!activeFocus && enabled)
            focusWasShown = false
    }
    Accessible.role: Accessible.Button
    Accessible.onPressAction: if (root.enabled) root.clicked()

    Keys.onReturnPressed: if (!event.isAutoRepeat && root.takesKeys && root.enabled) root.clicked()
    Keys.onEnterPressed: if (!event.isAutoRepeat && root.takesKeys && root.enabled) root.clicked()
    // The control presses on Space and clicks on its release; its repeats are neither.
    Keys.onSpacePressed: event.accepted = event.isAutoRepeat || !root.takesKeys
    Keys.onReleased: event.accepted = event.key === Qt.Key_Space && event.isAutoRepeat
}
