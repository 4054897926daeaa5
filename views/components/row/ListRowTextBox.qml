import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../../widgets"
import "../../../style"

// A label and a text field that writes every change of its text.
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

    TextField {
        objectName: "textField"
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
