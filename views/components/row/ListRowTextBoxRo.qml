import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../../widgets"
import "../../../style"

// A label with a text the user reads but cannot edit while the row is disabled.
RowLayout {
    id: row

    property var control

    implicitHeight: Style.rowHeight
    spacing: Style.labelGap

    RowLabel {
        Layout.fillWidth: true
        text: row.control ? row.control.label : ""
    }

    TextField {
        objectName: "valueField"
        text: row.control ? row.control.value : ""
        readOnly: row.control ? !row.control.enabled : true
    }
}
