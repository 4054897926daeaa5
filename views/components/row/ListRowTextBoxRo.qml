import QtQuick 2.15
import "../../widgets"

// A label with a text the user reads but cannot edit while the row is disabled.
ListRowBase {
    id: row

    // Read-only rows are disabled by nature; their label stays legible.
    dimLabel: false

    TextField {
        objectName: "valueField"
        Accessible.name: row.labelText
        text: row.control ? row.control.value : ""
        readOnly: row.control ? !row.control.enabled : true
    }
}
