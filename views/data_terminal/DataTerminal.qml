import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"
import "../widgets"

// The data terminal: a command line with Send and Clear, everything the
// device sent (newest at the bottom) and Back in the footer. The received
// text is the device's own and is shown exactly as it came.
Item {
    id: root

    // The qdata_terminal_screen.
    property var screen: null

    readonly property bool busy: root.screen ? root.screen.busy : false
    // What takes the keyboard focus when the view opens (else its first control).
    readonly property Item primaryControl: commandLine

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    Row {
        id: header
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: Style.pageMargin
        spacing: Style.spacing

        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            text: qsTr("Data Terminal")
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontTitle
            font.weight: Style.headingWeight
        }
        BusySpinner {
            objectName: "terminalBusy"
            anchors.verticalCenter: parent.verticalCenter
            width: Style.busySize
            height: Style.busySize
            visible: root.busy
        }
        Text {
            objectName: "terminalDevice"
            anchors.verticalCenter: parent.verticalCenter
            text: root.screen && root.screen.device
                  ? root.screen.device.friendly_name + " " + root.screen.device.model_name : ""
            textFormat: Text.PlainText
            color: Style.textSecondary
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSection
        }
    }

    Row {
        id: commandRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.margins: Style.pageMargin
        spacing: Style.spacing

        TextField {
            id: commandLine
            objectName: "commandLine"
            Accessible.name: qsTr("Command")
            width: commandRow.width - send.width - clear.width - 2 * commandRow.spacing
            focus: true
            placeholderText: qsTr("Command")
            text: root.screen ? root.screen.command_text : ""
            onTextEdited: if (root.screen) root.screen.command_text = text
            onAccepted: if (root.screen) root.screen.send_command()
        }
        PrimaryButton {
            id: send
            objectName: "send"
            model: root.screen ? root.screen.send_command_button : null
        }
        PrimaryButton {
            id: clear
            objectName: "clear"
            highlighted: false
            model: root.screen ? root.screen.clear_button : null
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: commandRow.bottom
        anchors.bottom: back.top
        anchors.margins: Style.pageMargin
        radius: Style.radius
        color: Style.card
        border.width: Style.borderWidth
        border.color: Style.border

        ListView {
            id: received
            objectName: "received"
            anchors.fill: parent
            anchors.margins: Style.spacing
            clip: true
            // Only the rows in sight are laid out, so a long log costs no more than a short one.
            model: root.screen ? root.screen.rx_log : null
            // The newest text, for assistive technology and for a reader of the page.
            readonly property string text: root.screen ? root.screen.rx_log.tail : ""
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Received")
            Accessible.description: text
            boundsBehavior: Flickable.StopAtBounds
            // Short logs sit at the foot, as the newest text does in a long one.
            topMargin: Math.max(0, height - contentHeight)
            QQC.ScrollBar.vertical: PageScrollBar {
                objectName: "receivedScrollBar"
                onPressedChanged: if (!pressed) received.following = received.atYEnd
            }

            // Follows the newest text unless the user has scrolled back to read it.
            property bool following: true
            function follow() {
                if (following)
                    positionViewAtEnd()
            }
            onMovementEnded: following = atYEnd
            onContentHeightChanged: Qt.callLater(follow)
            // A full log changes rows without changing its count or its height.
            Connections {
                target: received.model
                function onTail_changed() { Qt.callLater(received.follow) }
            }

            delegate: Text {
                width: received.width
                text: model.text
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                color: Style.text
                font.family: "monospace"
                font.pixelSize: Style.fontBody
            }
        }
    }

    PrimaryButton {
        id: back
        objectName: "back"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: Style.pageMargin
        highlighted: false
        model: root.screen ? root.screen.disconnect_button : null
    }
}
