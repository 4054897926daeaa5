import QtQuick 2.15
import "../../widgets"
import "../../../style"

// A row that only shows its label.
Item {
    id: row

    property var control

    implicitHeight: Style.rowHeight

    RowLabel {
        anchors.fill: parent
        text: row.control ? row.control.label : ""
        color: Style.textSecondary
    }
}
