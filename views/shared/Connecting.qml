import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../widgets"
import "../../style"

// Every workflow's connecting step: the step's title and status, the device
// picture (turning while busy), Cancel and Continue, and the passcode dialog
// while the device waits for its passcode. The passcode field is masked and
// emptied whenever the dialog opens or closes. `screen`: the connecting
// screen.
Rectangle {
    id: root

    property var screen: null
    readonly property url picture: screen ? screen.device_picture() : ""
    // What takes the keyboard focus when the view opens (else its first control).
    readonly property Item primaryControl: continueButton
    // The passcode dialog is modal: the main window's menu commands wait for it.
    readonly property bool modalOpen: passcodeDialog.opened

    color: Style.background

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Style.pageMargin }
        spacing: Style.cardSpacing

        Text {
            objectName: "title"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            width: parent.width
            text: root.screen ? root.screen.title : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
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
            text: root.screen ? root.screen.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
        }
        Item {
            width: parent.width
            height: 180

            Image {
                id: picture
                objectName: "devicePicture"
                anchors.centerIn: parent
                width: 160
                height: 160
                fillMode: Image.PreserveAspectFit
                source: root.picture
                RotationAnimation on rotation {
                    running: root.screen ? root.screen.busy : false
                    from: 0
                    to: 360
                    duration: 2000
                    loops: Animation.Infinite
                    // Upright again once the work is over.
                    onRunningChanged: if (!running) picture.rotation = 0
                }
            }
            QQC.BusyIndicator {
                anchors.centerIn: parent
                visible: root.picture == "" && running
                running: root.screen ? root.screen.busy : false
            }
        }
        Text {
            objectName: "errorMessage"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            visible: text !== ""
            text: root.screen ? root.screen.error_message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Style.destructive
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
        }
    }

    Row {
        anchors { right: parent.right; bottom: parent.bottom; margins: Style.pageMargin }
        spacing: Style.spacing

        PrimaryButton {
            objectName: "cancelButton"
            highlighted: false
            model: root.screen ? root.screen.cancel_button : null
        }
        PrimaryButton {
            id: continueButton
            objectName: "continueButton"
            model: root.screen ? root.screen.continue_button : null
        }
    }

    QQC.Popup {
        id: passcodeDialog

        objectName: "passcodeDialog"
        visible: root.screen ? root.screen.needs_passcode : false
        modal: true
        dim: true
        focus: true
        closePolicy: QQC.Popup.NoAutoClose
        anchors.centerIn: parent
        width: Style.promptWidth
        padding: Style.pageMargin

        // The entry never keeps a passcode beyond one opening.
        onAboutToShow: { passcode.text = ""; passcode.forceActiveFocus() }
        onClosed: passcode.text = ""

        background: Rectangle {
            radius: Style.radius
            color: Style.card
            border.color: Style.border
        }

        // The pop-up's own item is what assistive technology hears as the dialog.
        Binding { target: passcodeDialog.contentItem.parent; property: "Accessible.name"; value: qsTr("Passcode") }
        Binding {
            target: passcodeDialog.contentItem.parent
            property: "Accessible.description"
            value: qsTr("Please enter your passcode")
        }

        contentItem: Column {
            spacing: Style.cardSpacing
            // As any pop-up window: Escape is Cancel.
            Keys.onEscapePressed: passcodeCancel.clicked()

            Text {
                Accessible.role: Accessible.Heading
                Accessible.name: text
                text: qsTr("Passcode")
                color: Style.text
                font.family: Style.fontFamily
                font.pixelSize: Style.fontSection
                font.weight: Style.headingWeight
            }
            Text {
                text: qsTr("Please enter your passcode")
                color: Style.text
                font.family: Style.fontFamily
                font.pixelSize: Style.fontBody
            }
            TextField {
                id: passcode
                objectName: "passcodeField"
                Accessible.name: qsTr("Passcode")
                width: parent.width
                placeholderText: qsTr("Enter a passcode")
                echoMode: TextInput.Password
                maximumLength: root.screen && root.screen.passcode_length > 0 ? root.screen.passcode_length : 32767
                onAccepted: passcodeOk.clicked()
            }
            Row {
                anchors.right: parent.right
                spacing: Style.spacing

                TextButton {
                    id: passcodeCancel
                    objectName: "passcodeCancel"
                    text: qsTr("Cancel")
                    onClicked: {
                        passcode.text = ""
                        if (root.screen)
                            root.screen.cancel_button.invoke_action()
                    }
                }
                TextButton {
                    id: passcodeOk
                    objectName: "passcodeOk"
                    text: qsTr("OK")
                    onClicked: {
                        const entered = passcode.text
                        passcode.text = ""
                        if (root.screen)
                            root.screen.try_passcode(entered)
                    }
                }
            }
        }
    }
}
