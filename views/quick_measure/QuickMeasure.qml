import QtQuick 2.15
import "../../style"
import "../widgets"

// The quick measurement: the live curve and the pinned snapshots on one
// graph, Pin and Clear Snapshot with the legend under it, and a footer with
// the profile and speaker choices, the Apply Processing switch, the level of
// the latest curve and Stop and Start. While the procedure prepares, the
// device's picture with a loading indicator stands in for the graph.
Item {
    id: root

    // The qquick_measure_screen.
    property var screen: null
    // The workflow's controller (its device and the device's picture), as the main window hands it.
    property var controller: null
    // The connected device's description (friendly, brand and model names).
    property var device: controller ? controller.device : null
    // The device's picture.
    property url picture: controller && controller.device.model_name !== "" ? controller.device_picture()
                                                                            : "qrc:/imgs/devices/device_default.png"

    readonly property bool busy: root.screen ? root.screen.busy : false
    // What takes the keyboard focus when the view opens (else its first control).
    readonly property Item primaryControl: start

    // The arrow keys pan the graph.
    Keys.onUpPressed: graph.panUp()
    Keys.onDownPressed: graph.panDown()
    Keys.onLeftPressed: graph.panLeft()
    Keys.onRightPressed: graph.panRight()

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
            text: qsTr("Quick Measure")
            color: Style.text
            font.family: Style.fontFamily
            font.pixelSize: Style.fontTitle
            font.weight: Style.headingWeight
        }
        Text {
            objectName: "quickDevice"
            anchors.verticalCenter: parent.verticalCenter
            text: root.device ? root.device.friendly_name + " " + root.device.model_name : ""
            textFormat: Text.PlainText
            color: Style.textSecondary
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSection
        }
    }

    Item {
        id: graphArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: snapshotBar.top
        anchors.margins: Style.pageMargin

        Graph {
            id: graph
            objectName: "quickGraph"
            anchors.fill: parent
            visible: !root.busy
            graph: root.screen ? root.screen.graph : null
            showTitle: false
            dragEnabled: false
            zoomEnabled: false
        }

        Item {
            anchors.fill: parent
            visible: root.busy

            Image {
                anchors.centerIn: parent
                width: 240
                height: 180
                source: root.picture
                fillMode: Image.PreserveAspectFit
            }
            BusySpinner {
                objectName: "quickLoading"
                anchors.centerIn: parent
                width: 3 * Style.busySize
                height: 3 * Style.busySize
                lineWidth: 2 * Style.focusWidth
            }
        }
    }

    Item {
        id: snapshotBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.leftMargin: Style.pageMargin
        anchors.rightMargin: Style.pageMargin
        anchors.bottomMargin: Style.spacing
        height: Math.max(pin.implicitHeight, legend.implicitHeight)

        PrimaryButton {
            id: pin
            objectName: "pin"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            highlighted: false
            model: root.screen ? root.screen.pin_button : null
        }
        PrimaryButton {
            id: clearSnapshot
            objectName: "clearSnapshot"
            anchors.left: pin.right
            anchors.leftMargin: Style.spacing
            anchors.verticalCenter: parent.verticalCenter
            highlighted: false
            model: root.screen ? root.screen.clear_snapshot_button : null
        }
        GraphLegend {
            id: legend
            anchors.left: clearSnapshot.right
            anchors.right: parent.right
            anchors.leftMargin: Style.cardSpacing
            anchors.verticalCenter: parent.verticalCenter
            legend_model: root.screen ? root.screen.legend : null
        }
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Style.pageMargin
        height: Math.max(start.implicitHeight, Style.controlHeight)

        Row {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: Style.cardSpacing

            DropDown {
                objectName: "profileChoice"
                readonly property var control: root.screen ? root.screen.profile : null
                Accessible.name: control && control.label !== "" ? control.label : qsTr("Profile")
                visible: control ? control.visible : false
                enabled: control ? control.enabled : false
                model: control ? control.values : []
                selectedIndex: control ? control.index : -1
                onPicked: if (control) control.index = pickedIndex
            }
            DropDown {
                objectName: "speakerChoice"
                readonly property var control: root.screen ? root.screen.speaker : null
                Accessible.name: control && control.label !== "" ? control.label : qsTr("Speaker")
                visible: control ? control.visible : false
                enabled: control ? control.enabled : false
                model: control ? control.values : []
                selectedIndex: control ? control.index : -1
                onPicked: if (control) control.index = pickedIndex
            }
            Row {
                readonly property var control: root.screen ? root.screen.apply_processing : null
                anchors.verticalCenter: parent.verticalCenter
                spacing: Style.labelGap
                visible: control ? control.visible : false

                Text {
                    id: applyLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Apply Processing")
                    color: Style.text
                    font.family: Style.fontFamily
                    font.pixelSize: Style.fontBody
                }
                Switch {
                    objectName: "applyProcessing"
                    Accessible.name: applyLabel.text
                    readonly property var control: parent.control
                    checked: control ? control.value : false
                    enabled: control ? control.enabled : false
                    onClicked: if (control && control.enabled) control.value = !control.value
                }
            }
            Text {
                objectName: "level"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                anchors.verticalCenter: parent.verticalCenter
                visible: root.screen ? root.screen.sensitivity > 0 : false
                // In the user's language's number format ("78,51" in German).
                text: qsTr("Level: %1 db SPL").arg(Number(root.screen ? root.screen.sensitivity : 0)
                                                     .toLocaleString(Qt.locale(), 'f', 2))
                color: Style.text
                font.family: Style.fontFamily
                font.pixelSize: Style.fontSection
            }
        }

        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Style.spacing

            PrimaryButton {
                objectName: "stop"
                highlighted: false
                model: root.screen ? root.screen.stop_button : null
            }
            PrimaryButton {
                id: start
                objectName: "start"
                model: root.screen ? root.screen.start_button : null
            }
        }
    }
}
