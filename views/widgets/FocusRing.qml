import QtQuick 2.15
import "../../style"

// The keyboard focus of a control: a ring of the accent drawn just outside the
// control's background, with a gap, so that it shows on a filled accent button
// as plainly as on a white one. Place it inside the background and bind `shown`
// to the control's visualFocus.
Rectangle {
    property bool shown: false

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -(Style.focusWidth + Style.focusGap)
    radius: parent && parent.radius !== undefined ? parent.radius + Style.focusWidth + Style.focusGap : Style.radius
    color: "transparent"
    border.width: Style.focusWidth
    border.color: Style.accent
    visible: shown
}
