#include <memory>
#include <vector>

#include <QAccessible>
#include <QAccessibleBridge>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtPlugin>
#include <gtest/gtest.h>

#include "qml_cpp/base/accessible_state.h"

class listening_bridge_plugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "listening_bridge.json")

public:
    QAccessibleBridge* create(const QString&) override;
};

namespace {

// The views name every control, as here; Qt Quick makes an interface only for an item that is.
constexpr const char* controls = R"(
    import QtQuick 2.15
    import QtQuick.Controls 2.15
    Column {
        property int presses: 0
        Button { objectName: "off"; text: "Off"; Accessible.name: text; enabled: false }
        Button { objectName: "apply"; text: "Apply"; Accessible.name: text; onClicked: presses++ }
        Item {
            objectName: "group"; enabled: false; width: 200; height: 40
            Item { width: 200; height: 40; Button { objectName: "inside"; text: "Inside"; Accessible.name: text } }
        }
        Slider { objectName: "level"; Accessible.name: "Level"; from: 0; to: 10; stepSize: 1; value: 4 }
        TextField { objectName: "title"; Accessible.name: "Title"; text: "Lounge" }
    })";

// Forty rows, every other one disabled.
constexpr const char* rows = R"(
    import QtQuick 2.15
    import QtQuick.Controls 2.15
    Column {
        Repeater { model: 40; Button { text: "Row " + index; Accessible.name: text; enabled: index % 2 } }
    })";

class accessible_state : public ::testing::Test {
protected:
    accessible_state() { zov3_qml_cpp::install_accessible_state(); }

    std::unique_ptr<QObject> create(const char* qml) {
        QQmlComponent component(&engine);
        component.setData(qml, QUrl());
        std::unique_ptr<QObject> view(component.create());
        EXPECT_NE(view, nullptr) << component.errorString().toStdString();
        return view;
    }

    QQmlEngine engine;
};

QQuickItem* named(QObject* view, const char* name) {
    return view->findChild<QQuickItem*>(QString::fromUtf8(name));
}

QAccessibleInterface* heard(QObject* item) {
    return QAccessible::queryAccessibleInterface(item);
}

bool heard_disabled(QObject* item) {
    QAccessibleInterface* iface = heard(item);
    EXPECT_NE(iface, nullptr) << item->objectName().toStdString();
    return iface && iface->state().disabled;
}

std::vector<QQuickItem*> buttons_under(QQuickItem* item) {
    std::vector<QQuickItem*> found;
    for (QQuickItem* child : item->childItems()) {
        if (child->inherits("QQuickButton"))
            found.push_back(child);
        for (QQuickItem* below : buttons_under(child))
            found.push_back(below);
    }
    return found;
}

// Qt Quick's own interface behind the one Qt hands out: the object its actions belong to.
QAccessibleInterface* qt_quick_interface(QAccessibleInterface* iface) {
    return dynamic_cast<QAccessibleInterface*>(iface->actionInterface());
}

TEST_F(accessible_state, a_control_is_heard_disabled_while_it_or_an_item_above_it_is) {
    const auto view = create(controls);
    ASSERT_NE(view, nullptr);
    QQuickWindow window;
    qobject_cast<QQuickItem*>(view.get())->setParentItem(window.contentItem());

    const struct {
        const char* name;
        bool disabled;
    } start[] = {{"off", true}, {"apply", false}, {"inside", true}, {"level", false}, {"title", false}};
    for (const auto& c : start)
        EXPECT_EQ(heard_disabled(named(view.get(), c.name)), c.disabled) << c.name;

    // Changed while the interfaces are kept.
    named(view.get(), "group")->setEnabled(true);
    named(view.get(), "off")->setEnabled(true);
    named(view.get(), "level")->setEnabled(false);
    EXPECT_FALSE(heard_disabled(named(view.get(), "inside")));
    EXPECT_FALSE(heard_disabled(named(view.get(), "off")));
    EXPECT_TRUE(heard_disabled(named(view.get(), "level")));
    // The rest of the state is Qt Quick's.
    EXPECT_TRUE(heard(named(view.get(), "apply"))->state().focusable);
}

TEST_F(accessible_state, names_roles_actions_values_and_texts_come_through) {
    const auto view = create(controls);
    ASSERT_NE(view, nullptr);
    QQuickWindow window;
    qobject_cast<QQuickItem*>(view.get())->setParentItem(window.contentItem());

    QAccessibleInterface* apply = heard(named(view.get(), "apply"));
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->object(), named(view.get(), "apply"));
    EXPECT_EQ(apply->text(QAccessible::Name), "Apply");
    EXPECT_EQ(apply->role(), QAccessible::Button);
    ASSERT_NE(apply->actionInterface(), nullptr);
    ASSERT_TRUE(apply->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    apply->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(view->property("presses").toInt(), 1);

    QAccessibleInterface* level = heard(named(view.get(), "level"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->role(), QAccessible::Slider);
    ASSERT_NE(level->valueInterface(), nullptr);
    EXPECT_EQ(level->valueInterface()->currentValue().toDouble(), 4.0);

    QAccessibleInterface* title = heard(named(view.get(), "title"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->textInterface(), nullptr);
    EXPECT_EQ(title->textInterface()->text(0, title->textInterface()->characterCount()), "Lounge");

    // Walking down from the window meets the same interfaces, disabled ones heard so.
    QAccessibleInterface* top = heard(&window);
    ASSERT_NE(top, nullptr);
    bool met_off = false;
    for (int i = 0; i < top->childCount(); ++i) {
        QAccessibleInterface* child = top->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child, heard(child->object()));
        EXPECT_EQ(child->parent(), top);
        EXPECT_EQ(top->indexOfChild(child), i);
        if (child->object() == named(view.get(), "off")) {
            met_off = true;
            EXPECT_TRUE(child->state().disabled);
        }
    }
    EXPECT_TRUE(met_off);
}

// The role a view declares is the one heard, also for a menu bar's title, which Qt Quick Controls
// would give the menu bar's own role.
TEST_F(accessible_state, the_role_a_view_declares_is_heard) {
    const auto view = create(R"(
        import QtQuick 2.15
        import QtQuick.Controls 2.15
        Column {
            MenuBar {
                delegate: MenuBarItem { objectName: "fileTitle"; Accessible.role: Accessible.MenuItem
                                        Accessible.name: text }
                Menu { title: "File"; MenuItem { text: "Open" } }
            }
            Button { objectName: "toggle"; text: "Center"; checkable: true; Accessible.role: Accessible.CheckBox
                     Accessible.name: text }
            Button { objectName: "plain"; text: "Apply"; Accessible.name: text }
        })");
    ASSERT_NE(view, nullptr);
    QQuickWindow window;
    qobject_cast<QQuickItem*>(view.get())->setParentItem(window.contentItem());
    const struct {
        const char* name;
        QAccessible::Role role;
    } heard_as[] = {{"fileTitle", QAccessible::MenuItem},
                    {"toggle", QAccessible::CheckBox},
                    {"plain", QAccessible::Button}};
    for (const auto& one : heard_as) {
        QAccessibleInterface* iface = heard(named(view.get(), one.name));
        ASSERT_NE(iface, nullptr) << one.name;
        EXPECT_EQ(iface->role(), one.role) << one.name;
    }
}

// A page under a modal question, with a list the question opens above it.
constexpr const char* page_under_question = R"(
    import QtQuick 2.15
    import QtQuick.Window 2.15
    import QtQuick.Controls 2.15
    Window {
        width: 400; height: 300
        property int presses: 0
        property int answers: 0
        Column {
            Button { objectName: "start"; text: "Start"; Accessible.name: text; onClicked: presses++ }
            Slider { objectName: "level"; Accessible.name: "Level"; from: 0; to: 10; stepSize: 1; value: 4 }
        }
        Popup { objectName: "question"; modal: true; focus: true; x: 100; y: 100
            contentItem: Button { objectName: "answer"; text: "OK"; Accessible.name: text; onClicked: answers++ } }
        Popup { objectName: "choices"; x: 100; y: 150
            contentItem: Button { objectName: "choice"; text: "Choice"; Accessible.name: text } }
    })";

TEST_F(accessible_state, nothing_beneath_a_modal_pop_up_is_offered_to_act_on) {
    const auto window = create(page_under_question);
    ASSERT_NE(window, nullptr);
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    quick->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(quick));
    QQuickItem* start = named(window.get(), "start");
    QQuickItem* level = named(window.get(), "level");
    const auto press = [](QQuickItem* item) {
        QAccessibleActionInterface* actions = heard(item)->actionInterface();
        ASSERT_NE(actions, nullptr);
        actions->doAction(QAccessibleActionInterface::pressAction());
    };
    // Asked for before the question opens, as a screen reader that has read the page.
    ASSERT_FALSE(heard_disabled(start));

    QObject* question = window->findChild<QObject*>(QStringLiteral("question"));
    QObject* choices = window->findChild<QObject*>(QStringLiteral("choices"));
    QMetaObject::invokeMethod(question, "open");
    QMetaObject::invokeMethod(choices, "open");
    ASSERT_TRUE(QTest::qWaitFor([&] { return choices->property("opened").toBool(); }));
    EXPECT_TRUE(heard_disabled(start));
    EXPECT_TRUE(heard_disabled(level));
    EXPECT_TRUE(heard(start)->actionInterface()->actionNames().isEmpty());
    press(start);
    heard(level)->valueInterface()->setCurrentValue(9);
    heard(level)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->property("presses").toInt(), 0);
    EXPECT_EQ(level->property("value").toDouble(), 4.0);
    // Read as before.
    EXPECT_EQ(heard(level)->valueInterface()->currentValue().toDouble(), 4.0);
    EXPECT_EQ(heard(start)->text(QAccessible::Name), QStringLiteral("Start"));
    // The question, and what opened above it, act.
    QQuickItem* answer = named(window.get(), "answer");
    EXPECT_FALSE(heard_disabled(answer));
    EXPECT_FALSE(heard_disabled(named(window.get(), "choice")));
    press(answer);
    EXPECT_EQ(window->property("answers").toInt(), 1);

    // Answered, the page acts again.
    QMetaObject::invokeMethod(choices, "close");
    QMetaObject::invokeMethod(question, "close");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question->property("visible").toBool(); }));
    EXPECT_FALSE(heard_disabled(start));
    press(start);
    EXPECT_EQ(window->property("presses").toInt(), 1);
}

// What assistive technology is told. Qt hands every announcement to the accessibility bridges it
// has loaded: this one, built in (on a desktop, the one that speaks to the screen reader). An update
// handler (QAccessible::installUpdateHandler) hears them in Qt 5.15 only while a screen reader is
// active, which nothing public switches on under the offscreen platform.
struct announcement {
    QObject* object;
    QAccessible::Event type;
    bool disabled_changed;
};
std::vector<announcement> announcements;
bool listening_now = false;

class listening_bridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
        if (!listening_now)
            return;
        bool disabled_changed = false;
        if (event->type() == QAccessible::StateChanged)
            disabled_changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().disabled;
        announcements.push_back({event->object(), event->type(), disabled_changed});
    }
};

// Listens for as long as it lives.
class listening {
public:
    listening() {
        announcements.clear();
        listening_now = true;
    }
    ~listening() {
        listening_now = false;
        announcements.clear();
    }
    listening(const listening&) = delete;
    listening& operator=(const listening&) = delete;

    // How often a change of the enabled state of `object` was announced.
    static int told_disabled_changed(const QObject* object) {
        int times = 0;
        for (const announcement& heard : announcements)
            times +=
                heard.object == object && heard.type == QAccessible::StateChanged && heard.disabled_changed;
        return times;
    }
};

TEST_F(accessible_state, a_change_of_the_enabled_state_is_announced_once_the_event_loop_runs) {
    const auto view = create(controls);
    ASSERT_NE(view, nullptr);
    QQuickWindow window;
    qobject_cast<QQuickItem*>(view.get())->setParentItem(window.contentItem());
    QQuickItem* apply = named(view.get(), "apply");
    QQuickItem* inside = named(view.get(), "inside");
    QQuickItem* level = named(view.get(), "level");
    // Announced for the items a listener has been told of, as a screen reader asks for what it reads.
    for (QQuickItem* item : {apply, inside, level})
        ASSERT_NE(heard(item), nullptr);

    const listening bridge;
    apply->setEnabled(false);
    named(view.get(), "group")->setEnabled(true); // enables "inside", from above
    // Not while the change is being made: the item may be on its way out meanwhile.
    EXPECT_EQ(listening::told_disabled_changed(apply), 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(listening::told_disabled_changed(apply), 1);
    EXPECT_EQ(listening::told_disabled_changed(inside), 1);
    EXPECT_EQ(listening::told_disabled_changed(level), 0);
    EXPECT_TRUE(heard_disabled(apply));
    EXPECT_FALSE(heard_disabled(inside));

    // Changes made before the event loop runs are told once.
    apply->setEnabled(true);
    apply->setEnabled(false);
    apply->setEnabled(true);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(listening::told_disabled_changed(apply), 2);
    EXPECT_FALSE(heard_disabled(apply));

    // An item that goes before its announcement is sent takes the announcement with it.
    level->setEnabled(false);
    delete level;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    for (const announcement& heard : announcements)
        EXPECT_NE(heard.object, level);
}

// The layer leans on Qt's cache of interfaces keeping two for one item (see the header): if a Qt
// stops doing so, this fails before any user hears a wrong interface.
TEST_F(accessible_state, the_qt_it_runs_on_keeps_both_interfaces_of_an_item_apart) {
    // A debug build of Qt asserts on the second interface; the layer stays out of one.
    ASSERT_FALSE(QLibraryInfo::isDebugBuild())
        << "checked against Qt 5.15.8 release builds, not " << qVersion() << " built for debugging";
    const auto view = create(controls);
    ASSERT_NE(view, nullptr);
    QQuickItem* apply = named(view.get(), "apply");
    QAccessibleInterface* layer = heard(apply);
    ASSERT_NE(layer, nullptr);
    QAccessibleInterface* qt_quick = qt_quick_interface(layer);
    ASSERT_NE(qt_quick, nullptr);
    ASSERT_NE(qt_quick, layer) << "Qt " << qVersion() << " handed out Qt Quick's own interface";
    // The cache hands out the layer for the item, and keeps Qt Quick's under its own id.
    EXPECT_EQ(heard(apply), layer);
    const QAccessible::Id layer_id = QAccessible::uniqueId(layer);
    const QAccessible::Id qt_quick_id = QAccessible::uniqueId(qt_quick);
    EXPECT_NE(layer_id, qt_quick_id);
    EXPECT_EQ(QAccessible::accessibleInterface(layer_id), layer);
    EXPECT_EQ(QAccessible::accessibleInterface(qt_quick_id), qt_quick);
    EXPECT_EQ(qt_quick->object(), apply);
    EXPECT_TRUE(qt_quick->isValid());
}

// Views load and unload all the time: both interfaces of an item go with it, also with an
// announcement of a change still pending, and none twice.
TEST_F(accessible_state, the_interfaces_of_an_item_go_with_it) {
    for (int round = 0; round < 20; ++round) {
        auto view = create(rows);
        ASSERT_NE(view, nullptr);
        std::vector<QAccessible::Id> ids;
        int disabled = 0;
        for (QQuickItem* button : buttons_under(qobject_cast<QQuickItem*>(view.get()))) {
            QAccessibleInterface* iface = heard(button);
            ASSERT_NE(iface, nullptr);
            disabled += iface->state().disabled;
            QAccessibleInterface* inner = qt_quick_interface(iface);
            ASSERT_NE(inner, nullptr);
            ASSERT_NE(inner, iface);
            ids.push_back(QAccessible::uniqueId(iface));
            ids.push_back(QAccessible::uniqueId(inner));
            button->setEnabled(!button->isEnabled());
        }
        ASSERT_EQ(ids.size(), 80U);
        EXPECT_EQ(disabled, 20);
        view.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        for (QAccessible::Id id : ids)
            EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << round;
    }
}

// Qt deletes the interfaces of items still there when the application ends, before the items
// (which go with the application here): the sanitizer build sees whether any goes twice.
TEST_F(accessible_state, the_interfaces_of_items_left_at_exit_end_with_the_application) {
    auto* late_engine = new QQmlEngine;
    QQmlComponent component(late_engine);
    component.setData(rows, QUrl());
    QObject* view = component.create();
    ASSERT_NE(view, nullptr) << component.errorString().toStdString();
    // The items first, their engine after them.
    view->setParent(QCoreApplication::instance());
    late_engine->setParent(QCoreApplication::instance());
    int heard_disabled = 0;
    for (QQuickItem* button : buttons_under(qobject_cast<QQuickItem*>(view))) {
        QAccessibleInterface* iface = heard(button);
        ASSERT_NE(iface, nullptr);
        heard_disabled += iface->state().disabled;
    }
    EXPECT_EQ(heard_disabled, 20);
}

} // namespace

QAccessibleBridge* listening_bridge_plugin::create(const QString&) {
    // Qt 5.15 keeps the bridges it loads until the process ends and never deletes them.
    static listening_bridge bridge;
    return &bridge;
}

Q_IMPORT_PLUGIN(listening_bridge_plugin)

#include "accessible_state_test.moc"
