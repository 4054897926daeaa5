import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../../style"
import "../../widgets"

// The simple header: the view's title, the logo and a help button.
Rectangle {
    id: root

    property string title
    property var screen: null

    objectName: "headerBasic"
    implicitHeight: 64
    color: Style.card

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Style.borderWidth
        color: Style.border
    }

    Text {
        objectName: "headerTitle"
        Accessible.role: Accessible.Heading
        Accessible.name: text
        anchors.left: parent.left
        anchors.leftMargin: Style.pageMargin
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        // A view without a title has no heading to be heard.
        visible: text.length > 0
        textFormat: Text.PlainText
        font.family: Style.fontFamily
        font.pixelSize: Style.fontTitle
        font.weight: Style.headingWeight
        color: Style.text
    }

    Image {
        anchors.centerIn: parent
        source: "qrc:/imgs/zov_solvane.svg"
        sourceSize.height: 40
        fillMode: Image.PreserveAspectFit
    }

    ButtonBase {
        id: help
        objectName: "headerHelp"
        Accessible.name: qsTr("Help")
        anchors.right: parent.right
        anchors.rightMargin: Style.pageMargin
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: Style.controlMinWidth
        implicitHeight: Style.controlMinWidth
        visible: root.screen !== null && root.screen !== undefined
        onClicked: root.screen.show_help()

        contentItem: Text {
            text: "?"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSection
            font.weight: Style.headingWeight
            color: Style.accent
        }
        background: Rectangle {
            radius: width / 2
            color: help.pressed ? Style.background : Style.card
            border.width: Style.borderWidth
            border.color: Style.border

            FocusRing { shown: help.visualFocus }
        }
    }
}
