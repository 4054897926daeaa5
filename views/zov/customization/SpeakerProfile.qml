import QtQuick 2.15
import "../../components"

// The Speaker Profile step of the wizard (the qspeaker_profiles_screen).
CustomizationStep {
    title: qsTr("Speaker Profile")
    rooms: false
}
