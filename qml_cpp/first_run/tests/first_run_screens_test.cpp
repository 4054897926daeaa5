/*
 * Exercises the two screens of the first launch from C++ alone, without loading a view: the list
 * of languages and the choice between wizard and professional mode. The language tests watch the
 * screen's model, its visibility signal and the callback that receives the chosen language. The
 * mode test points two settings controllers at one temporary folder, so that what the screen
 * stores through the first can be read back through the second, while a test owner records the
 * page the screen moves to.
 */
#include <optional>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "file_management/app_settings_controller.h"
#include "qml_cpp/first_run/qapp_mode_selection_screen.h"
#include "qml_cpp/first_run/qlanguage_selection_screen.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

TEST(language_selection, offers_the_seven_languages_in_the_settings_order) {
    qlanguage_selection_screen screen(nullptr, {});
    auto* model = screen.languages();
    ASSERT_EQ(model->rowCount(), 7);
    // Label, image file and code of each row. Japanese goes by "jv", not by the ISO code "ja",
    // which the next test shows to be unknown to the screen.
    const char* expected[][3] = {
        {"English", "english.png", "en"}, {"汉语", "chinese.png", "zh"},    {"Español", "spain.png", "es"},
        {"Deutsch", "german.png", "de"},  {"Français", "french.png", "fr"}, {"Italiano", "italian.png", "it"},
        {"日本語", "japan.png", "jv"},
    };
    for (int row = 0; row < 7; ++row) {
        // The model hands out whole entry objects under this role; their texts are then read as
        // properties by name, as a binding in a view would do.
        auto* entry = qvariant_cast<QObject*>(model->data(model->index(row), Qt::UserRole + 1));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->property("label").toString(), QString::fromUtf8(expected[row][0]));
        EXPECT_EQ(entry->property("image_name").toString(), QString::fromUtf8(expected[row][1]));
        EXPECT_EQ(entry->property("language_code").toString(), QString::fromUtf8(expected[row][2]));
    }
}

TEST(language_selection, a_choice_hides_the_window_and_hands_on_the_language) {
    // The last two rows are codes the list does not offer: "xx" and "ja" fall back to English
    // instead of leaving the choice open.
    struct {
        const char* code;
        zov::language expected;
    } cases[] = {
        {"fr", zov::language::french},  {"de", zov::language::german},  {"it", zov::language::italian},
        {"zh", zov::language::chinese}, {"es", zov::language::spanish}, {"jv", zov::language::japanese},
        {"en", zov::language::english}, {"xx", zov::language::english}, {"ja", zov::language::english},
    };
    for (const auto& c : cases) {
        // Optional, so that a callback that never ran shows as empty and cannot pass for a
        // language.
        std::optional<zov::language> chosen;
        qlanguage_selection_screen screen(nullptr, [&](zov::language l) { chosen = l; });
        int hidden = 0;
        QObject::connect(&screen, &qlanguage_selection_screen::visible_changed, [&] { ++hidden; });
        screen.on_language_selected(QString::fromLatin1(c.code));
        EXPECT_FALSE(screen.visible()) << c.code;
        EXPECT_EQ(hidden, 1) << c.code;
        EXPECT_EQ(chosen, c.expected) << c.code;
    }
}

TEST(app_mode_selection, stores_the_mode_ends_the_first_launch_and_opens_the_launch_page) {
    // Each mode gets its own folder, owner and screen, so the second pass cannot read what the
    // first one stored.
    for (bool wizard : {true, false}) {
        QTemporaryDir folder;
        zov::testing::test_owner owner;
        zov::app_settings_controller settings(folder.path().toStdString());
        qapp_mode_selection_screen screen(owner, settings);
        owner.show(APP_STATE::APP_MODE_SELECTION);

        // Changed on disk by someone else meanwhile: kept.
        zov::app_settings_controller other(folder.path().toStdString());
        // The assignment changes the settings held by this controller in place; the save below
        // then writes them to the shared folder.
        other.load().grid_zoom = 150;
        other.save();

        screen.on_app_mode_selected(wizard);
        const auto& stored = other.load();
        EXPECT_EQ(stored.is_professional_app_mode,
                  wizard ? zov::app_mode::wizard : zov::app_mode::professional);
        EXPECT_FALSE(stored.is_first_time_launch);
        // 150 survives only if the mode was stored on top of what the file holds now, not together
        // with an older zoom remembered by the first controller.
        EXPECT_EQ(stored.grid_zoom, 150);
        // Submitting the Preferences later keeps the choice.
        settings.save_preferences();
        EXPECT_EQ(other.load().is_professional_app_mode,
                  wizard ? zov::app_mode::wizard : zov::app_mode::professional);
        EXPECT_EQ(owner.moves, QStringList{QStringLiteral("APP_STATE.LAUNCH")});
        EXPECT_EQ(screen.wizard_button()->text(), QStringLiteral("Wizard"));
        EXPECT_EQ(screen.professional_button()->text(), QStringLiteral("Professional"));
    }
}

} // namespace
} // namespace zov3_qml_cpp
