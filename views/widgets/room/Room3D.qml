import QtQuick 2.15
import QtQuick.Shapes 1.15
import "../../../style"

// The room seen from behind and above the listener, in a fixed oblique
// projection: floor, side and front walls, the ceiling outline, every
// speaker of `room.speakers` as a labelled marker (nearer markers over
// farther ones, the current speaker highlighted) and, when there are any,
// the listening positions with the current one marked. The current speaker
// and position are larger as well as coloured, and named so for assistive
// technology.
//
// Room coordinates: x from the left wall (0) to the right wall (1), y from
// the back (0) to the front wall (1), z from the floor (0) to the ceiling
// (roomHeight).
Item {
    id: root

    // The room shown (a qt_3d_room): speakers, current_speaker,
    // number_of_positions, current_position; setup(bool) while the view exists.
    property var room

    readonly property real roomHeight: 0.36
    // Screen offset per unit of depth: the oblique projection.
    readonly property real depthX: 0.16
    readonly property real depthY: 0.5
    readonly property real pad: Style.spacing
    readonly property real unit: Math.max(1, Math.min((width - 2 * pad) / (1 + depthX),
                                                      (height - 2 * pad) / (roomHeight + depthY)))
    readonly property real originX: (width - unit * (1 + depthX)) / 2
    readonly property real originY: height - (height - unit * (roomHeight + depthY)) / 2
    readonly property real markerSize: Math.min(Style.controlHeight * 1.5, Math.max(Style.controlHeight * 0.75, unit * 0.06))
    readonly property real fontScale: Math.min(1.75, Math.max(1, unit / 260))

    readonly property var speakerList: room ? room.speakers : []
    readonly property int currentSpeaker: room ? room.current_speaker : 0
    readonly property int positionCount: room ? Math.max(0, room.number_of_positions) : 0
    readonly property int currentPosition: room ? room.current_position : -1

    // SPEAKER_ID -> [x, y, height as a fraction of the room's, label drawn, full name heard].
    readonly property var speakerPlaces: ({
        1: [0.50, 1.00, 0.28, qsTr("C"), qsTr("Center")],
        2: [0.10, 0.96, 0.00, qsTr("SW L"), qsTr("Subwoofer Left")],
        3: [0.90, 0.96, 0.00, qsTr("SW R"), qsTr("Subwoofer Right")],
        4: [0.22, 0.98, 0.28, qsTr("FL"), qsTr("Front Left")],
        5: [0.78, 0.98, 0.28, qsTr("FR"), qsTr("Front Right")],
        6: [0.00, 0.45, 0.28, qsTr("SL"), qsTr("Surround Left")],
        7: [1.00, 0.45, 0.28, qsTr("SR"), qsTr("Surround Right")],
        8: [0.00, 0.30, 0.28, qsTr("SLS"), qsTr("Surround Left Shifted")],
        9: [1.00, 0.30, 0.28, qsTr("SRS"), qsTr("Surround Right Shifted")],
        10: [0.30, 0.00, 0.28, qsTr("BL"), qsTr("Back Left")],
        11: [0.70, 0.00, 0.28, qsTr("BR"), qsTr("Back Right")],
        12: [0.22, 1.00, 0.85, qsTr("HFL"), qsTr("Height Front Left")],
        13: [0.78, 1.00, 0.85, qsTr("HFR"), qsTr("Height Front Right")],
        14: [0.00, 0.45, 0.85, qsTr("HSL"), qsTr("Height Surround Left")],
        15: [1.00, 0.45, 0.85, qsTr("HSR"), qsTr("Height Surround Right")],
        16: [0.00, 0.30, 0.85, qsTr("HSLS"), qsTr("Height Surround Left Shifted")],
        17: [1.00, 0.30, 0.85, qsTr("HSRS"), qsTr("Height Surround Right Shifted")],
        18: [0.30, 0.00, 0.85, qsTr("HBL"), qsTr("Height Back Left")],
        19: [0.70, 0.00, 0.85, qsTr("HBR"), qsTr("Height Back Right")],
        20: [0.30, 0.75, 1.00, qsTr("TFL"), qsTr("Top Front Left")],
        21: [0.70, 0.75, 1.00, qsTr("TFR"), qsTr("Top Front Right")],
        22: [0.30, 0.45, 1.00, qsTr("TML"), qsTr("Top Middle Left")],
        23: [0.70, 0.45, 1.00, qsTr("TMR"), qsTr("Top Middle Right")],
        24: [0.30, 0.18, 1.00, qsTr("TRL"), qsTr("Top Rear Left")],
        25: [0.70, 0.18, 1.00, qsTr("TRR"), qsTr("Top Rear Right")],
        26: [0.00, 0.80, 0.60, qsTr("WFL"), qsTr("Wall Front Left")],
        27: [1.00, 0.80, 0.60, qsTr("WFR"), qsTr("Wall Front Right")],
        28: [0.00, 0.12, 0.60, qsTr("WBL"), qsTr("Wall Back Left")],
        29: [1.00, 0.12, 0.60, qsTr("WBR"), qsTr("Wall Back Right")],
        30: [0.04, 0.88, 0.28, qsTr("FWL"), qsTr("Front Wide Left")],
        31: [0.96, 0.88, 0.28, qsTr("FWR"), qsTr("Front Wide Right")],
        32: [0.10, 0.04, 0.00, qsTr("SW BL"), qsTr("Subwoofer Back Left")],
        33: [0.90, 0.04, 0.00, qsTr("SW BR"), qsTr("Subwoofer Back Right")]
    })

    // The listening position `n` (from 1) of `count` on the floor: the first
    // in the middle, the others in a ring around it.
    function seatPlace(n, count) {
        if (n === 1)
            return [0.5, 0.42]
        var angle = 2 * Math.PI * (n - 2) / Math.max(1, count - 1) - Math.PI / 2
        return [0.5 + 0.16 * Math.cos(angle), 0.42 - 0.14 * Math.sin(angle)]
    }

    function sx(x, y) { return originX + unit * (x + y * depthX) }
    function sy(y, z) { return originY - unit * (z + y * depthY) }
    function pt(x, y, z) { return Qt.point(sx(x, y), sy(y, z)) }

    // The known speakers of the room, farthest first so that nearer ones are drawn over them.
    readonly property var placedSpeakers: {
        var list = []
        for (var i = 0; i < speakerList.length; ++i) {
            var id = Number(speakerList[i])
            var place = speakerPlaces[id]
            if (place)
                list.push({ id: id, x: place[0], y: place[1], z: place[2] * roomHeight, label: place[3],
                            name: place[4] })
        }
        list.sort(function(a, b) { return b.y - a.y || a.z - b.z })
        return list
    }

    // The full name of the current speaker, if it is drawn.
    readonly property string currentLabel: {
        var place = speakerPlaces[currentSpeaker]
        return place ? place[4] : ""
    }

    objectName: "room3D"
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Room")
    Accessible.description: {
        var parts = []
        if (currentLabel.length > 0)
            parts.push(qsTr("Speaker being measured: %1").arg(currentLabel))
        if (currentPosition > 0 && currentPosition <= positionCount)
            parts.push(qsTr("Position %1 of %2").arg(currentPosition).arg(positionCount))
        return parts.join(", ")
    }

    Component.onCompleted: if (room) room.setup(true)
    Component.onDestruction: if (room) room.setup(false)

    Shape {
        id: box
        anchors.fill: parent

        // Front wall, side walls, then the floor over them.
        ShapePath {
            fillColor: Style.roomWall
            strokeColor: Style.roomEdge
            strokeWidth: 1
            PathPolyline {
                path: [root.pt(0, 1, 0), root.pt(1, 1, 0), root.pt(1, 1, root.roomHeight),
                       root.pt(0, 1, root.roomHeight), root.pt(0, 1, 0)]
            }
        }
        ShapePath {
            fillColor: Style.roomWall
            strokeColor: Style.roomEdge
            strokeWidth: 1
            PathPolyline {
                path: [root.pt(0, 0, 0), root.pt(0, 1, 0), root.pt(0, 1, root.roomHeight),
                       root.pt(0, 0, root.roomHeight), root.pt(0, 0, 0)]
            }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: Style.roomEdge
            strokeWidth: 1
            PathPolyline {
                path: [root.pt(1, 0, 0), root.pt(1, 1, 0), root.pt(1, 1, root.roomHeight),
                       root.pt(1, 0, root.roomHeight), root.pt(1, 0, 0)]
            }
        }
        ShapePath {
            fillColor: Style.roomFloor
            strokeColor: Style.roomEdge
            strokeWidth: 1
            PathPolyline {
                path: [root.pt(0, 0, 0), root.pt(1, 0, 0), root.pt(1, 1, 0), root.pt(0, 1, 0), root.pt(0, 0, 0)]
            }
        }
        // The ceiling as an outline, for height and ceiling speakers.
        ShapePath {
            fillColor: "transparent"
            strokeColor: Style.roomEdge
            strokeWidth: 1
            strokeStyle: ShapePath.DashLine
            dashPattern: [4, 4]
            PathPolyline {
                path: [root.pt(0, 0, root.roomHeight), root.pt(1, 0, root.roomHeight),
                       root.pt(1, 1, root.roomHeight), root.pt(0, 1, root.roomHeight),
                       root.pt(0, 0, root.roomHeight)]
            }
        }
    }

    // Listening positions on the floor.
    Repeater {
        model: root.positionCount

        Rectangle {
            readonly property int number: index + 1
            readonly property bool current: number === root.currentPosition
            readonly property var place: root.seatPlace(number, root.positionCount)

            objectName: "seatMarker"
            Accessible.role: Accessible.StaticText
            Accessible.name: current ? qsTr("Position %1, being measured").arg(number) : qsTr("Position %1").arg(number)
            width: root.markerSize * (current ? 1.0 : 0.8)
            height: width
            radius: Style.radius
            x: root.sx(place[0], place[1]) - width / 2
            y: root.sy(place[1], 0) - height / 2
            z: 1
            color: current ? Style.accent : Style.seat
            border.width: current ? Style.focusWidth : 0
            border.color: Style.accentPressed

            Text {
                anchors.centerIn: parent
                text: parent.number
                textFormat: Text.PlainText
                font.family: Style.fontFamily
                font.pixelSize: Style.fontSecondary * root.fontScale
                font.bold: parent.current
                color: parent.current ? Style.textOnAccent : Style.text
            }
        }
    }

    // Speakers: a line down to the floor for those above it, then the marker.
    Repeater {
        model: root.placedSpeakers

        Item {
            id: speaker

            readonly property int speakerId: modelData.id
            readonly property bool current: speakerId === root.currentSpeaker
            readonly property bool subwoofer: modelData.z === 0

            objectName: "speakerMarker"
            Accessible.role: Accessible.StaticText
            // Heard by its full name; the letters drawn on it are not heard again.
            Accessible.name: current ? qsTr("%1, being measured").arg(modelData.name) : modelData.name
            width: root.markerSize * (current ? 1.25 : 1)
            height: width
            x: root.sx(modelData.x, modelData.y) - width / 2
            y: root.sy(modelData.y, modelData.z) - height / 2
            z: 2 + index

            Rectangle {
                visible: !speaker.subwoofer
                x: speaker.width / 2
                y: speaker.height / 2
                width: 1
                height: root.sy(modelData.y, 0) - root.sy(modelData.y, modelData.z)
                color: Style.roomEdge
            }
            Rectangle {
                anchors.fill: parent
                radius: speaker.subwoofer ? Style.radius : width / 2
                color: speaker.current ? Style.accent : Style.card
                border.width: speaker.current ? Style.focusWidth * 1.5 : Style.borderWidth * 1.5
                border.color: speaker.current ? Style.accentPressed : Style.textSecondary

                Text {
                    anchors.centerIn: parent
                    // Inside the round marker's middle band (the square one's full width).
                    width: speaker.subwoofer ? parent.width - Style.spacingTight : parent.width * 0.78
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.ignored: true
                    text: modelData.label
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Style.fontSecondary / 2
                    font.family: Style.fontFamily
                    font.pixelSize: Style.fontSecondary * root.fontScale * 0.85
                    font.bold: speaker.current
                    color: speaker.current ? Style.textOnAccent : Style.text
                }
            }
        }
    }
}
