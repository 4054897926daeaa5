import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Window 2.15
import Qt.labs.platform 1.1 as Platform
import "../../style"
import "../widgets"

// The microphone selection step: the attached microphones with their
// pictures, and, for a microphone that needs its own calibration file, the
// serial numbers on the computer, the download by serial number and the
// browse for a file. The work starts by selection and ends by itself, so
// neither Continue nor Cancel is shown.
Item {
    id: root

    // The qmicrophone_selection_screen.
    property var screen: null
    // What takes the keyboard focus when the view opens (else its first control).
    readonly property Item primaryControl: microphoneList.count > 0 && microphoneList.itemAtIndex(0)
                                           ? microphoneList.itemAtIndex(0).selectButton : null

    // The first microphone's Select takes the focus when it appears after the view
    // opened, unless the user has moved on from the first control.
    function offerFocus(control) {
        var focused = root.Window.activeFocusItem
        if (focused === root || focused === refreshLink)
            control.forceActiveFocus(Qt.TabFocusReason)
    }

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    // A text link: click, Space, Return, Enter or an assistive technology's Press.
    component Link: Text {
        id: link
        signal activated()
        property string hint: ""
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.description: hint
        Accessible.onPressAction: activated()
        activeFocusOnTab: true
        color: Style.accent
        font.family: Style.fontFamily
        font.pixelSize: Style.fontBody
        font.underline: linkArea.containsMouse || activeFocus
        Keys.onSpacePressed: activated()
        Keys.onReturnPressed: activated()
        Keys.onEnterPressed: activated()
        MouseArea {
            id: linkArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: link.activated()
        }
        QQC.ToolTip.visible: hint.length > 0 && linkArea.containsMouse
        QQC.ToolTip.text: hint
    }

    // Headings and instructions, read out as they show.
    component Label: Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        color: Style.text
        font.family: Style.fontFamily
        font.pixelSize: Style.fontBody
        wrapMode: Text.WordWrap
    }

    FocusFollower {
        flickable: scroller
    }
    FocusFollower {
        flickable: microphoneList
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.margins: Style.pageMargin
        contentHeight: page.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        QQC.ScrollBar.vertical: PageScrollBar {}

        Column {
            id: page
            width: parent.width
            spacing: Style.cardSpacing

            Label {
                Accessible.role: Accessible.Heading
                Accessible.name: text
                text: qsTr("Microphone Selection")
                font.pixelSize: Style.fontTitle
                font.weight: Style.headingWeight
            }

            Row {
                spacing: Style.cardSpacing
                Label {
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    text: qsTr("Select a microphone")
                    font.pixelSize: Style.fontSection
                    font.weight: Style.headingWeight
                }
                Link {
                    id: refreshLink
                    objectName: "refreshMics"
                    text: qsTr("Refresh Mics")
                    onActivated: {
                        serialField.text = ""
                        root.screen.on_refresh_microphone_list()
                    }
                }
            }

            ListView {
                id: microphoneList
                objectName: "microphoneList"
                width: parent.width
                height: Style.microphoneCardHeight
                orientation: ListView.Horizontal
                spacing: Style.cardSpacing
                clip: true
                QQC.ScrollBar.horizontal: PageScrollBar {}
                model: root.screen ? root.screen.microphones : null
                visible: count > 0
                delegate: Rectangle {
                    // The row's object goes before its delegate when the list is emptied.
                    readonly property string micName: model.value ? model.value.name : ""
                    readonly property string micMaker: model.value ? model.value.manufacturer : ""
                    readonly property string micImage: model.value && model.value.image_src.length > 0
                                                       ? model.value.image_src : "microphone_default.png"
                    readonly property bool selected: root.screen && index === root.screen.selected_index
                    readonly property Item selectButton: select
                    objectName: "microphone_" + index
                    width: Style.microphoneCardWidth
                    height: Style.microphoneCardHeight
                    radius: Style.radius
                    color: selected ? Style.selection : Style.card
                    border.width: selected ? Style.focusWidth : Style.borderWidth
                    border.color: selected ? Style.accent : Style.border

                    Column {
                        anchors.fill: parent
                        anchors.margins: Style.cardPadding
                        spacing: Style.spacing
                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Style.microphoneImage
                            height: Style.microphoneImage
                            fillMode: Image.PreserveAspectFit
                            source: "qrc:/imgs/microphones/" + micImage
                        }
                        Label {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            wrapMode: Text.NoWrap
                            text: micMaker + " " + micName
                        }
                        TextButton {
                            id: select
                            objectName: "selectMicrophone_" + index
                            Accessible.name: qsTr("Select %1").arg(micMaker + " " + micName)
                            Accessible.description: selected ? qsTr("Selected") : ""
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Select")
                            highlighted: selected
                            onClicked: root.screen.on_microphone_selected(index)
                            Component.onCompleted: if (index === 0) root.offerFocus(select)
                        }
                    }
                }
            }

            Label {
                objectName: "noMicrophone"
                width: parent.width
                visible: !microphoneList.visible
                color: Style.textSecondary
                text: qsTr("Microphone not found. Please check that an ZOV compatible  microphone is connected to your computer using a USB cable and press 'Refresh Mics'.")
            }

            Column {
                objectName: "serialArea"
                width: parent.width
                spacing: Style.spacing
                visible: root.screen ? root.screen.needs_calibration_file : false

                Label {
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    width: parent.width
                    font.pixelSize: Style.fontSection
                    font.weight: Style.headingWeight
                    text: qsTr("Select a serial number that matches the serial number found on the microphone")
                }

                Label {
                    objectName: "readingSerialNumbers"
                    width: parent.width
                    visible: root.screen ? root.screen.serial_numbers_reading : false
                    color: Style.textSecondary
                    text: qsTr("Reading the calibration files on this computer…")
                }

                Label {
                    objectName: "serialNumbersUnread"
                    width: parent.width
                    visible: root.screen ? root.screen.serial_numbers_unread && !root.screen.serial_numbers_reading : false
                    color: Style.textSecondary
                    text: qsTr("The calibration files on this computer could not be read. Enter the serial number below to download its file again, or browse for a calibration file.")
                }

                Repeater {
                    id: serialRows
                    model: root.screen ? root.screen.serial_numbers : null
                    delegate: Rectangle {
                        readonly property string serial: model.value ? model.value.name : ""
                        readonly property bool removing: root.screen ? root.screen.removing_serials.indexOf(serial) >= 0 : false
                        width: Math.min(parent.width, Style.serialRowWidth)
                        height: Style.rowHeight
                        radius: Style.radius
                        color: Style.card
                        border.width: Style.borderWidth
                        border.color: Style.border

                        Link {
                            objectName: "serial_" + serial
                            anchors.left: parent.left
                            anchors.leftMargin: Style.cardPadding
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: serial
                            enabled: !removing
                            color: removing ? Style.textSecondary : Style.accent
                            hint: removing ? qsTr("Being removed") : ""
                            onActivated: root.screen.on_serial_number_selected(serial)
                        }
                        Label {
                            objectName: "removing_" + serial
                            anchors.right: deleteButton.left
                            anchors.rightMargin: Style.spacing
                            anchors.verticalCenter: parent.verticalCenter
                            visible: removing
                            color: Style.textSecondary
                            wrapMode: Text.NoWrap
                            text: qsTr("Being removed")
                        }
                        TextButton {
                            id: deleteButton
                            objectName: "deleteSerial_" + serial
                            flat: true
                            Accessible.name: qsTr("Delete %1").arg(serial)
                            Accessible.description: removing ? qsTr("Being removed") : ""
                            enabled: !removing
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: Style.controlHeight
                            height: Style.controlHeight
                            text: "\u2715"
                            textColor: Style.destructive
                            onClicked: root.screen.on_delete_serial_number(serial)
                        }
                    }
                }

                Label {
                    objectName: "noSerialNumbers"
                    width: parent.width
                    visible: serialRows.count === 0 && root.screen !== null && !root.screen.serial_numbers_reading && !root.screen.serial_numbers_unread
                    color: Style.textSecondary
                    text: qsTr("No serial numbers found. Try and submit a serial number below.")
                }

                Label {
                    width: parent.width
                    color: Style.textSecondary
                    text: qsTr("If ZOV does not display the serial number of your ZOV compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).").arg("*.cal")
                }

                Row {
                    spacing: Style.spacing
                    TextField {
                        id: serialField
                        objectName: "serialNumber"
                        Accessible.name: qsTr("Serial number")
                        placeholderText: qsTr("Enter a 6 digit serial number")
                        maximumLength: 6
                        validator: RegularExpressionValidator { regularExpression: /[0-9]{6}/ }
                        onAccepted: if (downloadButton.enabled) root.screen.on_submit_serial_number(text)
                    }
                    PrimaryButton {
                        id: downloadButton
                        objectName: "download"
                        model: root.screen ? root.screen.submit_button : null
                        enabled: serialField.text.length === 6 && model !== null && model.enabled
                        onClicked: root.screen.on_submit_serial_number(serialField.text)
                        Keys.onReturnPressed: root.screen.on_submit_serial_number(serialField.text)
                    }
                    PrimaryButton {
                        objectName: "browse"
                        highlighted: false
                        model: root.screen ? root.screen.submit_file_button : null
                        onClicked: fileDialog.open()
                    }
                }

                Link {
                    objectName: "webDownload"
                    text: qsTr("Web Download")
                    hint: qsTr("Use this link to download a calibration file if the automatic download button on this page is not working correctly.")
                    onActivated: back_end_singleton.open_website(root.screen.web_download_url)
                }
            }
        }
    }

    Platform.FileDialog {
        id: fileDialog
        objectName: "calibrationFileDialog"
        title: qsTr("Please choose a calibration file to open")
        nameFilters: [qsTr("Calibration files %1").arg("(*.cal)")]
        onAccepted: root.screen.go_to_open_calibration_file(file)
    }
}
