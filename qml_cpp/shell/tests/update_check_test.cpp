/*
 * Runs the update check against a local HTTP server and reads the outcome from the prompt. The
 * fixture points ZOV_DOWNLOAD_HOST at that server, which answers with a version text; the check
 * downloads it, compares it with 1.11.2 and reports through the prompt. Replies arrive through the
 * event loop, so a test has to wait for the outcome before looking at it. The checks of one test
 * share one prompt, which has to be dismissed before a second outcome can be told from the first.
 */
#include "qml_cpp/shell/update_check.h"

#include <string>

#include <QDesktopServices>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "file_management/app_settings_controller.h"
#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/shell/download_controller.h"
#include "qml_cpp/shell/file_controller.h"
#include "qml_cpp/shell/tests/wait_until.h"
#include "tests/support/core/held_read.h"
#include "tests/support/qt/loopback_http_server.h"
#include "tests/support/qt/qt_message_log.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::loopback_http_server;
using zov::testing::wait_until;

// Receives what the program would open in the browser.
class url_catcher : public QObject {
    Q_OBJECT
public slots:
    // QDesktopServices calls this by its name, so it has to remain a slot that takes one QUrl.
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

// The order of the members matters: the downloads are given the file controller, and the check is
// given the prompt, the downloads and the settings. Destruction runs the other way round, so each
// of them outlives the object that was handed its address.
struct update_fixture : ::testing::Test {
    QTemporaryDir config;
    zov::app_settings_controller settings{config.path().toStdString()};
    qprompt prompt;
    file_controller files{nullptr, config.path()};
    download_controller downloads{nullptr, &files};
    update_check check{nullptr, &prompt, &downloads, &settings};
    loopback_http_server server;

    // The body runs after the members are built, so the server can give its address. It also means
    // that the check exists before the variable is set, and the tests rely on the host being read
    // later, when a check runs.
    update_fixture() { qputenv("ZOV_DOWNLOAD_HOST", server.base().toUtf8()); }
    // The environment belongs to the process and would otherwise carry a dead server's address
    // into later tests.
    ~update_fixture() override { qunsetenv("ZOV_DOWNLOAD_HOST"); }

    // Both builds get the same answer, so only the server's list of requests tells which one was
    // asked for. A second call replaces the answer for the requests that follow.
    void serve_version(const QByteArray& text, int status = 200) {
        server.routes["/downloads/current.php?build=current"] = {status, text, {}};
        server.routes["/downloads/current.php?build=beta"] = {status, text, {}};
    }

    // As if the program had started with the setting.
    void set_beta(bool beta) { settings.in_effect.beta_update = beta; }

    // Runs the menu's check until the prompt shows its outcome.
    bool check_shows_prompt() {
        // A prompt still open from before would end the wait at once, so a caller dismisses it
        // first. False means that the waiting time ran out.
        check.check_for_updates();
        return wait_until([&] { return prompt.active(); });
    }
};

struct check_case {
    const char* served;
    const char* title;
    const char* message;
};

// GoogleTest finds this by the argument's type and uses it to print the parameter, which would
// otherwise appear as raw bytes.
void PrintTo(const check_case& c, std::ostream* os) {
    *os << '"';
    // Line breaks are written as a backslash and an n, which keeps a printed case on one line.
    for (const char ch : std::string(c.served))
        *os << (ch == '\n' ? std::string("\\n") : std::string(1, ch));
    *os << '"';
}

// TestWithParam would bring in ::testing::Test a second time beside the fixture, so only the
// parameter interface is added.
class update_outcome : public update_fixture, public ::testing::WithParamInterface<check_case> {};

TEST_P(update_outcome, TheCheckShowsItsOutcome) {
    serve_version(GetParam().served);
    ASSERT_TRUE(check_shows_prompt());
    EXPECT_EQ(prompt.title(), GetParam().title);
    EXPECT_EQ(prompt.message(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, update_outcome,
    ::testing::Values(
        check_case{
            "1.11.10", "Update Avalaible",
            "There is an update availble for ZOV Solvane. Press 'Download' to update from version 1.11.2 "
            "to version 1.11.10."},
        check_case{
            "1.11.2.1", "Update Avalaible",
            "There is an update availble for ZOV Solvane. Press 'Download' to update from version 1.11.2 "
            "to version 1.11.2.1."},
        check_case{
            "1.12.0\n", "Update Avalaible",
            "There is an update availble for ZOV Solvane. Press 'Download' to update from version 1.11.2 "
            "to version 1.12.0."},
        check_case{
            "1.11.3-gabc", "Update Avalaible",
            "There is an update availble for ZOV Solvane. Press 'Download' to update from version 1.11.2 "
            "to version 1.11.3-gabc."},
        check_case{"1.11.2", "ZOV Solvane is up-to-date",
                   "You have the latest version of ZOV Solvane, 1.11.2"},
        check_case{"1.11.2.0", "ZOV Solvane is up-to-date",
                   "You have the latest version of ZOV Solvane, 1.11.2"},
        check_case{"1.11.3.4.5", "Unable to Check for Updates",
                   "Unable to check for updates because an error occured. Please report this error."},
        check_case{"v1.12", "Unable to Check for Updates",
                   "Unable to check for updates because an error occured. Please report this error."},
        check_case{
            "", "Unable to Check for Updates",
            "Unable to check for updates. Please check your network connection or try again at a later "
            "time."}));

TEST_F(update_fixture, AFailedDownloadCannotCheck) {
    // The body names a newer version, so an offer here would mean that the status had been
    // ignored.
    serve_version("1.12.0", 503);
    ASSERT_TRUE(check_shows_prompt());
    EXPECT_EQ(prompt.title(), "Unable to Check for Updates");
    EXPECT_EQ(prompt.primary_button()->text(), "OK");
    EXPECT_FALSE(prompt.secondary_button()->visible());
}

// A build that names no download service has nowhere to look: the menu's check says it could not check,
// the one at start says nothing, and neither prints an error, as nothing failed.
TEST_F(update_fixture, WithoutAConfiguredHostTheCheckCannotCheckAndPrintsNoError) {
    qunsetenv("ZOV_DOWNLOAD_HOST");
    const zov::testing::qt_message_log log;
    // This returns without a prompt to wait for; the empty request list checked below shows that
    // neither check reached the server.
    check.check_silently();
    EXPECT_FALSE(prompt.active());
    ASSERT_TRUE(check_shows_prompt());
    EXPECT_EQ(prompt.title(), "Unable to Check for Updates");
    EXPECT_TRUE(server.requests.isEmpty());
    // At most a line of information.
    EXPECT_TRUE(log.messages()
                    .filter(QRegularExpression("^warning:|error", QRegularExpression::CaseInsensitiveOption))
                    .isEmpty())
        << log.messages().join('\n').toStdString();
}

TEST_F(update_fixture, TheBetaSettingAsksForTheBetaAndSpeaksOfIt) {
    set_beta(true);
    serve_version("1.11.2");
    ASSERT_TRUE(check_shows_prompt());
    EXPECT_EQ(server.requests, QStringList{"/downloads/current.php?build=beta"});
    EXPECT_EQ(prompt.title(), "ZOV Solvane Beta is up-to-date");
    EXPECT_EQ(prompt.message(), "You have the latest version of ZOV Solvane Beta, 1.11.2");
    // Dismisses the first outcome, or the next wait would be met by it before the second reply
    // came.
    prompt.primary_button()->invoke_action();

    serve_version("1.12.0");
    ASSERT_TRUE(check_shows_prompt());
    EXPECT_EQ(prompt.title(), "Beta Update Available");
    EXPECT_EQ(prompt.message(),
              "There is a beta update availble for ZOV Solvane. Press 'Download' to update from "
              "version 1.11.2 to version 1.12.0.");
}

// Preferences says its changes take effect after a restart: so they do.
TEST_F(update_fixture, BetaUpdateSwitchedOnInPreferencesAsksForTheBetaFromTheNextStart) {
    serve_version("1.11.2");
    // Preferences edits this copy, while the check goes by in_effect, the one set_beta() changes.
    // Saving therefore leaves the running check on the current build.
    settings.preferences.beta_update = true;
    settings.save_preferences(); // Preferences closed
    ASSERT_TRUE(check_shows_prompt());
    EXPECT_EQ(server.requests, QStringList{"/downloads/current.php?build=current"});
    EXPECT_EQ(prompt.title(), "ZOV Solvane is up-to-date");
    prompt.primary_button()->invoke_action();

    // A second settings controller on the same folder takes up what was saved, as a new start of
    // the program would.
    zov::app_settings_controller restarted{config.path().toStdString()};
    update_check after_restart{nullptr, &prompt, &downloads, &restarted};
    after_restart.check_for_updates();
    ASSERT_TRUE(wait_until([&] { return prompt.active(); }));
    EXPECT_EQ(server.requests.last(), "/downloads/current.php?build=beta");
    EXPECT_EQ(prompt.title(), "ZOV Solvane Beta is up-to-date");
}

TEST_F(update_fixture, DownloadOpensTheReleasePageAndCancelOnlyCloses) {
    url_catcher catcher;
    // The handler is registered for the whole process and for one scheme, which has to be that of
    // the server's address.
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    check.prompt_updates_available("1.11.2", "1.12.0");
    EXPECT_EQ(prompt.primary_button()->text(), "Download");
    EXPECT_EQ(prompt.secondary_button()->text(), "Cancel");
    EXPECT_FALSE(prompt.tertiary_button()->visible());
    prompt.secondary_button()->invoke_action();
    EXPECT_FALSE(prompt.active());
    EXPECT_TRUE(catcher.opened.isEmpty());

    // Cancel has closed the first offer; a prompt still showing would keep this one from
    // appearing.
    check.prompt_updates_available("1.11.2", "1.12.0");
    prompt.primary_button()->invoke_action();
    // Unregistered before the assertion, which may leave the test and destroy the catcher while Qt
    // still refers to it.
    QDesktopServices::unsetUrlHandler("http");
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], server.url("/downloads/current.php?build=current&os=linux"));
}

TEST_F(update_fixture, TheOfferNeverReplacesAShowingPrompt) {
    prompt.show_ok("Busy", "Something else");
    check.prompt_updates_available("1.11.2", "1.12.0");
    EXPECT_EQ(prompt.title(), "Busy");
}

TEST_F(update_fixture, TheSilentCheckSpeaksOnlyOfANewerVersion) {
    const zov::testing::qt_message_log log;
    int compared = 0;
    // None of these is a newer version, so the silent check has nothing to say about them.
    for (const char* quiet : {"1.11.2", "1.x", ""}) {
        serve_version(quiet);
        check.check_silently();
        // The comparison follows the read of the file that arrived.
        ++compared;
        // That no prompt opens can be judged only after the version was read, and the log line
        // marks that point. The log keeps the lines of earlier rounds, so the second round waits
        // for two of them and the third for three.
        ASSERT_TRUE(
            wait_until([&] { return log.messages().filter("newest version read:").size() == compared; }));
        EXPECT_FALSE(prompt.active()) << quiet;
    }
    // A newer version does open the prompt, which shows that the silence above was not for want of
    // a working check.
    serve_version("1.11.10");
    check.check_silently();
    ASSERT_TRUE(wait_until([&] { return prompt.active(); }));
    EXPECT_EQ(prompt.title(), "Update Avalaible");
}

// The version file is read off the window's thread: while its disk does not answer, the window does
// and nothing is said; once read, the outcome shows.
TEST_F(update_fixture, TheWindowAnswersWhileTheVersionFileIsReadAndTheOutcomeThenShows) {
    serve_version("1.12.0");
    // Set up before the check starts, so that the read of the version file cannot slip past it.
    zov::testing::held_read hold("version.json");
    check.check_for_updates();
    // The download arrives through the window's event loop.
    ASSERT_TRUE(wait_until([&] { return hold.held(); }));
    bool fired = false;
    // A timer of zero fires only when the event loop runs, so its firing shows that this thread is
    // not blocked by the held read.
    QTimer::singleShot(0, [&fired] { fired = true; });
    ASSERT_TRUE(wait_until([&] { return fired; }));
    EXPECT_FALSE(prompt.active());
    hold.release();
    ASSERT_TRUE(wait_until([&] { return prompt.active(); }));
    EXPECT_EQ(prompt.title(), "Update Avalaible");
}

} // namespace
} // namespace zov3_qml_cpp

#include "update_check_test.moc"
