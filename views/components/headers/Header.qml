import QtQuick 2.15
import com.back_end_uri 1.0

// The top of a wizard or tool view: the advanced header with the wizard's
// steps in professional mode while a document is worked on, else the basic
// header with the view's title, the logo and help.
Item {
    id: root

    // The view's title, shown by the basic header.
    property string title
    // The view's screen; its show_help answers the help button.
    property var screen: null

    readonly property var backEnd: back_end_singleton
    readonly property bool advanced: {
        var step = root.backEnd.run_zov_state
        return root.backEnd.current_state === APP_STATE.RUN_ZOV && step !== RUN_ZOV_STATE.DISCOVERY
            && step !== RUN_ZOV_STATE.RECONNECTING_TO && !root.backEnd.is_wizard_mode()
    }

    implicitWidth: parent ? parent.width : 1280
    implicitHeight: shown.item ? shown.item.implicitHeight : 0

    Loader {
        id: shown
        width: root.width
        sourceComponent: root.advanced ? advancedHeader : basicHeader
    }

    Component {
        id: advancedHeader
        HeaderAdvanced {
            backEnd: root.backEnd
        }
    }

    Component {
        id: basicHeader
        HeaderBasic {
            title: root.title
            screen: root.screen
        }
    }
}
