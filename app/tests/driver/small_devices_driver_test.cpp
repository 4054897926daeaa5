// The wizard's road to the simulated stereo amplifier and to a simulated subwoofer in demonstration
// mode, as a user walks it in the running program: the device, its configuration, the microphone,
// the measuring positions, the calculation, the review, the upload; then the program is closed and
// what the device keeps (levels, crossovers, distances, its coefficient image) is held to what the
// uploaded document asks. A program made to lose a value on its way to the device (a test fault in
// the demo connection's traffic) fails that check, and says what the device holds.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/program_driver.h"
#include "tests/support/app/uploaded_values_small_devices.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace std::chrono_literals;
using zov::testing::program_driver;

struct small_device {
    const char* run;
    const char* row;   // as discovery names its row
    const char* fault; // the test fault the program has, or nothing
    const char* said;  // what the check then says differs
};

const char* const amplifier = "Demo, Corvith QLN Integrated Amplifier";

class small_devices_driver : public ::testing::TestWithParam<small_device> {};

TEST_P(small_devices_driver, is_measured_calculated_uploaded_and_holds_what_the_document_asks) {
    const small_device& d = GetParam();
    zov::testing::program_options options;
    if (*d.fault)
        options.environment.insert(QStringLiteral("ZOV_TEST_FAULT"), QString::fromLatin1(d.fault));
    program_driver program(QString::fromLatin1(d.run), options);
    ASSERT_TRUE(program.connected());
    ASSERT_NO_FATAL_FAILURE(driver_steps::open_launch_page(program));
    ASSERT_NO_FATAL_FAILURE(driver_steps::start_measuring_with(program, QString::fromLatin1(d.row)));
    // Continue at each position until the measurements are complete.
    for (int position = 1;; ++position) {
        ASSERT_LE(position, 8) << "the measurements did not complete";
        ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s)) << "position " << position;
        ASSERT_TRUE(driver_steps::wait_text_starting(program, QStringLiteral("measureStatus"),
                                                     QStringLiteral("Measur")));
        // The device's own number of positions: the next one asked for, or the end.
        QString status;
        ASSERT_TRUE(program.wait_until(
            "the position measured",
            [&] {
                status = program.property(QStringLiteral("measureStatus"), QStringLiteral("text")).toString();
                return status.startsWith(QStringLiteral("Measurements Complete")) ||
                       status.startsWith(QStringLiteral("Measuring from position %1").arg(position + 1));
            },
            120s))
            << status.toStdString();
        program.screenshot(QStringLiteral("measured_position_%1").arg(position));
        if (status.startsWith(QStringLiteral("Measurements Complete")))
            break;
        ASSERT_TRUE(status.startsWith(QStringLiteral("Measuring from position"))) << status.toStdString();
    }
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading"), 240s));
    ASSERT_TRUE(program.wait_property(QStringLiteral("promptTitle"), QStringLiteral("text"),
                                      QStringLiteral("Upload Available"), 60s));
    ASSERT_TRUE(program.click(QStringLiteral("Review")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    program.screenshot(QStringLiteral("review"));

    // The amplifier's first correction as the Curve Viewer shows it, on the axis behind its switch.
    QVector<QPointF> shown;
    if (std::string_view(d.row) == amplifier && !*d.fault) {
        ASSERT_TRUE(program.click(QStringLiteral("curveViewer")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("curveViewerDone")));
        ASSERT_TRUE(program.click(QStringLiteral("Show ZOV Adjustment")));
        ASSERT_TRUE(program.wait_until(
            "the correction drawn",
            [&] {
                const QJsonObject reply =
                    program.request({{QStringLiteral("op"), QStringLiteral("plot")},
                                     {QStringLiteral("name"), QStringLiteral("curveViewerGraph")},
                                     {QStringLiteral("plot"), QStringLiteral("EQ Curve")}});
                shown.clear();
                for (const QJsonValue& point : reply.value(QStringLiteral("points")).toArray())
                    shown.push_back(
                        QPointF(point.toArray().at(0).toDouble(), point.toArray().at(1).toDouble()));
                return !shown.isEmpty();
            },
            30s));
        program.screenshot(QStringLiteral("curve_viewer_correction"));
        ASSERT_TRUE(program.click(QStringLiteral("curveViewerDone")));
        ASSERT_TRUE(program.wait_gone(QStringLiteral("curveViewerDone")));
    }

    const QJsonObject uploaded = driver_steps::uploaded_document(program);
    driver_steps::expect_review_shows(program, uploaded);
    ASSERT_NO_FATAL_FAILURE(driver_steps::upload_from_the_review(program));
    ASSERT_TRUE(user_steps::answer_prompt(program));
    EXPECT_EQ(program.quit(), 0);
    if (!*d.fault) {
        driver_steps::expect_device_holds(program, uploaded);
        // Nothing chose another unit on the way: the device keeps the one it reported.
        if (std::string_view(d.row) == amplifier) {
            const QString held =
                zov::testing::simulated_device_state(program.home() + QStringLiteral("/data"),
                                                     QStringLiteral("Demo"), QStringLiteral("QLNIA100"))
                    .value(QStringLiteral("ZOVSUMS"))
                    .toString();
            const int reported = uploaded.value(QStringLiteral("measurement_metadata"))
                                     .toObject()
                                     .value(QStringLiteral("measurement_context"))
                                     .toObject()
                                     .value(QStringLiteral("units"))
                                     .toInt(-1);
            EXPECT_EQ(held.toStdString(), std::to_string(reported)) << "the device's distance units";
        }
        if (!shown.isEmpty())
            EXPECT_EQ(
                zov::testing::compare_shown_correction(
                    zov::testing::simulated_device_state(program.home() + QStringLiteral("/data"),
                                                         QStringLiteral("Demo"), QStringLiteral("QLNIA100")),
                    QStringLiteral("Profile 1"), QStringLiteral("Front Left"), shown)
                    .toStdString(),
                "");
        return;
    }
    const zov::testing::upload_comparison compared = driver_steps::device_comparison(program, uploaded);
    ASSERT_EQ(compared.not_compared.toStdString(), "");
    EXPECT_TRUE(compared.differences.join(QLatin1Char('\n')).contains(QLatin1String(d.said)))
        << compared.differences.join(QLatin1Char('\n')).toStdString();
}

const small_device small_devices[] = {
    {"amplifier", amplifier, "", ""},
    {"subwoofer", "Demo, Veltrane WV SUB10", "", ""},
    // 3 dB over what was sent, on the first profile's front left.
    {"amplifier_level_lost", amplifier, "upload_level_wrong",
     "Profile 1, Front Left level (ZOVSLS00): the device holds"},
    {"subwoofer_section_lost", "Demo, Dalvren DV SUB10S", "upload_section_wrong",
     "Profile 1, Subwoofer correction filters (__coefficient_image): the device holds section 1 unstable"},
};

INSTANTIATE_TEST_SUITE_P(demonstration, small_devices_driver, ::testing::ValuesIn(small_devices),
                         [](const auto& info) { return std::string(info.param.run); });

} // namespace
} // namespace zov3_app
