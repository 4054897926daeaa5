import QtQuick 2.15
import "../components"
import "../../style"

// Every workflow's first step: the device column on the left, the title and
// the workflow's introduction on the right. `screen`: the discovery screen.
Rectangle {
    id: root

    property var screen: null

    color: Style.background

    DiscoveryColumn {
        id: column
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: Math.max(280, parent.width / 3)
        screen: root.screen
    }

    Column {
        anchors {
            left: column.right; right: parent.right; top: parent.top
            margins: Style.pageMargin
        }
        spacing: Style.cardSpacing

        Text {
            objectName: "title"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: qsTr("Launch ZOV")
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontTitle
            font.weight: Style.headingWeight
        }
        Text {
            objectName: "message"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            // While a reopened document's step changes, the view may briefly hold a screen without one.
            text: root.screen && root.screen.message !== undefined ? root.screen.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: Style.lineHeight
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
        }
    }
}
