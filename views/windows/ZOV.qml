import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Dialogs 1.3 as Dialogs
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import Qt.labs.platform 1.1 as Platform
import com.back_end_uri 1.0
import "../components/headers"
import "../widgets"
import "../../style"

// The main window: the menu bar, the background, one loader per workflow
// showing the view of the workflow's current step, and the prompt above
// them. Closing it asks the back end first.
QQC.ApplicationWindow {
    id: root

    readonly property var backEnd: back_end_singleton
    readonly property var windows: backEnd.window_controller
    readonly property int state: backEnd.current_state
    readonly property int step: backEnd.run_zov_state

    // The view of each workflow step, relative to this folder; a step whose
    // view is not part of the program yet shows the background alone.
    readonly property var views: {
        var shared = {}
        shared[0] = "../shared/Discovery.qml"    // DISCOVERY of every tool
        shared[1] = "../shared/Connecting.qml"   // CONNECTING of every tool
        var table = {}
        table[APP_STATE.LAUNCH] = { "-1": "../launch/Launch.qml" }
        var zov = {}
        zov[RUN_ZOV_STATE.DISCOVERY] = "../shared/Discovery.qml"
        zov[RUN_ZOV_STATE.OPENING_FILE] = "../zov/OpenFile.qml"
        zov[RUN_ZOV_STATE.CONNECTING] = "../shared/Connecting.qml"
        zov[RUN_ZOV_STATE.RECONNECTING_TO] = "../zov/ReconnectingTo.qml"
        zov[RUN_ZOV_STATE.CONFIGURATION] = "../zov/Configuration.qml"
        zov[RUN_ZOV_STATE.MICROPHONE_SELECTION] = "../shared/MicrophoneSelection.qml"
        zov[RUN_ZOV_STATE.MEASUREMENT] = "../zov/measure/Measure.qml"
        zov[RUN_ZOV_STATE.MEASUREMENT_REVIEW] = "../zov/measure/MeasurementReview.qml"
        zov[RUN_ZOV_STATE.SPEAKER_PROFILES] = "../zov/customization/SpeakerProfile.qml"
        zov[RUN_ZOV_STATE.SPEAKER_ENABLES] = "../zov/customization/SpeakerEnables.qml"
        zov[RUN_ZOV_STATE.LEVELS] = "../zov/customization/Levels.qml"
        zov[RUN_ZOV_STATE.TARGETS] = "../zov/customization/Targets.qml"
        zov[RUN_ZOV_STATE.CALCULATING] = "../zov/customization/Calculate.qml"
        zov[RUN_ZOV_STATE.REVIEW] = "../zov/summary/Review.qml"
        zov[RUN_ZOV_STATE.UPLOAD] = "../zov/Upload.qml"
        zov[RUN_ZOV_STATE.PHASE_ADJUST] = "../zov/summary/PhaseAdjust.qml"
        table[APP_STATE.RUN_ZOV] = zov
        function tool(step, view, extra) {
            var t = Object.assign({}, shared, extra || {})
            t[step] = view
            return t
        }
        var microphone = {}
        microphone[QUICK_MEASURE_STATE.MICROPHONE_SELECTION] = "../shared/MicrophoneSelection.qml"
        table[APP_STATE.QUICK_MEASURE] =
            tool(QUICK_MEASURE_STATE.QUICK_MEASURE, "../quick_measure/QuickMeasure.qml", microphone)
        table[APP_STATE.RESET_EQUALIZATION] =
            tool(RESET_EQUALIZATION_STATE.RESET_EQUALIZATION, "../reset_equalization/ResetEqualization.qml")
        table[APP_STATE.FIRMWARE_UPDATE] =
            tool(FIRMWARE_UPDATE_STATE.FIRMWARE_UPDATE, "../firmware_update/FirmwareUpdate.qml")
        table[APP_STATE.PAIRING_TOOL] = tool(PAIRING_TOOL_STATE.PAIRING_TOOL, "../pairing_tool/PairingTool.qml")
        table[APP_STATE.DATA_TERMINAL] =
            tool(DATA_TERMINAL_STATE.DATA_TERMINAL, "../data_terminal/DataTerminal.qml")
        return table
    }

    // The controller handed to each workflow's view.
    function controllerOf(workflow) {
        switch (workflow) {
        case APP_STATE.RUN_ZOV: return backEnd.run_zov_controller
        case APP_STATE.QUICK_MEASURE: return backEnd.run_quick_measure_controller
        case APP_STATE.RESET_EQUALIZATION: return backEnd.reset_equalization_controller
        case APP_STATE.FIRMWARE_UPDATE: return backEnd.firmware_update_controller
        case APP_STATE.PAIRING_TOOL: return backEnd.pairing_tool_controller
        case APP_STATE.DATA_TERMINAL: return backEnd.data_terminal_controller
        }
        return null
    }

    function viewOf(workflow, workflowStep) {
        var table = views[workflow]
        if (!table)
            return ""
        var source = table[workflowStep]
        return source === undefined ? (table[-1] || "") : source
    }

    function toolStep(workflow) {
        switch (workflow) {
        case APP_STATE.QUICK_MEASURE: return backEnd.quick_measure_state
        case APP_STATE.RESET_EQUALIZATION: return backEnd.reset_equalization_state
        case APP_STATE.FIRMWARE_UPDATE: return backEnd.firmware_update_state
        case APP_STATE.PAIRING_TOOL: return backEnd.pairing_tool_state
        case APP_STATE.DATA_TERMINAL: return backEnd.data_terminal_state
        }
        return 0
    }

    // No menu command acts behind a modal window: the prompt, a window of the
    // window controller, or one the current view holds (its `modalOpen`).
    readonly property bool modalOpen: windows.modal_window_shown
        || (!!currentView && currentView.modalOpen === true)

    // File commands are open while no step is busy with the document and no document is written.
    readonly property bool openEnabled: !backEnd.saving && (state === APP_STATE.LAUNCH
        || (state === APP_STATE.RUN_ZOV && step !== RUN_ZOV_STATE.CONNECTING && step !== RUN_ZOV_STATE.CALCULATING
            && step !== RUN_ZOV_STATE.UPLOAD && step !== RUN_ZOV_STATE.OPENING_FILE))
    // A calculation that failed leaves the open document as it was, and it can be saved from there.
    readonly property bool saveEnabled: !backEnd.saving && savable
    // Save itself stays open while a save is written: it saves again once that has ended.
    readonly property bool savable: state === APP_STATE.RUN_ZOV
        && (step >= RUN_ZOV_STATE.CONFIGURATION
            || (step === RUN_ZOV_STATE.CALCULATING && backEnd.current_screen !== null && !backEnd.current_screen.busy))

    readonly property bool backgroundShown: {
        switch (state) {
        case APP_STATE.LAUNCH:
        case APP_STATE.RESET_EQUALIZATION:
            return true
        case APP_STATE.QUICK_MEASURE:
        case APP_STATE.FIRMWARE_UPDATE:
        case APP_STATE.PAIRING_TOOL:
            var tool = toolStep(state)
            return tool === 0 || tool === 1
        case APP_STATE.RUN_ZOV:
            return step === RUN_ZOV_STATE.DISCOVERY || step === RUN_ZOV_STATE.CONNECTING
                || step === RUN_ZOV_STATE.CALCULATING || step === RUN_ZOV_STATE.UPLOAD
                || step === RUN_ZOV_STATE.OPENING_FILE || step === RUN_ZOV_STATE.RECONNECTING_TO
        }
        return false
    }

    objectName: "mainWindow"
    title: qsTr("ZOV Solvane") + backEnd.formatted_file_path
    // Never larger than the screen leaves room for, a title bar included.
    minimumWidth: Math.min(Style.mainMinimumWidth, Screen.desktopAvailableWidth)
    minimumHeight: Math.min(Style.mainMinimumHeight, Screen.desktopAvailableHeight - Style.titleBarRoom)
    width: minimumWidth
    height: minimumHeight
    // Both, so that they never disagree when the window is created.
    visible: shown
    visibility: shown ? Window.Maximized : Window.Hidden
    color: Style.background

    readonly property bool shown: state === APP_STATE.RUN_ZOV || state === APP_STATE.QUICK_MEASURE
        || state === APP_STATE.RESET_EQUALIZATION || state === APP_STATE.LAUNCH || state === APP_STATE.DEVELOPER
        || state === APP_STATE.FIRMWARE_UPDATE || state === APP_STATE.PAIRING_TOOL
        || state === APP_STATE.DATA_TERMINAL

    onClosing: close.accepted = root.backEnd.go_to_quit()

    // The Help pages' addresses; empty where none is configured.
    property string downloadSite: backEnd.download_site
    property string mainSite: backEnd.main_site

    // The menus' titles with their access keys (Alt and the marked letter opens a
    // menu): in each title the first letter no title before it took, else (a
    // title without such a letter) the given one in brackets.
    readonly property var menuTitles: accessKeys([[qsTr("ZOV"), "Z"], [qsTr("File"), "F"], [qsTr("Tools"), "T"],
                                                  [qsTr("Help"), "H"]])
    function accessKeys(titles) {
        var used = {}
        var marked = []
        for (var i = 0; i < titles.length; ++i) {
            var title = titles[i][0].replace(/&/g, "&&")
            var at = -1
            for (var j = 0; j < title.length && at < 0; ++j) {
                var c = title.charAt(j).toUpperCase()
                if (/[A-Z0-9]/.test(c) && !used[c])
                    at = j
            }
            if (at >= 0) {
                used[title.charAt(at).toUpperCase()] = true
                marked.push(title.slice(0, at) + "&" + title.slice(at))
            } else {
                used[titles[i][1]] = true
                marked.push(title + "(&" + titles[i][1] + ")")
            }
        }
        return marked
    }
    // A title as it reads, without its access key's marks.
    function plainTitle(title) {
        return title.replace(/\(&[^)]\)$/, "").replace(/&(.)/g, "$1")
    }
    // F10 opens the first menu with its first entry chosen, as other programs do.
    function openFirstMenu() {
        var bar = root.menuBar
        if (bar.count === 0 || bar.menuAt(0).visible)
            return
        bar.itemAt(0).triggered()
        bar.menuAt(0).currentIndex = 0
    }

    // The shortcuts are written out, the same on every desktop: Qt's standard keys (Save As, Quit,
    // Preferences …) are bound only under some desktops, and not at all on a plain X display.
    // The menu's Quit waits behind a modal window, but its key still asks, as the close button
    // does: the panel's changes kept, the question after the one shown. Meant for Quit alone, it
    // answers no question.
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        enabled: root.modalOpen && root.shown
        onActivated: root.close()
    }

    menuBar: QQC.MenuBar {
        objectName: "menuBar"
        Accessible.name: qsTr("Menu bar")
        // The menus are named by their titles, as a screen reader announces them.
        delegate: QQC.MenuBarItem {
            objectName: menu ? menu.objectName + "Title" : ""
            Accessible.role: Accessible.MenuItem
            // Qt Quick Controls hears a title as the bar itself once a screen reader starts; it is
            // the bar's entry that opens its menu.
            Accessible.onRoleChanged: {
                if (Accessible.role !== Accessible.MenuItem)
                    Accessible.role = Accessible.MenuItem
            }
            Accessible.name: root.plainTitle(text)
            Accessible.onPressAction: triggered()
            // The bar lights the title under the pointer and leaves it lit; a title whose menu is
            // closed goes dark as the pointer leaves it.
            onHoveredChanged: {
                if (!hovered && highlighted && !(menu && menu.visible))
                    highlighted = false
            }
        }

        // Here, not on the window, so that a modal window blocks it as it blocks the access keys.
        Shortcut {
            sequence: "F10"
            onActivated: root.openFirstMenu()
        }
        // Close's second key, as most programs have it.
        Shortcut {
            sequence: "Ctrl+W"
            enabled: closeAction.enabled
            onActivated: closeAction.trigger()
        }

        QQC.Menu {
            objectName: "menuZov"
            title: root.menuTitles[0]
            delegate: MenuEntry { windows: root.windows }
            QQC.Action {
                objectName: "actionAbout"
                enabled: !root.modalOpen
                text: qsTr("About")
                shortcut: "F1"
                onTriggered: root.windows.show_about_window = true
            }
            QQC.Action {
                objectName: "actionPreferences"
                enabled: !root.modalOpen
                text: qsTr("Preferences")
                shortcut: "Ctrl+,"
                onTriggered: root.backEnd.open_preferences()
            }
            QQC.Action {
                objectName: "actionCheckForUpdates"
                enabled: !root.modalOpen
                text: qsTr("Check for Updates")
                onTriggered: root.backEnd.check_for_updates()
            }
            QQC.Action {
                objectName: "actionHome"
                enabled: !root.modalOpen
                text: qsTr("Home")
                shortcut: "Alt+Left"
                onTriggered: root.backEnd.go_to_close_zov_file()
            }
            QQC.Action {
                objectName: "actionQuit"
                enabled: !root.modalOpen
                text: qsTr("Quit")
                // Behind a modal window the key is the Shortcut's below.
                shortcut: root.modalOpen ? "" : "Ctrl+Q"
                onTriggered: root.close()
            }
        }

        QQC.Menu {
            objectName: "menuFile"
            title: root.menuTitles[1]
            delegate: MenuEntry { windows: root.windows }
            QQC.Action {
                objectName: "actionOpen"
                text: qsTr("Open")
                shortcut: "Ctrl+O"
                enabled: !root.modalOpen && root.openEnabled
                onTriggered: openDialog.open()
            }
            QQC.Action {
                objectName: "actionSave"
                text: qsTr("Save")
                shortcut: "Ctrl+S"
                enabled: !root.modalOpen && root.savable
                onTriggered: root.backEnd.go_to_save()
            }
            QQC.Action {
                objectName: "actionSaveAs"
                text: qsTr("Save As")
                shortcut: "Ctrl+Shift+S"
                enabled: !root.modalOpen && root.saveEnabled
                onTriggered: root.backEnd.go_to_save_as_window()
            }
            QQC.Action {
                id: closeAction
                objectName: "actionClose"
                text: qsTr("Close")
                shortcut: "Ctrl+F4"
                // During a save too: the document closes once it is written, as Save waits for it.
                enabled: !root.modalOpen && root.state === APP_STATE.RUN_ZOV
                onTriggered: root.backEnd.go_to_close_zov_file()
            }
        }

        QQC.Menu {
            id: toolsMenu
            objectName: "menuTools"
            title: root.menuTitles[2]
            delegate: MenuEntry { windows: root.windows }
            QQC.Action {
                objectName: "actionDataTerminal"
                text: qsTr("Data Terminal")
                enabled: !root.modalOpen && root.state === APP_STATE.LAUNCH
                onTriggered: root.backEnd.go_to_data_terminal()
            }
        }

        QQC.Menu {
            objectName: "menuHelp"
            title: root.menuTitles[3]
            delegate: MenuEntry { windows: root.windows }
            QQC.Action {
                objectName: "actionSupportedDevices"
                enabled: !root.modalOpen
                text: qsTr("Supported Devices")
                onTriggered: root.windows.window_supported_devices.shown = true
            }
            QQC.Action {
                objectName: "actionWebsite"
                enabled: !root.modalOpen
                text: qsTr("Website")
                onTriggered: root.backEnd.open_website(root.downloadSite + "/")
            }
            QQC.Action {
                objectName: "actionSupport"
                enabled: !root.modalOpen
                text: qsTr("Product Support")
                onTriggered: root.backEnd.open_website(root.mainSite + "/support/index.php")
            }
            QQC.Action {
                objectName: "actionFeedback"
                enabled: !root.modalOpen
                text: qsTr("Send Feedback")
                onTriggered: root.backEnd.open_website(root.downloadSite + "/feedback")
            }
            QQC.Action {
                objectName: "actionSocial"
                enabled: !root.modalOpen
                text: qsTr("Social Media")
                onTriggered: root.backEnd.open_website(root.mainSite + "/support/social.php")
            }
        }
    }

    // The Tools menu is part of the bar only on the launch page.
    readonly property bool toolsShown: state === APP_STATE.LAUNCH
    onToolsShownChanged: syncToolsMenu()
    Component.onCompleted: syncToolsMenu()
    function syncToolsMenu() {
        var bar = root.menuBar
        var index = -1
        for (var i = 0; i < bar.count; ++i)
            if (bar.menuAt(i) === toolsMenu)
                index = i
        if (toolsShown && index < 0) {
            bar.insertMenu(2, toolsMenu)
        } else if (!toolsShown && index >= 0) {
            // The bar stays in its open-menu mode when the title of the open menu goes: the title
            // that moves under the pointer would open in its place. Its own toggle (the title's
            // trigger) closes the menu and leaves that mode first.
            var title = bar.itemAt(index)
            if (toolsMenu.visible && title.highlighted)
                title.triggered()
            toolsMenu.close()
            bar.takeMenu(index)
        }
    }

    // The platform's dialog, as the save dialog is: beside that one, the dialog of QtQuick.Dialogs
    // opened in the home folder rather than in the folder used last.
    Platform.FileDialog {
        id: openDialog
        objectName: "openDialog"
        title: qsTr("Please choose a file to open")
        fileMode: Platform.FileDialog.OpenFile
        folder: root.backEnd.last_used_file_path
        nameFilters: [qsTr("ZOV3 files %1").arg("(*.zov3)")]
        onAccepted: {
            var chosen = file
            // The folder the file came from.
            root.backEnd.last_used_file_path = chosen.toString().replace(/\/[^\/]*$/, "")
            root.backEnd.go_to_open_file(chosen)
        }
    }

    // The platform's dialog, which (unlike the one of QtQuick.Dialogs) opens with a name proposed.
    Platform.FileDialog {
        id: saveDialog
        objectName: "saveDialog"
        title: qsTr("Please choose a directory to save to")
        fileMode: Platform.FileDialog.SaveFile
        // A name typed without the extension gets it (and the overwrite question is asked for that name).
        defaultSuffix: "zov3"
        folder: root.backEnd.last_used_file_path
        nameFilters: [qsTr("ZOV3 files %1").arg("(*.zov3)")]
        readonly property bool wanted: root.backEnd.show_save_as
                                       && (root.state === APP_STATE.RUN_ZOV || root.state === APP_STATE.LAUNCH)
        // The document's own name, else its device's, in the folder it opens in; asked as it opens.
        function propose() {
            currentFile = root.backEnd.proposed_file(folder)
        }
        onWantedChanged: {
            if (wanted) {
                open()
                // Once open: opening chooses the folder's own selection.
                propose()
            } else if (visible) {
                close()
            }
        }
        onAccepted: {
            // The file chosen, read before the save closes the dialog.
            var chosen = file
            // The folder the file went to.
            root.backEnd.last_used_file_path = chosen.toString().replace(/\/[^\/]*$/, "")
            root.backEnd.go_to_save_as(chosen)
        }
        onRejected: root.backEnd.save_as_dismissed()
    }

    Image {
        objectName: "background"
        anchors.fill: parent
        visible: root.backgroundShown
        source: "../../imgs/backgrounds/welcome.png"
        fillMode: Image.PreserveAspectCrop
    }

    // The wizard's and the tools' header above the step's view.
    Header {
        id: header
        objectName: "mainHeader"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.state !== APP_STATE.LAUNCH && root.currentView !== null
        height: visible ? implicitHeight : 0
        title: root.currentView && root.currentView.headerTitle !== undefined ? root.currentView.headerTitle : ""
        screen: root.currentView && root.currentView.screen !== undefined ? root.currentView.screen : null
    }

    property var currentView: null

    // A view that put the focus on its first control while the window was not active (at the first
    // show, or behind another window): turned to, the window shows it as after a Tab, where the
    // activation alone would hide it.
    property bool focusToShow: true
    onActiveChanged: if (active && focusToShow) Qt.callLater(showFocus)
    // Once the window's own focus has come back to its item.
    function showFocus() {
        if (!active || !focusToShow)
            return
        focusToShow = false
        var focused = root.activeFocusItem
        if (focused && focused.focusReason !== undefined && focused.activeFocusOnTab
                && !isInside(focused, root.overlay))
            focused.focusReason = Qt.TabFocusReason
    }

    // The view whose control takes the keyboard focus once no pop-up window holds it.
    property var pendingFocus: null

    function isInside(item, ancestor) {
        for (var up = item; up; up = up.parent)
            if (up === ancestor)
                return true
        return false
    }
    // Puts the keyboard focus on the view's primary control (its `primaryControl`,
    // when that can take it), else on its first control in reading order; while a
    // pop-up window (the prompt, a window of the menus) holds the focus, once it closes.
    function focusView(view) {
        if (!view)
            return
        if (root.activeFocusItem && isInside(root.activeFocusItem, root.overlay)) {
            pendingFocus = view
            return
        }
        pendingFocus = null
        waitingView = null
        if (!root.active)
            focusToShow = true
        var primary = view.primaryControl
        if (primary && primary.visible && primary.enabled) {
            primary.forceActiveFocus(Qt.TabFocusReason)
            return
        }
        view.forceActiveFocus()
        var first = view.nextItemInFocusChain(true)
        if (first && first !== view && isInside(first, view))
            first.forceActiveFocus(Qt.TabFocusReason)
        // Nothing could take it yet (the view is still reading from a device, say), or the view's
        // primary control is still to come (the first device found): meanwhile the first control
        // holds it.
        if (!focusIsOnControl() || primary !== undefined) {
            waitingView = view
            standInFocus = root.activeFocusItem
        }
    }
    // Whether the keyboard focus is on a control a user can tab to.
    function focusIsOnControl() {
        return root.activeFocusItem !== null && root.activeFocusItem.activeFocusOnTab
    }

    // A view whose primary control could not take the focus when it opened: it takes it once it
    // can, unless the user has put the focus on another control meanwhile.
    property var waitingView: null
    // Where the focus was put meanwhile.
    property var standInFocus: null
    function retryFocus() {
        var view = waitingView
        waitingView = null
        if (view && view === currentView && (!focusIsOnControl() || root.activeFocusItem === standInFocus))
            focusView(view)
    }
    readonly property bool waitingViewReady: {
        var primary = waitingView ? waitingView.primaryControl : null
        return primary ? primary.visible && primary.enabled : false
    }
    onWaitingViewReadyChanged: if (waitingViewReady) Qt.callLater(retryFocus)
    onActiveFocusItemChanged: {
        if (pendingFocus && !(activeFocusItem && isInside(activeFocusItem, root.overlay)))
            focusView(pendingFocus)
    }

    Repeater {
        model: [APP_STATE.LAUNCH, APP_STATE.QUICK_MEASURE, APP_STATE.RUN_ZOV, APP_STATE.RESET_EQUALIZATION,
            APP_STATE.DEVELOPER, APP_STATE.FIRMWARE_UPDATE, APP_STATE.PAIRING_TOOL, APP_STATE.DATA_TERMINAL]

        Loader {
            id: loader

            readonly property int workflow: modelData
            readonly property int workflowStep: workflow === APP_STATE.RUN_ZOV ? root.step
                : workflow === APP_STATE.LAUNCH ? 0 : root.toolStep(workflow)
            // The screen of the step shown.
            readonly property var shownScreen: active ? root.backEnd.current_screen : null

            // Hands the view what it asks for: its screen, the back end, the workflow's controller.
            function hand(view) {
                if (view.screen !== undefined)
                    view.screen = shownScreen
                if (view.backEnd !== undefined)
                    view.backEnd = root.backEnd
                if (view.controller !== undefined)
                    view.controller = root.controllerOf(workflow)
            }

            objectName: "loader_" + workflow
            anchors.fill: parent
            anchors.topMargin: header.height
            active: root.state === workflow
            source: active ? root.viewOf(workflow, workflowStep) : ""
            onLoaded: {
                hand(item)
                root.currentView = item
                root.focusView(item)
            }
            // A step that shows the same view as the one before: once the source has settled.
            onShownScreenChanged: Qt.callLater(function() {
                if (loader.item && loader.item.screen !== undefined && loader.item.screen !== loader.shownScreen)
                    loader.item.screen = loader.shownScreen
            })

            Connections {
                target: loader.item
                ignoreUnknownSignals: true
                function onOpenRequested() { openDialog.open() }
            }
        }
    }

    // Said while a document is written; the file commands wait for it.
    Rectangle {
        objectName: "savingIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Style.pageMargin
        visible: root.backEnd.saving
        width: savingRow.implicitWidth + 2 * Style.cardPadding
        height: savingRow.implicitHeight + 2 * Style.spacing
        color: Style.card
        border.color: Style.border
        radius: Style.radius
        Accessible.role: Accessible.StatusBar
        Accessible.name: savingText.text

        Row {
            id: savingRow
            anchors.centerIn: parent
            spacing: Style.spacing
            BusySpinner {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.backEnd.saving
            }
            Text {
                id: savingText
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Saving…")
                color: Style.text
                font.pixelSize: Style.fontBody
            }
        }
    }

    Prompt {
        model: root.backEnd.prompt
        // A menu or list open when a question comes closes first; keys then typed were meant for it,
        // so the focus starts on the question's Cancel or No.
        onAboutToShow: interrupted = root.windows.close_pop_ups(root) > 0
    }

    Preferences {
        backEnd: root.backEnd
        windows: root.windows
    }

    SupportedDevices {
        backEnd: root.backEnd
        devicesWindow: root.windows.window_supported_devices
    }

    // The PDF export and the curve viewer belong to the review, which holds them; a second copy
    // here opened a second file dialog over the first.

    PopupWindow {
        id: about
        objectName: "about"
        title: qsTr("About")
        wanted: root.windows.show_about_window
        width: Style.promptWidth
        onClosed: if (root.windows.show_about_window) root.windows.show_about_window = false

        Text {
            objectName: "aboutVersion"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: qsTr("ZOV Solvane") + " " + root.backEnd.get_application_version()
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSection
            color: Style.text
        }
        PrimaryButton {
            objectName: "aboutLicenses"
            highlighted: false
            model: QtObject {
                readonly property string text: qsTr("Third-Party Licenses")
                readonly property bool enabled: true
                readonly property bool visible: true
                readonly property bool loading: false
                function invoke_action() { root.windows.show_license_window = true }
            }
        }
    }

    PopupWindow {
        id: licenses
        objectName: "licenses"
        title: qsTr("Third-Party Licenses")
        wanted: root.windows.show_license_window
        width: Style.promptWidth
        onClosed: if (root.windows.show_license_window) root.windows.show_license_window = false

        Text {
            objectName: "licenseText"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            // The notices file is read off the window's thread as the window first shows.
            text: root.windows.license_read
                  ? qsTr("ZOV Solvane uses the following libraries under their own licences:") + root.windows.license_text
                  : root.windows.license_unreadable ? qsTr("The list of libraries could not be read.")
                                                    : qsTr("Reading the list of libraries…")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Style.fontFamily
            font.pixelSize: Style.fontBody
            color: Style.text
        }
    }
}
