#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/progress_stage.h"
#include "device/profile/target_profile_manager.h"
#include "profiles/registry_blocks.h"
#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/tests/back_end_fixture.h"

namespace zov3_qml_cpp {
namespace {

// Posted actions run on the GUI thread after the prompt's button returns.
void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

back_end::options options_in(const QTemporaryDir& folder) {
    back_end::options options;
    options.configuration_folder = folder.path().toStdString();
    return options;
}

// Wizard work past discovery on a registered model, measured far enough to be auto-saved.
void open_work(back_end& b) {
    zov::install_profile_blocks();
    b.document().info = {"Living room", "A", "VELTRANE", "S1"};
    b.document().measurement_metadata = zov::measurement_metadata(
        "HUX pb", zov::target_profile_manager::lookup("HUX pb")->load_measurement_context(
                      nlohmann::json{{"version", 0}, {"type", 3}}));
    b.document().profile_progress.insert_or_assign(zov::basic_speaker_profile::profile_1(),
                                                   zov::progress_stage::customizing_levels);
    b.apply_current_state(APP_STATE::RUN_ZOV);
    b.set_current_run_zov_state(RUN_ZOV_STATE::LEVELS);
}

std::string auto_save_of(const QTemporaryDir& folder) {
    return folder.filePath(QStringLiteral("auto_save.zov3")).toStdString();
}

void write_auto_save(back_end& b) {
    b.files().update_auto_save(b.document());
    b.files().wait_for_auto_save();
}

TEST(file_commands, a_failed_save_keeps_the_auto_save_and_a_good_one_removes_it) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    open_work(b);
    write_auto_save(b);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(auto_save_of(folder))));

    b.go_to_save();
    EXPECT_TRUE(b.show_save_as()); // never saved: asks where
    b.go_to_save_as(QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing/room.zov3"))));
    EXPECT_FALSE(b.show_save_as());
    ASSERT_TRUE(b.prompt_object()->active());
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Unable to save"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(auto_save_of(folder))));
    b.prompt_object()->primary_button()->invoke_action();

    const QString target = folder.filePath(QStringLiteral("room.zov3"));
    b.go_to_save_as(QUrl::fromLocalFile(target));
    EXPECT_FALSE(b.prompt_object()->active());
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(auto_save_of(folder))));
    EXPECT_EQ(b.file_path(), target.toStdString());
    ASSERT_FALSE(b.files().recent_files().empty());
    EXPECT_EQ(b.files().recent_files().front().file_path, target.toStdString());
}

TEST(file_commands, the_auto_save_of_an_earlier_run_is_offered_then_saved_or_discarded) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "Save" : "Discard");
        QTemporaryDir folder;
        {
            back_end earlier(options_in(folder));
            open_work(earlier);
            write_auto_save(earlier);
        }
        back_end b(options_in(folder));
        ASSERT_TRUE(b.prompt_object()->active());
        EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Autosave exists"));
        const APP_STATE before = b.current_state();
        if (keep) {
            b.prompt_object()->primary_button()->invoke_action();
            settle();
            ASSERT_TRUE(b.show_save_as());
            const QString target = folder.filePath(QStringLiteral("kept.zov3"));
            b.go_to_save_as(QUrl::fromLocalFile(target));
            EXPECT_TRUE(QFile::exists(target));
            EXPECT_EQ(b.files().recent_files().front().file_path, target.toStdString());
            EXPECT_EQ(b.current_state(), before); // the offer changes no state
        } else {
            b.prompt_object()->secondary_button()->invoke_action();
            settle();
        }
        EXPECT_FALSE(QFile::exists(QString::fromStdString(auto_save_of(folder))));
    }
}

TEST(file_commands, a_dismissed_save_dialog_ends_the_offer_and_keeps_the_file) {
    QTemporaryDir folder;
    {
        back_end earlier(options_in(folder));
        open_work(earlier);
        write_auto_save(earlier);
    }
    back_end b(options_in(folder));
    b.prompt_object()->primary_button()->invoke_action();
    settle();
    ASSERT_TRUE(b.show_save_as());
    b.save_as_dismissed();
    EXPECT_FALSE(b.show_save_as());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(auto_save_of(folder))));

    // Later work is saved as itself, not replaced by the auto-saved document.
    open_work(b);
    b.document().info.friendly_name = "Kitchen";
    const QString target = folder.filePath(QStringLiteral("later.zov3"));
    b.go_to_save_as(QUrl::fromLocalFile(target));
    EXPECT_EQ(b.document().info.friendly_name, "Kitchen");
    EXPECT_EQ(b.files().recent_files().front().info.friendly_name, "Kitchen");
}

TEST(file_commands, quitting_asks_only_with_work_open) {
    {
        QTemporaryDir folder;
        back_end b(options_in(folder));
        EXPECT_TRUE(b.go_to_quit());
        EXPECT_EQ(b.current_state(), APP_STATE::CLOSING);
    }
    QTemporaryDir folder;
    back_end b(options_in(folder));
    open_work(b);
    write_auto_save(b);

    EXPECT_FALSE(b.go_to_quit());
    ASSERT_TRUE(b.prompt_object()->active());
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Closing Application"));
    b.prompt_object()->tertiary_button()->invoke_action(); // Cancel
    EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(auto_save_of(folder))));

    EXPECT_FALSE(b.go_to_quit());
    b.prompt_object()->secondary_button()->invoke_action(); // No
    EXPECT_FALSE(QFile::exists(QString::fromStdString(auto_save_of(folder))));
    EXPECT_FALSE(b.prompt_object()->active());
}

// A step that is busy (a sweep, a flash) refuses Close, Open and Quit; each
// refusal is told, also when the step got busy while the question was open,
// and the document, its path and the auto-save stay.
TEST(file_commands, a_busy_step_refuses_close_open_and_quit_and_says_so) {
    QTemporaryDir folder;
    QStringList log;
    back_end::options options = options_in(folder);
    testing::probe* levels = nullptr;
    options.screens["run_zov_controller.levels_screen"] = [&](back_end_core& owner, workflow_controller&) {
        auto made = std::make_unique<testing::probe>(owner, RUN_ZOV_STATE::LEVELS, "levels", log);
        levels = made.get();
        return made;
    };
    back_end b(std::move(options));
    open_work(b);
    write_auto_save(b);
    b.set_file_path(folder.filePath(QStringLiteral("room.zov3")).toStdString());
    ASSERT_NE(levels, nullptr);
    qprompt& prompt = *b.prompt_object();
    const auto expect_refused = [&] {
        settle();
        ASSERT_TRUE(prompt.active());
        EXPECT_EQ(prompt.title(), QStringLiteral("Step in progress"));
        prompt.primary_button()->invoke_action();
        EXPECT_EQ(b.run_zov_state(), RUN_ZOV_STATE::LEVELS);
        EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
        EXPECT_FALSE(b.file_path().empty());
        EXPECT_TRUE(QFile::exists(QString::fromStdString(auto_save_of(folder))));
    };

    levels->set_busy(true);
    b.go_to_close_zov_file();
    expect_refused();
    b.go_to_open_file(folder.filePath(QStringLiteral("other.zov3")));
    expect_refused();
    EXPECT_FALSE(b.go_to_quit());
    expect_refused();

    // Busy only once the question is answered: "No" is refused and told too.
    levels->set_busy(false);
    b.go_to_close_zov_file();
    ASSERT_EQ(prompt.title(), QStringLiteral("Closing File"));
    levels->set_busy(true);
    prompt.secondary_button()->invoke_action(); // No
    expect_refused();
    levels->set_busy(false);
}

TEST(file_commands, removing_a_recent_entry_deletes_only_a_listed_zov_file) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    open_work(b);
    const QString listed = folder.filePath(QStringLiteral("listed.zov3"));
    b.go_to_save_as(QUrl::fromLocalFile(listed));
    ASSERT_TRUE(QFile::exists(listed));
    const QString other = folder.filePath(QStringLiteral("other.txt"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    int refreshed = 0;
    QObject::connect(&b, &back_end::recent_files_changed, [&] { ++refreshed; });

    b.go_remove_recent_file(other);
    b.prompt_object()->primary_button()->invoke_action(); // Yes
    settle();
    EXPECT_TRUE(QFile::exists(other));

    b.go_remove_recent_file(listed);
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Removing File"));
    b.prompt_object()->primary_button()->invoke_action();
    settle();
    EXPECT_FALSE(QFile::exists(listed));
    EXPECT_TRUE(b.files().recent_files().empty());
    EXPECT_EQ(refreshed, 2);
}

} // namespace
} // namespace zov3_qml_cpp
