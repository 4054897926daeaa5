import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// What every button of the views shares: it takes the keyboard focus, and once
// focused it presses with Return and Enter as with Space (the control itself
// handles Space), emitting `clicked` so the owner's own handler runs. A key
// held down presses once: its repeats may come after the button changed
// beneath it.
QQC.AbstractButton {
    id: root

    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.onPressAction: if (root.enabled) root.clicked()

    Keys.onReturnPressed: if (!event.isAutoRepeat && root.enabled) root.clicked()
    Keys.onEnterPressed: if (!event.isAutoRepeat && root.enabled) root.clicked()
}
