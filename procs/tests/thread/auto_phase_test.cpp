// The automatic phase adjustment in the virtual room: the room's main speaker
// is turned by 105 degrees, so main and subwoofer sum best when the subwoofer
// is turned by 105 degrees too. Callbacks run inline on the procedure thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "calculations/file.h"
#include "core/speaker_profile.h"
#include "device/commands/command_generator.h"
#include "procs/auto_phase_calibrator_proc_impl.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"
#include "tests/support/procs/room_phase.h"
#include "tests/support/procs/virtual_room.h"

namespace zov {
namespace {

using spk = basic_speaker;
using proc_t = auto_phase_calibrator_proc;

constexpr double main_turn_deg = 105.0;

const speaker_profile* profile_1() {
    return basic_speaker_profile::profile_1();
}

testing::room_speaker flat(const speaker* who) {
    testing::room_speaker s;
    s.who = who;
    s.level_db = 70.0;
    return s;
}

struct auto_phase_fixture : ::testing::Test {
    testing::virtual_room room;
    testing::inline_dispatcher dispatcher;
    testing::event_log events;
    std::unique_ptr<testing::phase_room_profile> profile;
    file document;
    std::unique_ptr<auto_phase_calibrator_proc_impl> proc;
    proc_t::phase_filter_dictionary result;
    // The commands the device had received when each error was reported.
    std::vector<std::string> commands_at_error;
    // Answers, given on the procedure thread.
    bool resume_at_prompt = true;
    std::function<void(proc_t::err_t)> at_error;
    // Errors for which this answers true are left waiting for the test.
    std::function<bool(proc_t::err_t)> hold_error;
    std::function<void(bool first)> at_curve;

    void place(std::vector<auto_phase::plan_entry> plan, bool level_manager = true,
               bool phase_manager = true) {
        room.add(flat(spk::front_left()));
        room.add(flat(spk::subwoofer()));
        room.set_phase(room.code_of(spk::front_left()), main_turn_deg);
        profile = std::make_unique<testing::phase_room_profile>(room, level_manager, phase_manager);
        profile->phases.plan = std::move(plan);
        auto context = std::make_unique<testing::room_context>();
        context->offset_db = -10.0;
        context->enabled.insert_or_assign(profile_1(),
                                          std::vector<const speaker*>{spk::front_left(), spk::subwoofer()});
        document.measurement_metadata = measurement_metadata("ROOM", std::move(context));
    }

    void start() {
        proc = std::make_unique<auto_phase_calibrator_proc_impl>(room.make_holder(&dispatcher, profile.get()),
                                                                 room.make_microphone(), &document);
        const auto curve = [this](const char* kind) {
            return [this, kind](const speaker* who, const CCurve&, double, double phase) {
                events.add(fmt::format("{} {} {}", kind, who->name(), phase));
                if (at_curve)
                    at_curve(std::string_view(kind) == "first");
            };
        };
        proc->start_measuring(
            [this] {
                events.add("prompt");
                if (resume_at_prompt)
                    proc->resume();
            },
            curve("first"), curve("curve"),
            [this](proc_t::err_t e) {
                // What the screen shows while the device is read; nothing waits for an answer.
                if (e == proc_t::reading_device) {
                    events.add("reading");
                    return;
                }
                commands_at_error = room.device->commands();
                if (at_error)
                    at_error(e);
                // Resumed before it is recorded: a test that sees the error may let the procedure go.
                if (e != proc_t::noisy_measurement && e != proc_t::reading_device &&
                    !(hold_error && hold_error(e)))
                    proc->resume();
                events.add(fmt::format("error {}", static_cast<int>(e)));
            },
            [this] { events.add("paused"); }, [this] { events.add("canceled"); },
            [this](proc_t::phase_filter_dictionary r) {
                result = std::move(r);
                events.add("complete");
            });
    }

    // Waits for `last`, then for the end of the run, and lets the procedure go.
    bool finished(const std::string& last) {
        bool ok = false;
        for (int tries = 0; tries < 6 && !ok; ++tries)
            ok = events.wait_for(last);
        ok = testing::wait_until_idle(*proc) && ok;
        proc.reset();
        return ok;
    }

    // Waits for the run's cancellation to end and lets the procedure go; what it could not put
    // back, or nothing when the cancellation never ended.
    std::optional<std::vector<proc_t::unrestored_phase>> left_after_cancel() {
        if (!events.wait_for("canceled") || !testing::wait_until_idle(*proc))
            return std::nullopt;
        auto left = proc->unrestored_phases();
        proc.reset();
        return left;
    }

    int received(const std::string& text) {
        const auto all = room.device->commands();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }
    std::vector<std::string> sent_starting(const std::string& prefix) {
        auto all = room.device->commands();
        std::erase_if(all, [&](const std::string& c) { return !c.starts_with(prefix) || c.ends_with('?'); });
        return all;
    }
    void store_no_correction() {
        auto holder = room.make_holder(&dispatcher, profile.get());
        basic_command_generator clear;
        clear.add_set(command_mode::both, "no correction", "UPL", "0");
        ASSERT_TRUE(holder->helper.execute_commands(&clear));
    }
};

auto_phase::plan_entry entry(std::vector<const speaker*> speakers, double resolution, double frequency) {
    return {profile_1(), std::move(speakers), spk::subwoofer(), resolution, frequency};
}

TEST_F(auto_phase_fixture, the_chosen_phase_is_where_main_and_subwoofer_sum_best) {
    place({entry({spk::front_left(), spk::subwoofer()}, 5.0, 79.5)});
    start();
    ASSERT_TRUE(finished("complete"));

    proc_t::phase_filter_dictionary expected;
    expected[profile_1()].insert_or_assign(spk::subwoofer()->combination(),
                                           basic_phase_filter{freq_t{80}, 105.0});
    EXPECT_EQ(result, expected);
    // The discarded first sweep, the coarse pass, the 15 and 5 degree passes
    // around the best phase so far, then the confirmation.
    EXPECT_EQ(profile->phases.phases_requested(),
              (std::vector<double>{0, 0, 60, 120, 180, 75, 90, 105, 135, 150, 165, 95, 100, 110, 115, 105}));
    const auto all = events.all();
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(all.front(), "reading");
    EXPECT_EQ(all[1], "prompt");
    EXPECT_EQ(all[2], "first Subwoofer 0");
    EXPECT_EQ(all[all.size() - 2], "curve Subwoofer 105");
    EXPECT_EQ(all.back(), "complete");
    EXPECT_EQ(room.phase(spk::subwoofer()), 105.0);
    EXPECT_EQ(received("CTRL1"), 1);
    EXPECT_EQ(received("CTRL0"), 1);
}

// However the run ends before it completes, the device is left with the phase it
// held, as read from it, not the document's phase filter nor the last trial.
TEST_F(auto_phase_fixture, a_cancel_puts_back_what_the_device_held_not_the_documents_phase) {
    // Neither 100 nor 35 degrees is a trial phase.
    place({entry({spk::front_left(), spk::subwoofer()}, 5.0, 79.5)});
    room.set_phase(room.code_of(spk::subwoofer()), 35.0);
    document.phase_filters[profile_1()].insert_or_assign(spk::subwoofer()->combination(),
                                                         basic_phase_filter{freq_t{80}, 100.0});
    int curves = 0;
    at_curve = [&](bool) {
        if (++curves == 2)
            proc->cancel();
    };
    start();
    ASSERT_TRUE(finished("canceled"));
    const auto phases = sent_starting("PHS");
    const std::string kept = fmt::format("PHS{},35", room.code_of(spk::subwoofer()));
    ASSERT_GE(phases.size(), 4u);
    EXPECT_NE(phases[phases.size() - 2], kept);
    EXPECT_EQ(phases.back(), kept);
    EXPECT_EQ(received(fmt::format("PHS{},100", room.code_of(spk::subwoofer()))), 0);
    EXPECT_EQ(room.phase(spk::subwoofer()), 35.0);
    EXPECT_EQ(received("CTRL0"), 1);
}

// A device that no longer answers keeps the trial phase: the run says which it may hold and
// which it held before, and that nothing was put back.
TEST_F(auto_phase_fixture, a_phase_the_device_did_not_take_back_is_told) {
    place({entry({spk::front_left(), spk::subwoofer()}, 5.0, 79.5)});
    room.set_phase(room.code_of(spk::subwoofer()), 35.0);
    int curves = 0;
    at_curve = [&](bool) {
        if (++curves == 2) {
            room.set_device_silent(true);
            proc->cancel();
        }
    };
    start();
    const auto cancelled = left_after_cancel();
    ASSERT_TRUE(cancelled);
    const auto& left = *cancelled;
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].who, spk::subwoofer());
    EXPECT_EQ(left[0].profile, profile_1());
    EXPECT_NE(room.phase(spk::subwoofer()), 35.0);
    // The trial whose sending failed may have reached the device: it is the one named.
    EXPECT_EQ(left[0].held.phase, profile->phases.phases_requested().back());
    EXPECT_EQ(left[0].before.phase, 35.0);
}

// A device that stops answering at a trial's phase command never got the polarity after it: the
// notice names the polarity the device still holds, the phase as the one it may have taken.
TEST_F(auto_phase_fixture, a_trial_key_never_sent_is_told_as_the_device_held_it) {
    place({entry({spk::front_left(), spk::subwoofer()}, 5.0, 79.5)});
    profile->phases.with_polarity = true;
    const int code = room.code_of(spk::subwoofer());
    room.set_phase(code, 37.0);
    room.set_inverted(code, true);
    resume_at_prompt = false;
    hold_error = [](proc_t::err_t e) { return e == proc_t::network_failure; };
    start();
    ASSERT_TRUE(events.wait_for("prompt"));
    // Read already: from the first trial's phase command on, nothing of it is answered.
    room.swallow_replies(fmt::format("PHS{},", code), 1000);
    proc->resume();
    ASSERT_TRUE(events.wait_for("error 3"));
    proc->cancel();
    const auto cancelled = left_after_cancel();
    ASSERT_TRUE(cancelled);
    const auto& left = *cancelled;
    EXPECT_EQ(received(fmt::format("POL{},0", code)), 0);
    EXPECT_TRUE(room.inverted(spk::subwoofer()));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].held.phase, std::optional<double>(0.0));
    EXPECT_EQ(left[0].held.inverted, std::optional<bool>(true));
    EXPECT_EQ(left[0].before.phase, std::optional<double>(37.0));
    EXPECT_EQ(left[0].before.inverted, std::optional<bool>(true));
}

// The subwoofer count is the profile's: read for the second subwoofer where the first one's read of
// it failed, it is known for both, and put back when the first one's trials changed it.
TEST_F(auto_phase_fixture, a_count_read_for_one_subwoofer_is_put_back_for_another) {
    const speaker* first = spk::subwoofer();
    const speaker* second = spk::subwoofer_2();
    place({entry({spk::front_left(), first}, 20.0, 80.0),
           {profile_1(), {spk::front_left(), second}, second, 20.0, 80.0}});
    room.add(flat(second));
    profile->phases.with_count = true;
    basic_command_generator two;
    two.add_set(command_mode::both, "count", "SUBS", "2");
    {
        auto holder = room.make_holder(&dispatcher, profile.get());
        ASSERT_TRUE(holder->helper.execute_commands(&two));
    }
    // The first subwoofer's read does not get the count.
    profile->phases.count_unread_by = first;
    std::vector<proc_t::err_t> errors;
    at_error = [&](proc_t::err_t e) {
        errors.push_back(e);
        if (e == proc_t::values_unread)
            proc->accept_unknown();
    };
    at_curve = [&](bool is_first) {
        if (is_first)
            proc->cancel();
    };
    start();
    const auto cancelled = left_after_cancel();
    ASSERT_TRUE(cancelled);
    const auto& left = *cancelled;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), proc_t::values_unread), 0);
    EXPECT_GE(received("SUBS1"), 1);
    EXPECT_EQ(sent_starting("SUBS").back(), "SUBS2");
    EXPECT_EQ(room.device->value("SUBS"), "2");
    EXPECT_TRUE(left.empty());
}

// Two subwoofers phased in turn, the run stopped while the second one is tried: each goes back
// to what the device answered for it before the first trial, whatever the document holds;
// where that could not be read, nothing is guessed for it.
enum class way_out { cancel, destroy, device_refuses, device_lost, cut_after_first_put_back };
enum class first_read { answered, swallowed_once, no_number, not_offered };

struct put_back_case {
    const char* name;
    way_out how;
    first_read read;
    bool first_has_filter = false;
};

class auto_phase_put_back : public auto_phase_fixture, public ::testing::WithParamInterface<put_back_case> {
public:
    std::string last_phase_sent(const speaker* who) {
        const auto phases = sent_starting(fmt::format("PHS{},", room.code_of(who)));
        return phases.empty() ? std::string() : phases.back();
    }
    std::string phase_command(const speaker* who, int degrees) {
        return fmt::format("PHS{},{}", room.code_of(who), degrees);
    }
};

TEST_P(auto_phase_put_back, every_speaker_tried_gets_back_what_it_held_as_read) {
    const put_back_case c = GetParam();
    const speaker* first = spk::subwoofer();
    const speaker* second = spk::subwoofer_2();
    place({entry({spk::front_left(), first}, 20.0, 80.0),
           {profile_1(), {spk::front_left(), second}, second, 20.0, 80.0}});
    room.add(flat(second));
    // No trial phase: the coarse pass tries 0, 60, 120 and 180, refinements multiples of 20.
    room.set_phase(room.code_of(first), 30.0);
    room.set_phase(room.code_of(second), 50.0);
    if (c.first_has_filter)
        document.phase_filters[profile_1()].insert_or_assign(first->combination(),
                                                             basic_phase_filter{freq_t{80}, 110.0});
    const std::string first_read_text = fmt::format("PHS{},?", room.code_of(first));
    if (c.read == first_read::swallowed_once)
        room.swallow_replies(first_read_text, 1);
    if (c.read == first_read::no_number)
        room.garble_phase_of(first);
    if (c.read == first_read::not_offered)
        profile->phases.unreadable = first;
    const bool first_known = c.read == first_read::answered || c.read == first_read::swallowed_once;
    std::vector<std::vector<const speaker*>> unread_told;
    at_error = [&](proc_t::err_t e) {
        if (e != proc_t::values_unread)
            return;
        unread_told.push_back(proc->unread_speakers());
        // Told once: the second time the user goes on without it.
        if (unread_told.size() == 2)
            proc->accept_unknown();
    };
    int firsts = 0;
    at_curve = [&](bool is_first) {
        if (is_first && ++firsts == 2)
            proc->pause();
    };
    hold_error = [](proc_t::err_t e) { return e == proc_t::auto_phase_paused; };
    start();
    // Paused while the second subwoofer holds a trial phase.
    ASSERT_TRUE(events.wait_for("error 5"));
    const int ctrl1_before_leaving = received("CTRL1");
    // A read not answered is asked once more on a reopened connection; the reply that is no number
    // is asked for twice more, once the user asked to read again.
    const int reads = c.read == first_read::answered         ? 1
                      : c.read == first_read::swallowed_once ? 2
                      : c.read == first_read::no_number      ? 4
                                                             : 0;
    EXPECT_EQ(received(first_read_text), reads);
    EXPECT_EQ(received(fmt::format("PHS{},?", room.code_of(second))), 1);
    if (first_known) {
        EXPECT_TRUE(unread_told.empty());
    } else {
        ASSERT_EQ(unread_told.size(), 2u);
        EXPECT_EQ(unread_told[0], std::vector<const speaker*>{first});
        EXPECT_EQ(unread_told[1], std::vector<const speaker*>{first});
    }
    const double first_trial = room.phase(first);
    std::vector<proc_t::unrestored_phase> left;
    switch (c.how) {
    case way_out::cancel:
    case way_out::cut_after_first_put_back:
        if (c.how == way_out::cut_after_first_put_back)
            room.swallow_replies(first_known ? phase_command(first, 30) : phase_command(second, 50), 1);
        proc->cancel();
        if (auto cancelled = left_after_cancel())
            left = std::move(*cancelled);
        else
            FAIL() << "the cancellation never ended";
        break;
    case way_out::destroy:
        proc.reset();
        ASSERT_TRUE(events.wait_for("canceled"));
        break;
    case way_out::device_refuses:
    case way_out::device_lost:
        if (c.how == way_out::device_refuses)
            room.set_phase_refused(true);
        else
            room.set_device_silent(true);
        proc->cancel();
        if (auto cancelled = left_after_cancel())
            left = std::move(*cancelled);
        else
            FAIL() << "the cancellation never ended";
        break;
    }
    // The document's phase filter is never sent.
    EXPECT_EQ(received(phase_command(first, 110)), 0);
    if (c.how == way_out::device_refuses || c.how == way_out::device_lost) {
        // Neither took its phase back: both are told with the trial phase each may hold.
        ASSERT_EQ(left.size(), 2u);
        EXPECT_EQ(left[0].who, first);
        EXPECT_EQ(left[1].who, second);
        EXPECT_EQ(left[0].before.phase, std::optional<double>(30.0));
        EXPECT_EQ(left[1].before.phase, std::optional<double>(50.0));
        EXPECT_EQ(left[0].held.phase, room.phase(first));
        EXPECT_EQ(left[1].held.phase, room.phase(second));
        EXPECT_NE(room.phase(first), 30.0);
        EXPECT_NE(room.phase(second), 50.0);
        return;
    }
    EXPECT_EQ(last_phase_sent(second), phase_command(second, 50));
    EXPECT_EQ(room.phase(second), 50.0);
    EXPECT_EQ(received("CTRL0"), 1);
    if (c.how == way_out::cut_after_first_put_back)
        EXPECT_EQ(received("CTRL1"), ctrl1_before_leaving + 1);
    if (first_known) {
        EXPECT_EQ(last_phase_sent(first), phase_command(first, 30));
        EXPECT_EQ(room.phase(first), 30.0);
        EXPECT_TRUE(left.empty());
        return;
    }
    // Nothing was guessed for it: it keeps its last trial, and is named with what it may hold.
    EXPECT_EQ(room.phase(first), first_trial);
    EXPECT_EQ(last_phase_sent(first), phase_command(first, static_cast<int>(first_trial)));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].who, first);
    EXPECT_EQ(left[0].held.phase, std::optional<double>(first_trial));
    EXPECT_EQ(left[0].before.phase, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    cases, auto_phase_put_back,
    ::testing::Values(put_back_case{"cancel", way_out::cancel, first_read::answered},
                      put_back_case{"destroy", way_out::destroy, first_read::answered},
                      put_back_case{"cancel_one_with_a_filter", way_out::cancel, first_read::answered, true},
                      put_back_case{"first_read_swallowed", way_out::cancel, first_read::swallowed_once},
                      put_back_case{"first_read_no_number", way_out::cancel, first_read::no_number},
                      put_back_case{"first_read_not_offered", way_out::cancel, first_read::not_offered},
                      put_back_case{"cut_after_first_put_back", way_out::cut_after_first_put_back,
                                    first_read::answered},
                      put_back_case{"cut_after_first_put_back_first_unread",
                                    way_out::cut_after_first_put_back, first_read::no_number},
                      put_back_case{"device_refuses", way_out::device_refuses, first_read::answered},
                      put_back_case{"device_refuses_one_with_a_filter", way_out::device_refuses,
                                    first_read::answered, true},
                      put_back_case{"device_lost", way_out::device_lost, first_read::answered}),
    [](const auto& info) { return std::string(info.param.name); });

// Told that a speaker's settings were not read, the user cancels: nothing was tried, nothing changed.
TEST_F(auto_phase_fixture, a_cancel_at_the_unread_question_changes_nothing) {
    place({entry({spk::front_left(), spk::subwoofer()}, 5.0, 79.5)});
    room.set_phase(room.code_of(spk::subwoofer()), 35.0);
    room.garble_phase_of(spk::subwoofer());
    hold_error = [](proc_t::err_t e) { return e == proc_t::values_unread; };
    start();
    ASSERT_TRUE(events.wait_for("error 8"));
    proc->cancel();
    const auto cancelled = left_after_cancel();
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->empty());
    EXPECT_TRUE(sent_starting("PHS").empty());
    EXPECT_EQ(room.phase(spk::subwoofer()), 35.0);
    EXPECT_EQ(events.count("prompt"), 0u);
}

TEST_F(auto_phase_fixture, two_speakers_play_6_db_lower_and_a_single_one_returns_to_the_cached_level) {
    testing::log_capture log("AUTO_PHASE");
    // Resolution 20 keeps each entry to its coarse pass.
    auto single = entry({spk::subwoofer()}, 20.0, 120.0);
    single.profile = basic_speaker_profile::profile_2();
    place({entry({spk::front_left(), spk::subwoofer()}, 20.0, 79.49), single});
    start();
    ASSERT_TRUE(finished("complete"));

    EXPECT_EQ(sent_starting("LVL"), (std::vector<std::string>{"LVL-16", "LVL-10"}));
    EXPECT_TRUE(log.contains("setting level offset to -16"));
    EXPECT_TRUE(log.contains("warning: level offset was set to -16 instead of the cached value -10"));
    EXPECT_TRUE(log.contains("warning: level offset was set to -10 instead of the cached value -16"));
    EXPECT_EQ(log.count("going from"), 0u);
    // A subwoofer alone sounds the same at every phase: only its sweep count is certain.
    const auto phases = profile->phases.phases_requested();
    ASSERT_EQ(phases.size(), 12u);
    EXPECT_EQ(std::vector<double>(phases.begin(), phases.begin() + 10),
              (std::vector<double>{0, 0, 60, 120, 180, 120, 0, 0, 60, 120}));
    EXPECT_EQ(events.count("first Subwoofer 0"), 2u);

    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result.begin()->first, profile_1());
    EXPECT_EQ(result.at(profile_1()).at(spk::subwoofer()->combination()),
              (basic_phase_filter{freq_t{79}, 120.0}));
    EXPECT_EQ(result.at(basic_speaker_profile::profile_2()).at(spk::subwoofer()->combination()).freq,
              freq_t{120});
}

TEST_F(auto_phase_fixture, without_a_level_manager_the_level_stays_untouched) {
    place({entry({spk::front_left(), spk::subwoofer()}, 20.0, 80.0)}, false);
    start();
    ASSERT_TRUE(finished("complete"));
    EXPECT_TRUE(sent_starting("LVL").empty());
    EXPECT_EQ(result.at(profile_1()).at(spk::subwoofer()->combination()),
              (basic_phase_filter{freq_t{80}, 120.0}));
}

TEST_F(auto_phase_fixture, an_empty_plan_completes_with_no_phase_after_the_prompt) {
    place({});
    start();
    ASSERT_TRUE(finished("complete"));
    EXPECT_EQ(events.all(), (std::vector<std::string>{"prompt", "complete"}));
    EXPECT_TRUE(result.empty());
    EXPECT_TRUE(sent_starting("CHRS").empty());
}

std::vector<std::string> errors_of(const std::vector<std::string>& all) {
    std::vector<std::string> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [](const std::string& e) { return e.starts_with("error"); });
    return out;
}

TEST_F(auto_phase_fixture, poor_recordings_are_retried_then_reported_and_the_capture_recovers) {
    place({entry({spk::front_left(), spk::subwoofer()}, 20.0, 80.0)}, false);
    room.deliver_silence(true);
    at_error = [this](proc_t::err_t e) {
        if (e == proc_t::audio_quality_failure)
            room.deliver_silence(false);
    };
    start();
    ASSERT_TRUE(finished("complete"));
    EXPECT_EQ(errors_of(events.all()),
              (std::vector<std::string>{"error 0", "error 0", "error 0", "error 2"}));
    EXPECT_EQ(result.at(profile_1()).at(spk::subwoofer()->combination()).phase, 120.0);
}

TEST_F(auto_phase_fixture, a_pause_during_a_capture_is_reported_and_that_phase_is_measured_again) {
    place({entry({spk::front_left(), spk::subwoofer()}, 20.0, 80.0)}, false);
    at_curve = [this](bool first) {
        if (first)
            proc->pause();
    };
    start();
    ASSERT_TRUE(finished("complete"));
    EXPECT_EQ(errors_of(events.all()), (std::vector<std::string>{"error 5"}));
    EXPECT_EQ(events.count("paused"), 0u);
    const auto phases = profile->phases.phases_requested();
    EXPECT_EQ(std::count(phases.begin(), phases.end(), 60.0), 2);
    EXPECT_EQ(result.at(profile_1()).at(spk::subwoofer()->combination()).phase, 120.0);
}

// A pause before the trials, here as the session starts, is told as one during them; once the user
// resumes, the step runs again and the adjustment goes on to its end.
TEST_F(auto_phase_fixture, a_pause_before_the_trials_is_reported_and_the_step_runs_again) {
    place({entry({spk::front_left(), spk::subwoofer()}, 20.0, 80.0)}, false);
    std::atomic<bool> paused_once{false};
    room.device->on_set("CTRL", [&](device_shim::state_iterator member, std::string_view, std::string_view,
                                    std::string_view value, std::vector<std::string>& replies) {
        if (value == "1" && !paused_once.exchange(true))
            proc->pause();
        *member = std::string(value);
        replies.emplace_back(";");
        return true;
    });
    start();
    ASSERT_TRUE(finished("complete"));
    EXPECT_TRUE(paused_once);
    EXPECT_EQ(errors_of(events.all()), (std::vector<std::string>{"error 5"}));
    EXPECT_EQ(events.count("paused"), 0u);
    EXPECT_EQ(result.at(profile_1()).at(spk::subwoofer()->combination()).phase, 120.0);
}

TEST_F(auto_phase_fixture, destroying_the_procedure_at_the_prompt_cancels_it) {
    testing::log_capture log("AUTO_PHASE");
    place({entry({spk::front_left(), spk::subwoofer()}, 20.0, 80.0)});
    resume_at_prompt = false;
    start();
    ASSERT_TRUE(events.wait_for("prompt"));
    proc.reset();
    EXPECT_TRUE(events.wait_for("canceled"));
    EXPECT_TRUE(log.contains("May crash! managed to cancel a task that should have already canceled"));
    EXPECT_TRUE(sent_starting("CHRS").empty());
    EXPECT_EQ(received("CTRL0"), 1);
}

struct refusal_case {
    const char* name;
    bool has_phase_manager;
    bool session_end_fails;
};

class auto_phase_refusal : public auto_phase_fixture, public ::testing::WithParamInterface<refusal_case> {};

TEST_P(auto_phase_refusal, reports_the_missing_correction_ends_the_session_once_and_plays_no_sweep) {
    const refusal_case c = GetParam();
    place({entry({spk::front_left(), spk::subwoofer()}, 5.0, 80.0)}, true, c.has_phase_manager);
    store_no_correction();
    if (c.session_end_fails)
        room.device->on_set("CTRL", [](device_shim::state_iterator member, std::string_view, std::string_view,
                                       std::string_view value, std::vector<std::string>& replies) {
            if (value == "0")
                return false;
            *member = std::string(value);
            replies.emplace_back(";");
            return true;
        });
    start();
    ASSERT_TRUE(finished("error 6"));

    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 6"}));
    // The session's stop commands ran before the report and never after it.
    EXPECT_GE(std::count(commands_at_error.begin(), commands_at_error.end(), "CTRL0"), 1);
    EXPECT_EQ(room.device->commands(), commands_at_error);
    EXPECT_TRUE(sent_starting("CHRS").empty());
    EXPECT_TRUE(sent_starting("PHS").empty());
    EXPECT_TRUE(sent_starting("LVL").empty());
}

INSTANTIATE_TEST_SUITE_P(cases, auto_phase_refusal,
                         ::testing::Values(refusal_case{"not_uploaded", true, false},
                                           refusal_case{"not_uploaded_and_the_session_end_fails", true, true},
                                           refusal_case{"no_phase_manager", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zov
