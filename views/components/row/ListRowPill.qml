import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../../widgets"
import "../../../style"

// A pill carrying the label; a disabled pill is marked as required.
RowLayout {
    id: row

    property var control

    implicitHeight: Style.rowHeight
    spacing: Style.labelGap

    PillButton {
        objectName: "pill"
        Layout.maximumWidth: row.width
        text: row.control ? row.control.label + (row.control.enabled ? "" : qsTr(" (required)")) : ""
        checked: row.control ? row.control.value : false
        enabled: row.control ? row.control.enabled : false
        onClicked: {
            if (row.control && row.control.enabled)
                row.control.value = !row.control.value
        }
    }

    Item {
        Layout.fillWidth: true
    }
}
