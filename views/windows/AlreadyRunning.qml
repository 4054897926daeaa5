import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Window 2.15
import "../../style"
import "../widgets"

// Shown by a start that finds the program already running on the same
// settings, in place of every other window: it says so, and what became of
// the file it was given. Closing it ends that start, or hides it while the
// start still waits to hear what became of its file; the running program goes
// on untouched. While the running program ends, it says that this start goes
// on once it has closed.
Window {
    id: root

    // 0: no file was given; 1: the running program took the file; 2: it did not; 3: the running
    // program is closing, and this start opens the file once it has; 4: the same, without a file.
    property int outcome: 0
    property string file: ""

    function dismiss() {
        root.close()
    }

    objectName: "alreadyRunning"
    title: qsTr("ZOV Solvane is already running")
    width: Style.promptWidth
    height: content.height + 2 * Style.pageMargin
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: Style.card
    visible: true

    // The window's colour, also under a grab of its content.
    Rectangle {
        anchors.fill: parent
        color: Style.card
    }

    Shortcut {
        sequence: "Escape"
        onActivated: root.dismiss()
    }

    Column {
        id: content

        x: Style.pageMargin
        y: Style.pageMargin
        width: root.width - 2 * Style.pageMargin
        spacing: Style.cardSpacing
        Accessible.role: Accessible.Dialog
        Accessible.name: heading.text
        Accessible.description: message.text

        Text {
            id: heading
            objectName: "alreadyRunningTitle"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            width: parent.width
            text: qsTr("ZOV Solvane is already running")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSection
            font.weight: Style.headingWeight
            color: Style.text
        }

        Text {
            id: message
            objectName: "alreadyRunningMessage"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            text: root.outcome === 1
                  ? qsTr("The file was handed to the window that is already open:\n%1").arg(root.file)
                  : root.outcome === 2
                    ? qsTr("The file was not opened. Open it in the window that is already open, with File > Open:\n%1").arg(root.file)
                    : root.outcome === 3
                      ? qsTr("The window that is already open is closing. The file opens in a new window once it has closed:\n%1").arg(root.file)
                      : root.outcome === 4
                        ? qsTr("The window that is already open is closing. ZOV Solvane starts again once it has closed.")
                        : qsTr("Only one copy of ZOV Solvane can run with the same settings. Go on in the window that is already open.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: Style.lineHeight
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
            color: Style.text
        }

        Item {
            width: parent.width
            height: close.height

            TextButton {
                id: close
                objectName: "alreadyRunningClose"
                anchors.right: parent.right
                focus: true
                text: qsTr("OK")
                highlighted: true
                onClicked: root.dismiss()
            }
        }
    }
}
