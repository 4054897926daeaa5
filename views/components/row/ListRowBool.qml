import QtQuick 2.15
import "../../widgets"

// A label, an explanation and a switch on the control's flag. The switch is
// named by the label, after `context` where the row has one ("Measurement A,
// Enabled"): the same label on several cards tells a screen reader nothing
// of which card it is on.
ListRowBase {
    id: row

    property string context

    InfoButton {
        info: row.control ? row.control.tool_tip : ""
        subject: row.labelText
    }

    Switch {
        objectName: "switch"
        Accessible.name: row.context.length > 0 ? row.context + ", " + row.labelText : row.labelText
        checked: row.control ? row.control.value : false
        visible: row.control ? row.control.visible : false
        enabled: row.control ? row.control.enabled : false
        onClicked: {
            if (row.control && row.control.enabled)
                row.control.value = !row.control.value
        }
    }
}
