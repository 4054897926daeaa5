/*
 * Checks how the application settings reach and leave their JSON file: which folder they go to,
 * what a read gives when the file is missing, damaged, oversized or torn, and what a write leaves
 * behind. Writes run on a shared background writer, so the tests that look at the file itself wait
 * in written() first. A read takes a fallback record and gives it back whole when the file cannot
 * be used. The fixture supplies a folder, a path, a log capture and such a fallback; the last
 * tests drive controllers that share one file.
 */
#include <chrono>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/file_writer.h"
#include "file_management/app_settings_controller.h"
#include "file_management/configuration_folder.h"
#include "file_management/json_file.h"
#include "file_management/own_files.h"
#include "file_management/tests/file_test_helpers.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/core/temp_folder.h"

namespace zov {
namespace {

using testing::slurp;

// Settings are written off the caller's thread; true once every write queued has ended.
bool written() {
    // The limit keeps a stuck writer from hanging the run. Callers assert the result, because the
    // checks that follow would otherwise look at a file still being written.
    return file_writer::shared().wait_for(std::chrono::seconds(30));
}

// The exact bytes of a default record, on one line with sorted keys, so comparing a file with it
// checks the format as well as the values.
constexpr const char* default_file =
    R"({"beta_update":false,"grid_zoom":100,"is_demo_mode":false,"is_first_time_launch":true,)"
    R"("is_opted_in_for_analytics":false,"is_professional_app_mode":0,"language_code":0,)"
    R"("last_used_export_pdf_file_path":"","last_used_file_path":"","version":"0.0.0"})";

// A settings file with every required key and the given extra members.
std::string settings_text(const std::string& extra) {
    // The extra text is pasted in before the closing brace, so it has to begin with a comma unless
    // it is empty.
    return R"({"is_demo_mode":true,"is_opted_in_for_analytics":false,"is_first_time_launch":false,)"
           R"("is_professional_app_mode":1,"version":"1.2.3")" +
           extra + "}";
}

class SettingsFile : public ::testing::Test {
protected:
    // Must stay above path, whose initialiser uses it: members are built in the order of their
    // declaration.
    testing::temp_folder folder{"settings"};
    std::string path = folder.prefix() + "app_settings.json";
    testing::log_capture log{"APP_SETTINGS"};
    // The version differs from the default "0.0.0", so a test can tell the caller's fallback from
    // a fresh default record.
    app_settings fallback = [] {
        app_settings s;
        s.version = "fallback";
        return s;
    }();
};

TEST(ConfigurationFolder, StartingWithoutASettingsFileWritesTheOneLineDefaultsInTheXdgFolder) {
    testing::temp_folder home{"xdg"};
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied, because a later setenv may change or free the string that getenv pointed to.
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    const std::string folder = configuration_folder();
    // The variable is put back before the first check, so a failed assertion cannot leave it
    // changed for later tests. If it was unset it is removed again, not set to an empty value.
    if (saved)
        ::setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");

    EXPECT_EQ(folder, home.path() + "/ZOV Solvane");
    ASSERT_TRUE(make_configuration_folder(folder));
    // Building the controller over an empty folder is enough to queue the write of the defaults;
    // the test saves nothing itself.
    app_settings_controller controller(folder);
    ASSERT_TRUE(written());
    EXPECT_EQ(slurp(folder + "/app_settings.json"), default_file);
    EXPECT_EQ(controller.load(), app_settings{});
}

TEST(ConfigurationFolder, ARelativeXdgConfigHomeFallsBackToHome) {
    const char* saved_xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string previous_xdg = saved_xdg ? saved_xdg : "";
    const char* saved_home = std::getenv("HOME");
    const std::string previous_home = saved_home ? saved_home : "";
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
    ::setenv("HOME", "/home/someone/", 1);
    const std::string folder = configuration_folder();
    // The old pointer is only tested for null here; the value comes from the copy.
    saved_xdg ? (void)::setenv("XDG_CONFIG_HOME", previous_xdg.c_str(), 1)
              : (void)::unsetenv("XDG_CONFIG_HOME");
    saved_home ? (void)::setenv("HOME", previous_home.c_str(), 1) : (void)::unsetenv("HOME");
    // The relative value is ignored, and the slash at the end of "/home/someone/" is not doubled
    // in the result.
    EXPECT_EQ(folder, "/home/someone/.config/ZOV Solvane");
}

TEST_F(SettingsFile, AMissingFileLogsAndGivesTheFallback) {
    EXPECT_EQ(read(path, fallback), fallback);
    EXPECT_TRUE(log.contains("read error: file does not exist " + path));
}

TEST_F(SettingsFile, UnreadableContentGivesTheWholeFallback) {
    // Each of these fails the read as a whole, never a half-filled record.
    const std::string cases[] = {
        "{",
        "",
        "[]",
        "[1,2]",
        "null",
        settings_text(R"(,"language_code":"de")"),
        R"({"is_demo_mode":"yes","is_opted_in_for_analytics":false,"is_first_time_launch":false,)"
        R"("is_professional_app_mode":1,"version":"1"})",
        R"({"is_demo_mode":true,"is_opted_in_for_analytics":false,"is_first_time_launch":false,)"
        R"("is_professional_app_mode":1})",
        settings_text(R"(,"grid_zoom":1e300)"),
        settings_text("") + " trailing",
    };
    for (const auto& text : cases) {
        folder.write("app_settings.json", text);
        EXPECT_EQ(read(path, fallback), fallback) << text;
    }
    // One line for each case. This also shows that an empty file counts as damaged and not as
    // missing.
    EXPECT_EQ(log.count("read error: file data corrupted " + path), std::size(cases));
}

TEST_F(SettingsFile, LanguageCodesOutsideTheTableReadAsEnglish) {
    // The table ends at 6, so 7 is the first code past it. A fraction is cut off, not rounded: 4.9
    // gives 4, which is French.
    const std::pair<const char*, language> cases[] = {
        {"0", language::english},  {"3", language::german},  {"6", language::japanese},
        {"7", language::english},  {"9", language::english}, {"-1", language::english},
        {"4.9", language::french},
    };
    for (const auto& [text, expected] : cases) {
        folder.write("app_settings.json", settings_text(std::string(R"(,"language_code":)") + text));
        EXPECT_EQ(read(path, fallback).language_code, expected) << text;
    }
}

TEST_F(SettingsFile, OptionalKeysTakeTheirDefaultsAndUnknownKeysAreDropped) {
    folder.write("app_settings.json", settings_text(R"(,"unknown":42)"));
    const app_settings got = read(path, fallback);
    EXPECT_TRUE(got.is_demo_mode);
    EXPECT_FALSE(got.is_first_time_launch);
    EXPECT_EQ(got.is_professional_app_mode, app_mode::professional);
    EXPECT_EQ(got.version, "1.2.3");
    EXPECT_EQ(got.grid_zoom, 100);
    EXPECT_FALSE(got.beta_update);
    EXPECT_EQ(got.language_code, language::english);
    EXPECT_EQ(got.last_used_file_path, "");
    EXPECT_EQ(got.last_used_export_pdf_file_path, "");

    // Writing the record back and reading it again must lose nothing that the record holds, while
    // the unknown key does not return.
    write(got, path);
    ASSERT_TRUE(written());
    EXPECT_EQ(slurp(path).find("unknown"), std::string::npos);
    EXPECT_EQ(read(path, fallback), got);
}

TEST_F(SettingsFile, WritingIntoAMissingFolderLogsAndWritesNothing) {
    // The write does not create the missing folders.
    const std::string missing = folder.prefix() + "no/such/app_settings.json";
    write(app_settings{}, missing);
    ASSERT_TRUE(written());
    EXPECT_TRUE(log.contains("write error: could not open file " + missing));
    EXPECT_FALSE(testing::exists(missing));
}

TEST_F(SettingsFile, TextThatIsNotUtf8IsNotWrittenAndTheOldFileStays) {
    write(app_settings{}, path);
    app_settings bad;
    // The bytes 0xff and 0xfe never occur in UTF-8, and nlohmann's dump throws on such text by
    // default. The good write is queued first, so finding default_file afterwards shows that the
    // failed one left it alone.
    bad.last_used_file_path = "/home/\xff\xfe";
    write(bad, path);
    ASSERT_TRUE(written());
    EXPECT_TRUE(log.contains("write error: file data corrupted " + path));
    EXPECT_EQ(slurp(path), default_file);
}

TEST_F(SettingsFile, AnOversizedFileIsRefusedWithoutReadingIt) {
    // A sparse file of 2^30 bytes (1 GiB) costs hardly any disk space.
    ASSERT_TRUE(testing::make_sparse_file(path, off_t{1} << 30));
    EXPECT_EQ(read(path, fallback), fallback);
    EXPECT_TRUE(log.contains("read error: file data corrupted " + path));
}

TEST_F(SettingsFile, APathThatIsNotUtf8CountsAsNotOpened) {
    // 0xc0 0xaf is an overlong form of the slash, which UTF-8 forbids. The log checks below leave
    // the path out.
    const std::string bad = folder.prefix() + "\xc0\xaf.json";
    EXPECT_EQ(read(bad, fallback), fallback);
    EXPECT_TRUE(log.contains("read error: file does not exist"));
    write(app_settings{}, bad);
    ASSERT_TRUE(written());
    EXPECT_TRUE(log.contains("write error: could not open file"));
}

// Settings with a second name are written in place; a write killed as it copies in tears them, and
// they are read from the copy the write kept, not replaced by the defaults.
TEST_F(SettingsFile, SettingsTornByAKilledWriteAreReadFromTheCopyItKept) {
    // The settings folder's record of kept copies, as the program keeps it.
    const own_files own(folder.path());
    folder.write("app_settings.json", settings_text(""));
    // A write that replaced the file by renaming would leave this second name with the old
    // content, hence the write in place.
    ASSERT_EQ(::link(path.c_str(), (folder.prefix() + "settings_link.json").c_str()), 0);
    testing::kill_write_in_place(path, default_file);
    // Makes sure the file really is torn; an untouched one would pass the checks below without the
    // kept copy.
    ASSERT_EQ(slurp(path).substr(0, 6), "{\"torn");
    const app_settings got = read(path, fallback);
    // "1.2.3" can only come from the old settings: the fallback has "fallback" and the defaults
    // "0.0.0".
    EXPECT_EQ(got.version, "1.2.3");
    EXPECT_TRUE(got.is_demo_mode);
    EXPECT_TRUE(log.contains("kept by a write that never ended"));
}

TEST(SettingsController, LoadReplacesUnsubmittedEditsAndGridZoomIsSaved) {
    testing::temp_folder folder{"controller"};
    app_settings_controller first(folder.path());
    app_settings_controller second(folder.path());
    first.load().language_code = language::italian; // edited, not submitted
    second.set_grid_zoom(115);
    // No wait stands between the two calls, so a load right after the other controller's change
    // must already see it.
    EXPECT_EQ(first.load().grid_zoom, 115);
    EXPECT_EQ(first.current.language_code, language::english);

    first.current.is_demo_mode = true;
    first.save();
    EXPECT_TRUE(second.load().is_demo_mode);
    // The first controller had loaded 115 before it saved, so its save does not set the zoom back
    // to the default of 100.
    EXPECT_EQ(second.current.grid_zoom, 115);
}

TEST(SettingsController, AnUnreadableFileBringsBackTheFirstLaunchDefaults) {
    testing::temp_folder folder{"controller"};
    folder.write("app_settings.json", settings_text(""));
    app_settings_controller controller(folder.path());
    EXPECT_FALSE(controller.load().is_first_time_launch);
    // The damaged file must bring back the defaults, not the record loaded a moment ago, whose
    // first-launch flag was false.
    folder.write("app_settings.json", "{");
    EXPECT_TRUE(controller.load().is_first_time_launch);
    EXPECT_EQ(controller.current, controller.defaults);
}

TEST(LanguageCode, NamesTheTranslationFiles) {
    // The casts also make values outside the enum: 7, -1 and 99 must fall back to "en", as such
    // codes read from a file fall back to English.
    const std::pair<int, const char*> cases[] = {{0, "en"}, {1, "zh"}, {2, "es"}, {3, "de"},  {4, "fr"},
                                                 {5, "it"}, {6, "jv"}, {7, "en"}, {-1, "en"}, {99, "en"}};
    for (const auto& [value, code] : cases)
        EXPECT_EQ(language_code(static_cast<language>(value)), code) << value;
}

} // namespace
} // namespace zov
