import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// A small round button that explains its row in a tool tip; hidden without a text.
// The tool tip shows while the button is hovered or focused, and a click (or
// Space, or an assistive technology's Press) keeps it open until the focus leaves.
QQC.AbstractButton {
    id: root

    property string info
    // What the explanation is about (the row's label), for the button's name.
    property string subject
    property bool kept: false

    objectName: "info"

    visible: info.length > 0
    implicitWidth: Style.controlMinWidth
    implicitHeight: Style.controlMinWidth
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("About %1").arg(subject)

    onClicked: kept = !kept
    onActiveFocusChanged: if (!activeFocus) kept = false

    QQC.ToolTip.visible: hovered || pressed || visualFocus || kept
    QQC.ToolTip.text: info

    contentItem: Text {
        text: "i"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Style.fontFamily
        font.pixelSize: Style.fontBody
        font.weight: Style.headingWeight
        color: Style.accent
    }

    background: Rectangle {
        radius: width / 2
        color: root.pressed ? Style.background : Style.card
        border.width: root.visualFocus ? Style.focusWidth : Style.borderWidth
        border.color: root.visualFocus ? Style.accent : Style.border
    }
}
