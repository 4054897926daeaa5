import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Layouts 1.15
import com.back_end_uri 1.0
import "../widgets"
import "../../style"

// The supported-devices window: one brand at a time, picked by its logo (the
// arrow keys move between the logos), lists its models with picture, name
// and brand; a row opens the model's product page in the web browser. The
// picked brand and its rows stay when the window closes.
PopupWindow {
    id: root

    // The back end: `open_website(url)`.
    property var backEnd: null
    // The window's model: `shown`, `devices`, `select_brand(brand)`, `device_picture(name)`.
    property var devicesWindow: null
    property int selectedBrand: BRAND.ALL

    readonly property var brands: [
        { brand: BRAND.CORVITH, name: "Corvith", logo: "../../imgs/brands/corvith.svg" },
        { brand: BRAND.VELTRANE, name: "Veltrane", logo: "../../imgs/brands/veltrane.svg" },
        { brand: BRAND.DALVREN, name: "Dalvren", logo: "../../imgs/brands/dalvren.svg" }
    ]

    objectName: "supportedDevices"
    title: qsTr("Supported Devices")
    wanted: devicesWindow ? devicesWindow.shown : false
    width: Math.min(640, parent ? parent.width - 2 * Style.pageMargin : 640)
    height: Math.min(560, parent ? parent.height - 2 * Style.pageMargin : 560)

    function select(brand) {
        selectedBrand = brand
        if (devicesWindow)
            devicesWindow.select_brand(brand)
    }

    onOpened: logos.itemAt(0).forceActiveFocus(Qt.TabFocusReason)
    onClosed: {
        if (devicesWindow && devicesWindow.shown)
            devicesWindow.shown = false
    }

    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: Style.cardSpacing

        Repeater {
            id: logos
            model: root.brands

            // One brand is chosen at a time: heard as radio buttons, the chosen one checked.
            QQC.RadioButton {
                id: logo

                readonly property bool selected: root.selectedBrand === modelData.brand

                objectName: "brand" + modelData.name
                width: 180
                height: 64
                padding: 0
                indicator: null
                checked: selected
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.name
                Accessible.checkable: true
                Accessible.checked: checked
                KeyNavigation.left: index > 0 ? logos.itemAt(index - 1) : null
                KeyNavigation.right: index < logos.count - 1 ? logos.itemAt(index + 1) : null
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.select(modelData.brand)

                background: Rectangle {
                    radius: Style.radius
                    color: logo.selected ? Qt.lighter(Style.accent, 1.9) : Style.card
                    border.width: logo.selected || logo.activeFocus ? Style.focusWidth : Style.borderWidth
                    border.color: logo.selected || logo.activeFocus ? Style.accent : Style.border
                }
                contentItem: Image {
                    source: modelData.logo
                    sourceSize.height: 56
                    fillMode: Image.PreserveAspectFit
                }
            }
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        FocusFollower {
            flickable: list
        }

        ListView {
            id: list
            objectName: "supportedDevicesList"
            anchors.fill: parent
            clip: true
            spacing: Style.spacingTight
            model: root.devicesWindow ? root.devicesWindow.devices : null
            boundsBehavior: Flickable.StopAtBounds
            QQC.ScrollBar.vertical: PageScrollBar {}

            delegate: QQC.ItemDelegate {
                id: row

                readonly property var device: model.value

                objectName: "deviceRow"
                width: ListView.view.width
                height: 72
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Link
                Accessible.name: device ? device.model_name : ""
                Accessible.description: device ? device.brand_name : ""
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: {
                    if (root.backEnd && device)
                        root.backEnd.open_website(device.website.toString())
                }

                contentItem: RowLayout {
                    spacing: Style.cardSpacing

                    Image {
                        objectName: "devicePicture"
                        Layout.preferredWidth: 56
                        Layout.preferredHeight: 56
                        source: root.devicesWindow && row.device ? root.devicesWindow.device_picture(row.device.model_name) : ""
                        sourceSize.width: 56
                        sourceSize.height: 56
                        fillMode: Image.PreserveAspectFit
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Style.spacingTight

                        Text {
                            objectName: "deviceModel"
                            Layout.fillWidth: true
                            text: row.device ? row.device.model_name : ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: Style.fontFamily
                            font.pixelSize: Style.fontSection
                            color: Style.text
                        }
                        Text {
                            objectName: "deviceBrand"
                            Layout.fillWidth: true
                            text: row.device ? row.device.brand_name : ""
                            textFormat: Text.PlainText
                            font.family: Style.fontFamily
                            font.pixelSize: Style.fontSecondary
                            color: Style.textSecondary
                        }
                    }
                }
            }
        }

        Text {
            objectName: "supportedDevicesHint"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            anchors.centerIn: parent
            visible: list.count === 0
            text: qsTr("Please select a brand from the list above.")
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
            color: Style.textSecondary
        }
    }
}
