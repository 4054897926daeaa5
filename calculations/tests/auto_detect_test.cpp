// Auto-detection on curves built from the detector's own model sections: each
// search must find the values the curve was built with.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "calculations/auto_detect.h"
#include "calculations/level_conversions.h"
#include "dsp/section_model.h"
#include "tests/support/device/test_profile.h"

ZOV_DEFINE_LOGGER(auto_detect_test_log, "qtargets_screen");

namespace zov::calculations {
namespace {

using response_models::section_model;

// The sections are built and the detectors constructed at this one rate, so a built response and
// the model fitted to it share the same frequency scale.
constexpr double fs = 48000.0;
// Each curve is raised by this amount and the detector gets the same number as its reference, so
// what it sees relative to the reference is just the built response.
constexpr double level = 75.0;
const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();

// The end is included when the step lands on it: steps(40, 150, 10) gives the twelve values 40, 50
// and so on up to 150. The step must not be zero, or the loop would not advance.
std::vector<unsigned> steps(unsigned from, unsigned to, unsigned step) {
    std::vector<unsigned> v;
    for (unsigned f = from; f <= to; f += step)
        v.push_back(f);
    return v;
}

// The combined curves' grid: 1/50 octave from 5 Hz to 24 kHz.
std::vector<double> grid() {
    std::vector<double> hz;
    // Each frequency is computed from k instead of from its predecessor, so rounding does not
    // build up. k = 50 gives 10 Hz, one octave above the start, and k = 611 is the last point
    // below 24 kHz, which makes 612 points.
    for (int k = 0; 5.0 * std::exp2(k / 50.0) <= 24000.0; ++k)
        hz.push_back(5.0 * std::exp2(k / 50.0));
    return hz;
}

// The callers choose the kind of section by the first two values: -2, 1 for a high-pass and 2, 1
// for a low-pass. The next two start at zero and the poles are set afterwards from a frequency and
// a quality.
section_model section(double z1, double z2, double f, double q, double rate = fs) {
    section_model m{z1, z2, 0.0, 0.0, rate};
    m.set_poles(f, q);
    return m;
}

// A curve in dB: the level plus db_at(f) at every grid point.
template <class F> CCurve curve_of(F&& db_at) {
    const std::vector<double> hz = grid();
    // The phase stays zero over the whole grid, so these curves carry information in their
    // magnitude only.
    std::vector<double> db(hz.size()), phase(hz.size(), 0.0);
    for (std::size_t i = 0; i < hz.size(); ++i)
        db[i] = level + db_at(hz[i]);
    return CCurve(hz.size(), 0, CCurveValues::decibel_format, db.data(), phase.data(), hz.data());
}

// A main speaker: one high-pass section at fx and the top-end low-pass of quality q.
CCurve main_speaker(double fx, double q) {
    // This quality makes the section 3 dB down at fx, the usual meaning of a second-order
    // crossover frequency.
    const section_model hp = section(-2.0, 1.0, fx, 0.7071067811865475);
    const section_model top = section(2.0, 1.0, 24000.0, q, 48000.0);
    // Dividing by the low-pass's gain at 0 Hz leaves that section at 0 dB in the bass, so the
    // passband sits at the reference level and a change of q shows only near the top end.
    return curve_of(
        [&](double f) { return to_db(hp.magnitude_at(f) * top.magnitude_at(f) / top.magnitude_at(0.0)); });
}

// The room's lift of the bass: a shelf of `db` at 200 Hz, in dB relative to fs / 2.
CCurve room_lift(double db) {
    // The zeros go above 200 Hz and the poles below it by the same factor, and a second-order
    // section gains the square of their ratio, which is the fourth power of g. For 3 dB, g is
    // about 1.09, the zeros lie near 218 Hz and the poles near 183 Hz; the ratio of about 1.19
    // squared is 1.41, or 3 dB.
    const double g = from_db(db * 0.25);
    section_model shelf{0.0, 0.0, 0.0, 0.0, fs};
    shelf.set_butterworth_zeros(200.0 * g);
    shelf.set_poles(200.0 / g, 0.7071067811865475);
    return curve_of([&](double f) { return to_db(shelf.magnitude_at(f) / shelf.magnitude_at(fs / 2.0)); });
}

// A curve heard in a room that lifts the bass by `db`.
CCurve in_room(const CCurve& dry, double db) {
    const CCurve lift = room_lift(db);
    CCurve out = dry;
    // Both curves come from the same grid, so they add index by index. The lift already contains
    // the reference level, which is taken off once: 75 dB dry plus a lift curve at 78 dB gives 78
    // dB, not 153 dB.
    for (std::size_t i = 0; i < out.m_cvData.RealVect.size(); ++i)
        out.m_cvData.RealVect[i] += lift.m_cvData.RealVect[i] - level;
    return out;
}

// A subwoofer: the fourth-order low-pass at lp.
CCurve subwoofer(double lp) {
    const section_model s = section(2.0, 1.0, lp, 0.7071067811865475);
    // Doubling the decibels stands for two identical second-order sections in series, which makes
    // the slope fourth order and the response 6 dB down at lp.
    return curve_of([&](double f) { return 2.0 * to_db(s.magnitude_at(f) / s.magnitude_at(0.0)); });
}

// The 80 Hz the curve was built with is one of the candidates, so the search has to hit it exactly
// and not merely come close.
TEST(AutoDetector, FindsTheCrossoverAndTopEndABassManagedSpeakerWasBuiltWith) {
    const CCurve c = main_speaker(80.0, 0.73);
    speaker_info_t info;
    AutoDetector(fs).OptSpkr(info, steps(40, 150, 10), low_pass_q_table, {&c}, false, 5000, nullptr, level,
                             detection_start_room_curve);
    EXPECT_EQ(info.high_pass_order_ordinal, speaker_info_t::small);
    EXPECT_EQ(info.fx, 80u);
    EXPECT_DOUBLE_EQ(info.low_pass_q, 0.73);
    EXPECT_EQ(info.max_eq_fs, 5000u);
}

TEST(AutoDetector, FindsTheLowPassASubwooferWasBuiltWith) {
    const CCurve c = subwoofer(100.0);
    subwoofer_info_t info;
    AutoDetector(fs).OptSub(info, steps(40, 200, 10), {&c}, level);
    EXPECT_EQ(info.fx, 100u);
}

TEST(AutoDetector, ASpeakerAboveTheLevelDownTo15HzPlaysFullRangeAtTheFirstCandidate) {
    // Half a decibel above the reference at each grid point, so there is no roll-off at which a
    // crossover could be placed.
    const CCurve c = curve_of([](double) { return 0.5; });
    const std::vector<unsigned> candidates{15, 20, 25, 30, 40, 50, 60};
    speaker_info_t info;
    AutoDetector(fs).OptSpkr(info, candidates, low_pass_q_table, {&c}, true, 5000, nullptr, level,
                             detection_start_room_curve);
    EXPECT_EQ(info.high_pass_order_ordinal, speaker_info_t::flat);
    EXPECT_EQ(info.fx, 15u);
}

// With nothing to choose from, the speaker must stay at 80 Hz and small, and the subwoofer at 120
// Hz.
TEST(AutoDetector, EmptyCandidateListsKeepTheStartingValues) {
    const CCurve c = main_speaker(80.0, 0.73);
    speaker_info_t info;
    AutoDetector(fs).OptSpkr(info, {}, low_pass_q_table, {&c}, true, 5000, nullptr, level,
                             detection_start_room_curve);
    EXPECT_EQ(info.fx, 80u);
    EXPECT_EQ(info.high_pass_order_ordinal, speaker_info_t::small);
    subwoofer_info_t sub;
    AutoDetector(fs).OptSub(sub, {}, {&c}, level);
    EXPECT_EQ(sub.fx, 120u);
}

TEST(AutoDetector, RoomGainFitsTheShelfTheCurveWasBuiltWithAndPrefersThreeDecibels) {
    const CCurve c = room_lift(3.0);
    room_curve_t room;
    // One speaker_info_t accompanies each curve. This one is full range, so the whole bass rise is
    // left for the shelf to explain.
    AutoDetector(fs).OptRoomGain(room, {&c}, {speaker_info_t{80, speaker_info_t::flat, 0.73, 5000}}, level);
    EXPECT_DOUBLE_EQ(room.room_gain_level, 3.0);
    EXPECT_EQ(room.room_gain_f_mid, 200u);

    // Of the three gains checked, 3 dB has the smallest weight; 6 dB weighs a tenth more and 0 dB
    // over a third more.
    EXPECT_DOUBLE_EQ(AutoDetector::room_gain_weight(3.0), 1.0);
    EXPECT_GT(AutoDetector::room_gain_weight(0.0), 1.33);
    EXPECT_NEAR(AutoDetector::room_gain_weight(6.0), 1.1, 1e-12);

    // Counts that differ leave the default.
    AutoDetector(fs).OptRoomGain(room, {&c}, {}, level);
    EXPECT_EQ(room, detection_start_room_curve);
}

TEST(AutoDetector, CrossoverScoreAndNearestCandidate) {
    EXPECT_DOUBLE_EQ(AutoDetector::crossover_score(2.0, 80.0, 4.0, 4.0, 0.0), 2.0);
    // The same first argument costs a fifth more at 240 Hz than at 80 Hz: 2.0 becomes 2.4.
    EXPECT_DOUBLE_EQ(AutoDetector::crossover_score(2.0, 240.0, 4.0, 4.0, 0.0), 2.4);
    // Deep dips with heavy weights cost up to 40 % more.
    EXPECT_DOUBLE_EQ(AutoDetector::crossover_score(1.0, 80.0, 20.0, 60.0, 10.0), 1.4);
    const std::vector<unsigned> c{80, 90};
    // 85 Hz is equally far from 80 and 90, and the tie goes to the lower one. A frequency beyond
    // the list gets its last entry.
    EXPECT_EQ(AutoDetector::nearest_candidate(c, 85.0), 80u);
    EXPECT_EQ(AutoDetector::nearest_candidate(c, 300.0), 90u);
}

// Per-combination crossover choices.
class detect_context : public testing::test_measurement_context {
public:
    std::unique_ptr<measurement_context> clone() const override {
        return std::make_unique<detect_context>(*this);
    }
    // The profile plays no part; only the kind of combination decides. The pointer refers into
    // this object, so it is valid only as long as this context lives.
    const crossover_options* speaker_info(const speaker_profile*,
                                          const speaker_combination* c) const override {
        return c->is_sub() ? &sub : &main;
    }
    // Tests change these options before a run to narrow the candidate steps or to add alternate
    // choices.
    crossover_options main{false, steps(40, 150, 10), {}, 80};
    crossover_options sub{false, steps(40, 200, 10), {}, 80};
};

class auto_detect_test : public ::testing::Test {
protected:
    auto_detect_test() {
        settings.sampling_frequencies = {basic_sampling_frequency::fs_48k()};
        settings.correction_min_hz = 15.0;
        settings.correction_max_hz = 20000.0;
    }
    // The returned arguments point at the fixture's own members, so a calculator made from them
    // must not outlive the test.
    calculator_base_args args() { return {&pool, &auto_detect_test_log, &settings, &context}; }

    // Starts from a fresh result, so what comes back owes nothing to an earlier run.
    customization_info detect(const speaker_curves& curves) {
        customization_info out;
        auto_detect run(args());
        run(out, curves, level_entry{level, 0.0}, profile_1);
        return out;
    }

    worker_threadpool pool{2, std::chrono::milliseconds(200)};
    measurement_settings settings;
    detect_context context;
};

TEST_F(auto_detect_test, BassManagedSpeakersMeetTheSubwooferUpToTheirLimit) {
    struct sub_case {
        double sub_lp;
        unsigned main_fx;
    };
    // The mains roll off at 60 Hz in both cases. A subwoofer reaching 100 Hz lets them cross at 80
    // Hz, while one that stops at 70 Hz pulls the crossover down to 70 Hz.
    for (const sub_case c : {sub_case{100.0, 80}, sub_case{70.0, 70}}) {
        SCOPED_TRACE(c.sub_lp);
        speaker_curves curves;
        curves.insert_or_assign(basic_speaker::front_left(), main_speaker(60.0, 0.73));
        curves.insert_or_assign(basic_speaker::front_right(), main_speaker(60.0, 0.73));
        curves.insert_or_assign(basic_speaker::subwoofer(), subwoofer(c.sub_lp));
        const customization_info out = detect(curves);
        const speaker_info_t& fronts = out.speaker_combination_infos.at(basic_speaker_combination::fronts());
        EXPECT_EQ(fronts.high_pass_order_ordinal, speaker_info_t::small);
        EXPECT_EQ(fronts.fx, c.main_fx);
        EXPECT_EQ(out.subwoofer_combination_infos.at(basic_speaker_combination::subwoofers()).fx,
                  static_cast<unsigned>(c.sub_lp));
        // The subwoofer is kept in its own map, and combinations without a curve get no entry.
        EXPECT_EQ(out.speaker_combination_infos.size(), 1u);
    }
}

TEST_F(auto_detect_test, BothSpeakersOfAPairRefineTheCombinationsFirstPassValueInEitherOrder) {
    // The room's bass shelf moves the crossover between the passes; candidates
    // 1 Hz apart show any drift of the second pass.
    context.main.frequency_choices = steps(40, 150, 1);
    struct pair_case {
        const char* name;
        double left_fx, right_fx, room_db;
    };
    const pair_case cases[] = {
        {"one speaker rolls off higher", 55.0, 75.0, 4.0},
        {"a stronger room and a wider gap", 45.0, 90.0, 6.0},
        {"close speakers", 62.0, 66.0, 3.0},
    };
    const AutoDetector detector(fs);
    const unsigned highest = 5000;
    for (const pair_case& c : cases) {
        SCOPED_TRACE(c.name);
        const CCurve l = in_room(main_speaker(c.left_fx, 0.73), c.room_db);
        const CCurve r = in_room(main_speaker(c.right_fx, 0.73), c.room_db);
        const std::vector<const CCurve*> pair{&l, &r};
        // The expected result is built by hand in the order the run must follow: a first pass with
        // the starting room curve, the room gain fitted to its outcome, then a second pass that
        // starts from the first pass and uses the fitted room.
        speaker_info_t first;
        detector.OptSpkr(first, context.main.frequency_choices, low_pass_q_table, pair, false, highest,
                         nullptr, level, detection_start_room_curve);
        room_curve_t room;
        detector.OptRoomGain(room, pair, {first, first}, level);
        speaker_info_t refined;
        detector.OptSpkr(refined, context.main.frequency_choices, low_pass_q_table, pair, false, highest,
                         &first, level, room);

        // Each speaker keeps its own curve; only the order of insertion changes. A second pass
        // seeded with the other speaker's refined value, not the shared first one, could give
        // different results here.
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(swapped ? "right first" : "left first");
            speaker_curves curves;
            curves.insert_or_assign(swapped ? basic_speaker::front_right() : basic_speaker::front_left(),
                                    swapped ? r : l);
            curves.insert_or_assign(swapped ? basic_speaker::front_left() : basic_speaker::front_right(),
                                    swapped ? l : r);
            const customization_info out = detect(curves);
            EXPECT_EQ(out.room_curve, room);
            EXPECT_EQ(out.speaker_combination_infos.at(basic_speaker_combination::fronts()), refined);
        }
    }
}

TEST_F(auto_detect_test, KeepsTheUsersChoicesUnlessTheirSubwoofersAreGone) {
    context.main.crossover_required = true;
    context.main.alternate_frequency_choices = {15, 20, 25, 30, 40};
    speaker_curves with_sub;
    with_sub.insert_or_assign(basic_speaker::front_left(), main_speaker(60.0, 0.73));
    with_sub.insert_or_assign(basic_speaker::subwoofer(), subwoofer(100.0));

    customization_info mine;
    // These choices differ from how the curves were built: 110 Hz against a 60 Hz speaker and 150
    // Hz against a 100 Hz subwoofer. Equality with the input therefore shows that they were kept
    // and not detected again.
    mine.room_curve = {freq_t{50}, 1.0, freq_t{200}, 4.5, freq_t{100}, -1.0};
    mine.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(),
                                                    speaker_info_t{110, speaker_info_t::small, 2.0, 400});
    mine.subwoofer_combination_infos.insert_or_assign(
        basic_speaker_combination::subwoofers(), subwoofer_info_t{150, subwoofer_info_t::order_t{2}, 25, 20});
    customization_info out;
    detect_customization keep(args());
    keep(out, &mine, with_sub, level_entry{level, 0.0}, profile_1);
    EXPECT_EQ(out, mine);

    // Without the subwoofer a full-range-capable combination is detected afresh.
    speaker_curves without_sub;
    without_sub.insert_or_assign(basic_speaker::front_left(), curve_of([](double) { return 0.5; }));
    // The result still holds the earlier run's subwoofer entry, so this run also has to clear what
    // no longer applies.
    keep(out, &mine, without_sub, level_entry{level, 0.0}, profile_1);
    EXPECT_EQ(out.room_curve, mine.room_curve);
    EXPECT_EQ(out.speaker_combination_infos.at(basic_speaker_combination::fronts()).high_pass_order_ordinal,
              speaker_info_t::flat);
    EXPECT_TRUE(out.subwoofer_combination_infos.empty());

    levels_per_profile levels;
    curves_per_profile per_profile;
    per_profile.insert_or_assign(profile_1, without_sub);
    detect_customizations all(args());
    // Profile 1 has curves but no entry in the levels, and that must be an error, not a silent
    // default.
    EXPECT_THROW(all({}, per_profile, levels), std::out_of_range);
}

} // namespace
} // namespace zov::calculations
