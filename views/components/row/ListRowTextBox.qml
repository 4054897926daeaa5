import QtQuick 2.15
import "../../widgets"

// A label and a text field that writes every change of its text.
ListRowBase {
    id: row

    TextField {
        objectName: "textField"
        Accessible.name: row.labelText
        text: row.control ? row.control.value : ""
        placeholderText: row.control ? row.control.placeholder : ""
        maximumLength: row.control && row.control.max_length > 0 ? row.control.max_length : 32767
        enabled: row.control ? row.control.enabled : false
        onTextChanged: {
            if (row.control && row.control.value !== text)
                row.control.value = text
        }
    }
}
