pragma Singleton
import QtQuick 2.15

// Every colour, size, spacing and duration the views use. Views name these
// properties; none writes a literal of its own.
QtObject {
    // Surfaces and text
    readonly property color background: "#F5F6F8"
    readonly property color card: "#FFFFFF"
    readonly property color border: "#E1E4E8"
    readonly property color text: "#1F2328"
    readonly property color textSecondary: "#59636E"
    readonly property color textDisabled: "#8C959F"

    // One accent for actions and focus; states
    readonly property color accent: "#0472E8"
    readonly property color accentPressed: "#035BBA"
    readonly property color destructive: "#CF222E"
    readonly property color success: "#1A7F37"
    readonly property color warning: "#9A6700"
    readonly property color textOnAccent: "#FFFFFF"

    // Type
    readonly property string fontFamily: "SF UI Display"
    readonly property int fontBody: 14
    readonly property int fontSecondary: 12
    readonly property int fontSection: 16
    readonly property int fontTitle: 22
    readonly property real lineHeight: 1.4
    // Titles, section headers and the current step. Inter ships Regular and Bold
    // only; a semibold weight would fall back to Regular.
    readonly property int headingWeight: Font.Bold

    // Shapes
    readonly property int radius: 6
    readonly property int borderWidth: 1
    readonly property int focusWidth: 2
    // Between a control's edge and its focus ring.
    readonly property int focusGap: 2

    // Spacing on an 8 px grid
    readonly property int spacingTight: 4
    readonly property int spacing: 8
    readonly property int labelGap: 8
    readonly property int cardPadding: 16
    readonly property int cardSpacing: 16
    readonly property int pageMargin: 24

    // Controls
    readonly property int rowHeight: 40
    readonly property int controlHeight: 32
    readonly property int controlMinWidth: 32
    readonly property int sliderWidth: 200
    readonly property int dropDownWidth: 200
    readonly property int textFieldWidth: 200
    readonly property int switchWidth: 40
    readonly property int switchHeight: 20
    readonly property int handleSize: 16
    readonly property int trackHeight: 4
    readonly property int buttonMinWidth: 96
    readonly property int buttonMaxWidth: 240
    readonly property int buttonPadding: 16
    readonly property int busySize: 20

    // The modal prompt
    readonly property int promptWidth: 480
    readonly property color dim: "#66000000"

    // Graphs and room views
    readonly property int graphHeight: 325
    // What a graph keeps when it gives up height to show its card's settings.
    readonly property int graphMinHeight: 200
    readonly property int gridCardWidth: 650
    // The settings column of a card that shows its settings beside its view.
    readonly property int gridSettingsWidth: 480
    readonly property int legendMarker: 10
    readonly property int popupWidth: 240
    // A tool tip wraps its explanation at this width.
    readonly property int toolTipMaxWidth: 360
    readonly property color roomFloor: "#EEF1F4"
    readonly property color roomWall: "#F7F8FA"
    readonly property color roomEdge: "#AFB8C1"
    readonly property color seat: "#D0D7DE"

    // Microphone selection
    readonly property int microphoneCardWidth: 180
    readonly property int microphoneCardHeight: 220
    readonly property int microphoneImage: 120
    readonly property int serialRowWidth: 360
    readonly property color selection: "#EAF3FE"
    // Windows
    // What a 1280x720 screen leaves below a title bar, as a 1366x768 one does with a panel.
    readonly property int mainMinimumWidth: 1280
    readonly property int mainMinimumHeight: 680
    // The room a window manager's title bar may take, kept free below the screen's available height.
    readonly property int titleBarRoom: 40
    readonly property int releaseNotesWidth: 640
    readonly property int releaseNotesHeight: 480

    // Motion: state changes without animation, or at most a short fade
    readonly property int fadeDuration: 120
    // One turn of a busy indicator
    readonly property int spinDuration: 1000
}
