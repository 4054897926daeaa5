import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../../widgets"
import "../../../style"

// A label, an explanation and a switch on the control's flag.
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

    Switch {
        objectName: "switch"
        checked: row.control ? row.control.value : false
        visible: row.control ? row.control.visible : false
        enabled: row.control ? row.control.enabled : false
        onClicked: {
            if (row.control && row.control.enabled)
                row.control.value = !row.control.value
        }
    }
}
