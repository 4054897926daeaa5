/*
 * Runs the application's start-up end to end against throwaway user folders and checks what its
 * windows show and what it stores. Each test creates the folders first and the program after them,
 * so that settings are read and written there and a second program in the same folders acts as a
 * later launch. Helpers find windows and items by object name, let them paint, then click, focus
 * or audit them. The tests cover the first launch and the one after it, the mode shown in the
 * preferences, a damaged settings file, and a later launch in seven languages.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/start_up.h"
#include "core/file_writer.h"
#include "core/log_helper.h"
#include "file_management/app_settings_controller.h"
#include "qml_cpp/base/item_lookup.h"
#include "tests/support/qt/access_audit.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/qt/test_artefacts.h"
#include "tests/support/qt/ts_file.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_app {
namespace {

using zov3_qml_cpp::APP_STATE;

// A user's folders, empty at first, for as long as the object lives.
class user_folders {
public:
    // The variables belong to the process, so this object must exist before a program that should
    // use its folders is constructed. Creating another one points both variables at a new, empty
    // directory.
    user_folders() {
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", home_.filePath(QStringLiteral("data")).toUtf8());
    }
    QString settings_file() const {
        return home_.filePath(QStringLiteral("config/ZOV Solvane/app_settings.json"));
    }

private:
    // Deletes the directory when destroyed, so the tests declare the folders before the program,
    // which is then destroyed first.
    QTemporaryDir home_;
};

// The settings file a first start writes: the defaults on one line.
constexpr const char* default_settings =
    R"({"beta_update":false,"grid_zoom":100,"is_demo_mode":false,"is_first_time_launch":true,)"
    R"("is_opted_in_for_analytics":false,"is_professional_app_mode":0,"language_code":0,)"
    R"("last_used_export_pdf_file_path":"","last_used_file_path":"","version":"0.0.0"})";

// Copies the bytes unformatted, whitespace included. A file that cannot be opened gives an empty
// string, not an error.
std::string read_all(const QString& path) {
    std::ifstream in(path.toStdString());
    return {std::istreambuf_iterator<char>(in), {}};
}

// Looks only at the engine's root objects, not at windows nested inside them. The result is null
// when no root has the name, or when the first that has it is not a window; the engine keeps
// ownership.
QQuickWindow* window_named(QQmlApplicationEngine& engine, const char* name) {
    for (QObject* root : engine.rootObjects())
        if (root->objectName() == QLatin1String(name))
            return qobject_cast<QQuickWindow*>(root);
    return nullptr;
}

// Lets the windows lay out and paint.
void settle(QQuickWindow& window) {
    // Five rounds of at least 10 ms give bindings, polishing and queued events some turns before
    // anything is measured. A window not exposed a second later is reported, but the test goes on.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 1000)) << window.objectName().toStdString();
}

// Searches depth first, testing the item before its children, so the first match in that order
// wins. It follows visual children, which can differ from QObject children. The starting item must
// not be null.
QQuickItem* find_item(QQuickItem* item, const QString& name) {
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = find_item(child, name))
            return found;
    return nullptr;
}

// Returns false without clicking when the item is missing or hidden. True says only that the click
// was sent, so callers check its effect themselves.
bool click(QQuickWindow& window, const char* name) {
    auto* item = find_item(window.contentItem(), QLatin1String(name));
    if (!item || !item->isVisible())
        return false;
    // The centre is taken in the item's own coordinates and then mapped to the scene: an unscaled
    // 120 by 40 item at (200, 100) is clicked at (260, 120).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QCoreApplication::processEvents();
    return true;
}

// As a screen-reader user and the keyboard meet it.
void expect_accessible(QQuickWindow& window) {
    // All findings go into one failure message, one to a line, so a single run shows the full
    // list.
    const QStringList findings = zov::testing::audit_access(window);
    EXPECT_TRUE(findings.isEmpty()) << window.objectName().toStdString() << ":\n  "
                                    << findings.join(QStringLiteral("\n  ")).toStdString();
}

// A control showing its focus ring, as after a Tab.
bool shows_focus(const QQuickItem* item) {
    // A null item counts as not focused, so the result of activeFocusItem() can be passed in
    // unchecked.
    return item && item->property("visualFocus").toBool();
}

// Once the window is turned to, `shown` holds with no key pressed.
template <class F> void expect_focus_shown(QQuickWindow& window, F shown) {
    // An item has active focus only while its window is active, so activation is awaited first.
    // The ASSERT leaves just this helper; the calling test carries on. The predicate is polled for
    // up to five seconds and must look its items up afresh if they may appear late.
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000)) << window.objectName().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(shown, 5000)) << window.objectName().toStdString();
}

// No view may warn; the messages name their file.
void expect_no_view_warning(const zov::testing::qt_message_log& log) {
    // Both conditions must hold for a failure: a warning that names no qrc path passes, and so
    // does a message of another level that does name one.
    for (const QString& line : log.messages())
        EXPECT_FALSE(line.startsWith(QStringLiteral("warning")) && line.contains(QStringLiteral("qrc:/")))
            << line.toStdString();
}

// Two programs run one after the other in the same folders. The second block depends on the
// settings the first one stored, and the scopes make sure the first program is gone before the
// second starts.
TEST(start_up, first_launch_language_then_mode_then_launch_page_and_later_launches_skip_both) {
    user_folders folders;
    zov::testing::qt_message_log log;
    // The cast is unchecked, so the test runner must have created a QApplication and not a plainer
    // application object. One instance serves every program in the process.
    auto& application = *static_cast<QApplication*>(QCoreApplication::instance());
    {
        program start(application);
        ASSERT_TRUE(start.first_launch());
        // Written off the GUI thread.
        ASSERT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(30)));
        // Compared byte for byte, so key order, spacing and the lack of a final newline all count.
        // A new setting or a changed default has to be added to default_settings too.
        EXPECT_EQ(read_all(folders.settings_file()), default_settings);
        EXPECT_TRUE(QFile::exists(
            QString::fromStdString(zov::mini_pals::logging::LogHelper::GetLogFilePath("ZovLog.txt"))));

        ASSERT_TRUE(start.start_first_launch());
        QQuickWindow* languages = window_named(start.engine(), "languageSelection");
        ASSERT_NE(languages, nullptr);
        ASSERT_TRUE(languages->isVisible());
        settle(*languages);
        auto* list = find_item(languages->contentItem(), QStringLiteral("languages"));
        ASSERT_NE(list, nullptr);
        // The same seven languages are listed at the end as test parameters; a new one changes
        // both places.
        EXPECT_EQ(list->property("count").toInt(), 7);
        // Turned to, the window shows where the keys go before any is pressed.
        expect_focus_shown(*languages, [&] {
            // Looked up again at each poll, since the list may create its row late; until then the
            // null result just keeps the wait going.
            auto* first = find_item(languages->contentItem(), QStringLiteral("language_en"));
            return first && first->property("focused").toBool();
        });
        EXPECT_FALSE(
            zov::testing::save_screenshot(*languages, QStringLiteral("first_run_language.png")).isEmpty());
        expect_accessible(*languages);

        // A screen reader's Press picks the language, as a click does.
        auto* german = find_item(languages->contentItem(), QStringLiteral("language_de"));
        ASSERT_NE(german, nullptr);
        // Qt owns the returned interface, so it must not be deleted here.
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(german);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("Deutsch"));
        ASSERT_NE(row->actionInterface(), nullptr);
        row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        EXPECT_FALSE(languages->isVisible());
        auto* back_end = start.current_back_end();
        ASSERT_NE(back_end, nullptr);
        EXPECT_EQ(back_end->current_state(), APP_STATE::APP_MODE_SELECTION);
        // During a first launch the mode and main windows are found through first_time()'s engine.
        // On a later launch both are found in start.engine(), as the second block shows.
        QQuickWindow* mode = window_named(start.first_time()->engine(), "appModeSelection");
        ASSERT_NE(mode, nullptr);
        ASSERT_TRUE(mode->isVisible());
        settle(*mode);
        expect_focus_shown(*mode, [&] { return shows_focus(mode->activeFocusItem()); });
        EXPECT_FALSE(
            zov::testing::save_screenshot(*mode, QStringLiteral("first_run_app_mode.png")).isEmpty());
        expect_accessible(*mode);

        // The Wizard button has the focus: Return chooses it.
        mode->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mode, 5000));
        ASSERT_NE(mode->activeFocusItem(), nullptr);
        EXPECT_EQ(mode->activeFocusItem()->objectName(), QStringLiteral("wizardButton"));
        zov::testing::view_rig::key(*mode, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(back_end->current_state(), APP_STATE::LAUNCH);
        EXPECT_FALSE(mode->isVisible());
        // The flag is stored as false once the mode is chosen, and this is what makes the second
        // program a later launch.
        EXPECT_FALSE(start.settings().load().is_first_time_launch);
        // Preferences submitted later keep the language and the mode chosen here.
        back_end->submit_application_settings();
        EXPECT_EQ(start.settings().load().language_code, zov::language::german);
        EXPECT_EQ(start.settings().load().is_professional_app_mode, zov::app_mode::wizard);
        QQuickWindow* main = window_named(start.first_time()->engine(), "mainWindow");
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->isVisible());
        settle(*main);
        EXPECT_FALSE(
            zov::testing::save_screenshot(*main, QStringLiteral("main_window_launch.png")).isEmpty());
    }
    {
        // Nothing is passed from the first program except through the files in the shared folders.
        program start(application);
        ASSERT_FALSE(start.first_launch());
        ASSERT_TRUE(start.show_release_notes());
        QQuickWindow* notes = window_named(start.engine(), "releaseNotes");
        ASSERT_NE(notes, nullptr);
        settle(*notes);
        expect_focus_shown(*notes, [&] { return shows_focus(notes->activeFocusItem()); });
        EXPECT_FALSE(zov::testing::save_screenshot(*notes, QStringLiteral("release_notes.png")).isEmpty());
        expect_accessible(*notes);
        // Its one button has the focus: Return closes it, as it does everywhere.
        notes->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(notes, 5000));
        zov::testing::view_rig::key(*notes, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(notes->isVisible());

        ASSERT_TRUE(start.show_main_windows());
        EXPECT_EQ(start.current_back_end()->current_state(), APP_STATE::LAUNCH);
        EXPECT_TRUE(window_named(start.engine(), "mainWindow")->isVisible());
        // The mode window is still created on a later launch but stays hidden, as the state is
        // already LAUNCH.
        EXPECT_FALSE(window_named(start.engine(), "appModeSelection")->isVisible());
    }
    // Checked after both blocks, so warnings raised while either program was being torn down count
    // as well.
    expect_no_view_warning(log);
}

// Preferences show the mode chosen in the first start's window, before any restart.
TEST(start_up, preferences_show_the_mode_the_first_start_chose) {
    user_folders folders;
    zov::testing::qt_message_log log;
    auto& application = *static_cast<QApplication*>(QCoreApplication::instance());
    program start(application);
    ASSERT_TRUE(start.first_launch());
    ASSERT_TRUE(start.start_first_launch());
    QQuickWindow* languages = window_named(start.engine(), "languageSelection");
    ASSERT_NE(languages, nullptr);
    settle(*languages);
    ASSERT_TRUE(click(*languages, "language_en"));
    QQuickWindow* mode = window_named(start.first_time()->engine(), "appModeSelection");
    ASSERT_NE(mode, nullptr);
    settle(*mode);
    ASSERT_TRUE(click(*mode, "professionalButton"));
    // Confirms the stored value first, so a failure further down points to the preferences page
    // and not to the choice.
    ASSERT_EQ(start.settings().load().is_professional_app_mode, zov::app_mode::professional);

    QQuickWindow* main = window_named(start.first_time()->engine(), "mainWindow");
    ASSERT_NE(main, nullptr);
    settle(*main);
    // The action is searched for among QObject descendants because find_item walks visual items
    // only. Triggering it directly avoids opening the menu.
    QMetaObject::invokeMethod(main->findChild<QObject*>(QStringLiteral("actionPreferences")), "trigger");
    // Declared outside the predicate, which fills it in, so that the item found by the last poll
    // can be read afterwards.
    QQuickItem* chosen = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto found = zov3_qml_cpp::find_named_items(main->contentItem(), QStringLiteral("ZOV Mode"));
        chosen = found.empty() ? nullptr : found.front();
        return chosen && chosen->isVisible();
    }));
    EXPECT_EQ(chosen->property("displayText").toString(), QStringLiteral("Professional Mode"));
    EXPECT_FALSE(
        zov::testing::save_screenshot(*main, QStringLiteral("preferences_after_first_start.png")).isEmpty());
    expect_no_view_warning(log);
}

TEST(start_up, a_corrupt_settings_file_starts_the_first_launch_again) {
    user_folders folders;
    auto& application = *static_cast<QApplication*>(QCoreApplication::instance());
    { program start(application); }
    {
        // Opening for writing creates a missing file but not a missing folder, so the program run
        // just before has to have made the folder. The inner scope closes the file, and so flushes
        // it, before the next program reads it.
        QFile file(folders.settings_file());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // An object that is opened and never closed is not valid JSON, so no setting can be read
        // from it.
        file.write("{");
    }
    program start(application);
    EXPECT_TRUE(start.first_launch());
    ASSERT_TRUE(start.start_first_launch());
    EXPECT_TRUE(window_named(start.engine(), "languageSelection")->isVisible());
}

// Pairs the number kept in the settings with the suffix of the translation file: {3, "de"} stores
// 3 and expects the texts of zov3_de.ts.
struct language_case {
    int language; // the stored zov::language
    // Also ends the test's name and the screenshot's, so it must be unique and hold only
    // characters GoogleTest accepts in a name.
    const char* code;
};

class start_up_language : public ::testing::TestWithParam<language_case> {};

// A later launch in each language shows the release notes and then the main
// window's texts in it, as its translation file has them.
TEST_P(start_up_language, the_main_window_speaks_the_stored_language) {
    const language_case& c = GetParam();
    user_folders folders;
    zov::testing::qt_message_log log;
    {
        // Strips the file name, leaving the "ZOV Solvane" folder. It must be created here because
        // no program has run in these folders yet.
        const QString folder = QFileInfo(folders.settings_file()).absolutePath();
        ASSERT_TRUE(QDir().mkpath(folder));
        zov::app_settings_controller settings(folder.toStdString());
        // Must stay a reference: save() takes no argument, so the edits have to reach the
        // controller's own settings.
        zov::app_settings& stored = settings.load();
        // Without this the program would report a first launch and the stored language would not
        // be put to the test.
        stored.is_first_time_launch = false;
        stored.language_code = static_cast<zov::language>(c.language);
        settings.save();
    }
    // Expected texts come from the translation source, so rewording a translation needs no change
    // here. ZOV_SOURCE_DIR must be a string literal, since it is joined to the path at compile
    // time.
    const auto texts =
        zov::testing::read_ts(QStringLiteral(ZOV_SOURCE_DIR "/translations/zov3_%1.ts").arg(c.code));
    auto& application = *static_cast<QApplication*>(QCoreApplication::instance());
    program start(application);
    ASSERT_FALSE(start.first_launch());
    // Entries are keyed by context and source text together. A missing entry fails the test, while
    // an empty translation stands for the source text, which Qt shows when it has no translation.
    const auto translated = [&](const char* context, const char* source) {
        const auto entry = texts.find({QLatin1String(context), QLatin1String(source)});
        EXPECT_NE(entry, texts.end()) << source;
        return entry == texts.end() || entry->second.isEmpty() ? QLatin1String(source) : entry->second;
    };
    // The release notes come first, already in the stored language.
    ASSERT_TRUE(start.show_release_notes());
    QQuickWindow* notes = window_named(start.engine(), "releaseNotes");
    ASSERT_NE(notes, nullptr);
    settle(*notes);
    auto* close = find_item(notes->contentItem(), QStringLiteral("releaseNotesClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->property("text").toString(), translated("ReleaseNotes", "Close"));
    EXPECT_EQ(notes->title(), translated("ReleaseNotes", "ZOV Solvane - release notes"));
    ASSERT_TRUE(click(*notes, "releaseNotesClose"));

    ASSERT_TRUE(start.show_main_windows());
    QQuickWindow* main = window_named(start.engine(), "mainWindow");
    ASSERT_NE(main, nullptr);
    settle(*main);
    for (const auto& [name, source] :
         {std::pair{"welcome", "Welcome to ZOV Solvane"}, std::pair{"noRecentFiles", "No recent files"}}) {
        auto* item = find_item(main->contentItem(), QLatin1String(name));
        ASSERT_NE(item, nullptr) << name;
        const QString expected = translated("Launch", source);
        EXPECT_EQ(item->property("text").toString(), expected) << name;
        // Language 0 is English, the language of the source texts. For the others this catches an
        // empty translation, which the comparison above would let through because its expected
        // value falls back to the source.
        if (c.language != 0) {
            EXPECT_NE(item->property("text").toString(), QLatin1String(source))
                << name << " is not translated";
        }
    }
    // A screen reader hears a button as it reads, in the language; the File menu opens with Alt
    // and a letter of its translated title, or one marked after it.
    auto* start_button = find_item(main->contentItem(), QStringLiteral("startButton"));
    ASSERT_NE(start_button, nullptr);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(start_button);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->text(QAccessible::Name), start_button->property("text").toString());
    auto* file_menu = find_item(main->contentItem(), QStringLiteral("menuFileTitle"));
    ASSERT_NE(file_menu, nullptr);
    const auto file = texts.find({QStringLiteral("ZOV"), QStringLiteral("File")});
    ASSERT_NE(file, texts.end());
    const QString file_title = file->second.isEmpty() ? QStringLiteral("File") : file->second;
    const QString marked = file_menu->property("text").toString();
    // The ampersand marks the letter used with Alt; exactly one is allowed.
    EXPECT_EQ(marked.count(QLatin1Char('&')), 1) << marked.toStdString();
    // Works on a copy, as remove() edits in place and the message needs the marked text. For a
    // title "Datei", both "&Datei" and "Datei (&D)" start with the title once the mark is removed.
    EXPECT_TRUE(QString(marked).remove(QLatin1Char('&')).startsWith(file_title)) << marked.toStdString();
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(file_menu);
    ASSERT_NE(menu, nullptr);
    // Equality is stricter than the prefix test above: neither the mark nor a letter added after
    // the title may be read aloud.
    EXPECT_EQ(menu->text(QAccessible::Name), file_title);
    EXPECT_FALSE(
        zov::testing::save_screenshot(*main, QStringLiteral("main_window_%1.png").arg(c.code)).isEmpty());
    expect_no_view_warning(log);
}

// The last argument names each case by its code, so a failure reads as "de" and not as an index.
INSTANTIATE_TEST_SUITE_P(languages, start_up_language,
                         ::testing::Values(language_case{0, "en"}, language_case{1, "zh"},
                                           language_case{2, "es"}, language_case{3, "de"},
                                           language_case{4, "fr"}, language_case{5, "it"},
                                           language_case{6, "jv"}),
                         [](const auto& info) { return std::string(info.param.code); });

} // namespace
} // namespace zov3_app
