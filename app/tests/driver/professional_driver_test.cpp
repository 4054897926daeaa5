// Professional Mode's whole road in demonstration mode, as a user walks it in
// the running program: past the wizard's common steps (the simulated receiver,
// its configuration, the microphone, five measuring positions), the header
// offers the steps the wizard skips: the measurement review, the speaker
// profiles, their selection, the levels and the targets; then the
// calculation, the review and the upload (the demo receiver is not offered
// the phase adjustment).

#include <gtest/gtest.h>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/program_driver.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace std::chrono_literals;
using zov::testing::program_driver;

// The customization steps in their order, each named by its view's title.
const char* const customization_titles[] = {"Speaker Profile", "Speaker Selection", "Levels", "Targets"};

// The wizard step's title, as the view shows it under objectName "title".
bool wait_title(program_driver& program, const QString& title, std::chrono::milliseconds limit = 90s) {
    return program.wait_property(QStringLiteral("title"), QStringLiteral("text"), title, limit);
}

// Waits out the Upload Available prompt the review opens and answers it with `answer`.
void answer_upload_available(program_driver& program, const QString& answer, const QString& shot) {
    ASSERT_TRUE(program.wait_property(QStringLiteral("promptTitle"), QStringLiteral("text"),
                                      QStringLiteral("Upload Available"), 180s));
    program.screenshot(shot);
    ASSERT_TRUE(program.click(answer));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
}

TEST(professional_driver, the_header_leads_from_the_measurement_through_the_advanced_steps_to_the_upload) {
    zov::testing::program_options options;
    options.professional = true;
    program_driver program(QStringLiteral("professional"), options);
    ASSERT_TRUE(program.connected());
    ASSERT_NO_FATAL_FAILURE(driver_steps::open_launch_page(program));
    ASSERT_NO_FATAL_FAILURE(driver_steps::measure_with_the_demo_receiver(program));
    // Professional Mode shows the wizard's steps in the header.
    EXPECT_TRUE(user_steps::shown(program, QStringLiteral("headerAdvanced")));

    // The measurements are calculated through, then the review offers the upload; the header leads back.
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading"), 240s));
    ASSERT_NO_FATAL_FAILURE(answer_upload_available(program, QStringLiteral("Review"), "first_review"));

    // Main header: Configuration, Measure, Advanced ZOV Settings, Summary & Upload.
    ASSERT_TRUE(program.click(QStringLiteral("headerMain_1")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("remeasure"), 90s));
    ASSERT_TRUE(program.wait_for(QStringLiteral("graphCard"), 90s));
    program.screenshot(QStringLiteral("measurement_review"));

    ASSERT_TRUE(program.click(QStringLiteral("headerMain_2")));
    for (std::size_t i = 0; i < std::size(customization_titles); ++i) {
        const QString title = QString::fromLatin1(customization_titles[i]);
        ASSERT_TRUE(wait_title(program, title)) << title.toStdString();
        // Its pages: curves, or the room for the selection.
        ASSERT_FALSE(
            user_steps::advance_to_any(program, {QStringLiteral("graphCard"), QStringLiteral("roomCard")})
                .isEmpty())
            << title.toStdString();
        EXPECT_TRUE(
            program.property(QStringLiteral("headerCustomization_%1").arg(i), QStringLiteral("current"))
                .toBool())
            << title.toStdString();
        program.screenshot(title.toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
        ASSERT_TRUE(program.click(QStringLiteral("continue"), 90s)) << title.toStdString();
    }

    // The targets' Continue calculates the correction again, then the review offers the upload.
    ASSERT_TRUE(program.wait_for(QStringLiteral("calculatingText"), 60s));
    program.screenshot(QStringLiteral("calculate"));
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading"), 240s));
    // The upload was offered once already; should the review ask again, Review keeps it open.
    if (driver_steps::wait_text_starting(program, QStringLiteral("promptTitle"),
                                         QStringLiteral("Upload Available"), 5s)) {
        ASSERT_TRUE(program.click(QStringLiteral("Review")));
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    }
    program.screenshot(QStringLiteral("review"));

    // The phase adjustment is offered only for a subwoofer behind a phase filter: the demo
    // receiver's model has none (the demo processor, which has one, is set up without a subwoofer).
    EXPECT_FALSE(user_steps::shown(program, QStringLiteral("phaseAdjust")));

    const QJsonObject uploaded = driver_steps::uploaded_document(program);
    driver_steps::expect_review_shows(program, uploaded);
    ASSERT_NO_FATAL_FAILURE(driver_steps::upload_from_the_review(program));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    // The review's Curve Viewer, after the upload: the correction it shows is what the device got.
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    const zov::testing::shown_corrections shown = driver_steps::read_curve_viewer(program);
    program.screenshot(QStringLiteral("review_after_curve_viewer"));
    EXPECT_EQ(program.quit(), 0);
    driver_steps::expect_device_holds(program, uploaded);
    driver_steps::expect_device_filters(program, uploaded, shown);
}

} // namespace
} // namespace zov3_app
