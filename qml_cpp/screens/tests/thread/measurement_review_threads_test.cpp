// Remeasure's removal on the worker pool while the GUI thread keeps reading
// the open document, as a save does: the job works on its own copy, which
// replaces the document on the GUI thread only when it is done.

#include <cmath>
#include <memory>
#include <vector>

#include <QCategoryAxis>
#include <gtest/gtest.h>

#include "core/measurement_position.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/screens/qmeasurement_review_screen.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/test_owner.h"

ZOV_DEFINE_LOGGER(review_threads_log, "measurement_review_threads_test");

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

zov::CCurve flat(double level) {
    std::vector<double> hz, v, p;
    for (double f = 20.0; f <= 20000.0; f *= 1.05) {
        hz.push_back(f);
        v.push_back(std::pow(10.0, level / 20.0));
        p.push_back(0.0);
    }
    return zov::CCurve(hz.size(), 0, zov::CCurveValues::magnitude_phase_format, v.data(), p.data(),
                       hz.data());
}

// What a chart view hands a graph; nothing is drawn on it.
struct stand_in_chart {
    QObject view;
    QtCharts::QCategoryAxis x, y, eq;
};

TEST(MeasurementReviewThreads, RemeasureRemovesOnACopyWhileTheGuiReadsTheDocument) {
    zov::testing::test_owner owner;
    const zov::speaker_profile* profile = zov::basic_speaker_profile::profile_1();
    zov::persisted_file document;
    const std::vector<const zov::speaker*> speakers{
        zov::basic_speaker::front_left(), zov::basic_speaker::front_right(), zov::basic_speaker::center()};
    for (const zov::speaker* who : speakers)
        for (int k = 1; k <= 5; ++k)
            document.measurements[profile][who].insert_or_assign(zov::basic_measurement_position::position(k),
                                                                 flat(70.0 + k));
    document.levels[profile].reference_level = {75.0, 0.0};
    document.profile_progress[profile] = zov::progress_stage::customizing_levels;
    document.current_profile = profile;
    qmeasurement_review_screen screen(
        owner, measurement_review_links{[&document]() -> zov::persisted_file& { return document; },
                                        &review_threads_log});
    owner.show(RUN_ZOV_STATE::MEASUREMENT_REVIEW);
    auto* pages = static_cast<qt_vector<QSettingsGraph>*>(screen.settings());
    ASSERT_NE(pages, nullptr);
    std::vector<std::unique_ptr<stand_in_chart>> charts;
    for (const auto& page : pages->items()) {
        charts.push_back(std::make_unique<stand_in_chart>());
        page->graph()->setup(&charts.back()->view, &charts.back()->x, &charts.back()->y, &charts.back()->eq);
    }
    ASSERT_TRUE(view_rig::wait_until([&] { return screen.work_state() == qsub_screen::paused; }));

    // Every speaker at every position is ticked.
    for (const auto& page : pages->items())
        for (const auto& box : page->settings_list().items())
            qobject_cast<QPIBoolType*>(box.get())->set_value(true);
    screen.remeasure_button()->invoke_action();
    // Meanwhile the GUI thread copies the document, as a save does, until the step moves on.
    std::size_t copies = 0;
    ASSERT_TRUE(view_rig::wait_until([&] {
        const zov::persisted_file copy = document;
        ++copies;
        return !owner.moves.isEmpty();
    }));
    EXPECT_GT(copies, 0U);
    EXPECT_EQ(owner.moves, (QStringList{"next"}));
    for (const zov::speaker* who : speakers)
        EXPECT_TRUE(document.measurements.at(profile).at(who).empty());
    EXPECT_EQ(document.profile_progress.at(profile), zov::progress_stage::measuring);
    screen.deactivate();
}

} // namespace
} // namespace zov3_qml_cpp
