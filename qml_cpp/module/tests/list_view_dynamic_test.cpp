// Loads the settings list over one control of each kind and edits every
// editable row the way a user would: mouse clicks and typing.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractListModel>
#include <QAccessible>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/type_erased_binding.h"
#include "qml_cpp/base/accessible_state.h"
#include "qml_cpp/binders/binding_storage.h"
#include "qml_cpp/binders/type_erased_bind_handler_impl.h"
#include "qml_cpp/module/qml_types.h"
#include "tests/support/qt/access_audit.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/qt/test_artefacts.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp {
namespace {

// A list model as the views expect one: role 257, "value", holds the control.
class control_model : public QAbstractListModel {
public:
    // The list of controls is moved in, so the model holds them from here on, and a view gets
    // plain pointers into that list.
    explicit control_model(control_list controls) : controls_(std::move(controls)) {}

    // A list is flat, so a valid parent, which would ask for the children of a row, gets 0.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(controls_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // A valid index has a row of 0 or more, so checking the upper end is enough before the row
        // is used as an unsigned index. Other roles get an empty variant.
        if (role != value_role || !index.isValid() || index.row() >= rowCount())
            return {};
        // The variant carries a bare QObject*, whatever the class of the control, so that rows of
        // different kinds travel through one role. The pointer holds no ownership: the model has
        // to outlive the view reading it.
        return QVariant::fromValue<QObject*>(controls_[static_cast<std::size_t>(index.row())].get());
    }
    // Delegates find the control under this role name; a change here has to be made in the views
    // as well.
    QHash<int, QByteArray> roleNames() const override { return {{value_role, "value"}}; }

private:
    // Qt keeps the roles below Qt::UserRole (256) for itself, so the first one after it is free
    // for this model.
    static constexpr int value_role = Qt::UserRole + 1;
    control_list controls_;
};

enum class lang { english, german };

// The settings the rows edit, and the bindings and labels they are shown through.
struct settings_page {
    std::string room_name;
    double level = 0.0;
    // The two flags start out different, off here and on below, so the tests see a toggle work in
    // both directions and both states announced.
    bool sub_enabled = false;
    bool center_enabled = true;
    lang language = lang::english;
    // The starting value is the second of the choices below, index 1, which leaves one entry on
    // either side of it.
    zov::freq_t crossover = 60;
    // What the device offers for the crossover; a refresh of the row reads it again.
    std::vector<zov::freq_t> crossover_choices{40, 60, 80};
    // Filled in by the constructor from the slider's storage. A test goes through it to make the
    // row read its choices again; the page does not delete it.
    mapping_storage<zov::freq_t>* crossover_row = nullptr;

    zov::stored_basic_property<QString> heading{QStringLiteral("Speakers")};
    std::vector<std::unique_ptr<zov::type_erased_binding>> bindings;
    // Declared last and so destroyed first: the controls the model holds go before the bindings,
    // the heading and the plain values they were built on.
    std::unique_ptr<control_model> model;

    // Bindings take the addresses of members and one lambda keeps this, so a page has to stay
    // where it was built. The order of the push_back calls is the order of the rows, and the tests
    // count on it: Level comes before Crossover, so it is the first slider.
    settings_page() {
        control_list rows;
        rows.push_back(std::make_unique<QPIStaticText>(heading));
        // The binding has a getter and no setter, so there is no setting behind this row that an
        // edit could reach.
        rows.push_back(
            make_readonly_text(zov::readonly_binding<std::string>([] { return std::string("0.1"); }),
                               QStringLiteral("Phase"))
                .control);
        // The last argument is the explanation behind the row's info button. Subwoofer and
        // Language have one, which makes them info buttons 0 and 1 in the accessibility test.
        rows.push_back(make_switch<QPIBoolType>(zov::binding<bool>(&sub_enabled), QStringLiteral("Subwoofer"),
                                                QStringLiteral("Plays the lowest notes"))
                           .control);
        // The empty explanation leaves this row without an info button; with one, "About Language"
        // would no longer be the second.
        rows.push_back(
            make_switch<QPIPillType>(zov::binding<bool>(&center_enabled), QStringLiteral("Center"), {})
                .control);

        // The label is shown and heard as "Room": the tests expect the text without its "<NOTR>"
        // prefix.
        bindings.push_back(
            std::make_unique<zov::basic_text_type_erased_binding>("<NOTR>Room", &room_name, true, 24));
        // The descriptor gives lowest value, highest value and step: -12 to 12 dB by 0.5. One
        // decimal is enough to tell neighbouring steps apart, such as 0.0 dB and 0.5 dB. This
        // binding is bindings[1], which the rename at the end of the first test relies on.
        bindings.push_back(std::make_unique<zov::basic_real_t_type_erased_binding>(
            "<NOTR>Level", &level, zov::value_descriptor_t<double>{-12.0, 12.0, 0.5},
            [](double v) { return fmt::format("{:.1f} dB", v); }, true));
        // The controls move into the rows while the bindings stay with the page, so a test can
        // still change a binding's name after the view is up.
        for (auto& control : bind_type_erased(bindings))
            rows.push_back(std::move(control));

        // The list of values fixes the indexes the view works with: English is 0 and German is 1,
        // the index expected after the drop-down pick.
        rows.push_back(make_mapped_selector(
                           zov::bind_helper::bind_selector(&language, {lang::english, lang::german}),
                           [](lang l) {
                               // Whatever is not English reads "Deutsch", so a further language
                               // needs its own case here as well as an entry in the list above.
                               return l == lang::english ? QStringLiteral("English")
                                                         : QStringLiteral("Deutsch");
                           },
                           QStringLiteral("Language"), QStringLiteral("Shown after a restart"))
                           .control);
        // The choices come from a lambda instead of a fixed list, so a later refresh sees what
        // crossover_choices holds by then. The second lambda turns a frequency into its text, 60
        // into "60 Hz".
        auto crossover_slider = make_mapped_slider(
            zov::bind_helper::bind_dynamic_selector([this] { return crossover_choices; }, &crossover),
            [](zov::freq_t f) { return QStringLiteral("%1 Hz").arg(f.hz); }, QStringLiteral("Crossover"));
        crossover_row = crossover_slider.storage;
        rows.push_back(std::move(crossover_slider.control));
        // The model has no way to announce added rows, so it is built once the list is complete.
        model = std::make_unique<control_model>(std::move(rows));
    }
};

// Walks the visual tree from the item itself downwards, parents before children, and appends each
// match to what is already in the vector. Hidden items are included; callers who want visible ones
// filter them out.
void find_items(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& out) {
    if (item->objectName() == name)
        out.push_back(item);
    for (QQuickItem* child : item->childItems())
        find_items(child, name, out);
}

// The visible items named `name`, in the order of the rows.
std::vector<QQuickItem*> items_named(QQuickWindow& window, const QString& name) {
    std::vector<QQuickItem*> found;
    find_items(window.contentItem(), name, found);
    // isVisible() is also false when a parent is hidden, so controls inside a hidden part of a row
    // drop out too.
    std::erase_if(found, [](QQuickItem* i) { return !i->isVisible(); });
    // The order of child items need not follow the rows, so the scene position decides. Tests can
    // then say "second slider" and mean the lower one. Items at the same height come in no fixed
    // order.
    std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    return found;
}

// Finds a visible item by the text it shows, or gives null. With several matches the last one of
// the walk wins; children come after their parent, so an inner label is preferred to a container
// with the same text. An item without a text property reads as an empty string, so an empty search
// text would match nearly everything.
QQuickItem* text_item(QQuickWindow& window, const QString& text) {
    std::vector<QQuickItem*> all;
    // A std::function with a name, captured by reference, because the lambda has to call itself
    // for the children.
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->isVisible() && item->property("text").toString() == text)
            all.push_back(item);
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(window.contentItem());
    return all.empty() ? nullptr : all.back();
}

// The fractions pick a point inside the item: 0.75 on an item 200 wide is 150 from its left edge.
// Scene coordinates are those of the window, which is what QTest::mouseClick expects.
QPoint scene_point(QQuickItem* item, qreal fx = 0.5, qreal fy = 0.5) {
    return item->mapToScene({item->width() * fx, item->height() * fy}).toPoint();
}

// Checks first and waits afterwards, so a condition that already holds costs no time. QTest::qWait
// runs the event loop between checks, which lets bindings, animations and popups make progress; a
// plain sleep would block them. After five seconds it gives up and returns false.
bool wait_until(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        QTest::qWait(5);
    }
    return true;
}

class ListViewDynamicTest : public ::testing::Test {
protected:
    // Runs once for the suite. QML type registration is process-wide and has to be in place before
    // the first file that imports those types is loaded.
    static void SetUpTestSuite() {
        init_qml_resources();
        set_controls_style();
        register_enum_types();
        register_control_types();
        install_accessible_state();
    }

    // An ASSERT leaves just this function, not the test that called it, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE to stop there too.
    void load(QQuickView& view, QAbstractItemModel& model) {
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl(QStringLiteral("qrc:/views/components/list/ListViewDynamic.qml")));
        ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.rootObject()->setProperty("model", QVariant::fromValue<QObject*>(&model));
        // A list view creates items for the rows in or near its visible area. The window is made
        // 360 high so that the rows down to the last one exist and can be found.
        view.resize(560, 9 * 40);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // Exposure of the window does not mean the rows are there. Level and Crossover are the two
        // sliders, and Crossover is the last row, so waiting for both covers the end of the list.
        ASSERT_TRUE(wait_until([&] { return items_named(view, QStringLiteral("slider")).size() == 2; }));
    }
};

TEST_F(ListViewDynamicTest, EditingEveryKindOfRowChangesTheBoundSettings) {
    // The page is declared before the view and so destroyed after it; the view does not outlive
    // the controls it points to.
    settings_page page;
    QQuickView view;
    ASSERT_NO_FATAL_FAILURE(load(view, *page.model));

    // Read-only text: shown, not editable.
    const auto ro = items_named(view, QStringLiteral("valueField"));
    ASSERT_EQ(ro.size(), 1u);
    EXPECT_EQ(ro[0]->property("text").toString(), QStringLiteral("0.1"));
    EXPECT_TRUE(ro[0]->property("readOnly").toBool());

    // Switch.
    const auto toggles = items_named(view, QStringLiteral("switch"));
    ASSERT_EQ(toggles.size(), 1u);
    // The setting is checked right after the click, with no wait: the control has to write through
    // while it handles the click.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, scene_point(toggles[0]));
    EXPECT_TRUE(page.sub_enabled);
    EXPECT_TRUE(toggles[0]->property("checked").toBool());

    // Pill.
    const auto pills = items_named(view, QStringLiteral("pill"));
    ASSERT_EQ(pills.size(), 1u);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, scene_point(pills[0]));
    EXPECT_FALSE(page.center_enabled);

    // Text box: the placeholder while empty, then typed text.
    const auto fields = items_named(view, QStringLiteral("textField"));
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->property("placeholderText").toString(), QStringLiteral("Enter a value"));
    // The click gives the field the focus, without which the typed keys would not reach it.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, scene_point(fields[0]));
    zov::testing::view_rig::type(view, QStringLiteral("Kino"));
    EXPECT_EQ(page.room_name, "Kino");

    // Value slider: a press on the track moves it onto the grid; plus adds one step.
    const auto sliders = items_named(view, QStringLiteral("slider"));
    ASSERT_EQ(sliders.size(), 2u);
    std::vector<QQuickItem*> track, plus;
    find_items(sliders[0], QStringLiteral("track"), track);
    find_items(sliders[0], QStringLiteral("plus"), plus);
    ASSERT_EQ(track.size(), 1u);
    ASSERT_EQ(plus.size(), 1u);
    // On an even scale three quarters of the way from -12 to 12 is 6.0 dB. The exact value depends
    // on the track's geometry, so the checks ask for the upper half of the range and a value on
    // the grid.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, scene_point(track[0], 0.75));
    EXPECT_GT(page.level, 0.0);
    EXPECT_LE(page.level, 12.0);
    // Twice a multiple of 0.5 is a whole number: 6.5 gives 13 and passes, while 6.3 gives 12.6,
    // which rounds to 13 and fails.
    EXPECT_DOUBLE_EQ(page.level * 2, std::round(page.level * 2));
    const double pressed = page.level;
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, scene_point(plus[0]));
    // Compared with the value after the press, not with a fixed number, so the check holds
    // wherever on the grid the press landed.
    EXPECT_DOUBLE_EQ(page.level, pressed + 0.5);

    // Frequency slider: plus moves to the next entry.
    std::vector<QQuickItem*> freq_plus;
    find_items(sliders[1], QStringLiteral("plus"), freq_plus);
    ASSERT_EQ(freq_plus.size(), 1u);
    // The choices are 40, 60 and 80 and the setting starts at 60, so one step up lands on 80, the
    // last entry.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, scene_point(freq_plus[0]));
    EXPECT_EQ(page.crossover.hz, 80u);
    EXPECT_TRUE(text_item(view, QStringLiteral("Crossover: 80 Hz")) != nullptr);

    // Drop-down: open it and pick the second entry.
    const auto drops = items_named(view, QStringLiteral("dropDown"));
    ASSERT_EQ(drops.size(), 1u);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, scene_point(drops[0]));
    // The closed box shows "English", so a visible "Deutsch" means that the list has opened. The
    // item is looked up again afterwards because the wait reports just success or failure.
    ASSERT_TRUE(wait_until([&] { return text_item(view, QStringLiteral("Deutsch")) != nullptr; }));
    QQuickItem* entry = text_item(view, QStringLiteral("Deutsch"));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, scene_point(entry));
    EXPECT_EQ(page.language, lang::german);
    EXPECT_TRUE(wait_until([&] { return drops[0]->property("currentIndex").toInt() == 1; }));

    // A rename from the model side reaches the slider's formatted label.
    page.bindings[1]->name.set("<NOTR>Trim");
    // The expected label is made from the current level, since the exact value depends on where
    // the press landed; at 6.5 it would be "Trim: 6.5 dB".
    const QString renamed = QString::fromStdString(fmt::format("Trim: {:.1f} dB", page.level));
    EXPECT_TRUE(wait_until([&] { return text_item(view, renamed) != nullptr; }));

    const QString shot = zov::testing::save_screenshot(view, QStringLiteral("list_view_dynamic.png"));
    ASSERT_FALSE(shot.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(shot));
}

// Each row's control is heard by the row's label, never by its value; a slider's buttons say what they
// change; an info button is short, its explanation behind it; the keyboard reaches them all.
TEST_F(ListViewDynamicTest, EachControlIsHeardByItsRowsLabel) {
    settings_page page;
    QQuickView view;
    ASSERT_NO_FATAL_FAILURE(load(view, *page.model));
    zov::testing::view_rig::key(view, Qt::Key_Tab); // a control has the focus, as in a view
    // The audit returns one text per finding, so an empty list passes and a failure prints them
    // line by line.
    const QStringList findings = zov::testing::audit_access(view);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();

    const auto heard = [&](const char* name, std::size_t at = 0, QAccessible::Text text = QAccessible::Name) {
        const auto items = items_named(view, QLatin1String(name));
        QAccessibleInterface* iface =
            at < items.size() ? QAccessible::queryAccessibleInterface(items[at]) : nullptr;
        return iface ? iface->text(text) : QStringLiteral("<none>");
    };
    EXPECT_EQ(heard("dropDown"), "Language");
    // The name stays the row's label while the current value goes into the description, so a
    // change of value leaves the name alone.
    EXPECT_EQ(heard("dropDown", 0, QAccessible::Description), "English");
    EXPECT_EQ(heard("switch"), "Subwoofer");
    EXPECT_EQ(heard("textField"), "Room");
    EXPECT_EQ(heard("valueField"), "Phase");
    EXPECT_EQ(heard("pill"), "Center");
    EXPECT_EQ(heard("track"), "Level");
    EXPECT_EQ(heard("track", 0, QAccessible::Description), "Level: 0.0 dB");
    EXPECT_EQ(heard("minus"), "Decrease Level");
    // Index 1 is the second slider from the top, Crossover; index 0 in the line above is Level.
    EXPECT_EQ(heard("plus", 1), "Increase Crossover");
    EXPECT_EQ(heard("info"), "About Subwoofer");
    EXPECT_EQ(heard("info", 1), "About Language");

    // A slider's steps move its setting, as its buttons do.
    QAccessibleInterface* level =
        QAccessible::queryAccessibleInterface(items_named(view, QStringLiteral("track"))[0]);
    ASSERT_NE(level, nullptr);
    // The level is still at its starting 0.0 in this test, so one increase gives 0.5; the two
    // decreases that follow pass 0.0 and end at -0.5.
    level->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_DOUBLE_EQ(page.level, 0.5);
    level->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    level->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_DOUBLE_EQ(page.level, -0.5);

    // Heard as check boxes with their state, whichever they start with: the switch off, the pill on.
    for (const auto& [name, checked] : {std::pair{"switch", false}, {"pill", true}}) {
        QAccessibleInterface* heard_as =
            QAccessible::queryAccessibleInterface(items_named(view, QLatin1String(name))[0]);
        ASSERT_NE(heard_as, nullptr) << name;
        EXPECT_EQ(heard_as->role(), QAccessible::CheckBox) << name;
        EXPECT_TRUE(heard_as->state().checkable) << name;
        // The state's flags are bit fields, so the value is turned into a bool before it is
        // compared with one.
        EXPECT_EQ(bool(heard_as->state().checked), checked) << name;
    }

    // A press does what a click does: the switch flips its setting, the info button keeps its explanation
    // open.
    QAccessibleInterface* toggle =
        QAccessible::queryAccessibleInterface(items_named(view, QStringLiteral("switch"))[0]);
    ASSERT_NE(toggle, nullptr);
    toggle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(page.sub_enabled);
    // The setting changes at once, but the announced state may follow a little later, so it is
    // waited for.
    EXPECT_TRUE(wait_until([&] { return toggle->state().checked; }));
    // Its Toggle does what a press does, once.
    ASSERT_TRUE(
        toggle->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // The press left the setting on. If Toggle also set off a press, it would flip twice and end
    // up on again; off shows a single flip.
    EXPECT_FALSE(page.sub_enabled);
    EXPECT_TRUE(wait_until([&] { return !toggle->state().checked; }));
    QQuickItem* info = items_named(view, QStringLiteral("info"))[0];
    QAccessible::queryAccessibleInterface(info)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(info->property("kept").toBool());
}

TEST_F(ListViewDynamicTest, NewChoicesUnderTheSameIndexShowTheNewEntry) {
    // Created before the page and the view, so messages from loading count as well.
    const zov::testing::qt_message_log messages;
    settings_page page;
    QQuickView view;
    ASSERT_NO_FATAL_FAILURE(load(view, *page.model));
    ASSERT_TRUE(text_item(view, QStringLiteral("Crossover: 60 Hz")) != nullptr);
    // Crossover is the last row, so it is the lowest of the sliders.
    const QQuickItem* slider = items_named(view, QStringLiteral("slider")).back();
    ASSERT_EQ(slider->property("value").toInt(), 1);

    // 60 Hz is no longer offered: the value moves to 70 Hz, still the second entry.
    page.crossover_choices = {50, 70, 90};
    // Assigning the vector changes nothing in the row by itself; this call makes it read the
    // choices again. The index stays 1 while its entry goes from 60 to 70, so a view that waited
    // for a change of index would keep the old label.
    page.crossover_row->binding.refresh_choices();
    EXPECT_EQ(page.crossover.hz, 70u);
    EXPECT_TRUE(wait_until([&] { return text_item(view, QStringLiteral("Crossover: 70 Hz")) != nullptr; }));
    EXPECT_EQ(text_item(view, QStringLiteral("Crossover: 60 Hz")), nullptr);
    EXPECT_EQ(slider->property("value").toInt(), 1);

    const QString shot = zov::testing::save_screenshot(view, QStringLiteral("list_view_new_choices.png"));
    EXPECT_FALSE(shot.isEmpty());
    // Checked last, so a warning during the refresh or the screenshot fails the test too.
    EXPECT_EQ(messages.messages().filter(QStringLiteral("warning:")), QStringList());
}

TEST_F(ListViewDynamicTest, ViewsReadKindsButCannotCreateControls) {
    QQmlEngine engine;
    // Compiles a snippet that tries to create the type. The refusal comes while the component is
    // compiled, so no create() call is needed.
    const auto error_of = [&](const QByteArray& body) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\nimport com.back_end_uri 1.0\n" + body, QUrl());
        EXPECT_TRUE(component.isError());
        return component.errors().value(0).description();
    };
    EXPECT_TRUE(error_of("SLIDER {}").contains(QStringLiteral("Uncreatable")));
    EXPECT_TRUE(error_of("PI_TYPE {}").contains(QStringLiteral("enum")));

    // Reading an enumeration needs no instance of its type; a plain QtObject with an int property
    // is enough.
    QQmlComponent reader(&engine);
    reader.setData("import QtQuick 2.15\nimport com.back_end_uri 1.0\n"
                   "QtObject { property int kind: PI_TYPE.STRING_LIST_SLIDER }",
                   QUrl());
    std::unique_ptr<QObject> object(reader.create());
    ASSERT_TRUE(object);
    EXPECT_EQ(object->property("kind").toInt(), 7);
}

} // namespace
} // namespace zov3_qml_cpp
