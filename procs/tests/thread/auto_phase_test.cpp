// The automatic phase adjustment in the virtual room: the room's main speaker
// is turned by 105 degrees, so main and subwoofer sum best when the subwoofer
// is turned by 105 degrees too. Callbacks run inline on the procedure thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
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
                commands_at_error = room.device->commands();
                if (at_error)
                    at_error(e);
                // Resumed before it is recorded: a test that sees the error may let the procedure go.
                if (e != proc_t::noisy_measurement && !(hold_error && hold_error(e)))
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
    ASSERT_EQ(all.size(), 17u);
    EXPECT_EQ(all.front(), "prompt");
    EXPECT_EQ(all[1], "first Subwoofer 0");
    EXPECT_EQ(all[all.size() - 2], "curve Subwoofer 105");
    EXPECT_EQ(all.back(), "complete");
    EXPECT_EQ(room.phase(spk::subwoofer()), 105.0);
    EXPECT_EQ(received("CTRL1"), 1);
    EXPECT_EQ(received("CTRL0"), 1);
}

// However the run ends before it completes, the device is left with the phase
// the document holds, not the last trial.
TEST_F(auto_phase_fixture, a_cancel_puts_the_documents_phase_back) {
    // 100 degrees is none of the trial phases.
    place({entry({spk::front_left(), spk::subwoofer()}, 5.0, 79.5)});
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
    const std::string kept = fmt::format("PHS{},100", room.code_of(spk::subwoofer()));
    ASSERT_GE(phases.size(), 4u);
    EXPECT_NE(phases[phases.size() - 2], kept);
    EXPECT_EQ(phases.back(), kept);
    EXPECT_EQ(room.phase(spk::subwoofer()), 100.0);
    EXPECT_EQ(received("CTRL0"), 1);
}

// A device that no longer answers keeps the trial phase: the run says which it holds and which
// the document has, and that nothing was put back.
TEST_F(auto_phase_fixture, a_phase_the_device_did_not_take_back_is_told) {
    place({entry({spk::front_left(), spk::subwoofer()}, 5.0, 79.5)});
    document.phase_filters[profile_1()].insert_or_assign(spk::subwoofer()->combination(),
                                                         basic_phase_filter{freq_t{80}, 100.0});
    int curves = 0;
    at_curve = [&](bool) {
        if (++curves == 2) {
            room.set_device_silent(true);
            proc->cancel();
        }
    };
    start();
    ASSERT_TRUE(events.wait_for("canceled"));
    ASSERT_TRUE(testing::wait_until_idle(*proc));
    const auto left = proc->unrestored_phases();
    proc.reset();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].who, spk::subwoofer());
    EXPECT_NE(room.phase(spk::subwoofer()), 100.0);
    EXPECT_EQ(left[0].held, room.phase(spk::subwoofer()));
    EXPECT_EQ(left[0].kept, 100.0);
}

// Two subwoofers phased in turn, the run stopped while the second one is tried: each goes back
// to the phase it held before, its phase filter's where the document holds one, else the phase
// the device answers for it (the wizard's document holds none).
enum class way_out { cancel, destroy, device_refuses, device_lost };

struct put_back_case {
    const char* name;
    way_out how;
    bool first_has_filter;
    bool device_readable;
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

TEST_P(auto_phase_put_back, every_speaker_tried_gets_the_phase_it_held_before) {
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
    profile->phases.readable = c.device_readable;
    int firsts = 0;
    at_curve = [&](bool is_first) {
        if (is_first && ++firsts == 2)
            proc->pause();
    };
    hold_error = [](proc_t::err_t e) { return e == proc_t::auto_phase_paused; };
    start();
    // Paused while the second subwoofer holds a trial phase.
    ASSERT_TRUE(events.wait_for("error 5"));
    const int before_first = c.first_has_filter ? 110 : c.device_readable ? 30 : 0;
    const int before_second = c.device_readable ? 50 : 0;
    std::vector<proc_t::unrestored_phase> left;
    switch (c.how) {
    case way_out::cancel:
        proc->cancel();
        ASSERT_TRUE(finished("canceled"));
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
        ASSERT_TRUE(events.wait_for("canceled"));
        ASSERT_TRUE(testing::wait_until_idle(*proc));
        left = proc->unrestored_phases();
        proc.reset();
        break;
    }
    if (c.how == way_out::cancel || c.how == way_out::destroy) {
        EXPECT_EQ(last_phase_sent(first), phase_command(first, before_first));
        EXPECT_EQ(last_phase_sent(second), phase_command(second, before_second));
        EXPECT_EQ(room.phase(first), before_first);
        EXPECT_EQ(room.phase(second), before_second);
        EXPECT_EQ(received("CTRL0"), 1);
        return;
    }
    // Neither took its phase back: both are told with the trial phase each may hold.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].who, first);
    EXPECT_EQ(left[1].who, second);
    EXPECT_EQ(left[0].kept, before_first);
    EXPECT_EQ(left[1].kept, before_second);
    EXPECT_EQ(left[0].from_document, c.first_has_filter);
    EXPECT_FALSE(left[1].from_document);
    EXPECT_EQ(left[0].held, room.phase(first));
    EXPECT_EQ(left[1].held, room.phase(second));
    EXPECT_NE(room.phase(first), before_first);
    EXPECT_NE(room.phase(second), before_second);
}

INSTANTIATE_TEST_SUITE_P(
    cases, auto_phase_put_back,
    ::testing::Values(put_back_case{"cancel", way_out::cancel, false, true},
                      put_back_case{"destroy", way_out::destroy, false, true},
                      put_back_case{"cancel_one_with_a_filter", way_out::cancel, true, true},
                      put_back_case{"cancel_unreadable_device", way_out::cancel, false, false},
                      put_back_case{"device_refuses", way_out::device_refuses, false, true},
                      put_back_case{"device_refuses_one_with_a_filter", way_out::device_refuses, true, true},
                      put_back_case{"device_lost", way_out::device_lost, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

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
