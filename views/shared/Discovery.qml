import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "../components"
import "../../style"
import "../widgets"

// Every workflow's first step: the device column on the left, the title and
// the workflow's introduction on the right, which scrolls when it is longer
// than the window is high. `screen`: the discovery screen.
Rectangle {
    id: root

    property var screen: null
    // The first device found takes the keyboard focus once it is listed.
    readonly property Item primaryControl: column.firstDevice
    // The first row while it had the focus: as more devices answer and are listed above it, the
    // focus moves up with the first row, until the user moves it elsewhere.
    property Item focusedFirstRow: null

    color: Style.background

    Connections {
        target: column.firstDevice
        function onActiveFocusChanged() {
            if (column.firstDevice.activeFocus)
                root.focusedFirstRow = column.firstDevice
        }
    }
    Connections {
        target: column
        function onFirstDeviceChanged() {
            var first = column.firstDevice
            if (first && root.focusedFirstRow && root.focusedFirstRow !== first && root.focusedFirstRow.activeFocus)
                first.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    DiscoveryColumn {
        id: column
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: Math.max(280, parent.width / 3)
        screen: root.screen
    }

    Flickable {
        id: intro
        anchors {
            left: column.right; right: parent.right; top: parent.top; bottom: parent.bottom
            margins: Style.pageMargin
        }
        clip: true
        contentWidth: width
        contentHeight: introColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        QQC.ScrollBar.vertical: PageScrollBar {
            policy: intro.contentHeight > intro.height ? QQC.ScrollBar.AlwaysOn : QQC.ScrollBar.AlwaysOff
        }

        Column {
            id: introColumn
            width: intro.width - Style.cardSpacing
            spacing: Style.cardSpacing

            Text {
                objectName: "title"
                Accessible.role: Accessible.Heading
                Accessible.name: text
                text: qsTr("Launch ZOV")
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
                // While a reopened document's step changes, the view may briefly hold a screen without one.
                text: root.screen && root.screen.message !== undefined ? root.screen.message : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: Style.lineHeight
                color: Style.text
                font.family: Style.fontFamily
                font.pixelSize: Style.fontBody
            }
        }
    }
}
