#include "qml_cpp/shell/window_controller.h"

#include <functional>
#include <iterator>
#include <string_view>
#include <utility>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "file_management/app_settings_controller.h"
#include "qml_cpp/controls/qprompt.h"

namespace zov3_qml_cpp {
namespace {

struct window_controller_fixture : ::testing::Test {
    QTemporaryDir folder;
    zov::app_settings_controller settings{folder.path().toStdString()};
    qprompt prompt;

    std::unique_ptr<window_controller> make() {
        qputenv("ZOV_DATA_DIR", folder.path().toUtf8());
        auto controller = std::make_unique<window_controller>(
            nullptr, &prompt, qwindow_supported_devices::catalogue{{zov::CORVITH, {"A 1", "B 2"}}}, &settings,
            nullptr);
        qunsetenv("ZOV_DATA_DIR");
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
    controller->set_show_preferences(true);
    controller->set_show_about_window(false);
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
    QFile file(folder.filePath("third_party_licenses.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(notices);
    file.close();

    QString expected = "\n";
    for (int line = 6; line <= 82; ++line)
        if (line != 7)
            expected += QStringLiteral("- library %1\n").arg(line);
    EXPECT_EQ(make()->license_text(), expected);
}

TEST_F(window_controller_fixture, LicenceTextIsALineBreakWithoutTheNoticesFile) {
    EXPECT_EQ(make()->license_text(), "\n");
}

TEST_F(window_controller_fixture, OwnsTheWindowModelsClosedAtStart) {
    auto controller = make();
    EXPECT_FALSE(controller->window_supported_devices()->shown());
    EXPECT_FALSE(controller->window_export_pdf()->shown());
    EXPECT_FALSE(controller->window_curve_viewer()->shown());
    controller->window_supported_devices()->select_brand(BRAND_WRAPPER::BRAND(0));
    EXPECT_EQ(controller->window_supported_devices()->devices()->count(), 2);
}

TEST_F(window_controller_fixture, AModalWindowIsShownWhileAnyWindowOrThePromptIs) {
    auto controller = make();
    QSignalSpy changed(controller.get(), &window_controller::modal_window_shown_changed);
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
        if (std::string_view(name) != "about")
            EXPECT_TRUE(controller->modal_window_shown());
        show(false);
        EXPECT_FALSE(controller->modal_window_shown());
    }
    EXPECT_EQ(changed.count(), 2 * int(std::size(windows)));
}

TEST_F(window_controller_fixture, TheDocumentsWindowsCloseWithItAndDropAnExportNotStarted) {
    auto controller = make();
    qwindow_export_pdf& export_pdf = *controller->window_export_pdf();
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
