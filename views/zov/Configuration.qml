import QtQuick 2.15
import "../components"

// The Configuration step: the room pages of the device's measurement
// configurations (the qconfiguration_screen).
CustomizationStep {
    title: qsTr("Configuration")
    rooms: true
}
