import QtQuick 2.15
import "../../widgets"

// A label, an explanation and a drop-down whose entry follows the index.
ListRowBase {
    id: row

    InfoButton {
        info: row.control ? row.control.tool_tip : ""
    }

    DropDown {
        objectName: "dropDown"
        Accessible.name: row.control ? row.control.label : "dropDown"
        model: row.control ? row.control.values : []
        selectedIndex: row.control ? row.control.index : -1
        enabled: row.control ? row.control.enabled : false
        onPicked: {
            if (row.control)
                row.control.index = pickedIndex
        }
    }
}
