import QtQuick 2.15
import "../../components"

// The Speaker Selection step of the wizard (the qspeaker_enables_screen).
CustomizationStep {
    title: qsTr("Speaker Selection")
    rooms: true
}
