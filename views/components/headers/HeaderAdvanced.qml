import QtQuick 2.15
import com.back_end_uri 1.0
import "../../../style"

// The wizard's header in professional mode: the main steps, then the rows
// of sub-steps, profiles and measurements that the current step has.
Column {
    id: root

    property var backEnd: null
    readonly property var header: root.backEnd ? root.backEnd.header : null
    readonly property int step: root.backEnd ? root.backEnd.run_zov_state : 0

    function list(name) {
        return root.header ? root.header[name] : []
    }

    objectName: "headerAdvanced"
    width: parent ? parent.width : 1280

    HeaderMain {
        width: root.width
        backEnd: root.backEnd
        elements: root.list("main_header")
        visible: root.step !== RUN_ZOV_STATE.CALCULATING && root.step !== RUN_ZOV_STATE.CONNECTING
    }
    HeaderRowArrows {
        objectName: "headerMeasure"
        width: root.width
        elements: root.list("measure_header")
        visible: elements.length > 0
    }
    HeaderRowArrows {
        objectName: "headerCustomization"
        width: root.width
        elements: root.list("customization_header")
        visible: elements.length > 0
    }
    HeaderRowPill {
        objectName: "headerProfiles"
        width: root.width
        instruction: root.step === RUN_ZOV_STATE.REVIEW ? qsTr("Select a profile to review:")
                                                        : qsTr("Select Profile to Adjust:")
        elements: root.list("profile_header")
        visible: elements.length > 1
    }
    HeaderRowPill {
        objectName: "headerMeasurements"
        width: root.width
        instruction: qsTr("Select a Measurement:")
        elements: root.list("measurement_header")
        visible: elements.length > 1
    }
}
