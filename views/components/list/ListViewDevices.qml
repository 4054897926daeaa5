import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../widgets"
import "../../../style"

// The discovered devices: picture, friendly name, brand and model per row; a
// tooltip after 2 s tells the serial number and path. A click, Space, Return
// or Enter (or an assistive technology's Press) picks the row, which is named
// by its friendly name, brand and model, as it reads; rows that would read the same also say what
// tells them apart (simulated, or the address). `screen` gives device_picture(model) and
// connect_to(handle). Device texts are shown as plain text. Tab and the arrow
// keys move from row to row.
ListView {
    id: root

    property var screen: null

    objectName: "deviceList"
    clip: true
    spacing: Style.spacingTight
    focus: true
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds

    QQC.ScrollBar.vertical: PageScrollBar {}

    function pick(handle) {
        if (root.enabled && root.screen && handle)
            root.screen.connect_to(handle)
    }

    // The arrow keys move the focus from row to row, as Tab does; it stays put at either end.
    function focusRow(index) {
        if (index < 0 || index >= count)
            return
        positionViewAtIndex(index, ListView.Contain)
        var row = itemAtIndex(index)
        if (row)
            row.forceActiveFocus(Qt.TabFocusReason)
    }

    FocusFollower {
        flickable: root
    }

    delegate: QQC.ItemDelegate {
        id: row

        property var device: model.value

        objectName: "device_" + index
        Accessible.role: Accessible.ListItem
        Accessible.name: device ? device.friendly_name + ", " + device.brand_name + " " + device.model_name
                                  + (device.distinction !== "" ? ", " + device.distinction : "") : ""
        Accessible.description: device && device.serial_number !== "" ? qsTr("Serial number %1").arg(device.serial_number) : ""
        Accessible.onPressAction: root.pick(row.device)
        width: ListView.view.width
        height: Style.rowHeight + Style.spacing * 2
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true

        onClicked: root.pick(row.device)
        Keys.onUpPressed: root.focusRow(index - 1)
        Keys.onDownPressed: root.focusRow(index + 1)
        Keys.onSpacePressed: root.pick(row.device)
        Keys.onReturnPressed: root.pick(row.device)
        Keys.onEnterPressed: root.pick(row.device)

        // Device texts stay plain in the tooltip too.
        QQC.ToolTip {
            id: tip
            visible: row.hovered && row.device !== null
            delay: 2000
            timeout: 12000
            text: row.device ? [row.device.friendly_name,
                                row.device.brand_name + " " + row.device.model_name,
                                row.device.serial_number, row.device.path].join("\n") : ""
            contentItem: Text {
                text: tip.text
                textFormat: Text.PlainText
                color: Style.text
                font.family: Style.fontFamily
                font.pixelSize: Style.fontSecondary
            }
        }

        background: Rectangle {
            radius: Style.radius
            color: row.down || row.activeFocus ? Style.background : Style.card
            border.color: row.activeFocus ? Style.accent : Style.border
            border.width: row.activeFocus ? Style.focusWidth : Style.borderWidth
        }

        contentItem: Row {
            spacing: Style.spacing

            Image {
                width: Style.rowHeight
                height: Style.rowHeight
                fillMode: Image.PreserveAspectFit
                source: root.screen && row.device ? root.screen.device_picture(row.device.model_name) : ""
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: row.availableWidth - Style.rowHeight - Style.spacing

                Text {
                    objectName: "deviceName"
                    width: parent.width
                    text: row.device ? row.device.friendly_name
                                       + (row.device.distinction !== "" ? " (" + row.device.distinction + ")" : "")
                                     : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Style.text
                    font.family: Style.fontFamily
                    font.pixelSize: Style.fontBody
                    font.weight: Style.headingWeight
                }
                Text {
                    width: parent.width
                    text: row.device ? row.device.brand_name + " " + row.device.model_name : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Style.textSecondary
                    font.family: Style.fontFamily
                    font.pixelSize: Style.fontSecondary
                }
            }
        }
    }
}
