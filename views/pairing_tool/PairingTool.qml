import QtQuick 2.15
import "../components/grid"
import "../widgets"
import "../../style"

// The pairing tool: the header, the status, one room card per unit record
// with its settings, and the two buttons in the footer, "Apply Changes"
// taking the focus first.
Rectangle {
    id: root

    // The qpairing_tool_screen.
    property var screen: null
    // What takes the keyboard focus when the view opens (else its first control).
    readonly property Item primaryControl: applyChanges

    color: Style.background

    Column {
        id: head
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Style.pageMargin }
        spacing: Style.spacing

        Text {
            objectName: "header"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            width: parent.width
            text: qsTr("Pairing Tool")
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontTitle
            font.weight: Style.headingWeight
        }
        Text {
            objectName: "statusMessage"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            text: root.screen ? root.screen.status_message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Style.textSecondary
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
        }
    }

    Room3DSettingsGrid {
        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: footer.top }
        anchors.topMargin: Style.spacing
        model: root.screen ? root.screen.settings : null
        focus: false
    }

    Row {
        id: footer
        anchors { right: parent.right; bottom: parent.bottom; margins: Style.pageMargin }
        spacing: Style.spacing

        PrimaryButton {
            objectName: "playTone"
            highlighted: false
            model: root.screen ? root.screen.play_tone_button : null
        }
        PrimaryButton {
            id: applyChanges
            objectName: "applyChanges"
            focus: true
            model: root.screen ? root.screen.apply_changes_button : null
        }
    }
}
