import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// The scroll bar of an area whose content may be larger than the area: shown
// for as long as the content does not fit, not only while it moves, so that
// a user sees there is more. It shows and hides at once, with no fade.
QQC.ScrollBar {
    id: control

    policy: size < 1.0 ? QQC.ScrollBar.AlwaysOn : QQC.ScrollBar.AsNeeded
    Accessible.name: orientation === Qt.Horizontal ? qsTr("Horizontal scroll bar") : qsTr("Vertical scroll bar")

    contentItem: Rectangle {
        implicitWidth: control.interactive ? 6 : 2
        implicitHeight: control.interactive ? 6 : 2
        radius: width / 2
        color: control.pressed ? Style.textSecondary : Style.textDisabled
        opacity: control.policy === QQC.ScrollBar.AlwaysOn || (control.active && control.size < 1.0) ? 0.75 : 0.0
    }
}
