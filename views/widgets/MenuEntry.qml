import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// An entry of a menu of the menu bar: its text and, at the right, the shortcut
// that does the same, as the platform writes it through `windows` (the window
// controller; also its accessible description). Named "<action>Entry". A menu
// sets it inline as its delegate: a delegate bound later than the menu's
// actions are added would not be used for them.
QQC.MenuItem {
    id: root

    property var windows: null
    readonly property string shortcutText: action && windows ? windows.shortcut_text(action.shortcut) : ""

    objectName: action ? action.objectName + "Entry" : ""

    Accessible.role: Accessible.MenuItem
    Accessible.name: text
    Accessible.description: shortcutText

    contentItem: Item {
        implicitWidth: label.implicitWidth + (keys.text.length > 0 ? 2 * Style.cardSpacing + keys.implicitWidth : 0)
        implicitHeight: Math.max(label.implicitHeight, keys.implicitHeight)

        Text {
            id: label
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: root.enabled ? Style.text : Style.textDisabled
        }
        Text {
            id: keys
            objectName: "shortcut"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.shortcutText
            textFormat: Text.PlainText
            font: root.font
            color: root.enabled ? Style.textSecondary : Style.textDisabled
        }
    }
}
