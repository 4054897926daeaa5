import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"

// A pop-up list of actions: one entry per item of `model` (a list model whose
// "value" role holds an entry with `text` and invoke_action()). Choosing an
// entry closes the list and runs its action; Escape closes it. Assistive
// technology hears it named by `name`, what its owner calls it.
QQC.Popup {
    id: root

    property var model
    property string name

    Binding { target: root.contentItem.parent; property: "Accessible.name"; value: root.name }

    objectName: "popupList"
    padding: Style.spacingTight
    focus: true
    closePolicy: QQC.Popup.CloseOnEscape | QQC.Popup.CloseOnPressOutside
    width: Style.popupWidth

    onOpened: list.forceActiveFocus()

    background: Rectangle {
        color: Style.card
        radius: Style.radius
        border.width: Style.borderWidth
        border.color: Style.border
    }

    contentItem: ListView {
        id: list
        implicitHeight: contentHeight
        model: root.model
        clip: true
        interactive: false
        keyNavigationEnabled: true
        currentIndex: 0

        delegate: QQC.ItemDelegate {
            id: entry

            readonly property var entryAction: model.value

            objectName: "popupEntry"
            Accessible.role: Accessible.MenuItem
            Accessible.name: text
            Accessible.onPressAction: clicked()
            width: list.width
            height: Style.rowHeight
            text: entryAction ? entryAction.text : ""
            highlighted: ListView.isCurrentItem && list.activeFocus
            focusPolicy: Qt.StrongFocus

            contentItem: Text {
                text: entry.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                font.family: Style.fontFamily
                font.pixelSize: Style.fontBody
                color: Style.text
            }
            background: Rectangle {
                radius: Style.radius
                color: entry.down || entry.highlighted || entry.hovered ? Style.background : Style.card
            }

            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: {
                var chosen = entryAction
                root.close()
                if (chosen)
                    chosen.invoke_action()
            }
        }
    }
}
