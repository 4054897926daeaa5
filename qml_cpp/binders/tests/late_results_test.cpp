// Results of pool jobs that arrive once their pages, working copies or
// document are gone: the levels detections and the units switch write
// nothing, and the measurement review's level range is measured from copies.
// Under AddressSanitizer a write or read of what is gone fails the test.

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "calculations/persisted_file.h"
#include "core/measurement_position.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/binders/levels_binder.h"
#include "qml_cpp/binders/remeasure_binder.h"
#include "qml_cpp/binders/tests/gui_test_support.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "tests/support/device/test_profile.h"

ZOV_DEFINE_LOGGER(late_results_log, "late_results_test");

namespace zov3_qml_cpp {
namespace {

using binder_testing::flat;

using distance_context = zov::testing::distance_test_context;

// Counts what the pool posts to the GUI thread, as it is posted: the test can
// wait for a job's result without running it.
class post_counter {
public:
    explicit post_counter(context& gui) {
        QObject::connect(
            &gui, &context::do_on_context_queued, &receiver_, [this] { ++posted_; }, Qt::DirectConnection);
    }
    int count() const { return posted_; }
    // Waits until `total` tasks were posted, without turning the event loop: they stay queued.
    bool wait_for(int total) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (posted_ < total && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return posted_ >= total;
    }

private:
    QObject receiver_;
    std::atomic<int> posted_{0};
};

// The pages of a levels step whose working copies and document live on the
// heap, so that they can go before the results of their jobs arrive.
struct levels_visit {
    levels_visit(zov::worker_threadpool& pool, const zov::measurement_settings& settings) {
        document->current_profile = profile;
        document->combined_curves[profile].insert_or_assign(left, flat("Front Left", 70.0));
        document->combined_curves[profile].insert_or_assign(right, flat("Front Right", 72.0));
        document->enabled_delays[profile].insert_or_assign(left, 0.0);
        document->enabled_delays[profile].insert_or_assign(right, 1.0);
        document->speaker_mapping.source_measurements[profile] = profile;
        for (const zov::speaker* who : {left, right})
            document->speaker_mapping.spkr_enables[profile].insert_or_assign(who->combination(), true);
        levels->reference_level = {75.0, 4.0};
        levels->speaker_level.insert_or_assign(left, zov::level_entry{70.0, 0.0});
        levels->speaker_level.insert_or_assign(right, zov::level_entry{72.0, 0.0});
        distances->insert_or_assign(left, 300.0);
        distances->insert_or_assign(right, 334.0);
        result = bind_levels({&pool, &late_results_log, &settings, context.get()}, nullptr, *document, units,
                             *distances, *levels, legend);
    }
    // The step is left: the pages go, then the working copies and the document.
    void leave() {
        result = {};
        levels.reset();
        distances.reset();
        document.reset();
        context.reset();
    }

    const zov::speaker_profile* profile = zov::basic_speaker_profile::profile_1();
    const zov::speaker* left = zov::basic_speaker::front_left();
    const zov::speaker* right = zov::basic_speaker::front_right();
    std::unique_ptr<distance_context> context = std::make_unique<distance_context>();
    std::unique_ptr<zov::persisted_file> document = std::make_unique<zov::persisted_file>();
    std::unique_ptr<zov::levels_t> levels = std::make_unique<zov::levels_t>();
    std::unique_ptr<zov::speaker_distances_t> distances = std::make_unique<zov::speaker_distances_t>();
    zov::distance_units units = zov::distance_units::metric;
    qgraph_legend legend;
    graph_settings_bind_result result;
};

class LateResults : public ::testing::Test {
protected:
    LateResults() {
        settings = zov::common_measurement_settings(0, 2.0, 20000.0);
        settings.speakers = {left, right};
        settings.distance_units.add(
            {static_cast<int32_t>(zov::distance_units::metric), 0, 10000, 1, 34.3, "{}.{:02} m", 100});
        settings.distance_units.add(
            {static_cast<int32_t>(zov::distance_units::imperial), 0, 4000, 1, 13.5, "{}' {}\"", 12});
    }

    const zov::speaker* left = zov::basic_speaker::front_left();
    const zov::speaker* right = zov::basic_speaker::front_right();
    binder_testing::installed_context installed;
    post_counter posts{installed.gui};
    zov::worker_threadpool pool{2, std::chrono::milliseconds(200)};
    zov::measurement_settings settings;
};

TEST_F(LateResults, LevelsDetectionsEndingAfterTheStepWasLeftWriteNothing) {
    // Each way a result comes back from the pool: the detection of every channel and the units switch.
    struct way {
        const char* name;
        std::function<void(levels_visit&)> start;
    };
    const way ways[] = {
        {"all channels",
         [](levels_visit& v) {
             const auto& menu = v.result.settings.at(0)->menu_list().items();
             ASSERT_EQ(menu.at(1)->text(),
                       QStringLiteral("Auto-detect (system wide level and all channels)"));
             menu.at(1)->invoke_action();
         }},
        {"units",
         [](levels_visit& v) {
             auto* units = qobject_cast<QPIStringListSelector*>(
                 v.result.settings.at(0)->settings_list().items().at(1).get());
             ASSERT_NE(units, nullptr);
             units->set_index(0);
         }},
    };
    for (const way& w : ways) {
        SCOPED_TRACE(w.name);
        levels_visit visit(pool, settings);
        const int before = posts.count();
        ASSERT_NO_FATAL_FAILURE(w.start(visit));
        ASSERT_TRUE(posts.wait_for(before + 1)); // computed and on its way to the GUI thread
        // The run that posted may still hold the page's graph while the step is left.
        const std::shared_ptr<qgraph> held_by_the_run = visit.result.settings.at(0)->weak_graph().lock();
        visit.leave();
        // The result runs now, with nothing left to write into.
        QCoreApplication::processEvents();
    }
}

TEST_F(LateResults, TheDetectionStillWritesWhileThePagesAreShown) {
    levels_visit visit(pool, settings);
    visit.result.settings.at(0)->menu_list().items().at(1)->invoke_action();
    EXPECT_TRUE(binder_testing::wait_until([&] { return visit.levels->reference_level.db_offset == 0.0; }));
}

TEST_F(LateResults, TheReviewsLevelRangeIsMeasuredFromCopiesOfTheDocument) {
    const zov::speaker_profile* profile = zov::basic_speaker_profile::profile_1();
    auto context = std::make_unique<distance_context>();
    auto document = std::make_unique<zov::file>();
    auto& measured = document->measurements[profile];
    measured[left].insert_or_assign(zov::basic_measurement_position::position(1), flat("Front Left", 70.0));
    measured[right].insert_or_assign(zov::basic_measurement_position::position(1), flat("Front Right", 72.0));
    qgraph_legend legend;
    // Without stored levels, the range is measured on the pool when the pages are drawn.
    auto result = bind_remeasurements({&pool, &late_results_log, &settings, context.get()}, nullptr,
                                      *document, profile, legend);
    // Remeasure replaced the document before the pages were drawn.
    document.reset();
    context.reset();
    const int before = posts.count();
    result.replot();
    // The page's title and two curves, then the range measured on the pool.
    EXPECT_TRUE(posts.wait_for(before + 4));
    result = {};
    QCoreApplication::processEvents();
}

} // namespace
} // namespace zov3_qml_cpp
