import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// A small round button that explains its row in a tool tip; hidden without a text.
// The tool tip shows while the pointer is on the button, and a click (or Space,
// Return, or an assistive technology's Press) keeps it open until the focus
// leaves; the focus alone shows nothing, so that Tab through a window does not
// lay explanations over it. It opens below the button, never over what is
// above the row (a window's title), in the views' font.
ButtonBase {
    id: root

    property string info
    // What the explanation is about (the row's label), for the button's name.
    property string subject
    property bool kept: false

    objectName: "info"

    visible: info.length > 0
    implicitWidth: Style.controlMinWidth
    implicitHeight: Style.controlMinWidth
    // Whatever the platform's hint: the explanation is what the pointer asks for here.
    hoverEnabled: true
    Accessible.name: qsTr("About %1").arg(subject)

    onClicked: kept = !kept
    onActiveFocusChanged: if (!activeFocus) kept = false

    QQC.ToolTip {
        id: tip
        objectName: "infoTip"
        visible: root.hovered || root.kept
        text: root.info
        // Its right edge at the button's, over the row's label rather than past the window's edge.
        x: root.width - width
        y: root.height + Style.spacingTight
        width: Math.min(implicitWidth, Style.toolTipMaxWidth)
        padding: Style.spacing
        contentItem: Text {
            text: tip.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSecondary
            color: Style.text
        }
        background: Rectangle {
            color: Style.card
            radius: Style.radius
            border.width: Style.borderWidth
            border.color: Style.border
        }
    }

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
        border.width: Style.borderWidth
        border.color: Style.border

        FocusRing { shown: root.visualFocus }
    }
}
