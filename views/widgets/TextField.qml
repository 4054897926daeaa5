import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// A one-line text field; read-only fields sit on the page colour. The owner
// names it (Accessible.name) by its label.
QQC.TextField {
    id: root

    Accessible.role: Accessible.EditableText
    Accessible.readOnly: readOnly
    Accessible.passwordEdit: echoMode === TextInput.Password

    implicitWidth: Style.textFieldWidth
    implicitHeight: Style.controlHeight
    leftPadding: Style.spacing
    rightPadding: Style.spacing
    font.family: Style.fontFamily
    font.pixelSize: Style.fontBody
    color: enabled ? Style.text : Style.textDisabled
    placeholderTextColor: Style.textDisabled
    selectionColor: Style.accent
    selectedTextColor: Style.textOnAccent
    selectByMouse: true

    background: Rectangle {
        radius: Style.radius
        color: root.readOnly ? Style.background : Style.card
        border.width: root.activeFocus ? Style.focusWidth : Style.borderWidth
        border.color: root.activeFocus ? Style.accent : Style.border
    }
}
