import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Layouts 1.15
import "../../style"

// A slider from `from` to `to` in steps of `stepSize`, with minus and plus
// buttons. It shows `value` as its owner binds it and reports the user's
// moves through `moved`; the owner writes them back. `label` names the
// slider and its buttons for assistive technology, `valueText` describes the
// value as the row shows it.
RowLayout {
    id: root

    property string label
    property string valueText
    property real from: 0
    property real to: 1
    property real stepSize: 1
    property real value: 0

    signal moved(real newValue)

    // One step down or up, kept on the grid and within the range.
    function nudge(steps) {
        var v = root.value + steps * root.stepSize
        if (root.stepSize > 0)
            v = root.from + Math.round((v - root.from) / root.stepSize) * root.stepSize
        v = Math.min(root.to, Math.max(root.from, v))
        if (v !== root.value)
            root.moved(v)
    }

    spacing: Style.spacingTight

    StepButton {
        objectName: "minus"
        text: "\u2212"
        Accessible.name: qsTr("Decrease %1").arg(root.label)
        enabled: root.enabled && root.value > root.from
        onClicked: root.nudge(-1)
    }

    QQC.Slider {
        id: track

        objectName: "track"
        Accessible.name: root.label
        Accessible.description: root.valueText
        // An assistive technology's steps are the user's moves, as the buttons' are.
        Accessible.onIncreaseAction: root.nudge(1)
        Accessible.onDecreaseAction: root.nudge(-1)
        Layout.fillWidth: true
        Layout.preferredWidth: Style.sliderWidth
        implicitHeight: Style.controlHeight
        from: root.from
        to: root.to
        stepSize: root.stepSize
        snapMode: QQC.Slider.SnapAlways
        value: root.value
        onMoved: root.moved(track.value)

        background: Rectangle {
            x: track.leftPadding
            y: track.topPadding + (track.availableHeight - height) / 2
            width: track.availableWidth
            height: Style.trackHeight
            radius: height / 2
            color: Style.border

            Rectangle {
                width: track.visualPosition * parent.width
                height: parent.height
                radius: parent.radius
                color: track.enabled ? Style.accent : Style.textDisabled
            }
        }

        handle: Rectangle {
            x: track.leftPadding + track.visualPosition * (track.availableWidth - width)
            y: track.topPadding + (track.availableHeight - height) / 2
            width: Style.handleSize
            height: Style.handleSize
            radius: width / 2
            color: track.pressed ? Style.accentPressed : track.enabled ? Style.accent : Style.textDisabled

            FocusRing { shown: track.visualFocus }
        }
    }

    StepButton {
        objectName: "plus"
        text: "+"
        Accessible.name: qsTr("Increase %1").arg(root.label)
        enabled: root.enabled && root.value < root.to
        onClicked: root.nudge(1)
    }
}
