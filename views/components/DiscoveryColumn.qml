import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "list"
import "../widgets"
import "../../style"

// The left column of the discovery views: "Choose a device", the live list
// (disabled while the screen is busy, "Searching for devices" while empty)
// and the Back button.
Rectangle {
    id: root

    property var screen: null
    // The first device found, once its row exists (rows are made after the count changes).
    readonly property Item firstDevice: list.count > 0 && list.contentItem.children.length > 0
                                        ? list.itemAtIndex(0) : null

    color: Style.card
    border.color: Style.border
    border.width: Style.borderWidth

    Text {
        id: heading
        Accessible.role: Accessible.Heading
        Accessible.name: text
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Style.cardPadding }
        text: qsTr("Choose a device")
        color: Style.text
        font.family: Style.fontFamily
        font.pixelSize: Style.fontSection
        font.weight: Style.headingWeight
    }

    ListViewDevices {
        id: list
        anchors {
            left: parent.left; right: parent.right; top: heading.bottom; bottom: back.top
            margins: Style.cardPadding
        }
        screen: root.screen
        model: root.screen ? root.screen.devices : null
        enabled: root.screen ? !root.screen.busy : false
    }

    Column {
        objectName: "searching"
        visible: list.count === 0
        anchors.centerIn: list
        spacing: Style.spacing

        QQC.BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
            implicitWidth: Style.busySize * 2
            implicitHeight: Style.busySize * 2
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Searching for devices")
            color: Style.textSecondary
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
        }
        // The search of a tool that only a real device answers, in demonstration mode.
        Text {
            objectName: "demoNotice"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: list.width
            visible: text.length > 0
            text: root.screen && root.screen.demo_notice !== undefined ? root.screen.demo_notice : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            lineHeight: Style.lineHeight
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
        }
    }

    PrimaryButton {
        id: back
        objectName: "backButton"
        anchors { left: parent.left; bottom: parent.bottom; margins: Style.cardPadding }
        highlighted: false
        model: root.screen ? root.screen.back_button : null
    }
}
