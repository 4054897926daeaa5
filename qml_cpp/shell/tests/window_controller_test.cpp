/*
 * Exercises the controller of the shell's secondary windows: their flags and signals, the licence
 * list, the shortcut texts and the state that tells whether a modal window shows. The fixture
 * points ZOV_DATA_DIR at a temporary folder, where a test may put a notices file. The first
 * showing of the Licence window starts a read on another thread and its result comes back later,
 * so tests wait or process events before they look at the text. Some tests hold that read to look
 * at the controller in between.
 */
#include "qml_cpp/shell/window_controller.h"

#include <functional>
#include <iterator>
#include <string_view>
#include <utility>

#include <QFile>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/disk_reads.h"
#include "file_management/app_settings_controller.h"
#include "qml_cpp/controls/qprompt.h"
#include "tests/support/core/held_read.h"

namespace zov3_qml_cpp {
namespace {

struct window_controller_fixture : ::testing::Test {
    QTemporaryDir folder;
    zov::app_settings_controller settings{folder.path().toStdString()};
    qprompt prompt;

    // The notices file is looked for there, on the reader's thread, while the test runs.
    window_controller_fixture() { qputenv("ZOV_DATA_DIR", folder.path().toUtf8()); }
    ~window_controller_fixture() override { qunsetenv("ZOV_DATA_DIR"); }

    // The controller gets the addresses of the fixture's prompt and settings, so it has to be gone
    // before the fixture is; a local variable of the test sees to that. The catalogue holds one
    // brand with two devices.
    std::unique_ptr<window_controller> make() {
        return std::make_unique<window_controller>(
            nullptr, &prompt, qwindow_supported_devices::catalogue{{zov::CORVITH, {"A 1", "B 2"}}}, &settings,
            nullptr);
    }
    // Has to run before the Licence window first shows, as the file is read only then. A failed
    // assertion leaves just this helper, not the test that called it.
    void write_notices(const QByteArray& notices) {
        QFile file(folder.filePath("third_party_licenses.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(notices);
    }
    // The Licence window shown, once its list has been read or found unreadable.
    std::unique_ptr<window_controller> shown_licences() {
        auto controller = make();
        controller->set_show_license_window(true);
        // Either outcome ends the wait, so a missing file does not use up the ten seconds.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return controller->license_read() || controller->license_unreadable(); }, 10000));
        return controller;
    }
};

TEST_F(window_controller_fixture, FlagsStartFalseAndSignalEvenWithoutAChange) {
    auto controller = make();
    EXPECT_FALSE(controller->show_about_window());
    EXPECT_FALSE(controller->show_license_window());
    EXPECT_FALSE(controller->show_preferences());
    QSignalSpy preferences(controller.get(), &window_controller::show_preferences_changed);
    QSignalSpy about(controller.get(), &window_controller::show_about_window_changed);
    QSignalSpy license(controller.get(), &window_controller::show_license_window_changed);
    controller->set_show_preferences(true);
    // Setting the same value again still signals, which is why two calls are expected to give two
    // signals; the About flag below signals on going from false to false.
    controller->set_show_preferences(true);
    controller->set_show_about_window(false);
    // Goes through the property's name, as QML does, and so also checks that the property can be
    // written.
    controller->setProperty("show_license_window", true);
    EXPECT_EQ(preferences.count(), 2);
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(license.count(), 1);
    EXPECT_TRUE(controller->show_preferences());
    EXPECT_TRUE(controller->show_license_window());
}

TEST_F(window_controller_fixture, LicenceTextListsTheDashLinesOfLinesSixToEightyTwo) {
    QByteArray notices;
    for (int line = 1; line <= 100; ++line)
        notices += "- library " + QByteArray::number(line) + "\n";
    notices.replace("- library 7\n", "library 7 heading\n");
    write_notices(notices);

    QString expected = "\n";
    for (int line = 6; line <= 82; ++line)
        if (line != 7)
            expected += QStringLiteral("- library %1\n").arg(line);
    auto controller = shown_licences();
    EXPECT_TRUE(controller->license_read());
    EXPECT_EQ(controller->license_text(), expected);
}

TEST_F(window_controller_fixture, LicenceTextIsALineBreakWithoutTheNoticesFile) {
    auto controller = shown_licences();
    EXPECT_TRUE(controller->license_unreadable());
    EXPECT_FALSE(controller->license_read());
    EXPECT_EQ(controller->license_text(), "\n");
}

// Nothing is read before the window shows; a read the disk holds leaves the controller answering,
// and the list comes once the disk answers, read once however often the window shows.
TEST_F(window_controller_fixture, TheNoticesFileIsReadOffThisThreadAsTheLicenceWindowFirstShows) {
    write_notices("1\n2\n3\n4\n5\n- Qt 5\n");
    zov::testing::held_read hold("third_party_licenses.txt");
    auto controller = make();
    QSignalSpy arrived(controller.get(), &window_controller::license_text_changed);
    controller->set_show_about_window(true);
    // Showing the About window must not start the read.
    EXPECT_FALSE(zov::reads_running());
    controller->set_show_license_window(true);
    // Waits until the reader has reached the file; the checks that follow would otherwise not be
    // looking at a read under way.
    ASSERT_TRUE(hold.wait_held());
    EXPECT_TRUE(controller->show_license_window());
    EXPECT_FALSE(controller->license_read());
    EXPECT_FALSE(controller->license_unreadable());
    // Hiding and showing the window during the read must not start a second one; the counts at the
    // end confirm it.
    controller->set_show_license_window(false);
    controller->set_show_license_window(true);
    EXPECT_TRUE(controller->show_license_window());
    hold.release();
    ASSERT_TRUE(QTest::qWaitFor([] { return !zov::reads_running(); }, 10000));
    // The end of the read does not yet mean that its result was delivered here; the pending events
    // bring it.
    QCoreApplication::processEvents();
    EXPECT_EQ(arrived.count(), 1);
    EXPECT_TRUE(controller->license_read());
    EXPECT_EQ(controller->license_text(), "\n- Qt 5\n");
    controller->set_show_license_window(false);
    controller->set_show_license_window(true);
    // The list is kept once it is read, so showing the window again starts nothing.
    EXPECT_FALSE(zov::reads_running());
    EXPECT_EQ(hold.times_held(), 1);
}

// A read still held as the controller goes tells nobody.
TEST_F(window_controller_fixture, AReadStillHeldAsTheControllerGoesTellsNobody) {
    write_notices("1\n2\n3\n4\n5\n- Qt 5\n");
    zov::testing::held_read hold("third_party_licenses.txt");
    auto controller = make();
    controller->set_show_license_window(true);
    ASSERT_TRUE(hold.wait_held());
    // The controller is destroyed while the reader is still inside the file, and only then may the
    // read finish.
    controller.reset();
    hold.release();
    ASSERT_TRUE(QTest::qWaitFor([] { return !zov::reads_running(); }, 10000));
    // A result still addressed to the destroyed controller would be delivered here.
    QCoreApplication::processEvents();
}

TEST_F(window_controller_fixture, OwnsTheWindowModelsClosedAtStart) {
    auto controller = make();
    EXPECT_FALSE(controller->window_supported_devices()->shown());
    EXPECT_FALSE(controller->window_export_pdf()->shown());
    EXPECT_FALSE(controller->window_curve_viewer()->shown());
    // The expected count is that of the two device names make() puts in the catalogue.
    controller->window_supported_devices()->select_brand(BRAND_WRAPPER::BRAND(0));
    EXPECT_EQ(controller->window_supported_devices()->devices()->count(), 2);
}

TEST_F(window_controller_fixture, MenuShortcutsAreWrittenAsThePlatformWritesThem) {
    auto controller = make();
    // A number is taken as a standard key and a string as a key sequence, whose spelling is
    // brought into the usual form: "ctrl+shift+s" becomes "Ctrl+Shift+S". An invalid variant and
    // UnknownKey give no text.
    const struct {
        QVariant shortcut;
        QString text;
    } rows[] = {
        {int(QKeySequence::Open), QStringLiteral("Ctrl+O")}, // a standard key, as QML's StandardKey gives it
        {QStringLiteral("F10"), QStringLiteral("F10")},
        {QStringLiteral("ctrl+shift+s"), QStringLiteral("Ctrl+Shift+S")},
        {QVariant(), QString()},
        {int(QKeySequence::UnknownKey), QString()},
        {QStringLiteral(""), QString()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(controller->shortcut_text(row.shortcut), row.text) << row.shortcut.toString().toStdString();
}

TEST_F(window_controller_fixture, AModalWindowIsShownWhileAnyWindowOrThePromptIs) {
    auto controller = make();
    QSignalSpy changed(controller.get(), &window_controller::modal_window_shown_changed);
    // Each entry opens or closes one window, so the same steps run for all seven, the prompt among
    // them.
    const std::pair<const char*, std::function<void(bool)>> windows[] = {
        {"about", [&](bool on) { controller->set_show_about_window(on); }},
        {"licences", [&](bool on) { controller->set_show_license_window(on); }},
        {"preferences", [&](bool on) { controller->set_show_preferences(on); }},
        {"supported devices", [&](bool on) { controller->window_supported_devices()->set_shown(on); }},
        {"PDF export", [&](bool on) { controller->window_export_pdf()->set_shown(on); }},
        {"curve viewer", [&](bool on) { controller->window_curve_viewer()->set_shown(on); }},
        {"prompt", [&](bool on) { on ? prompt.show_ok("Title", "Message") : prompt.close(); }},
    };
    for (const auto& [name, show] : windows) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(controller->modal_window_shown());
        show(true);
        EXPECT_TRUE(controller->modal_window_shown());
        // Another one above it, then closed: the first still holds.
        controller->set_show_about_window(true);
        controller->set_show_about_window(false);
        // In the About window's own round, the lines above have closed the very window under test,
        // so nothing holds the state any more.
        if (std::string_view(name) != "about")
            EXPECT_TRUE(controller->modal_window_shown());
        show(false);
        EXPECT_FALSE(controller->modal_window_shown());
    }
    // Unlike the flags, this state signals only when it changes: once as a window opens and once
    // as the last one closes. The About window opening over another adds nothing, so seven rounds
    // give 14 signals.
    EXPECT_EQ(changed.count(), 2 * int(std::size(windows)));
}

TEST_F(window_controller_fixture, TheDocumentsWindowsCloseWithItAndDropAnExportNotStarted) {
    auto controller = make();
    qwindow_export_pdf& export_pdf = *controller->window_export_pdf();
    // The window takes ownership of the job, which is never started here; closing the document's
    // windows has to discard it, as the null job below shows.
    export_pdf.set_job(std::make_unique<ExportToPDFThread>(zov::persisted_file{}, nullptr));
    export_pdf.set_shown(true);
    controller->window_curve_viewer()->set_shown(true);
    controller->window_supported_devices()->set_shown(true);
    controller->close_document_windows();
    EXPECT_FALSE(export_pdf.shown());
    EXPECT_EQ(export_pdf.job(), nullptr);
    EXPECT_FALSE(controller->window_curve_viewer()->shown());
    // Not a window of the document.
    EXPECT_TRUE(controller->window_supported_devices()->shown());
}

} // namespace
} // namespace zov3_qml_cpp
