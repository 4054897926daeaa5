import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import "../../style"
import "../widgets"

// Shown on every launch after the first, before the main window, in the
// stored language: what each release brought. Closing it lets the start-up go on.
Window {
    id: root

    objectName: "releaseNotes"
    title: qsTr("ZOV Solvane - release notes")
    width: Style.releaseNotesWidth
    height: Style.releaseNotesHeight
    minimumWidth: Style.releaseNotesWidth
    minimumHeight: Style.releaseNotesHeight
    color: Style.background
    visible: true

    // The window's colour, also under a grab of its content.
    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    // The first time the window is turned to, its button shows its focus ring, as after a Tab.
    property bool focusShown: false
    onActiveChanged: {
        if (active && !focusShown) {
            focusShown = true
            closeButton.forceActiveFocus(Qt.TabFocusReason)
            // Already holding it (its `focus`), it takes the reason alone.
            closeButton.focusReason = Qt.TabFocusReason
        }
    }

    Image {
        anchors.fill: parent
        source: "../../imgs/backgrounds/welcome.png"
        fillMode: Image.PreserveAspectCrop
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Style.pageMargin
        spacing: Style.cardSpacing

        QQC.ScrollView {
            objectName: "releaseNotesPanel"
            // Heard by the window's title: what the panel holds.
            Accessible.name: root.title
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            QQC.ScrollBar.vertical: PageScrollBar {}
            QQC.ScrollBar.horizontal: PageScrollBar {}

            Column {
                width: root.width - 2 * Style.pageMargin
                spacing: Style.spacing

                // Each release under its own heading, which a screen reader moves by.
                Text {
                    objectName: "releaseNotesHeading"
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    font.family: Style.fontFamily
                    font.pixelSize: Style.fontSection
                    font.weight: Style.headingWeight
                    color: Style.text
                    text: qsTr("ZOV Solvane %1").arg("1.11.2")
                }
                Text {
                    objectName: "releaseNotesText"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    lineHeight: Style.lineHeight
                    font.family: Style.fontFamily
                    font.pixelSize: Style.fontBody
                    color: Style.text
                    text: qsTr("- First Linux release.")
                }
            }
        }

        TextButton {
            id: closeButton
            objectName: "releaseNotesClose"
            focus: true
            Layout.alignment: Qt.AlignRight
            text: qsTr("Close")
            highlighted: true
            onClicked: root.close()
        }
    }
}
