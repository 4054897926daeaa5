// The windows a user opens in front of the main window, in demonstration mode
// in the running program: the menu shortcuts wait behind every one of them as
// behind a prompt; the curve viewer and the PDF export end with the review and
// its document, never come back by themselves, and a report always names the
// document that is open.

#include <functional>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// The devices' rows, named as they read; the reports name the devices by their friendly names.
const QString receiver = QStringLiteral("Demo_VLTjc, Corvith VLT jc");
const QString processor = QStringLiteral("Demo_HUXpb, Corvith HUX pb");
const QString receiver_name = QStringLiteral("Demo_VLTjc");
const QString processor_name = QStringLiteral("Demo_HUXpb");

struct shortcut {
    const char* command;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The menu bar's shortcuts as the desktop binds them. Quit is not among them: behind a window its key
// asks to quit once that window is answered, as the window's close button does (the ending drivers).
const shortcut menu_shortcuts[] = {
    {"Close", Qt::Key_F4, Qt::ControlModifier},
    {"Close", Qt::Key_W, Qt::ControlModifier},
    {"Home", Qt::Key_Left, Qt::AltModifier},
    {"Save", Qt::Key_S, Qt::ControlModifier},
    {"Save As", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier},
    {"Open", Qt::Key_O, Qt::ControlModifier},
    {"About", Qt::Key_F1, Qt::NoModifier},
};

// The dialogs Qt shows for files.
int file_dialogs(program_driver& program) {
    int dialogs = 0;
    for (const QJsonValue& window : program.windows().value(QStringLiteral("windows")).toArray())
        dialogs +=
            window.toObject().value(QStringLiteral("objectName")).toString() == QLatin1String("QFileDialog");
    return dialogs;
}

// Every menu shortcut, pressed while the window that shows `marker` is in front: none acts.
// The prompt, when one is in front, keeps `prompt_title`.
void no_shortcut_acts_behind(program_driver& program, const QString& marker,
                             const QString& prompt_title = {}) {
    for (const shortcut& s : menu_shortcuts) {
        SCOPED_TRACE(s.command);
        ASSERT_TRUE(program.key(s.key, s.modifiers));
        ASSERT_TRUE(shown(program, marker)) << "the window in front has gone";
        EXPECT_EQ(text_of(program, QStringLiteral("promptTitle")).toStdString(), prompt_title.toStdString());
        EXPECT_EQ(file_dialogs(program), 0);
        if (marker != QLatin1String("aboutTitle"))
            EXPECT_FALSE(shown(program, QStringLiteral("aboutTitle")));
    }
}

// A new document measured with `device`, up to its review; the first review of a run opens with
// the offer of the upload.
void measure_to_the_review(program_driver& program, const QString& device) {
    ASSERT_NO_FATAL_FAILURE(driver_steps::measure_with_the_demo_receiver(program, device));
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading"), 180s));
}

// The review's offer of the upload declined, where it is made.
void review(program_driver& program) {
    if (!shown(program, QStringLiteral("promptTitle")))
        return;
    ASSERT_EQ(text_of(program, QStringLiteral("promptTitle")), QStringLiteral("Upload Available"));
    ASSERT_TRUE(program.click(QStringLiteral("Review")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
}

// The curve viewer's seven switches, named by their labels.
const char* const viewer_switches[] = {"Show All Positions (unaltered)",
                                       "Show Combined (unaltered)",
                                       "Show Combined (with level adjustment)",
                                       "Show Combined (with bass management & level adjustment)",
                                       "Show Target Curve",
                                       "Show Corrected Curve",
                                       "Show ZOV Adjustment"};

TEST(windows_driver, no_shortcut_acts_behind_a_window_and_the_viewer_ends_with_its_document) {
    program_driver program(QStringLiteral("windows_shortcuts"));
    ASSERT_TRUE(to_launch(program));
    ASSERT_NO_FATAL_FAILURE(measure_to_the_review(program, receiver));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Upload Available")));
    program.screenshot(QStringLiteral("review_prompt"));
    // Behind the prompt, as behind every window below.
    ASSERT_NO_FATAL_FAILURE(
        no_shortcut_acts_behind(program, QStringLiteral("promptTitle"), QStringLiteral("Upload Available")));
    ASSERT_NO_FATAL_FAILURE(review(program));

    const struct {
        const char* marker;
        std::function<bool()> open;
    } windows[] = {
        {"curveViewerDone", [&] { return program.click(QStringLiteral("curveViewer")); }},
        {"exportPdfTitle", [&] { return program.click(QStringLiteral("exportToPdf")); }},
        {"preferencesTitle",
         [&] { return bool(choose_from_menu(program, QStringLiteral("menuZovTitle"), 2)); }},
        {"supportedDevicesTitle",
         [&] { return bool(choose_from_menu(program, QStringLiteral("menuHelpTitle"), 1)); }},
        {"aboutTitle", [&] { return program.key(Qt::Key_F1); }},
    };
    for (const auto& window : windows) {
        const QString marker = QString::fromLatin1(window.marker);
        SCOPED_TRACE(window.marker);
        ASSERT_TRUE(window.open());
        ASSERT_TRUE(program.wait_for(marker));
        program.screenshot(marker);
        ASSERT_NO_FATAL_FAILURE(no_shortcut_acts_behind(program, marker));
        ASSERT_TRUE(program.key(Qt::Key_Escape));
        ASSERT_TRUE(program.wait_gone(marker));
    }

    // With nothing in front the shortcuts act: Close asks, and Yes saves the document first.
    ASSERT_TRUE(program.key(Qt::Key_F4, Qt::ControlModifier));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File")));
    ASSERT_TRUE(answer_prompt(program));
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    ASSERT_TRUE(
        program.type_over(QStringLiteral("fileNameEdit"), program.home() + QStringLiteral("/den.zov3")));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(program.wait_for(QStringLiteral("recent_0"), 60s));
    EXPECT_TRUE(QFile::exists(program.home() + QStringLiteral("/den.zov3")));

    // Reopened, the review shows neither window by itself; the viewer opened again reads the
    // document that is open, every switch of it.
    ASSERT_TRUE(program.click(QStringLiteral("recent_0")));
    ASSERT_TRUE(advance_to(program, QStringLiteral("summaryHeading"),
                           {receiver, QStringLiteral("continueButton")}, 180s));
    ASSERT_NO_FATAL_FAILURE(review(program));
    EXPECT_FALSE(shown(program, QStringLiteral("curveViewerDone")));
    EXPECT_FALSE(shown(program, QStringLiteral("exportPdfTitle")));
    program.screenshot(QStringLiteral("reopened_review"));
    ASSERT_TRUE(program.click(QStringLiteral("curveViewer")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("curveViewerDone")));
    for (const char* label : viewer_switches) {
        SCOPED_TRACE(label);
        const QString name = QString::fromLatin1(label);
        const bool before = program.property(name, QStringLiteral("checked")).toBool();
        ASSERT_TRUE(program.click(name));
        EXPECT_TRUE(program.wait_property(name, QStringLiteral("checked"), !before));
    }
    program.screenshot(QStringLiteral("viewer_every_switch"));
    ASSERT_TRUE(program.click(QStringLiteral("curveViewerDone")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("curveViewerDone")));
    EXPECT_EQ(program.quit(), 0);
}

TEST(windows_driver, a_report_names_the_document_that_is_open) {
    program_driver program(QStringLiteral("windows_report"));
    ASSERT_TRUE(to_launch(program));
    ASSERT_NO_FATAL_FAILURE(measure_to_the_review(program, receiver));
    ASSERT_NO_FATAL_FAILURE(review(program));

    // The first report goes to a folder typed with its name.
    const QString reports = program.home() + QStringLiteral("/reports");
    ASSERT_TRUE(QDir().mkpath(reports));
    ASSERT_TRUE(program.click(QStringLiteral("exportToPdf")));
    ASSERT_TRUE(program.click(QStringLiteral("exportPdf")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    ASSERT_TRUE(program.type_over(QStringLiteral("fileNameEdit"), reports + QStringLiteral("/first.pdf")));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("exportPdfTitle"), 120s));
    ASSERT_TRUE(QFile::exists(reports + QStringLiteral("/first.pdf")));
    EXPECT_TRUE(pdf_text(reports + QStringLiteral("/first.pdf")).contains(receiver_name));

    // Asked again, the dialog proposes no name of the last report; the export window is left and
    // the document closed without saving.
    ASSERT_TRUE(program.click(QStringLiteral("exportToPdf")));
    ASSERT_TRUE(program.click(QStringLiteral("exportPdf")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    EXPECT_EQ(text_of(program, QStringLiteral("fileNameEdit")).toStdString(), "");
    program.screenshot(QStringLiteral("export_dialog_again"));
    ASSERT_TRUE(program.key(Qt::Key_Escape));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
    ASSERT_TRUE(program.click(QStringLiteral("exportCancel")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("exportPdfTitle")));
    ASSERT_TRUE(program.key(Qt::Key_F4, Qt::ControlModifier));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File")));
    ASSERT_TRUE(answer_prompt(program, QStringLiteral("promptSecondary")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("startButton")));

    // A new document on another device: its review shows no export by itself, and its report
    // names it. The dialog proposes no name and starts in the folder typed last time.
    ASSERT_NO_FATAL_FAILURE(measure_to_the_review(program, processor));
    ASSERT_NO_FATAL_FAILURE(review(program));
    EXPECT_FALSE(shown(program, QStringLiteral("exportPdfTitle")));
    ASSERT_TRUE(program.click(QStringLiteral("exportToPdf")));
    ASSERT_TRUE(program.click(QStringLiteral("exportPdf")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    EXPECT_EQ(text_of(program, QStringLiteral("fileNameEdit")).toStdString(), "");
    program.screenshot(QStringLiteral("second_export_dialog"));
    ASSERT_TRUE(program.type_over(QStringLiteral("fileNameEdit"), QStringLiteral("second.pdf")));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("exportPdfTitle"), 120s));
    const QString second = reports + QStringLiteral("/second.pdf");
    ASSERT_TRUE(QFile::exists(second));
    const QString text = pdf_text(second);
    EXPECT_TRUE(text.contains(processor_name)) << text.left(2000).toStdString();
    EXPECT_FALSE(text.contains(receiver_name)) << text.left(2000).toStdString();
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
