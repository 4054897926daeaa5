import QtQuick 2.15
import QtQuick.Window 2.15
import "../../style"

// The first launch's language window: one row per language, named in
// itself, with its flag. A click, Space, Return or Enter (or an assistive
// technology's Press) picks the row's language; the screen then hides the
// window and the start-up goes on.
Window {
    id: root

    readonly property var screen: back_end_first_time.language_selection_screen

    objectName: "languageSelection"
    // Before a language is chosen: the window's name in each language it offers.
    title: "Language · Sprache · Idioma · Langue · Lingua · 言語 · 语言"
    width: 370
    height: 430
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: Style.card
    visible: screen ? screen.visible : false

    // The window's colour, also under a grab of its content.
    Rectangle {
        anchors.fill: parent
        color: Style.card
    }

    ListView {
        id: list
        objectName: "languages"
        anchors.fill: parent
        anchors.margins: Style.cardPadding
        model: root.screen ? root.screen.languages : null
        focus: true
        clip: true
        keyNavigationWraps: true
        // The first row is the keyboard's as soon as the languages are there.
        onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0

        delegate: Rectangle {
            id: row

            readonly property var entry: model.value
            readonly property bool focused: ListView.isCurrentItem && list.activeFocus
            readonly property bool lit: hover.containsMouse || focused

            function pick() {
                root.screen.on_language_selected(row.entry.language_code)
            }

            objectName: "language_" + entry.language_code
            Accessible.role: Accessible.Button
            Accessible.name: entry.label
            Accessible.onPressAction: pick()
            width: ListView.view.width
            height: 50
            radius: Style.radius
            color: lit ? Style.border : "transparent"
            // The keyboard's row, from the first key on: the accent ring, inside the list's clip.
            border.width: focused ? Style.focusWidth : 0
            border.color: Style.accent

            Text {
                anchors.left: parent.left
                anchors.leftMargin: Style.cardPadding
                anchors.verticalCenter: parent.verticalCenter
                text: row.entry.label
                textFormat: Text.PlainText
                font.family: Style.fontFamily
                font.pixelSize: Style.fontSection
                color: Style.text
            }

            Image {
                id: flag
                anchors.right: parent.right
                anchors.rightMargin: Style.cardPadding
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 20
                source: "../../imgs/flags/" + row.entry.image_name
            }

            // Keeps a white flag apart from the white card.
            Rectangle {
                anchors.fill: flag
                color: "transparent"
                border.width: Style.borderWidth
                border.color: Style.border
            }

            MouseArea {
                id: hover
                anchors.fill: parent
                hoverEnabled: true
                onClicked: row.pick()
            }

            Keys.onSpacePressed: pick()
            Keys.onReturnPressed: pick()
            Keys.onEnterPressed: pick()
        }

        Keys.onEscapePressed: root.close()
    }
}
