// The phase search with scores the test chooses: which phases are measured,
// in which order, and which one wins.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "procs/auto_phase_search.h"
#include "tests/support/core/log_capture.h"

namespace zov {
namespace {

// The search under test writes to this logger, and the test of the skipped passes opens its log
// capture under the same name.
ZOV_DEFINE_LOGGER(search_log, "AUTO_PHASE");

// A flat response at `db` from 10 Hz to 20 kHz: its weighted score is `db`.
CCurve flat_at(double db) {
    CCurve c = CCurve::MakeFlat(400, db, 20000.0);
    return c;
}

// Stands in for the device and the screen. The search asks for a phase, gets a flat curve at the
// scripted score, and everything it measures, shows or checkpoints is recorded in call order.
struct scripted_search {
    std::function<double(double)> score;
    std::vector<double> measured;
    std::vector<std::string> shown;
    int checkpoints = 0;
    auto_phase_search search{search_log};

    double run(double resolution, double frequency = 80.0) {
        return search.search(
            frequency, resolution,
            [this](double p) {
                measured.push_back(p);
                return flat_at(score(p));
            },
            [this](const CCurve&, double weighted, double phase, bool first) {
                // The score is rounded to whole decibels, so an entry such as "first 0 15" means
                // the first curve, phase 0, score 15.
                shown.push_back((first ? "first " : "curve ") + std::to_string(static_cast<int>(phase)) +
                                " " + std::to_string(static_cast<int>(std::lround(weighted))));
            },
            [this] { ++checkpoints; });
    }
};

TEST(auto_phase_search, refines_around_the_coarse_best_in_steps_of_15_then_5_degrees) {
    scripted_search s;
    // The coarse scores at 0, 60, 120 and 180 are 15, 45, -15 and -75, so 60 wins. The next pass
    // adds 15 to 105 and finds 45, and the last one tries 35 to 55 around it.
    s.score = [](double p) { return 60.0 - std::abs(p - 45.0); };
    EXPECT_EQ(s.run(5.0), 45.0);
    EXPECT_EQ(s.measured, (std::vector<double>{0, 60, 120, 180, 15, 30, 45, 75, 90, 105, 35, 40, 50, 55}));
    // 0 and 60 in the 15-degree pass, 30 and 45 in the 5-degree pass, are only checkpoints.
    EXPECT_EQ(s.checkpoints, 4);
    EXPECT_EQ(s.shown.front(), "first 0 15");
    // Each measured phase is shown once; a phase met again in a finer pass is not shown a second
    // time.
    EXPECT_EQ(s.shown.size(), s.measured.size());
}

struct edge_case {
    double resolution;
    double best_coarse; // the score peaks here
    std::vector<double> measured;
};

TEST(auto_phase_search, passes_stay_inside_0_to_180_and_the_resolution_skips_fine_passes) {
    // Resolution 20 stops after the coarse pass, while 10 allows the 15-degree pass but not the
    // 5-degree one. With the best at 0 or 180, only the neighbours on the inner side are tried.
    for (const edge_case& c :
         {edge_case{20.0, 60.0, {0, 60, 120, 180}}, edge_case{10.0, 0.0, {0, 60, 120, 180, 15, 30, 45}},
          edge_case{10.0, 180.0, {0, 60, 120, 180, 135, 150, 165}}}) {
        SCOPED_TRACE(c.best_coarse);
        scripted_search s;
        s.score = [&](double p) { return 60.0 - std::abs(p - c.best_coarse); };
        testing::log_capture log("AUTO_PHASE");
        EXPECT_EQ(s.run(c.resolution), c.best_coarse);
        EXPECT_EQ(s.measured, c.measured);
        EXPECT_EQ(log.contains("going from"), c.resolution <= 15.0);
    }
}

TEST(auto_phase_search, equal_scores_keep_the_phase_measured_first) {
    scripted_search s;
    // A later phase has to score strictly higher to replace the best one, so 0 stays ahead of 60,
    // 120 and 180.
    s.score = [](double) { return 50.0; };
    EXPECT_EQ(s.run(20.0), 0.0);
}

TEST(auto_phase_search, a_band_without_points_scores_minus_800_db) {
    scripted_search s;
    // The curve ends at 20 kHz, so a band around 100000 Hz holds none of its points. The score is
    // cached under the phase, here 0.
    s.search.handle_measurement(0.0, 100000.0, flat_at(50.0), {});
    EXPECT_EQ(s.search.sensitivity_cache.at(0.0), -800.0);
}

TEST(auto_phase_search, every_entry_starts_again_with_a_first_curve) {
    scripted_search s;
    s.score = [](double p) { return p; };
    s.run(20.0);
    s.search.reset();
    // Only the search is reset by the line above; the record is emptied here so that its front
    // entry comes from the second run.
    s.shown.clear();
    s.run(20.0);
    EXPECT_EQ(s.shown.front(), "first 0 0");
    EXPECT_EQ(s.search.best_phase, 180.0);
}

} // namespace
} // namespace zov
