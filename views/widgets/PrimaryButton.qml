import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// The view of a native button (a qbutton, or any object with enabled,
// visible, loading, text and invoke_action()): up to two lines of text, a
// busy indicator in place of the text while loading, and a press by click,
// Space, Return or Enter, or an assistive technology's Press. Give each
// instance its own objectName, which tests find it by; its Accessible.name is
// the text it shows.
QQC.AbstractButton {
    id: root

    property var model: null
    // Filled with the accent; false: a plain outlined button.
    property bool highlighted: true

    objectName: "primaryButton"
    Accessible.role: Accessible.Button
    Accessible.name: text
    // As a click: the owner's own onClicked runs too.
    Accessible.onPressAction: if (root.enabled) root.clicked()
    text: model ? model.text : ""
    enabled: model ? model.enabled : false
    visible: model ? model.visible : false
    focusPolicy: Qt.StrongFocus
    implicitHeight: Math.max(Style.controlHeight, caption.implicitHeight + 2 * Style.spacing)
    implicitWidth: Math.min(Style.buttonMaxWidth,
                            Math.max(Style.buttonMinWidth, caption.implicitWidth + 2 * Style.buttonPadding))
    leftPadding: Style.buttonPadding
    rightPadding: Style.buttonPadding

    function press() {
        if (root.model && root.enabled)
            root.model.invoke_action()
    }

    onClicked: press()
    // A key held down presses once: its repeats may come after the button changed beneath it (a
    // question that opened under a key held since before it showed).
    Keys.onReturnPressed: if (!event.isAutoRepeat) press()
    Keys.onEnterPressed: if (!event.isAutoRepeat) press()

    contentItem: Item {
        implicitWidth: caption.implicitWidth
        implicitHeight: caption.implicitHeight

        Text {
            id: caption
            objectName: "caption"
            anchors.fill: parent
            visible: !(root.model && root.model.loading)
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
            color: !root.enabled ? Style.textDisabled : root.highlighted ? Style.textOnAccent : Style.text
        }

        BusySpinner {
            objectName: "busyIndicator"
            anchors.centerIn: parent
            visible: root.model ? root.model.loading : false
        }
    }

    background: Rectangle {
        radius: Style.radius
        color: !root.highlighted ? (root.pressed ? Style.background : Style.card)
               : !root.enabled ? Style.border : root.pressed ? Style.accentPressed : Style.accent
        border.width: root.visualFocus ? Style.focusWidth : root.highlighted ? 0 : Style.borderWidth
        border.color: root.visualFocus ? (root.highlighted ? Style.accentPressed : Style.accent) : Style.border
    }
}
