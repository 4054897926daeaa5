import QtQuick 2.15
import com.back_end_uri 1.0

// One settings row: the editor is picked by the control's kind.
Loader {
    id: root

    property var control
    property string context

    sourceComponent: {
        if (!control)
            return null
        switch (control.type) {
        case PI_TYPE.STATIC_TEXT: return staticTextRow
        case PI_TYPE.TEXT_BOX_RO: return textBoxRoRow
        case PI_TYPE.BOOL_TYPE: return boolRow
        case PI_TYPE.PILL_TYPE: return pillRow
        case PI_TYPE.TEXT_BOX: return textBoxRow
        case PI_TYPE.SLIDER:
        case PI_TYPE.STRING_LIST_SLIDER: return sliderRow
        case PI_TYPE.STRING_LIST_SELECTOR: return dropDownRow
        }
        return null
    }

    Component {
        id: staticTextRow
        ListRowStaticText { control: root.control }
    }
    Component {
        id: textBoxRoRow
        ListRowTextBoxRo { control: root.control }
    }
    Component {
        id: boolRow
        ListRowBool { control: root.control; context: root.context }
    }
    Component {
        id: pillRow
        ListRowPill { control: root.control }
    }
    Component {
        id: textBoxRow
        ListRowTextBox { control: root.control }
    }
    Component {
        id: sliderRow
        ListRowSlider { control: root.control }
    }
    Component {
        id: dropDownRow
        ListRowDropDown { control: root.control }
    }
}
