import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../../widgets"
import "../../../style"

// What every editing row shares: the control, its label on the left (dimmed
// while disabled) and the row's editors after it, in reading order.
RowLayout {
    id: row

    property var control
    property alias labelText: label.text
    property bool dimLabel: control ? !control.enabled : false

    implicitHeight: Style.rowHeight
    spacing: Style.labelGap

    RowLabel {
        id: label
        Layout.fillWidth: true
        text: row.control ? row.control.label : ""
        dimmed: row.dimLabel
    }
}
