import QtQuick 2.15
import QtQuick.Layouts 1.15
import com.back_end_uri 1.0
import "../../widgets"
import "../../../style"

// The formatted label and a slider; a string-list slider moves its index,
// any other its value.
RowLayout {
    id: row

    property var control
    readonly property bool byIndex: !!control && control.type === PI_TYPE.STRING_LIST_SLIDER

    implicitHeight: Style.rowHeight
    spacing: Style.labelGap

    RowLabel {
        Layout.fillWidth: true
        // Reads the label as well, so a renamed row shows its new name at once.
        text: row.control ? (row.control.label, row.control.formatted_label) : ""
        dimmed: row.control ? !row.control.enabled : false
    }

    Slider {
        objectName: "slider"
        from: row.control ? row.control.min : 0
        to: row.control ? row.control.max : 0
        stepSize: row.control ? row.control.step : 1
        value: !row.control ? 0 : row.byIndex ? row.control.index : row.control.value
        enabled: row.control ? row.control.enabled : false
        onMoved: {
            if (!row.control)
                return
            if (row.byIndex)
                row.control.index = Math.round(newValue)
            else
                row.control.value = newValue
        }
    }
}
