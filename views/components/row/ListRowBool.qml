import QtQuick 2.15
import "../../widgets"

// A label, an explanation and a switch on the control's flag.
ListRowBase {
    id: row

    InfoButton {
        info: row.control ? row.control.tool_tip : ""
    }

    Switch {
        objectName: "switch"
        Accessible.name: row.control ? row.control.label : "switch"
        checked: row.control ? row.control.value : false
        visible: row.control ? row.control.visible : false
        enabled: row.control ? row.control.enabled : false
        onClicked: {
            if (row.control && row.control.enabled)
                row.control.value = !row.control.value
        }
    }
}
