import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Shapes 1.15
import "../../widgets"
import "../../../style"

// The top line of a settings card: its title and, when the page has a menu,
// the caret that opens the menu as a pop-up list.
Item {
    id: root

    property string title
    // The page's menu (a list model of entries); no caret when empty.
    property var menuModel
    // The graph view panned by the arrow keys while the caret has focus, if any.
    property var graphView: null

    readonly property bool hasMenu: menuModel ? menuModel.count > 0 : false

    function openMenu() {
        if (hasMenu)
            popup.open()
    }

    implicitHeight: Style.controlHeight

    Text {
        Accessible.role: Accessible.Heading
        Accessible.name: text
        anchors.left: parent.left
        anchors.right: caret.visible ? caret.left : parent.right
        anchors.rightMargin: Style.spacing
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: Style.fontSection
        font.weight: Style.headingWeight
        color: Style.text
    }

    ButtonBase {
        id: caret
        objectName: "menuButton"
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: root.title.length > 0 ? qsTr("%1 menu").arg(root.title) : qsTr("Menu")
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.hasMenu
        implicitWidth: Style.controlMinWidth
        implicitHeight: Style.controlMinWidth
        onClicked: root.openMenu()

        Keys.onUpPressed: if (root.graphView) root.graphView.panUp()
        Keys.onDownPressed: if (root.graphView) root.graphView.panDown()
        Keys.onLeftPressed: if (root.graphView) root.graphView.panLeft()
        Keys.onRightPressed: if (root.graphView) root.graphView.panRight()

        background: Rectangle {
            radius: Style.radius
            color: caret.pressed ? Style.background : Style.card
            border.width: Style.borderWidth
            border.color: Style.border

            FocusRing { shown: caret.visualFocus }
        }
        contentItem: Shape {
            ShapePath {
                fillColor: Style.textSecondary
                strokeColor: "transparent"
                startX: caret.width / 2 - Style.spacingTight * 1.5
                startY: caret.height / 2 - Style.spacingTight / 2
                PathLine { x: caret.width / 2 + Style.spacingTight * 1.5; y: caret.height / 2 - Style.spacingTight / 2 }
                PathLine { x: caret.width / 2; y: caret.height / 2 + Style.spacingTight }
            }
        }
    }

    PopupList {
        id: popup
        name: caret.Accessible.name
        model: root.menuModel
        x: root.width - width
        y: caret.y + caret.height
    }
}
