import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtCharts 2.15
import "../../style"

// One frequency-response graph. The chart and its axes are handed to the
// graph object, which draws the curves and the tick labels. Wheel zooms,
// dragging pans, a right click resets the view; a tool tip says so. Where
// the graph does not zoom, the wheel scrolls the page it is on.
Item {
    id: root

    // The graph object shown (a qgraph).
    property var graph
    property bool showTitle: true
    // False: a left drag does not move the view.
    property bool dragEnabled: true
    // False: the wheel does not zoom.
    property bool zoomEnabled: true
    // False: the mouse neither zooms nor moves the view.
    property bool interactive: true
    readonly property alias xAxis: xlogAxis
    readonly property alias levelAxis: yAxis
    readonly property alias secondaryAxis: yAxisEQCurve

    // The graph the chart is handed to while this view exists.
    property var attached: null
    property bool completed: false

    // The screens' arrow keys pan by a tenth of the view.
    function panUp() { if (graph) graph.panUp(chart.height / 10) }
    function panDown() { if (graph) graph.panDown(chart.height / 10) }
    function panLeft() { if (graph) graph.panLeft(chart.width / 10) }
    function panRight() { if (graph) graph.panRight(chart.width / 10) }

    function attach() {
        if (attached && attached !== graph)
            attached.setup(null, null, null, null)
        attached = graph ? graph : null
        if (attached)
            attached.setup(chart, xlogAxis, yAxis, yAxisEQCurve)
    }

    onGraphChanged: if (completed) attach()
    Component.onCompleted: {
        completed = true
        attach()
    }
    Component.onDestruction: {
        if (attached)
            attached.setup(null, null, null, null)
        attached = null
    }

    ChartView {
        id: chart
        objectName: "chartView"
        anchors.fill: parent
        title: root.showTitle && root.graph ? root.graph.title : ""
        titleColor: Style.text
        titleFont.family: Style.fontFamily
        titleFont.pixelSize: Style.fontSection
        legend.visible: false
        antialiasing: true
        backgroundColor: Style.card
        backgroundRoundness: 0
        plotAreaColor: Style.card
        margins.top: Style.spacingTight
        margins.bottom: Style.spacingTight
        margins.left: Style.cardPadding
        margins.right: Style.cardPadding

        CategoryAxis {
            id: xlogAxis
            min: 1.1760912590556813
            max: 4.301029995663981
            labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
            titleText: root.graph ? root.graph.x_axis_title : ""
            titleFont.family: Style.fontFamily
            titleFont.pixelSize: Style.fontSecondary
            titleBrush: Style.textSecondary
            labelsFont.family: Style.fontFamily
            labelsFont.pixelSize: Style.fontSecondary
            labelsColor: Style.textSecondary
            gridLineColor: Style.border
            color: Style.border
        }
        CategoryAxis {
            id: yAxis
            min: 40
            max: 90
            labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
            titleText: root.graph ? root.graph.y_axis_title : ""
            titleFont.family: Style.fontFamily
            titleFont.pixelSize: Style.fontSecondary
            titleBrush: Style.textSecondary
            labelsFont.family: Style.fontFamily
            labelsFont.pixelSize: Style.fontSecondary
            labelsColor: Style.textSecondary
            gridLineColor: Style.border
            color: Style.border
        }
        // Equalisation curves: shown by the graph once one is plotted.
        CategoryAxis {
            id: yAxisEQCurve
            min: -10
            max: 40
            startValue: -10
            visible: false
            gridVisible: false
            labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
            titleText: root.graph ? root.graph.secondary_axis_title : ""
            titleFont.family: Style.fontFamily
            titleFont.pixelSize: Style.fontSecondary
            titleBrush: Style.textSecondary
            labelsFont.family: Style.fontFamily
            labelsFont.pixelSize: Style.fontSecondary
            labelsColor: Style.textSecondary
            color: Style.border
        }
        // Placeholders that put the axes on the chart before any curve.
        LineSeries {
            axisX: xlogAxis
            axisY: yAxis
            visible: false
        }
        LineSeries {
            axisX: xlogAxis
            axisYRight: yAxisEQCurve
            visible: false
        }
    }

    MouseArea {
        id: area

        property real dragX: 0
        property real dragY: 0

        // What the mouse does here, for the tool tip and assistive technology.
        readonly property string help: root.zoomEnabled
                                       ? qsTr("Turn the mouse wheel over the graph to zoom it, drag it to move it, right-click to reset it.")
                                       : qsTr("Drag the graph to move it, right-click to reset it.")

        objectName: "graphArea"
        anchors.fill: chart
        enabled: root.interactive
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        Accessible.role: Accessible.Chart
        Accessible.name: root.graph && root.graph.title !== "" ? root.graph.title : qsTr("Graph")
        // What it shows, then what the mouse does.
        Accessible.description: shows + " " + help
        readonly property string shows: (root.graph && root.graph.plot_names.length > 0
                                         ? qsTr("Curves: %1.").arg(root.graph.plot_names.join(", "))
                                         : qsTr("No curves.")) + " " + range
        // The span of the view, as the axes show it.
        readonly property string range: qsTr("%1 to %2 Hz, %3 to %4 dB.")
                                        .arg(hertz(xlogAxis.min)).arg(hertz(xlogAxis.max))
                                        .arg(decibels(yAxis.min)).arg(decibels(yAxis.max))
        function hertz(exponent) {
            return Number(Math.pow(10, exponent)).toLocaleString(Qt.locale(), "f", 0)
        }
        function decibels(level) {
            return Number(level).toLocaleString(Qt.locale(), "f", Math.abs(level - Math.round(level)) < 0.05 ? 0 : 1)
        }
        // Where the pointer came to rest: the hint opens there once it has stayed a moment.
        property point restedAt: Qt.point(0, 0)
        property bool rested: false

        onContainsMouseChanged: {
            rested = false
            if (containsMouse)
                rest.restart()
            else
                rest.stop()
        }

        onWheel: {
            if (!root.graph || !root.zoomEnabled) {
                wheel.accepted = false
                return
            }
            if (wheel.angleDelta.y > 0)
                root.graph.zoom_in()
            else if (wheel.angleDelta.y < 0)
                root.graph.zoom_out()
        }
        onPressed: {
            dragX = mouse.x
            dragY = mouse.y
            if (root.graph && root.dragEnabled)
                root.graph.setMousePoint(mouse.x, mouse.y)
        }
        onPositionChanged: {
            dragX = mouse.x
            dragY = mouse.y
            rested = false
            if (!pressed)
                rest.restart()
        }
        onClicked: {
            if (mouse.button === Qt.RightButton && root.graph)
                root.graph.reset_graph()
        }

        Timer {
            id: rest
            interval: 1000
            onTriggered: {
                area.restedAt = Qt.point(area.mouseX, area.mouseY)
                area.rested = area.containsMouse && !area.pressed
            }
        }

        // Beside the pointer, below and to its right, turned to its other side where the chart ends:
        // never over the title above the graph nor wider than a line is read.
        QQC.ToolTip {
            id: hint
            objectName: "graphHint"
            visible: area.rested && !area.pressed
            text: area.help
            width: Math.min(implicitWidth, Style.toolTipMaxWidth)
            padding: Style.spacing
            x: area.restedAt.x + Style.cardPadding + width <= area.width
               ? area.restedAt.x + Style.cardPadding
               : Math.max(0, area.restedAt.x - Style.spacing - width)
            y: area.restedAt.y + Style.cardPadding + height <= area.height
               ? area.restedAt.y + Style.cardPadding
               : Math.max(0, area.restedAt.y - Style.spacing - height)
            contentItem: Text {
                text: hint.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Style.fontFamily
                font.pixelSize: Style.fontSecondary
                color: Style.text
            }
            background: Rectangle {
                color: Style.card
                radius: Style.radius
                border.width: Style.borderWidth
                border.color: Style.border
            }
        }

        // The latest drag point, at most 15 times a second.
        Timer {
            interval: 1000 / 15
            repeat: true
            triggeredOnStart: true
            running: root.dragEnabled && area.pressed && (area.pressedButtons & Qt.LeftButton)
            onTriggered: {
                if (!root.graph)
                    return
                root.graph.onMouseXChanged(area.dragX)
                root.graph.onMouseYChanged(area.dragY)
            }
        }
    }
}
