// The check of a window as a screen-reader user and a keyboard user meet it
// finds each fault it is there for, in a window that shows just that fault,
// and nothing in one without it.

#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "qml_cpp/base/accessible_state.h"
#include "tests/support/qt/access_audit.h"
#include "tests/support/qt/user_wait.h"

namespace zov3_qml_cpp {
namespace {

// A window with a named button that has the focus, then `content`; `opened` pop-ups are open.
QString window_with(const char* content) {
    // The content takes the place of %1 and so stands beside the button in the column. It may
    // contain percent signs itself, since arg does not scan the inserted text again. It has to be
    // Latin-1: each byte is read as one character, and UTF-8 beyond ASCII would come out garbled.
    // The button is named and focused, so that it gives the keyboard a place to start without
    // adding a fault of its own.
    return QStringLiteral(R"(
        import QtQuick 2.15
        import QtQuick.Window 2.15
        import QtQuick.Controls 2.15
        Window {
            width: 640; height: 480
            Column {
                Button { objectName: "first"; text: "Apply"; Accessible.name: text; focus: true }
                %1
            }
        })")
        .arg(QLatin1String(content));
}

// One row of the table: QML that shows a fault, the pop-ups to open over it and the words by which
// the finding is recognised. The members point to string literals, so a row can be copied as a
// test parameter without owning anything.
struct fault {
    // Printed when the test fails, to tell which row it was.
    const char* what;
    const char* content;
    // The names are separated by spaces, so an objectName used here cannot contain one.
    const char* opened; // objectNames of pop-ups to open, in order, or null
    // Part of the finding's text, compared with case. Rewording a message of the audit means
    // changing it here as well.
    const char* finding;
};

// The rows set up what their fault needs to show. Items without content of their own, such as the
// empty heading, get an explicit size, and the scroll bar is always on, so it shows without
// scrolling. The charts sit in an item whose graph property lists the curve names: one row leaves
// "Front Left" out of the description, the next tells it but omits the span. The menu and the
// question are opened together, because that fault lies between the two.
const fault faults[] = {
    {"a switch that cannot flip itself, which Qt Quick Controls marks a push button",
     R"(Switch { objectName: "demo"; checkable: false; Accessible.role: Accessible.CheckBox;
                 Accessible.checkable: true; Accessible.checked: checked; Accessible.name: "Demo Mode" })",
     nullptr, "a switch heard as Button"},
    {"a toggle heard without its state",
     R"(Button { objectName: "pill"; text: "Center"; Accessible.name: text; checkable: true; checked: true;
                 Accessible.role: Accessible.CheckBox; Accessible.checkable: false })",
     nullptr, "a switch heard without a checked state"},
    {"a pop-up window with no name",
     R"(Popup { objectName: "unnamed"; modal: true; focus: true
                contentItem: Button { text: "OK"; Accessible.name: text; focus: true } })",
     "unnamed", "heard as a dialog with no name"},
    {"a named dialog inside the pop-up's unnamed one",
     R"(Popup { objectName: "wrapped"; modal: true; focus: true
                contentItem: Column { Accessible.role: Accessible.Dialog; Accessible.name: "Upload Available"
                    Button { text: "Review"; Accessible.name: text; focus: true } } })",
     "wrapped", "inside the dialog"},
    {"a question that took the keys of the menu left open under it",
     R"(Menu { objectName: "file"; MenuItem { text: "Open"; Accessible.name: text } }
        Popup { objectName: "question"; modal: true; focus: true
                contentItem: Button { text: "OK"; Accessible.name: text; focus: true } })",
     "file question", "file stays open under question"},
    {"a page heading heard as plain text", R"(Text { text: "Measure"; font.pixelSize: 22; font.bold: true })",
     nullptr, "the heading \"Measure\" is heard as nothing, not as a heading"},
    {"a scroll bar without a name",
     R"(Flickable { width: 100; height: 50; contentHeight: 200
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn } })",
     nullptr, "a scroll bar with no name"},
    {"a speaker of the room heard by the letters drawn on it",
     R"(Item { objectName: "speakerMarker"; width: 30; height: 30
               Accessible.role: Accessible.StaticText; Accessible.name: "FR"; Text { text: "FR" } })",
     nullptr, "is heard as \"FR\", the letters drawn on it"},
    {"a heading with nothing to say (a page without a title)",
     R"(Text { objectName: "title"; text: ""; width: 100; height: 20; Accessible.role: Accessible.Heading
               Accessible.name: text })",
     nullptr, "an empty heading"},
    {"a panel a screen reader enters without hearing what it is",
     R"(Item { objectName: "settings"; width: 100; height: 50; Accessible.role: Accessible.Grouping })",
     nullptr, "a Grouping with no name"},
    {"a chart that says nothing of its curves",
     R"(Item { width: 200; height: 100; property QtObject graph: QtObject { property var plot_names: ["Front Left"] }
               Item { objectName: "chart"; anchors.fill: parent; Accessible.role: Accessible.Chart
                      Accessible.name: "Graph"; Accessible.description: "Drag the graph to move it." } })",
     nullptr, "does not tell its curve \"Front Left\""},
    {"a chart that tells its curves but not the span it shows",
     R"(Item { width: 200; height: 100; property QtObject graph: QtObject { property var plot_names: ["Front Left"] }
               Item { objectName: "chart"; anchors.fill: parent; Accessible.role: Accessible.Chart
                      Accessible.name: "Graph"; Accessible.description: "Curves: Front Left." } })",
     nullptr, "does not tell the span it shows"},
    {"a menu bar without a name",
     R"(MenuBar { Menu { title: "File"; MenuItem { text: "Open"; Accessible.name: text } } })", nullptr,
     "a menu bar with no name"},
    {"a menu's title heard as the menu bar it sits in, as Qt Quick Controls has it",
     R"(MenuBar { Accessible.name: "Menu bar"
                  delegate: MenuBarItem { Accessible.name: text; Accessible.onPressAction: triggered() }
                  Menu { title: "File"; MenuItem { text: "Open"; Accessible.name: text } } })",
     nullptr, "heard as MenuBar, not as a menu"},
    {"a scroll view of text that a screen reader enters without hearing what it is",
     R"(ScrollView { width: 200; height: 100
                     Column { Text { text: "Notes"; Accessible.role: Accessible.Heading; Accessible.name: text }
                              Text { text: "- First release." } } })",
     nullptr, "a panel of text with no name"},
    {"a scroll view of text without a heading",
     R"(ScrollView { width: 200; height: 100; Accessible.name: "Release notes"
                     Text { text: "Version 1\n- First release." } })",
     nullptr, "a panel of text without a heading"},
    {"a legend whose entries are only drawn",
     R"(Row { objectName: "legendEntry"; Rectangle { width: 8; height: 8 } Text { text: "Front Left" } })",
     nullptr, "a legend entry not heard"},
};

// The fixture is shared by the parameterised test and by plain TEST_F tests. The plain ones have
// no parameter, so they must not call GetParam, which would abort them.
class access_audit : public ::testing::TestWithParam<fault> {
protected:
    // Runs before the first window is made. The parameterised tests and the plain ones count as
    // two suites for GoogleTest, so a full run of the program calls this twice.
    static void SetUpTestSuite() { install_accessible_state(); }

    // The findings in the window made of `content`, with the pop-ups `opened` open.
    QStringList findings(const char* content, const char* opened) {
        // A local is enough: the created object does not need its component afterwards, only the
        // engine, which the fixture keeps.
        QQmlComponent component(&engine);
        component.setData(window_with(content).toUtf8(), QUrl());
        root.reset(component.create());
        // A mistake in the content yields no object. The failure has to be recorded here, because
        // the empty list returned next would look like a window without findings to the tests that
        // expect none.
        if (!root) {
            ADD_FAILURE() << component.errorString().toStdString();
            return {};
        }
        // The content is placed inside a Window element, so the root is a QQuickWindow whatever a
        // row contains.
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        window->show();
        // EXPECT and not ASSERT, because ASSERT can leave only a function that returns nothing.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        // Items have active focus only in an active window, and showing a window does not promise
        // that it becomes active. What can be learned about the keyboard depends on this step.
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // Opened one after the other in the order written: for "file question" the menu is already
        // open when the question comes up over it, which is the state that row is about. A null
        // list opens nothing, as empty parts are skipped.
        for (const QString& name : QString::fromLatin1(opened ? opened : "").split(' ', Qt::SkipEmptyParts)) {
            // Found by objectName, since QML ids are not visible from C++.
            QObject* pop_up = root->findChild<QObject*>(name);
            EXPECT_NE(pop_up, nullptr) << name.toStdString();
            // The pop-up classes are private to Qt Quick Controls, so this method and the property
            // below are reached by name.
            QMetaObject::invokeMethod(pop_up, "open");
            // The property opened turns true once the enter transition has ended, later than
            // visible does. Waiting for it keeps the next pop-up, and the audit, from meeting one
            // that is still opening.
            EXPECT_TRUE(QTest::qWaitFor([&] { return pop_up->property("opened").toBool(); },
                                        zov::testing::user_wait_ms));
        }
        return zov::testing::audit_access(*window);
    }

    // Declared before the root object, so that the window is destroyed first, while the engine
    // that made it still exists.
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
};

TEST_P(access_audit, finds_the_fault) {
    const QStringList found = findings(GetParam().content, GetParam().opened);
    // Exactly one: none means the fault was missed, two that it was told twice. The filter keeps
    // the findings that contain the row's words, so findings of another kind do not count here,
    // but the message lists them as well.
    EXPECT_TRUE(found.filter(QLatin1String(GetParam().finding)).size() == 1)
        << GetParam().what << ":\n  " << found.join(QStringLiteral("\n  ")).toStdString();
}

// A new row becomes a test without further changes. The tests are numbered by position, the first
// being faults/access_audit.finds_the_fault/0, so a row put in the middle shifts the numbers after
// it.
INSTANTIATE_TEST_SUITE_P(faults, access_audit, ::testing::ValuesIn(faults));

// The same kinds of control done right: a switch heard as a check box with its state, a dialog named
// by its title, a question over a window that keeps its own keys.
TEST_F(access_audit, finds_nothing_where_each_is_done_right) {
    // The check box returns its current state from nextCheckState, so a click does not flip it,
    // yet it is still heard as a check box. The bindings name contentItem.parent, the pop-up's own
    // item, because that is what is heard as the dialog; a name on the content alone gives the
    // fault of the "wrapped" row. Two pop-ups are open at once, as in the row with the menu, but
    // the lower one is a dialog here.
    const QStringList found = findings(
        R"(CheckBox { objectName: "demo"; nextCheckState: function() { return checkState }
                      Accessible.name: "Demo Mode"; Accessible.checkable: true; Accessible.checked: checked }
           Popup { id: preferences; objectName: "preferences"; modal: true; focus: true; x: 200
                   Binding { target: preferences.contentItem.parent; property: "Accessible.name"; value: "Preferences" }
                   contentItem: Button { text: "Close"; Accessible.name: text; focus: true } }
           Popup { id: question; objectName: "question"; modal: true; focus: true
                   Binding { target: question.contentItem.parent; property: "Accessible.name"; value: "Unable to save" }
                   contentItem: Button { text: "OK"; Accessible.name: text; focus: true } })",
        "preferences question");
    // Stricter than the test of the rows: a finding of whatever kind fails it.
    EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral("\n  ")).toStdString();
}

// A page heading heard as a heading, a named scroll bar, a room's speaker heard by its full name, a
// named panel, a chart that tells its curves and its span, a legend entry heard by its name, a named
// menu bar whose titles are heard as menus, and a named scroll view of text under a heading.
TEST_F(access_audit, finds_nothing_in_a_page_whose_headings_scroll_bars_and_speakers_are_heard) {
    // Counterparts of the fault rows. The marker says "Front Right" and hides its drawn letters
    // from the reader, and the chart tells both its curve and its span. The button in large bold
    // type shows that such text inside a control is not taken for a heading. The menu title puts
    // its role back when something else sets it, and this ends once the role is MenuItem again.
    // The scroll view has a bar for each direction, so both are named.
    const QStringList found = findings(
        R"(Text { text: "Measure"; font.pixelSize: 22; font.bold: true
                  Accessible.role: Accessible.Heading; Accessible.name: text }
           Button { text: "Measure again"; Accessible.name: text; font.pixelSize: 22; font.bold: true }
           Flickable { width: 100; height: 50; contentHeight: 200
                       ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn; Accessible.name: "Scroll" } }
           Item { objectName: "speakerMarker"; width: 30; height: 30; Accessible.role: Accessible.StaticText
                  Accessible.name: "Front Right"; Text { text: "FR"; Accessible.ignored: true } }
           Item { width: 100; height: 50; Accessible.role: Accessible.Grouping; Accessible.name: "Settings" }
           Item { width: 200; height: 100; property QtObject graph: QtObject { property var plot_names: ["Front Left"] }
                  Item { anchors.fill: parent; Accessible.role: Accessible.Chart; Accessible.name: "Graph"
                         Accessible.description: "Curves: Front Left. 15 to 20,000 Hz, 40 to 90 dB. Drag the graph to move it." } }
           MenuBar { Accessible.name: "Menu bar"
                     delegate: MenuBarItem { Accessible.role: Accessible.MenuItem; Accessible.name: text
                                             Accessible.onPressAction: triggered()
                                             Accessible.onRoleChanged: Accessible.role = Accessible.MenuItem }
                     Menu { title: "File"; MenuItem { text: "Open"; Accessible.name: text } } }
           ScrollView { width: 200; height: 100; Accessible.name: "Release notes"
                        ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll down" }
                        ScrollBar.horizontal: ScrollBar { Accessible.name: "Scroll across" }
                        Column { Text { text: "Version 1"; Accessible.role: Accessible.Heading; Accessible.name: text }
                                 Text { text: "- First release." } } }
           Row { objectName: "legendEntry"; Accessible.role: Accessible.StaticText; Accessible.name: "Front Left"
                 Text { text: "Front Left"; Accessible.ignored: true } })",
        nullptr);
    EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace
} // namespace zov3_qml_cpp
