// The Preferences window over a real settings file in the test's own
// configuration folder: its rows in order, edits that change the record at
// once, and a file written only when the window closes, without undoing what
// another writer put in the file meanwhile.

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "file_management/app_settings_controller.h"
#include "file_management/configuration_folder.h"
#include "file_management/json_file.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/windows/preferences_binder.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

// What the Preferences view asks of the back end and of the window
// controller: the rows over the settings controller's record, the save on
// close and the flag that shows the window.
class preferences_host : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* application_settings READ application_settings CONSTANT)
    Q_PROPERTY(bool show_preferences READ show_preferences WRITE set_show_preferences NOTIFY
                   show_preferences_changed)

public:
    // Both members refer into the same controller: the rows are bound to its preferences record,
    // and settings_ is a plain reference used later for the save. The controller therefore has to
    // outlive the host, which holds here because it belongs to the fixture.
    explicit preferences_host(zov::app_settings_controller& settings)
        : settings_(settings), rows_(qml_binder::bind_preferences(settings.preferences)) {}

    QAbstractListModel* application_settings() const { return rows_.get(); }
    bool show_preferences() const { return shown_; }
    // Emits even when the value is unchanged. The tests call it to open the window, and the view
    // writes through the same property when it closes, so bindings follow both directions.
    void set_show_preferences(bool shown) {
        shown_ = shown;
        emit show_preferences_changed();
    }
    // The view calls this by name when it closes. The count goes up before the save, but both run
    // in one call, so a test that sees submits reach 1 from its wait loop also sees the file
    // written.
    Q_INVOKABLE void submit_application_settings() {
        ++submits;
        settings_.save_preferences();
    }

    // Fetches the control through the model's data() and value role instead of a C++ shortcut. A
    // variant holding another type converts to null, so the first test checks the pointer before
    // using it.
    QPropertyInterfaceBase* row(int i) const {
        return rows_->data(rows_->index(i), qt_vector_base::value_role).value<QPropertyInterfaceBase*>();
    }

    int submits = 0;

signals:
    void show_preferences_changed();

private:
    zov::app_settings_controller& settings_;
    // Owned here while the view gets a raw pointer. In the tests the host is declared before the
    // rig, so the view is destroyed first and does not outlive its model.
    std::unique_ptr<qt_vector<QPropertyInterfaceBase>> rows_;
    bool shown_ = false;
};

class Preferences : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    // Runs before each test and puts a default record on disk, so edits saved by an earlier test
    // do not leak in. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(zov::make_configuration_folder(folder));
        zov::write(zov::app_settings{}, controller.path);
        // load() returns a record and leaves preferences as it was, so the result has to be
        // assigned. This assignment fills the record the rows will edit.
        controller.preferences = controller.load();
    }

    std::string folder = zov::configuration_folder();
    // Initialised from folder, so it must stay declared after it.
    zov::app_settings_controller controller{folder};
};

TEST_F(Preferences, FiveRowsInOrderEachEditingItsFieldOfTheRecordAtOnce) {
    preferences_host host(controller);
    zov::app_settings& s = controller.preferences;
    struct row {
        const char* label;
        PI_TYPE_WRAPPER::PI_TYPE type;
        const char* tool_tip_start;
        // Reads the live record through the captured reference, so the same closure answers false
        // before the edit and true after it.
        std::function<bool()> edited;
    };
    const row rows[] = {
        {"ZOV Mode", PI_TYPE_WRAPPER::STRING_LIST_SELECTOR, "Please choose a mode:\n· Auto Mode",
         [&] { return s.is_professional_app_mode == zov::app_mode::professional; }},
        {"Demo Mode", PI_TYPE_WRAPPER::BOOL_TYPE, "Enable demo mode which allows",
         [&] { return s.is_demo_mode; }},
        {"Languages", PI_TYPE_WRAPPER::STRING_LIST_SELECTOR, "Choose your desired language.",
         [&] { return s.language_code == zov::language::chinese; }},
        {"Analytics", PI_TYPE_WRAPPER::BOOL_TYPE, "Enable analytics to improve",
         [&] { return s.is_opted_in_for_analytics; }},
        {"Beta Update", PI_TYPE_WRAPPER::BOOL_TYPE, "Enable Beta Update to be notified",
         [&] { return s.beta_update; }},
    };
    // Fatal, because the loop below asks the model for a row at each index of the table.
    ASSERT_EQ(host.application_settings()->rowCount(), static_cast<int>(std::size(rows)));
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        const row& r = rows[i];
        SCOPED_TRACE(r.label);
        QPropertyInterfaceBase* control = host.row(i);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->label(), r.label);
        EXPECT_EQ(control->type(), r.type);
        EXPECT_TRUE(control->tool_tip().startsWith(QString::fromUtf8(r.tool_tip_start)))
            << control->tool_tip().toStdString();
        // Shows that the default differs from the value about to be set. Without it, a row wired
        // to the wrong field could pass on a value that was already there.
        EXPECT_FALSE(r.edited());
        // The five rows come in two kinds. Switches are turned on, and lists move to index 1,
        // which is Professional Mode for the first row and Chinese for the third.
        if (auto* sw = qobject_cast<QPIBoolBase*>(control))
            sw->set_value(true);
        else
            qobject_cast<QPIStringListBase*>(control)->set_index(1);
        EXPECT_TRUE(r.edited());
    }
    // The order matters as well as the words, since the index chosen in the list decides the value
    // stored: index 1 gave zov::app_mode::professional above.
    EXPECT_EQ(qobject_cast<QPIStringListBase*>(host.row(0))->values(),
              (QStringList{"Auto Mode", "Professional Mode"}));
    EXPECT_EQ(qobject_cast<QPIStringListBase*>(host.row(2))->values(),
              (QStringList{"English", "Chinese", "Spanish", "German", "French", "Italian", "Japanese"}));
    // Nothing reached the file yet.
    EXPECT_EQ(zov::read(controller.path, {}), zov::app_settings{});
}

TEST_F(Preferences, TheFileIsWrittenWhenTheWindowClosesKeepingWhatAnotherWriterChanged) {
    struct way {
        const char* name;
        std::function<void(view_rig&)> close;
    };
    // An ASSERT inside one of these lambdas leaves the lambda and not the test. If the click
    // fails, the test carries on and stops at the wait for the submit.
    const way ways[] = {
        {"close_button", [](view_rig& rig) { ASSERT_TRUE(rig.click(QStringLiteral("preferencesClose"))); }},
        {"escape", [](view_rig& rig) { rig.key(Qt::Key_Escape); }},
    };
    for (const way& w : ways) {
        SCOPED_TRACE(w.name);
        // The first round leaves demo mode on and a zoom of 175 in the file, so the second round
        // needs both the file and the record reset. The new host also starts its submit count at
        // 0.
        zov::write(zov::app_settings{}, controller.path);
        controller.preferences = controller.load();
        preferences_host host(controller);
        view_rig rig({800, 600});
        // One host plays both context objects: the back end that supplies rows and saves, and the
        // window controller that holds the flag.
        ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/windows/Preferences.qml"),
                             {{"backEnd", QVariant::fromValue<QObject*>(&host)},
                              {"windows", QVariant::fromValue<QObject*>(&host)}}));
        EXPECT_EQ(rig.find(QStringLiteral("preferencesTitle")), nullptr);
        host.set_show_preferences(true);
        ASSERT_TRUE(rig.wait_until([&] { return rig.find(QStringLiteral("preferencesTitle")) != nullptr; }));
        // Three switches match the three BOOL_TYPE rows, and the two drop-downs below match the
        // two list rows. Waiting for the full number keeps switches[0] from being taken from a
        // half-built list.
        ASSERT_TRUE(rig.wait_until([&] { return rig.find_all(QStringLiteral("switch")).size() == 3u; }))
            << rig.screenshot(QStringLiteral("preferences_rows_missing")).toStdString();
        const auto switches = rig.find_all(QStringLiteral("switch"));
        EXPECT_EQ(rig.find_all(QStringLiteral("dropDown")).size(), 2u);
        // The first switch belongs to Demo Mode, the first boolean row. Its centre is mapped to
        // scene coordinates because the click is sent to the window, not to the item.
        QTest::mouseClick(&rig.window(), Qt::LeftButton, {},
                          switches[0]->mapToScene(switches[0]->boundingRect().center()).toPoint());
        ASSERT_TRUE(rig.wait_until([&] { return controller.preferences.is_demo_mode; }));
        // Whatever reads the settings meanwhile (every step change does) leaves the edit alone.
        EXPECT_FALSE(controller.load().is_demo_mode);
        EXPECT_TRUE(controller.preferences.is_demo_mode);
        if (std::string_view(w.name) == "close_button")
            rig.screenshot(QStringLiteral("preferences"));
        EXPECT_FALSE(zov::read(controller.path, {}).is_demo_mode);

        // Meanwhile another part of the program saves its own keys.
        zov::app_settings other;
        // This record has demo mode off, so the file now disagrees with the edit in memory. After
        // closing, demo mode must be on from the edit, while zoom 175 and the path must come from
        // the file.
        other.grid_zoom = 175;
        other.last_used_file_path = "/home/someone/room.zov";
        zov::write(other, controller.path);

        w.close(rig);
        // The save runs inside the submit, so the file can be read straight after this wait.
        ASSERT_TRUE(rig.wait_until([&] { return host.submits == 1; }));
        EXPECT_FALSE(host.show_preferences());
        const zov::app_settings saved = zov::read(controller.path, {});
        EXPECT_TRUE(saved.is_demo_mode);
        EXPECT_EQ(saved.grid_zoom, 175);
        EXPECT_EQ(saved.last_used_file_path, "/home/someone/room.zov");
        // Saving also refreshes current with the merged record, including the keys the other
        // writer changed, so memory and file agree.
        EXPECT_EQ(controller.current, saved);
        // The rows still edit the record the controller saves.
        EXPECT_TRUE(qobject_cast<QPIBoolBase*>(host.row(1))->value());
    }
}

// Tab through the window shows no explanation; the pointer on an info button, or Space on it,
// does, below the button, never over the window's title.
TEST_F(Preferences, AnExplanationShowsOnTheButtonsHoverOrKeyNeverOnTabAndNeverOverTheTitle) {
    preferences_host host(controller);
    view_rig rig({800, 600});
    ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/windows/Preferences.qml"),
                         {{"backEnd", QVariant::fromValue<QObject*>(&host)},
                          {"windows", QVariant::fromValue<QObject*>(&host)}}));
    host.set_show_preferences(true);
    ASSERT_TRUE(rig.wait_until([&] { return rig.find_all(QStringLiteral("info")).size() == 5u; }));
    QQuickItem* title = rig.find(QStringLiteral("preferencesTitle"));
    ASSERT_NE(title, nullptr);
    // Taken in scene coordinates so that it can be compared with the explanations, which are
    // measured the same way.
    const QRectF title_area = title->mapRectToScene(title->boundingRect());
    const auto tip_of = [](QQuickItem* info) { return info->findChild<QObject*>(QStringLiteral("infoTip")); };
    // The explanation is handled as a plain QObject, so its area comes from its contentItem. The
    // tip must exist before this is called, because the pointer is not checked.
    const auto tip_area = [&](QQuickItem* info) {
        auto* item = tip_of(info)->property("contentItem").value<QQuickItem*>();
        return item->mapRectToScene(item->boundingRect());
    };

    int shots = 0;
    for (QQuickItem* info : rig.find_all(QStringLiteral("info"))) {
        SCOPED_TRACE(info->property("subject").toString().toStdString());
        ASSERT_NE(tip_of(info), nullptr);
        // Gives focus with the reason a real Tab press would carry, so a view that reacts to the
        // focus reason behaves as it would for a user.
        info->forceActiveFocus(Qt::TabFocusReason);
        // There is no condition to wait for when nothing should happen, so the view gets time to
        // show a tip before its absence is checked.
        view_rig::settle();
        EXPECT_FALSE(tip_of(info)->property("visible").toBool());
        rig.key(Qt::Key_Space);
        // Waits for opened, not just visible: in Qt Quick popups it turns true once the opening
        // transition has finished, so the area measured next is the final one.
        ASSERT_TRUE(rig.wait_until([&] { return tip_of(info)->property("opened").toBool(); }));
        const QRectF shown = tip_area(info);
        EXPECT_GE(shown.top(), info->mapRectToScene(info->boundingRect()).bottom());
        EXPECT_FALSE(shown.intersects(title_area));
        if (shots++ == 0)
            rig.screenshot(QStringLiteral("preferences_explanation_by_key"));
        rig.key(Qt::Key_Tab); // on to the next control: the explanation goes
        EXPECT_TRUE(rig.wait_until([&] { return !tip_of(info)->property("visible").toBool(); }));
    }

    // The loop has closed the last explanation by now, so a tip that shows next comes from the
    // pointer and not from a key.
    QQuickItem* first = rig.find_all(QStringLiteral("info")).front();
    QTest::mouseMove(&rig.window(), first->mapToScene(first->boundingRect().center()).toPoint());
    EXPECT_TRUE(rig.wait_until([&] { return tip_of(first)->property("visible").toBool(); }));
    EXPECT_FALSE(tip_area(first).intersects(title_area));
    rig.screenshot(QStringLiteral("preferences_explanation_by_pointer"));
}

} // namespace
} // namespace zov3_qml_cpp

#include "preferences_test.moc"
