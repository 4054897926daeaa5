import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../../widgets"
import "../../../style"

// A label, an explanation and a drop-down whose entry follows the index.
RowLayout {
    id: row

    property var control

    implicitHeight: Style.rowHeight
    spacing: Style.labelGap

    RowLabel {
        Layout.fillWidth: true
        text: row.control ? row.control.label : ""
        dimmed: row.control ? !row.control.enabled : false
    }

    InfoButton {
        info: row.control ? row.control.tool_tip : ""
    }

    DropDown {
        objectName: "dropDown"
        model: row.control ? row.control.values : []
        selectedIndex: row.control ? row.control.index : -1
        enabled: row.control ? row.control.enabled : false
        onPicked: {
            if (row.control)
                row.control.index = pickedIndex
        }
    }
}
