import QtQuick 2.15
import "../../components"

// The Targets step of the wizard (the qtargets_screen).
CustomizationStep {
    title: qsTr("Targets")
    rooms: false
}
