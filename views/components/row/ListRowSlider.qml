import QtQuick 2.15
import com.back_end_uri 1.0
import "../../widgets"

// The formatted label and a slider; a string-list slider moves its index,
// any other its value.
ListRowBase {
    id: row

    readonly property bool byIndex: !!control && control.type === PI_TYPE.STRING_LIST_SLIDER

    // Reads the label (and a string list's entries) as well, so a renamed row
    // or new entries under the same index show at once.
    labelText: row.control ? (row.control.label, row.byIndex ? row.control.values : null,
                              row.control.formatted_label) : ""

    Slider {
        objectName: "slider"
        label: row.control ? row.control.label : ""
        valueText: row.labelText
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
