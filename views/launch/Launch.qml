import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../../style"
import "../widgets"

// The start page: the six ways into the workflows beside the recently used
// ZOV files. A row opens its file; its Remove button (or Delete) asks the
// back end to take it off the list. File names and paths are plain text.
Item {
    id: root

    // The qlaunch_screen.
    property var screen: null
    // The back end: opens and removes recent files.
    property var backEnd: null

    // The open button asks the main window for its file dialog.
    signal openRequested()

    readonly property var recent: root.screen ? root.screen.recent_file_list : null
    // What takes the keyboard focus when the view opens (else its first control).
    readonly property Item primaryControl: actionButtons.count > 0 ? actionButtons.itemAt(0) : null

    Connections {
        target: root.screen ? root.screen.open_button : null
        function onInvoked() { root.openRequested() }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.background
        opacity: 0.92
    }

    Row {
        anchors.fill: parent
        anchors.margins: Style.pageMargin
        spacing: Style.cardSpacing

        Column {
            id: actions
            width: Math.min(parent.width / 2, 2 * Style.buttonMaxWidth + Style.cardSpacing)
            spacing: Style.cardSpacing

            Text {
                objectName: "welcome"
                Accessible.role: Accessible.Heading
                Accessible.name: text
                text: qsTr("Welcome to ZOV Solvane")
                color: Style.text
                font.family: Style.fontFamily
                font.pixelSize: Style.fontTitle
                font.weight: Style.headingWeight

                MouseArea {
                    anchors.fill: parent
                    onClicked: if (root.screen) root.screen.go_to_developer_state()
                }
            }

            Grid {
                id: buttons
                columns: 2
                spacing: Style.cardSpacing

                Repeater {
                    id: actionButtons
                    model: root.screen ? [
                        ["startButton", root.screen.start_button],
                        ["openButton", root.screen.open_button],
                        ["quickMeasureButton", root.screen.quick_measure_button],
                        ["resetEqualizationButton", root.screen.reset_equalization_button],
                        ["pairingToolButton", root.screen.pairing_tool_button],
                        ["firmwareUpdateButton", root.screen.firmware_update_button]] : []

                    PrimaryButton {
                        objectName: modelData[0]
                        width: (actions.width - buttons.spacing) / 2
                        height: 2 * Style.rowHeight
                        highlighted: index < 2
                        model: modelData[1]
                    }
                }
            }
        }

        Rectangle {
            width: parent.width - actions.width - parent.spacing
            height: parent.height
            radius: Style.radius
            color: Style.card
            border.color: Style.border
            border.width: Style.borderWidth

            Text {
                id: heading
                Accessible.role: Accessible.Heading
                Accessible.name: text
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: Style.cardPadding
                text: qsTr("Recent Files")
                color: Style.text
                font.family: Style.fontFamily
                font.pixelSize: Style.fontSection
                font.weight: Style.headingWeight
            }

            Text {
                objectName: "noRecentFiles"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                anchors.centerIn: parent
                visible: !root.recent || list.count === 0
                text: qsTr("No recent files")
                color: Style.textSecondary
                font.family: Style.fontFamily
                font.pixelSize: Style.fontBody
            }

            FocusFollower {
                flickable: list
            }

            ListView {
                id: list
                objectName: "recentFiles"
                anchors.top: heading.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Style.cardPadding
                clip: true
                spacing: Style.spacingTight
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: true
                model: root.recent
                QQC.ScrollBar.vertical: PageScrollBar {}

                delegate: QQC.ItemDelegate {
                    id: row

                    property var entry: model.value

                    function open() {
                        if (root.backEnd && row.entry)
                            root.backEnd.go_to_open_file(row.entry.file_path)
                    }
                    function remove() {
                        if (root.backEnd && row.entry)
                            root.backEnd.go_remove_recent_file(row.entry.file_path)
                    }

                    objectName: "recent_" + index
                    Accessible.role: Accessible.ListItem
                    Accessible.name: entry ? entry.file_name : ""
                    Accessible.description: entry ? when.text + ", " + entry.file_path : ""
                    Accessible.onPressAction: open()
                    width: ListView.view.width
                    height: 2 * Style.rowHeight
                    focusPolicy: Qt.StrongFocus

                    onClicked: open()
                    Keys.onReturnPressed: open()
                    Keys.onEnterPressed: open()
                    Keys.onDeletePressed: remove()

                    background: Rectangle {
                        radius: Style.radius
                        color: row.down || row.activeFocus ? Style.selection : Style.card
                        border.color: row.activeFocus ? Style.accent : Style.border
                        border.width: row.activeFocus ? Style.focusWidth : Style.borderWidth
                    }

                    contentItem: Item {
                        Column {
                            anchors.left: parent.left
                            anchors.right: removeButton.left
                            anchors.rightMargin: Style.spacing
                            anchors.verticalCenter: parent.verticalCenter

                            Row {
                                width: parent.width
                                spacing: Style.spacing

                                Text {
                                    objectName: "recentName"
                                    width: parent.width - when.width - parent.spacing
                                    text: row.entry ? row.entry.file_name : ""
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: Style.text
                                    font.family: Style.fontFamily
                                    font.pixelSize: Style.fontBody
                                    font.weight: Style.headingWeight
                                }
                                Text {
                                    id: when
                                    objectName: "recentDate"
                                    text: row.entry ? Qt.formatDateTime(row.entry.date_time, Qt.DefaultLocaleShortDate) : ""
                                    textFormat: Text.PlainText
                                    color: Style.textSecondary
                                    font.family: Style.fontFamily
                                    font.pixelSize: Style.fontSecondary
                                }
                            }
                            Text {
                                objectName: "recentPath"
                                width: parent.width
                                text: row.entry ? row.entry.file_path : ""
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                color: Style.textSecondary
                                font.family: Style.fontFamily
                                font.pixelSize: Style.fontSecondary
                            }
                        }

                        TextButton {
                            id: removeButton
                            objectName: "remove_" + index
                            Accessible.name: qsTr("Remove %1").arg(row.entry ? row.entry.file_name : "")
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            implicitHeight: Style.controlHeight
                            text: qsTr("Remove")
                            font.pixelSize: Style.fontSecondary
                            onClicked: row.remove()
                        }
                    }
                }
            }
        }
    }
}
