import QtQuick 2.15
import "../../style"

// The view of a native button (a qbutton, or any object with enabled,
// visible, loading, text and invoke_action()): up to two lines of text, a
// busy indicator in place of the text while loading, and a press by click,
// Space, Return or Enter, or an assistive technology's Press. Give each
// instance its own objectName, which tests find it by; its Accessible.name is
// the text it shows.
ButtonBase {
    id: root

    property var model: null
    // Filled with the accent; false: a plain outlined button.
    property bool highlighted: true

    objectName: "primaryButton"
    Accessible.name: text
    text: model ? model.text : ""
    enabled: model ? model.enabled : false
    visible: model ? model.visible : false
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
        border.width: root.highlighted ? 0 : Style.borderWidth
        border.color: Style.border

        FocusRing { shown: root.visualFocus }
    }
}
