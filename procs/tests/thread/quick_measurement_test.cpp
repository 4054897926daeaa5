// The quick measurement in the virtual room: the room's device answers the
// context's commands, and either the real continuous recorder hears the room
// on its virtual clock, or a recorder the test scripts answers the polls.
// Callbacks run inline on the procedure thread, so answers (resume, cancel,
// pause) are given at exactly the point the procedure reached.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "calculations/level_conversions.h"
#include "core/speaker_profile.h"
#include "procs/quick_measurement_proc_impl.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"
#include "tests/support/procs/quick_room.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using spk = basic_speaker;
using proc_t = quick_measurement_proc;

const speaker_profile* profile_1() {
    return basic_speaker_profile::profile_1();
}

// What a scripted recorder did, kept apart from the recorder the procedure owns.
struct recorder_script {
    // Held by the recorder's start, stop and poll, which the procedure calls on its own thread.
    // The tests fill in the script before the procedure uses it.
    std::mutex mutex;
    // Answered by is_fake. It decides whether a failed poll restarts the sweep too: with true the
    // sweep keeps running, with false it is stopped and started again.
    bool fake = true;
    std::deque<int> polls; // answers in turn; recording_incomplete once they run out
    // Handed out with each response_ready and left alone by the other answers, so one curve serves
    // a whole test.
    CCurve response;
    int starts = 0;
    int stops = 0;
    // One entry per poll, including the polls made after the scripted answers ran out, so it can
    // grow longer than the script.
    std::vector<double> offsets;
};

// Shares the script through a shared_ptr, so the counts and offsets can still be read after
// proc.reset() has destroyed the procedure and this recorder with it.
class scripted_recorder final : public audio_recorder {
public:
    explicit scripted_recorder(std::shared_ptr<recorder_script> s) : script(std::move(s)) {}
    // Opening never fails here. A microphone that refuses to open is tested through the room's
    // real recorder instead.
    bool start() override {
        std::lock_guard lock(script->mutex);
        ++script->starts;
        return true;
    }
    void stop() override {
        std::lock_guard lock(script->mutex);
        ++script->stops;
    }
    frequency_range_t frequency_range() override { return {15.0, 20000.0}; }
    int poll_for_fr(CCurve& out, const speaker*, double offset, const std::function<void()>&,
                    double*) override {
        std::lock_guard lock(script->mutex);
        script->offsets.push_back(offset);
        // Running out of answers is not a failure: the procedure just goes on polling. A script
        // therefore ends with its last interesting answer, and the test ends the measurement by a
        // cancel or a pause.
        if (script->polls.empty())
            return recording_incomplete;
        const int r = script->polls.front();
        script->polls.pop_front();
        // For other answers the caller's curve stays as it was.
        if (r == response_ready)
            out = script->response;
        return r;
    }
    bool is_fake() const override { return script->fake; }

private:
    std::shared_ptr<recorder_script> script;
};

// One call of the curve callback. The time is read from the room's virtual clock, so intervals
// between curves do not depend on how loaded the machine is.
struct delivered {
    CCurve curve;
    double level;
    std::chrono::nanoseconds at;
};

// Kept apart from the gtest fixture so that a plain TEST can build a fresh room for every pass of
// a loop, while quick_fixture and restart_check inherit it.
struct quick_room {
    testing::virtual_room room;
    testing::inline_dispatcher dispatcher;
    testing::event_log events;
    // Owned here and passed to the connection holder as a raw pointer, so it has to exist before
    // make or make_scripted and must not be replaced while the procedure lives.
    std::unique_ptr<testing::quick_room_profile> profile;
    std::vector<delivered> curves;
    std::shared_ptr<recorder_script> script = std::make_shared<recorder_script>();
    std::unique_ptr<quick_measurement_proc_impl> proc;

    // Answers, given on the procedure thread; errors are resumed by default.
    std::function<void(int errors, proc_t::err_t)> at_error;
    // Receives the number of curves so far, counting the one just stored. If it is empty, the
    // measurement simply goes on.
    std::function<void(size_t curves)> at_curve;
    // Counts over the life of the room and is not reset between tasks, so an answer may depend on
    // reports from an earlier task.
    int errors = 0;

    // Call this first: both make functions take the profile that is built here. The profile lists
    // the speakers in the order in which they are placed in the room.
    void place(std::vector<testing::room_speaker> speakers) {
        std::vector<const speaker*> who;
        for (auto& s : speakers) {
            who.push_back(s.who);
            room.add(s);
        }
        profile = std::make_unique<testing::quick_room_profile>(room, who);
    }

    // The report is logged before it is answered, so the log shows it ahead of whatever the answer
    // sets off. The lambda reads proc only when called, which lets it be created before proc is
    // assigned. As unanswered errors are resumed, a test that expects none has to check the count.
    auto error_callback() {
        return [this](proc_t::err_t e) {
            events.add("error " + std::to_string(static_cast<int>(e)));
            ++errors;
            if (at_error)
                at_error(errors, e);
            else
                proc->resume();
        };
    }
    // Stores the curve before at_curve runs, so the handler sees 1 for the first curve and can
    // already find it in curves. A cancel or pause given there reaches the procedure while it is
    // still inside the delivery.
    auto curve_callback() {
        return [this](const CCurve& curve, double level) {
            curves.push_back({curve, level, room.clock().elapsed()});
            events.add("curve");
            if (at_curve)
                at_curve(curves.size());
        };
    }

    // The room's microphone through the real continuous recorder.
    void make(std::shared_ptr<microphone_handle> microphone) {
        proc = std::make_unique<quick_measurement_proc_impl>(
            room.make_holder(&dispatcher, profile.get()), std::move(microphone), error_callback(),
            [this] { events.add("stopped"); }, curve_callback());
    }
    // The scripted recorder.
    void make_scripted() {
        proc = std::make_unique<quick_measurement_proc_impl>(
            room.make_holder(&dispatcher, profile.get()), std::make_unique<scripted_recorder>(script),
            error_callback(), [this] { events.add("stopped"); }, curve_callback());
    }

    // Prepares and waits until the preparation task has ended.
    bool prepared() {
        // The done callback comes before its task has quite returned, so the event alone does not
        // mean the procedure is idle; the second wait closes that gap. The event wait looks for
        // the first "prepared", which makes this good for one preparation per room.
        proc->prepare([this] { events.add("prepared"); });
        if (!events.wait_for("prepared"))
            return false;
        return testing::wait_until_idle(*proc);
    }
    // Measures until `count` curves have arrived, then cancels.
    bool measure(const speaker* who, size_t count) {
        // The test's own handler is copied before at_curve is overwritten, and it runs first on
        // every curve. Set at_curve before calling measure, or the wrapper is lost and nothing
        // cancels.
        auto previous = at_curve;
        at_curve = [this, count, previous](size_t n) {
            if (previous)
                previous(n);
            // Compared with the total for the room, not with the curves of this measurement. With
            // count 2 the first curve passes and the second cancels. If the room already held two
            // curves, the match would never come.
            if (n == count)
                proc->cancel();
        };
        proc->start(true, profile_1(), who);
        // Waits for the first "stopped" in the log, so a second measurement in the same room needs
        // its own wait with a higher count.
        return events.wait_for("stopped");
    }

    // The commands that changed the device, in order.
    std::vector<std::string> sets() {
        auto all = room.device->commands();
        // Queries end in a question mark, and how many are sent is of no interest to the expected
        // sequences.
        std::erase_if(all, [](const std::string& c) { return c.ends_with('?'); });
        return all;
    }
};

// Gives each TEST_F a room, an event log and a script of its own.
struct quick_fixture : ::testing::Test, quick_room {};

testing::room_speaker flat_speaker(const speaker* who, double level_db) {
    testing::room_speaker s;
    s.who = who;
    s.level_db = level_db;
    return s;
}

TEST_F(quick_fixture, a_device_without_quick_measurement_is_reported_after_every_resume_until_canceled) {
    place({flat_speaker(spk::front_left(), 70.0)});
    profile->offers_quick = false;
    at_error = [this](int n, proc_t::err_t) {
        // Reports 1 to 3 are resumed and each leads to the next; report 4 cancels. The count
        // carries on into the start below, whose report is number 5 and is canceled at once, hence
        // a single further "error 2".
        if (n < 4)
            proc->resume();
        else
            proc->cancel();
    };
    make(room.make_microphone());
    proc->prepare([this] { events.add("prepared"); });
    ASSERT_TRUE(events.wait_for("stopped"));
    // Nothing to measure without the preparation either.
    proc->start(true, profile_1(), spk::front_left());
    ASSERT_TRUE(events.wait_for("stopped", 2));
    proc.reset();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 2", "error 2", "error 2", "error 2", "stopped",
                                                      "error 2", "stopped"}));
    // The session registered at the start ends with the release of control.
    EXPECT_EQ(sets(), std::vector<std::string>{"CTRL0"});
    // The procedure gave up on the device before it ever tried the microphone.
    EXPECT_EQ(room.capture_opens(), 0);
}

TEST_F(quick_fixture, a_microphone_that_will_not_open_is_reported_until_it_does) {
    place({flat_speaker(spk::front_left(), 70.0)});
    // Two failed opens give two reports, each resumed by the default answer, and the third attempt
    // succeeds.
    room.fail_next_captures(2);
    make(room.make_microphone());
    ASSERT_TRUE(prepared());
    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 1", "error 1", "prepared"}));
    // A finished preparation offers what the room holds: the one profile and the one placed
    // speaker.
    EXPECT_EQ(proc->speaker_profiles(), std::vector<const speaker_profile*>{profile_1()});
    EXPECT_EQ(proc->speakers(profile_1()), std::vector<const speaker*>{spk::front_left()});
}

TEST_F(quick_fixture, a_room_speaker_is_swept_and_its_curves_match_the_room_until_canceled) {
    testing::room_speaker s = flat_speaker(spk::front_left(), 72.0);
    // Below the band of the level, which stays that of the speaker.
    s.response.peaks = {{60.0, 6.0, 2.0}};
    // A second, quieter speaker shows that the chosen one is swept. The front left speaker is
    // placed second and its sweep is CHIRP2, while alone in a room it is CHIRP1; likewise the
    // level must come out near 72 and not 60.
    place({flat_speaker(spk::center(), 60.0), s});
    make(room.make_microphone());
    ASSERT_TRUE(prepared());
    ASSERT_TRUE(measure(spk::front_left(), 2));
    EXPECT_EQ(sets(), (std::vector<std::string>{"CTRL1", "CHIRP2", "CHIRP0", "CTRL0"}));
    EXPECT_EQ(room.sweeps_started(), std::vector<int>{2});
    ASSERT_EQ(curves.size(), 2u);
    for (const auto& d : curves) {
        const auto& x = d.curve.m_ivIndex.values;
        // The comparison below reads the values as decibels, so any other format would make it
        // meaningless.
        ASSERT_EQ(d.curve.m_cvData.format, CCurveValues::decibel_format);
        // The largest deviation from 40 Hz to 10 kHz. The band takes in the peak at 60 Hz, so a
        // curve that only had the right level would not pass; the outer ends of the curve are not
        // compared.
        double worst = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i] >= 40.0 && x[i] <= 10000.0)
                worst =
                    std::max(worst, std::abs(d.curve.m_cvData.RealVect[i] - room.expected_db(s.who, x[i])));
        EXPECT_LT(worst, 1.0);
        EXPECT_NEAR(d.level, 72.0, 1.5);
    }

    // Released once the measurement has stopped.
    proc->cleanup([this] { events.add("cleaned"); });
    ASSERT_TRUE(events.wait_for("cleaned"));
    EXPECT_EQ(sets().back(), "CTRL0");
    EXPECT_EQ(errors, 0);
}

// Start may be pressed the moment the preparation says it is done, before its
// task has quite returned: the start is heard, and so is the next preparation
// asked for as the cleanup says it is done.
TEST_F(quick_fixture, a_task_asked_for_from_the_last_tasks_done_callback_runs) {
    place({flat_speaker(spk::front_left(), 70.0)});
    make(room.make_microphone());
    at_curve = [this](size_t) { proc->cancel(); };
    // The prepared() helper cannot be used here, because it waits for the idle procedure and would
    // miss the moment under test. The start has to come from inside the callback.
    proc->prepare([this] {
        events.add("prepared");
        proc->start(true, profile_1(), spk::front_left());
    });
    ASSERT_TRUE(events.wait_for("stopped"));
    proc->cleanup([this] {
        events.add("cleaned");
        proc->prepare([this] { events.add("prepared"); });
    });
    // The second "prepared" can only come from the preparation requested inside the cleanup's
    // callback.
    ASSERT_TRUE(events.wait_for("prepared", 2));
    EXPECT_EQ(events.all(),
              (std::vector<std::string>{"prepared", "curve", "stopped", "cleaned", "prepared"}));
    EXPECT_EQ(errors, 0);
}

TEST_F(quick_fixture, a_broken_capture_stops_and_restarts_the_sweep_and_the_recorder_without_a_report) {
    place({flat_speaker(spk::front_left(), 70.0)});
    make(room.make_microphone());
    ASSERT_TRUE(prepared());
    // Broken once, at the first curve. The second curve, on which measure cancels, can then arrive
    // only if the recorder was opened again.
    at_curve = [this](size_t n) {
        if (n == 1)
            room.break_capture("the device went away");
    };
    ASSERT_TRUE(measure(spk::front_left(), 2));
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(sets(), (std::vector<std::string>{"CTRL1", "CHIRP1", "CHIRP0", "CHIRP1", "CHIRP0", "CTRL0"}));
    // Prepare, start and the restart.
    EXPECT_EQ(room.capture_opens(), 3);
}

TEST_F(quick_fixture, the_demonstration_recorder_delivers_a_curve_about_every_sweep_period) {
    place({flat_speaker(spk::center(), 70.0)});
    make(std::make_shared<microphone_handle>(nullptr, mini_pals::acap::microphone_info{3, 1, 0, 0, 0}, "",
                                             ""));
    ASSERT_TRUE(prepared());
    ASSERT_TRUE(measure(spk::center(), 4));
    ASSERT_EQ(curves.size(), 4u);
    // 65536 samples at 48 kHz, polled every 100 ms.
    for (size_t k = 1; k < curves.size(); ++k) {
        // The period is 65536 / 48000, about 1.365 s, and a finished curve waits up to 100 ms for
        // the next poll, which gives the bounds of 1365 and 1465 ms. The loop starts at 1 since
        // the first curve has no predecessor.
        const auto gap = curves[k].at - curves[k - 1].at;
        EXPECT_GE(gap, 1365ms);
        EXPECT_LT(gap, 1465ms);
    }
    EXPECT_EQ(sets(), (std::vector<std::string>{"CTRL1", "CHIRP1", "CHIRP0", "CTRL0"}));
}

// A magnitude response of 1 with narrow peaks just inside the edges of both
// bands (25 in the subwoofer band, 40 in the other): 1/12-octave smoothing
// spreads part of them across the edges.
CCurve peaked_response() {
    std::vector<double> x, mag, phase;
    // True within 0.01 octave on either side. That window of 0.02 octave is slightly narrower than
    // the grid step of 1/48, about 0.0208, so a peak is at most one point wide. Moving a centre or
    // changing the step can make the window fall between two points and the peak vanish.
    const auto near = [](double f, double centre) { return std::abs(std::log2(f / centre)) < 0.01; };
    // Multiplying by a constant ratio spaces the points evenly in octaves, and the range reaches
    // well past both level bands, so there are points for smoothing to spread into.
    for (double f = 10.0; f <= 24000.0; f *= std::pow(2.0, 1.0 / 48.0)) {
        x.push_back(f);
        double m = 1.0;
        if (near(f, 30.6) || near(f, 196.0))
            m = 25.0;
        if (near(f, 306.0) || near(f, 2941.0))
            m = 40.0;
        mag.push_back(m);
        phase.push_back(0.0);
    }
    return CCurve(x.size(), 0, CCurveValues::magnitude_phase_format, mag.data(), phase.data(), x.data());
}

TEST(quick_level, the_level_comes_from_the_unsmoothed_response_in_the_speakers_band) {
    struct band_case {
        const speaker* who;
        double lo, hi;
    };
    for (const band_case c :
         {band_case{spk::front_left(), 300.0, 3000.0}, band_case{spk::subwoofer_1(), 30.0, 200.0}}) {
        SCOPED_TRACE(c.who->name());
        CCurve raw = peaked_response();
        CCurve smoothed = raw;
        // The same smoothing as the procedure applies; the exact comparison of the delivered curve
        // below depends on it.
        smoothed.Smooth(12, 100);
        const double expected = calculations::to_db(CCurve(raw).RmsBetween(c.lo, c.hi));
        // Guards the test itself: if both levels were nearly equal, the check further down could
        // not tell which response the procedure had used.
        ASSERT_GT(std::abs(expected - calculations::to_db(CCurve(smoothed).RmsBetween(c.lo, c.hi))), 1.0);
        // Converted only after the level was taken from the magnitudes. The delivered curve is
        // expected in decibels.
        smoothed.m_cvData.ToDecibels();

        quick_room r;
        r.place({flat_speaker(c.who, 70.0)});
        r.script->response = raw;
        r.script->polls = {response_ready, response_ready};
        // Used by the first poll; the handler below changes it for the second. The scripted
        // recorder records the offset without applying it to the response, so the expected level
        // does not include it.
        r.profile->offset_db = 3.5;
        // The offset is read again before every poll.
        r.at_curve = [&r](size_t) { r.profile->offset_db = -2.0; };
        r.make_scripted();
        ASSERT_TRUE(r.prepared());
        ASSERT_TRUE(r.measure(c.who, 2));
        r.proc.reset();
        ASSERT_EQ(r.curves.size(), 2u);
        EXPECT_NEAR(r.curves[0].level, expected, 1e-9);
        EXPECT_EQ(r.curves[0].curve, smoothed);
        // Two answers were scripted, so two offsets matter; a further poll would only add to the
        // end.
        EXPECT_EQ(std::vector<double>(r.script->offsets.begin(), r.script->offsets.begin() + 2),
                  (std::vector<double>{3.5, -2.0}));
    }
}

TEST_F(quick_fixture, a_pause_or_cancel_ends_a_measurement_and_cleanup_waits_until_it_has_ended) {
    place({flat_speaker(spk::front_left(), 70.0)});
    // One answer for each of the two measurements. The curve count runs on across both, so n is 1
    // in the first, which is paused, and 2 in the second, which is canceled.
    script->polls = {response_ready, response_ready};
    script->response = CCurve::MakeFlat(100, 1.0, 24000.0);
    make_scripted();
    ASSERT_TRUE(prepared());
    at_curve = [this](size_t n) {
        // Still measuring: nothing starts and its done callback never comes.
        proc->cleanup([this] { events.add("cleaned too early"); });
        if (n == 1)
            proc->pause();
        else
            proc->cancel();
    };
    proc->start(false, profile_1(), spk::front_left());
    ASSERT_TRUE(events.wait_for("stopped"));
    proc->start(false, profile_1(), spk::front_left());
    ASSERT_TRUE(events.wait_for("stopped", 2));
    proc->cleanup([this] { events.add("cleaned"); });
    ASSERT_TRUE(events.wait_for("cleaned"));
    EXPECT_EQ(events.all(),
              (std::vector<std::string>{"prepared", "curve", "stopped", "curve", "stopped", "cleaned"}));
    // Each measurement takes control, sweeps and gives control back, whether paused or canceled.
    // The fifth CTRL0 belongs to the cleanup that was accepted at the end.
    EXPECT_EQ(sets(), (std::vector<std::string>{"CTRL1", "CHIRP1", "CHIRP0", "CTRL0", "CTRL1", "CHIRP1",
                                                "CHIRP0", "CTRL0", "CTRL0"}));
    EXPECT_EQ(script->stops, 2);
}

TEST(quick_device, a_device_that_stops_answering_is_reported_and_the_step_is_retried_after_resume) {
    // The device falls silent before the preparation's query, or before exclusive control.
    for (const bool while_preparing : {true, false}) {
        SCOPED_TRACE(while_preparing ? "prepare" : "start");
        quick_room r;
        r.place({flat_speaker(spk::front_left(), 70.0)});
        r.script->polls = {response_ready};
        r.script->response = CCurve::MakeFlat(100, 1.0, 24000.0);
        // The device answers again before the resume; otherwise the retried step would fail once
        // more.
        r.at_error = [&r](int, proc_t::err_t) {
            r.room.set_device_silent(false);
            r.proc->resume();
        };
        r.make_scripted();
        // Silent for just one of the two steps. The opposite value is set once the preparation is
        // over, so the position of "error 0" in the log tells which step reported it.
        r.room.set_device_silent(while_preparing);
        ASSERT_TRUE(r.prepared());
        r.room.set_device_silent(!while_preparing);
        ASSERT_TRUE(r.measure(spk::front_left(), 1));
        r.proc.reset();
        const std::vector<std::string> expected =
            while_preparing ? std::vector<std::string>{"error 0", "prepared", "curve", "stopped"}
                            : std::vector<std::string>{"prepared", "error 0", "curve", "stopped"};
        EXPECT_EQ(r.events.all(), expected);
        auto sets = r.sets();
        // Looks at the last four sets alone, so whatever the failed attempt sent before them does
        // not matter.
        EXPECT_EQ(std::vector<std::string>(sets.end() - 4, sets.end()),
                  (std::vector<std::string>{"CTRL1", "CHIRP1", "CHIRP0", "CTRL0"}));
    }
}

// The expected sets for one kind of recorder; the polls and the start and stop counts are the same
// for both.
struct restart_case {
    bool fake;
    std::vector<std::string> sets;
};

struct restart_check : ::testing::TestWithParam<restart_case>, quick_room {};

TEST_P(restart_check, a_failed_poll_restarts_the_recorder_and_only_a_real_one_restarts_the_sweep) {
    const restart_case c = GetParam();
    place({flat_speaker(spk::front_left(), 70.0)});
    script->fake = c.fake;
    script->response = CCurve::MakeFlat(100, 1.0, 24000.0);
    // The two failures, rejected and capture_failed, each cause a restart, while
    // recording_incomplete only leads to the next poll. A real recorder therefore shows three
    // pairs of CHIRP1 and CHIRP0, the first sweep and two restarts, and a demonstration one shows
    // a single pair.
    for (int r : {recording_incomplete, rejected, recording_incomplete, capture_failed, response_ready})
        script->polls.push_back(r);
    make_scripted();
    ASSERT_TRUE(prepared());
    ASSERT_TRUE(measure(spk::front_left(), 1));
    proc.reset();
    EXPECT_EQ(sets(), c.sets);
    // Prepare, start and two restarts; stopped once at the end.
    EXPECT_EQ(script->starts, 4);
    // A restart calls start again without a stop in between, so stops does not balance starts.
    EXPECT_EQ(script->stops, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(curves.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(recorders, restart_check,
                         ::testing::Values(restart_case{true, {"CTRL1", "CHIRP1", "CHIRP0", "CTRL0"}},
                                           restart_case{false,
                                                        {"CTRL1", "CHIRP1", "CHIRP0", "CHIRP1", "CHIRP0",
                                                         "CHIRP1", "CHIRP0", "CTRL0"}}),
                         [](const auto& info) {
                             // Becomes the suffix of the test name, which gtest requires to be
                             // unique and free of spaces and punctuation.
                             return std::string(info.param.fake ? "demonstration" : "real");
                         });

} // namespace
} // namespace zov
