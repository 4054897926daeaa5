import QtQuick 2.15
import "../../style"
import "grid"
import "../widgets"

// A wizard step that edits settings pages: the title, the zoomable grid of
// the screen's `settings` (graph pages, each naming the curves its graph
// draws, or room pages) and the Continue button. The pages are disabled while
// the screen is busy, so nothing is edited while a change is being applied.
Item {
    id: root

    // The step's screen: settings, busy and continue_button.
    property var screen: null
    property string title
    // Room pages instead of graph pages.
    property bool rooms: false
    // What takes the keyboard focus when the view opens (else its first control).
    readonly property Item primaryControl: continueButton

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    Text {
        id: heading
        objectName: "title"
        Accessible.role: Accessible.Heading
        Accessible.name: text
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: Style.pageMargin
        text: root.title
        color: Style.text
        font.family: Style.fontFamily
        font.pixelSize: Style.fontTitle
        font.weight: Style.headingWeight
    }

    Loader {
        id: pages
        objectName: "pages"
        anchors.top: heading.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        focus: true
        enabled: root.screen ? !root.screen.busy : false
        sourceComponent: root.rooms ? roomGrid : graphGrid
    }

    Component {
        id: graphGrid
        GraphSettingsGrid {
            model: root.screen ? root.screen.settings : null
            // The pages' graphs draw different curves: each names its own.
            cardLegends: true
            zoomBarHolder: zoomHolder
        }
    }

    Component {
        id: roomGrid
        Room3DSettingsGrid {
            model: root.screen ? root.screen.settings : null
            zoomBarHolder: zoomHolder
        }
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Style.pageMargin
        height: continueButton.implicitHeight

        // The grid's zoom buttons, beside Continue; like the pages, not while a change is applied.
        Item {
            id: zoomHolder
            enabled: pages.enabled
            anchors.right: continueButton.left
            anchors.rightMargin: Style.cardSpacing
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }

        PrimaryButton {
            id: continueButton
            objectName: "continue"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            model: root.screen ? root.screen.continue_button : null
        }
    }
}
