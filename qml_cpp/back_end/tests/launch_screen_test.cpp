// The launch page as a user meets it: its view over the real back end, the
// recent files from a real list file, and the once-per-run version check
// against a version file served on 127.0.0.1.

#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/qlaunch_screen.h"
#include "qml_cpp/data/qt_recent_file_entry.h"
#include "tests/support/qt/loopback_http_server.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"

namespace zov3_qml_cpp::testing {
namespace {

using zov::testing::loopback_http_server;
using zov::testing::qt_message_log;
using zov::testing::view_rig;

// A back end past its first launch, in a folder of its own, whose update
// check asks the loopback server.
struct launch_fixture : ::testing::Test {
    launch_fixture() {
        zov::testing::prepare_views();
        qputenv("ZOV_DOWNLOAD_HOST", server.base().toUtf8());
        zov::app_settings_controller settings(folder.path().toStdString());
        settings.load().is_first_time_launch = false;
        settings.save();
    }
    ~launch_fixture() override { qunsetenv("ZOV_DOWNLOAD_HOST"); }

    std::unique_ptr<back_end> start() {
        back_end::options options;
        options.configuration_folder = folder.path().toStdString();
        return std::make_unique<back_end>(std::move(options));
    }
    void serve_version(const QByteArray& text) {
        server.routes["/downloads/current.php?build=current"] = {200, text, {}};
    }
    // Lists `names` as recently opened files of the folder, the last one first.
    void list_recent(back_end& b, const QStringList& names) {
        for (const QString& name : names)
            b.files().record_opened(folder.filePath(name).toStdString(),
                                    {"Den " + name.toStdString(), "HUX pb", "VELTRANE", "S1"});
    }
    // The check has read the downloaded version file.
    bool version_read(int before) {
        return view_rig::wait_until([&] { return downloads() > before; });
    }
    int downloads() const {
        return static_cast<int>(log.messages().filter(QStringLiteral("newest version read:")).size());
    }

    qt_message_log log;
    loopback_http_server server;
    QTemporaryDir folder;
};

TEST_F(launch_fixture, the_version_check_offers_only_a_newer_version_once_per_run) {
    struct row {
        const char* served;
        bool offered;
    };
    const row rows[] = {{"1.11.3", true},  {"1.12", true},    {"2", true},    {"1.11.2.1", true},
                        {"1.11.2", false}, {"1.11.1", false}, {"1.2", false}, {"abc", false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.served);
        serve_version(r.served);
        server.requests.clear();
        const int before = downloads();
        auto b = start();
        ASSERT_EQ(b->current_state(), APP_STATE::LAUNCH);
        ASSERT_TRUE(version_read(before));
        view_rig::settle();
        EXPECT_EQ(b->prompt().active(), r.offered);
        if (r.offered) {
            EXPECT_EQ(b->prompt().title(), "Update Avalaible");
        }
        if (std::string_view(r.served) == "abc") {
            EXPECT_TRUE(log.contains(QtWarningMsg, "Error:"));
        }
        if (b->prompt().active())
            b->prompt().close();

        // Back at the launch page later in the run: no second check.
        b->set_current_state(APP_STATE::RUN_ZOV, {});
        b->set_current_state(APP_STATE::LAUNCH, {});
        view_rig::settle();
        EXPECT_EQ(server.requests.size(), 1);
        EXPECT_TRUE(b->launch_screen()->version_check_started());
    }
}

TEST_F(launch_fixture, the_recent_rows_follow_the_list_with_the_right_notifications) {
    auto b = start();
    qlaunch_screen& screen = *b->launch_screen();
    qt_readonly_vector& model = *screen.recent_file_list();
    EXPECT_EQ(model.rowCount(), 0);

    // Each change is announced once, rows inserted or removed around the refreshed ones.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    list_recent(*b, {"a.zov3", "b.zov3", "c.zov3"});
    emit b->recent_files_changed();
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 2);
    // A row read outside QML is the reader's to delete.
    std::unique_ptr<qt_recent_file_entry> first(model.at(0).value<qt_recent_file_entry*>());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->file_name(), "c");

    // The same number of rows: every row refreshed in place.
    list_recent(*b, {"a.zov3"});
    emit b->recent_files_changed();
    EXPECT_EQ(model.rowCount(), 3);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 2);

    // From 3 rows to 1: rows 1 and 2 go, row 0 is refreshed.
    b->files().remove_recent_file(folder.filePath("b.zov3").toStdString(), false);
    b->files().remove_recent_file(folder.filePath("c.zov3").toStdString(), false);
    changed.clear();
    emit b->recent_files_changed();
    EXPECT_EQ(model.rowCount(), 1);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(removed[0][2].toInt(), 2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 0);
    EXPECT_EQ(inserted.count(), 1);
}

TEST_F(launch_fixture, the_page_lists_recent_files_and_removes_one_on_request) {
    auto b = start();
    list_recent(*b, {"first.zov3", "<b>second.zov3"});
    b->set_current_state(APP_STATE::RUN_ZOV, {});
    b->set_current_state(APP_STATE::LAUNCH, {});
    view_rig rig;
    ASSERT_TRUE(rig.load("qrc:/views/launch/Launch.qml",
                         {{"screen", QVariant::fromValue<QObject*>(b->launch_screen())},
                          {"backEnd", QVariant::fromValue<QObject*>(b.get())}}));
    ASSERT_TRUE(view_rig::wait_until([&] { return rig.find("recent_1") != nullptr; }));
    EXPECT_EQ(rig.find("noRecentFiles"), nullptr);
    // File names are shown as they are.
    const auto names = rig.find_all("recentName");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0]->property("text").toString(), "<b>second");
    EXPECT_EQ(names[0]->property("textFormat").toInt(), Qt::PlainText);
    rig.screenshot("launch_recent_files");

    // Remove asks whether the file goes too; "No" keeps it on disk.
    QFile kept(folder.filePath("first.zov3"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    ASSERT_TRUE(rig.click("remove_1"));
    ASSERT_TRUE(b->prompt().active());
    EXPECT_EQ(b->prompt().title(), "Removing File");
    b->prompt().secondary_button()->invoke_action();
    ASSERT_TRUE(view_rig::wait_until([&] { return rig.find("recent_1") == nullptr; }));
    EXPECT_TRUE(kept.exists());
    ASSERT_EQ(b->files().recent_files().size(), 1u);

    // A click opens the row's file; this one is missing, so the launch page comes back after OK.
    ASSERT_TRUE(rig.click("recent_0"));
    EXPECT_EQ(b->run_zov_state(), RUN_ZOV_STATE::OPENING_FILE);
    ASSERT_TRUE(view_rig::wait_until([&] { return b->prompt().active(); }));
    EXPECT_EQ(b->prompt().title(), "File Corrupted");
    b->prompt().primary_button()->invoke_action();
    ASSERT_TRUE(view_rig::wait_until([&] { return b->current_state() == APP_STATE::LAUNCH; }));
}

TEST_F(launch_fixture, each_button_enters_its_workflow) {
    struct row {
        const char* button;
        APP_STATE state;
    };
    const row rows[] = {{"startButton", APP_STATE::RUN_ZOV},
                        {"quickMeasureButton", APP_STATE::QUICK_MEASURE},
                        {"resetEqualizationButton", APP_STATE::RESET_EQUALIZATION},
                        {"pairingToolButton", APP_STATE::PAIRING_TOOL},
                        {"firmwareUpdateButton", APP_STATE::FIRMWARE_UPDATE}};
    auto b = start();
    view_rig rig;
    ASSERT_TRUE(rig.load("qrc:/views/launch/Launch.qml",
                         {{"screen", QVariant::fromValue<QObject*>(b->launch_screen())},
                          {"backEnd", QVariant::fromValue<QObject*>(b.get())}}));
    ASSERT_NE(rig.find("noRecentFiles"), nullptr);
    rig.screenshot("launch_empty");
    for (const row& r : rows) {
        SCOPED_TRACE(r.button);
        ASSERT_TRUE(rig.click(r.button));
        EXPECT_EQ(b->current_state(), r.state);
        b->set_current_state(APP_STATE::LAUNCH, {});
    }
    // Open asks the main window for its file dialog; the screen itself does nothing.
    QSignalSpy asked(rig.root(), SIGNAL(openRequested()));
    ASSERT_TRUE(rig.click("openButton"));
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(b->current_state(), APP_STATE::LAUNCH);
    // The welcome title only logs that the developer mode is not available.
    ASSERT_TRUE(rig.click("welcome"));
    EXPECT_TRUE(log.contains(QtDebugMsg, "Developer mode not available"));
}

} // namespace
} // namespace zov3_qml_cpp::testing
