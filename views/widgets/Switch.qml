import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// A toggle switch that shows `checked` as its owner binds it and never flips
// itself: a click only reports `clicked`, the owner writes the new state. It
// is a check box under the switch's look, so that assistive technology hears
// a check box with its checked state, whichever it starts with (a switch
// control that cannot flip itself is heard as a push button). The owner names
// it (Accessible.name) by the label beside it.
QQC.CheckBox {
    id: root

    // The state stays as the owner binds it.
    nextCheckState: function() { return checkState }
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: checked
    // An assistive technology's Toggle, as a click (its Press already is one).
    Accessible.onToggleAction: if (root.enabled) root.clicked()
    padding: 0
    spacing: 0
    implicitWidth: Math.max(Style.controlMinWidth, Style.switchWidth)
    implicitHeight: Style.controlHeight
    // Once focused, Return and Enter press it as Space does.
    Keys.onReturnPressed: if (!event.isAutoRepeat && root.enabled) root.clicked()
    Keys.onEnterPressed: if (!event.isAutoRepeat && root.enabled) root.clicked()

    indicator: Rectangle {
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        implicitWidth: Style.switchWidth
        implicitHeight: Style.switchHeight
        radius: height / 2
        color: !root.checked ? Style.border : !root.enabled ? Style.textDisabled
               : root.pressed ? Style.accentPressed : Style.accent

        FocusRing { shown: root.visualFocus }

        Rectangle {
            readonly property real inset: (parent.height - height) / 2
            width: Style.handleSize
            height: Style.handleSize
            radius: height / 2
            y: inset
            x: root.checked ? parent.width - width - inset : inset
            color: Style.card
        }
    }

    contentItem: Item {}
}
