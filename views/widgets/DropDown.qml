import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// A drop-down over a list of texts. Its entry follows `selectedIndex` as the
// owner binds it; a choice is reported through `picked`, the owner writes it.
// The owner names it (Accessible.name) by its label, not by its value; an
// assistive technology's Press opens the list, as a click does.
QQC.ComboBox {
    id: root

    Accessible.role: Accessible.ComboBox
    Accessible.description: displayText
    Accessible.onPressAction: popup.open()

    property int selectedIndex: -1

    signal picked(int pickedIndex)

    // Wide enough for its longest entry: a choice is read whole, in every language.
    implicitWidth: {
        var widest = 0
        var entries = root.model ? count : 0
        for (var i = 0; i < entries; ++i)
            widest = Math.max(widest, metrics.advanceWidth(textAt(i)))
        return Math.max(Style.dropDownWidth, Math.ceil(widest) + Style.spacing + leftPadding + rightPadding + 1)
    }
    implicitHeight: Style.controlHeight
    font.family: Style.fontFamily
    font.pixelSize: Style.fontBody
    currentIndex: selectedIndex

    onActivated: {
        root.picked(index)
        // The choice reset currentIndex; follow the owner's index again.
        root.currentIndex = Qt.binding(function() { return root.selectedIndex })
    }

    FontMetrics {
        id: metrics
        font: root.font
    }

    delegate: QQC.ItemDelegate {
        // Each entry is announced (and found) by its text.
        Accessible.name: modelData
        width: root.width
        height: Style.controlHeight
        highlighted: root.highlightedIndex === index
        contentItem: Text {
            text: modelData
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            font: root.font
            color: Style.text
        }
        background: Rectangle {
            color: highlighted ? Style.background : Style.card
        }
    }

    contentItem: Text {
        leftPadding: Style.spacing
        text: root.displayText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        font: root.font
        color: root.enabled ? Style.text : Style.textDisabled
    }

    background: Rectangle {
        radius: Style.radius
        color: Style.card
        border.width: root.visualFocus ? Style.focusWidth : Style.borderWidth
        border.color: root.visualFocus ? Style.accent : Style.border
    }
}
