import QtQuick 2.15
import "../../components"

// The Levels step of the wizard (the qlevels_screen).
CustomizationStep {
    title: qsTr("Levels")
    rooms: false
}
