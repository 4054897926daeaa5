// The full measurement in the virtual room: real recorders and the real sweep
// analysis hear what the room's device plays, on the room's virtual clock.
// Callbacks run inline on the procedure thread, so answers (resume, cancel,
// pause, accept) are given at exactly the point the procedure reached.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "calculations/file.h"
#include "core/measurement_position.h"
#include "core/speaker_profile.h"
#include "procs/full_measurement_proc_impl.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"
#include "tests/support/procs/virtual_room.h"

namespace zov {
namespace {

using spk = basic_speaker;
using proc_t = full_measurement_proc;

const speaker_profile* profile_1() {
    return basic_speaker_profile::profile_1();
}

struct delivered {
    measurement_info info;
    CCurve curve;
    double sensitivity;
};

struct measurement_room {
    testing::virtual_room room;
    testing::inline_dispatcher dispatcher;
    testing::event_log events;
    std::unique_ptr<testing::room_profile> profile;
    file document;
    std::vector<delivered> measurements;
    std::map<const speaker*, double> delays;
    std::unique_ptr<full_measurement_proc> proc;
    std::shared_ptr<microphone_handle> microphone = room.make_microphone();
    // The connection to the room's device; a direct one when empty.
    std::shared_ptr<mini_pals::discovery_and_connection::device_connection> link;
    int prompts = 0;

    // Answers, given on the procedure thread; the defaults resume at once.
    std::function<void(int prompt, const measurement_info&)> at_prompt;
    std::function<void(proc_t::err_t, proc_t::error_argument&)> at_error;
    std::function<void(const measurement_info&)> at_measurement;
    std::function<void()> at_frequency_range;

    void place(std::vector<testing::room_speaker> speakers, unsigned positions, bool level_manager = true,
               bool measure_delays = false) {
        std::vector<const speaker*> enabled;
        for (auto& s : speakers) {
            enabled.push_back(s.who);
            room.add(s);
        }
        room.settings.measures_delays = measure_delays;
        profile = std::make_unique<testing::room_profile>(room, level_manager);
        auto context = std::make_unique<testing::room_context>();
        context->enabled.insert_or_assign(profile_1(), enabled);
        context->positions.set(positions);
        document.measurement_metadata = measurement_metadata("ROOM", std::move(context));
        document.measure_delays_ms = measure_delays;
    }

    static std::string name_of(const measurement_info& info) {
        return fmt::format("{} {}", info.speaker->name(), info.position->name());
    }

    void start(std::shared_ptr<microphone_handle> mic = nullptr) {
        auto holder = room.make_holder(&dispatcher, profile.get(), link);
        proc = make_full_measurement_proc(holder, mic ? mic : microphone,
                                          *document.measurement_metadata.measurement_context, document,
                                          profile_1(), {}, {}, document.measure_delays_ms);
        proc_t::callbacks cb;
        cb.on_prompt = [this](measurement_info info, region_of_room) {
            events.add("prompt " + name_of(info));
            ++prompts;
            if (at_prompt)
                at_prompt(prompts, info);
            proc->resume();
        };
        cb.on_error = [this](proc_t::err_t e, proc_t::error_argument arg) {
            std::string text = fmt::format("error {}", static_cast<int>(e));
            if (const auto* level = std::get_if<proc_t::err_level_argument>(&arg))
                text += fmt::format(" {}", level->difference_db);
            if (const auto* distance = std::get_if<proc_t::err_speaker_distance_argument>(&arg))
                text += " " + distance->message;
            events.add(text);
            if (at_error)
                at_error(e, arg);
            if (e != proc_t::noisy_measurement)
                proc->resume();
        };
        cb.on_paused = [this] { events.add("paused"); };
        cb.on_canceled = [this] { events.add("canceled"); };
        cb.on_complete = [this] { events.add("complete"); };
        cb.on_frequency_range = [this](frequency_range_t) {
            events.add("range");
            if (at_frequency_range)
                at_frequency_range();
        };
        cb.on_relative_delay = [this](measurement_info info, double ms) {
            events.add("delay " + name_of(info));
            delays[info.speaker] = ms;
        };
        cb.on_measurement = [this](measurement_info info, const CCurve& curve, double sensitivity) {
            events.add("measurement " + name_of(info));
            measurements.push_back({info, curve, sensitivity});
            if (at_measurement)
                at_measurement(info);
        };
        proc->start_measuring(std::move(cb));
    }

    // Waits for the end of the run and lets the procedure go.
    // A whole plan takes seconds of analysis; a loaded machine gets a minute.
    bool finished(const std::string& last) {
        bool ok = false;
        for (int tries = 0; tries < 6 && !ok; ++tries)
            ok = events.wait_for(last);
        proc.reset();
        return ok;
    }

    std::vector<std::string> of_kind(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& e : events.all())
            if (e.starts_with(prefix))
                out.push_back(e);
        return out;
    }

    // The room's device received `text` (without ";").
    int received(const std::string& text) {
        const auto all = room.device->commands();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }
    std::string last_set() {
        auto all = room.device->commands();
        std::erase_if(all, [](const std::string& c) { return c.ends_with('?'); });
        return all.empty() ? std::string() : all.back();
    }

    // The largest distance in dB between a delivered curve and the room's
    // response of that speaker, from 30 Hz to 16 kHz.
    double worst_error(const delivered& d) {
        double worst = 0.0;
        const auto& x = d.curve.m_ivIndex.values;
        for (size_t i = 0; i < x.size(); ++i) {
            if (x[i] < 30.0 || x[i] > 16000.0)
                continue;
            worst = std::max(worst,
                             std::abs(d.curve.m_cvData.RealVect[i] - room.expected_db(d.info.speaker, x[i])));
        }
        return worst;
    }
};

struct measurement_fixture : ::testing::Test, measurement_room {};

testing::room_speaker main_speaker(const speaker* who, double level_db, double delay_samples = 0.0) {
    testing::room_speaker s;
    s.who = who;
    s.level_db = level_db;
    s.response.delay_samples = delay_samples;
    return s;
}

// A speaker in a real room: its direct sound, then 100 ms of decaying
// reflections, which give the arrival a well-defined loudest window.
testing::room_speaker reverberant(const speaker* who, double delay_samples, std::uint64_t seed) {
    // The reflections add about 12 dB to the level.
    testing::room_speaker s = main_speaker(who, 64.0, delay_samples);
    std::vector<double> tail(9600, 0.0);
    test_support::add_noise(tail, -20.0, seed);
    for (size_t n = 0; n < tail.size(); ++n)
        tail[n] *= std::exp(-static_cast<double>(n) / 3000.0);
    tail[0] = 1.0;
    s.response.fir = std::move(tail);
    return s;
}

// The delay search cuts the recording at the mid-point between the two sweeps,
// so each segment holds half of its sweep's band; that leaves up to about
// 0.2 ms of uncertainty in the virtual room.
constexpr double delay_tolerance_ms = 0.25;

const std::vector<const speaker*> five = {spk::front_left(), spk::front_right(), spk::center(),
                                          spk::surround_left(), spk::surround_right()};

std::vector<std::string> prompt_and_measure(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) {
        out.push_back("prompt " + e);
        out.push_back("measurement " + e);
    }
    return out;
}

TEST_F(measurement_fixture, five_speakers_at_three_positions_arrive_in_plan_order_and_match_the_room) {
    std::vector<testing::room_speaker> speakers;
    for (size_t k = 0; k < five.size(); ++k) {
        testing::room_speaker s =
            main_speaker(five[k], 76.0 + 0.5 * static_cast<double>(k), 40.0 * static_cast<double>(k));
        s.response.peaks = {
            {60.0 + 40.0 * static_cast<double>(k), 6.0, 1.0}, {2500.0, -4.0, 1.5}, {9000.0, 3.0, 2.0}};
        speakers.push_back(s);
    }
    place(speakers, 3);
    start();
    ASSERT_TRUE(finished("complete"));

    std::vector<std::string> entries;
    for (int p = 1; p <= 3; ++p)
        for (const speaker* who : five)
            entries.push_back(fmt::format("{} Position {}", who->name(), p));
    std::vector<std::string> expected = {"range"};
    const auto in_order = prompt_and_measure(entries);
    expected.insert(expected.end(), in_order.begin(), in_order.begin() + 10);
    expected.push_back("range");
    expected.insert(expected.end(), in_order.begin() + 10, in_order.end());
    expected.push_back("complete");
    EXPECT_EQ(events.all(), expected);

    ASSERT_EQ(measurements.size(), 15u);
    for (const auto& d : measurements)
        EXPECT_LT(worst_error(d), 0.5) << name_of(d.info);
    EXPECT_EQ(received("CTRL1"), 1);
    EXPECT_EQ(last_set(), "CTRL0");
}

TEST_F(measurement_fixture, a_cancel_at_a_prompt_ends_the_run_once_and_releases_the_device) {
    place({main_speaker(spk::front_left(), 76.0), main_speaker(spk::front_right(), 76.0)}, 2);
    at_prompt = [this](int n, const measurement_info&) {
        if (n == 3)
            proc->cancel();
    };
    start();
    ASSERT_TRUE(finished("canceled"));
    EXPECT_EQ(events.count("canceled"), 1u);
    EXPECT_EQ(events.count("complete"), 0u);
    EXPECT_EQ(of_kind("measurement").size(), 2u);
    EXPECT_EQ(last_set(), "CTRL0");
}

TEST_F(measurement_fixture, a_pause_between_entries_is_told_and_the_next_entry_is_prompted) {
    place({main_speaker(spk::front_left(), 76.0), main_speaker(spk::front_right(), 76.0)}, 2);
    at_measurement = [this](const measurement_info& info) {
        if (info.speaker == spk::front_left() && info.position == basic_measurement_position::position(2))
            proc->pause();
    };
    start();
    ASSERT_TRUE(finished("complete"));
    const auto all = events.all();
    const auto paused = std::find(all.begin(), all.end(), "paused");
    ASSERT_NE(paused, all.end());
    EXPECT_EQ(*std::prev(paused), "measurement Front Left Position 2");
    EXPECT_EQ(*std::next(paused), "prompt Front Right Position 2");
    EXPECT_EQ(of_kind("measurement").size(), 4u);
}

TEST_F(measurement_fixture, a_pause_before_an_entry_is_prompted_leaves_it_to_be_measured) {
    place({main_speaker(spk::front_left(), 76.0), main_speaker(spk::front_right(), 76.0)}, 2);
    int ranges = 0;
    // The position loop's first checkpoint comes right after its recorder started.
    at_frequency_range = [&] {
        if (++ranges == 2)
            proc->pause();
    };
    start();
    ASSERT_TRUE(finished("complete"));
    EXPECT_EQ(of_kind("measurement"), (std::vector<std::string>{"measurement Front Left Position 1",
                                                                "measurement Front Right Position 1",
                                                                "measurement Front Left Position 2",
                                                                "measurement Front Right Position 2"}));
    const auto all = events.all();
    const auto paused = std::find(all.begin(), all.end(), "paused");
    ASSERT_NE(paused, all.end());
    EXPECT_EQ(*std::next(paused), "prompt Front Left Position 2");
}

TEST_F(measurement_fixture, the_first_speaker_brings_the_sweep_level_to_the_target) {
    // 66 dB at the first sweep level of -6 dB.
    place({main_speaker(spk::front_left(), 72.0)}, 1);
    start();
    ASSERT_TRUE(finished("complete"));
    auto sets = room.device->commands();
    std::erase_if(sets, [](const std::string& c) { return !c.starts_with("LVL") || c.ends_with('?'); });
    EXPECT_EQ(sets, (std::vector<std::string>{"LVL-6", "LVL-2", "LVL-2"}));
    EXPECT_EQ(of_kind("measurement").size(), 2u);
    EXPECT_DOUBLE_EQ(room.sweep_level(), -2.0);
}

TEST_F(measurement_fixture, without_a_level_manager_no_sweep_level_is_sent_and_the_first_speaker_is_kept) {
    place({main_speaker(spk::front_left(), 60.0)}, 1, false);
    start();
    ASSERT_TRUE(finished("complete"));
    EXPECT_EQ(received("LVL-6"), 0);
    EXPECT_EQ(of_kind("measurement").size(), 1u);
    // One capture: the sweep stops once as soon as it is recorded, once after the analysis.
    EXPECT_EQ(received("CHIRP0"), 2);
}

struct subwoofer_case {
    double level_db;
    std::string report; // empty: accepted without a question
};

struct subwoofer_check : ::testing::TestWithParam<subwoofer_case>, measurement_room {};

// Main speakers at 60 and 70 dB put the centre at 65 dB for one subwoofer.
TEST_P(subwoofer_check, a_subwoofer_far_from_the_main_speakers_is_reported_and_retry_measures_it_again) {
    const subwoofer_case c = GetParam();
    testing::room_speaker sub = main_speaker(spk::subwoofer_1(), c.level_db);
    place({main_speaker(spk::front_left(), 70.0), main_speaker(spk::front_right(), 60.0), sub}, 1);
    int reports = 0;
    at_error = [&](proc_t::err_t, proc_t::error_argument& arg) {
        if (auto* level = std::get_if<proc_t::err_level_argument>(&arg))
            *level->accept = ++reports > 1; // retry once, then continue
    };
    start();
    ASSERT_TRUE(finished("complete"));
    const auto sub_measurements = std::count_if(measurements.begin(), measurements.end(),
                                                [](const delivered& d) { return d.info.speaker->is_sub(); });
    if (c.report.empty()) {
        EXPECT_EQ(reports, 0);
        EXPECT_EQ(sub_measurements, 1);
    } else {
        EXPECT_EQ(of_kind("error"), (std::vector<std::string>{c.report, c.report}));
        EXPECT_EQ(sub_measurements, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(levels, subwoofer_check,
                         ::testing::Values(subwoofer_case{53.0, "error 4 12"},
                                           subwoofer_case{76.0, "error 5 11"}, subwoofer_case{58.0, ""},
                                           subwoofer_case{71.0, ""}));

TEST(subwoofer_allowance, grows_with_the_number_of_subwoofers_and_stays_at_four_beyond) {
    EXPECT_EQ(subwoofer_allowance_db(0), 0.0);
    EXPECT_EQ(subwoofer_allowance_db(1), 0.0);
    EXPECT_EQ(subwoofer_allowance_db(2), 6.0);
    EXPECT_EQ(subwoofer_allowance_db(3), 9.5);
    EXPECT_EQ(subwoofer_allowance_db(4), 12.0);
    EXPECT_EQ(subwoofer_allowance_db(7), 12.0);
}

TEST_F(measurement_fixture, relative_delays_come_from_two_consecutive_sweeps) {
    // 2.5 ms is 120 samples at 48 kHz.
    place({reverberant(spk::front_left(), 0.0, 1), reverberant(spk::front_right(), 120.0, 3)}, 1, true, true);
    start();
    ASSERT_TRUE(finished("complete"));
    EXPECT_EQ(events.count("error 1"), 1u);
    ASSERT_EQ(delays.size(), 2u);
    EXPECT_NEAR(delays[spk::front_left()], 0.0, delay_tolerance_ms);
    EXPECT_NEAR(delays[spk::front_right()], 2.5, delay_tolerance_ms);
    // Two level checks, two pairs of sweeps, nothing repeated.
    EXPECT_EQ(room.sweeps_started().size(), 6u);
}

TEST_F(measurement_fixture, a_recording_without_sweeps_fails_the_distance_and_accepting_gives_no_delay) {
    place({reverberant(spk::front_left(), 0.0, 1), reverberant(spk::front_right(), 0.0, 3)}, 1, false, true);
    int failures = 0;
    at_error = [&](proc_t::err_t e, proc_t::error_argument& arg) {
        // The microphone goes dead once the delays are about to be measured.
        if (e == proc_t::ready_for_relative_delays)
            room.deliver_silence(true);
        if (e == proc_t::speaker_distance_failed && ++failures == 2) {
            *std::get<proc_t::err_speaker_distance_argument>(arg).accept = true;
            room.deliver_silence(false);
        }
    };
    start();
    ASSERT_TRUE(finished("complete"));
    EXPECT_EQ(events.count("error 2 Couldn't calculate the speaker distance"), 2u);
    EXPECT_EQ(delays[spk::front_left()], 0.0);
    EXPECT_NEAR(delays[spk::front_right()], 0.0, delay_tolerance_ms);
}

TEST_F(measurement_fixture, distances_beyond_the_device_range_are_listed_and_retry_measures_them_again) {
    // 300 cm of reference distance plus 25 ms of sound lies beyond the row's 1000 cm.
    place({reverberant(spk::front_left(), 0.0, 1), reverberant(spk::front_right(), 1200.0, 3)}, 1, true,
          true);
    int warnings = 0;
    at_error = [&](proc_t::err_t e, proc_t::error_argument& arg) {
        if (e == proc_t::relative_delay_fallback)
            *std::get<proc_t::err_speaker_distance_argument>(arg).accept = ++warnings > 1;
    };
    start();
    ASSERT_TRUE(finished("complete"));
    // Each warning lists the speaker with its measured distance, which varies a little between tries.
    const auto warnings_seen = of_kind("error 3");
    ASSERT_EQ(warnings_seen.size(), 2u);
    for (const auto& w : warnings_seen) {
        EXPECT_TRUE(
            w.starts_with("error 3 The following speaker distances exceed the maximum supported by the "
                          "target.\nFront Right:11."))
            << w;
        EXPECT_TRUE(w.ends_with(" m\nZOVS will switch to relative delays")) << w;
        EXPECT_EQ(w.find("Front Left"), std::string::npos);
    }
    EXPECT_EQ(of_kind("delay").size(), 4u);
}

TEST_F(measurement_fixture, poor_recordings_are_retried_then_reported_and_the_capture_recovers) {
    place({main_speaker(spk::front_left(), 76.0)}, 1, false);
    room.deliver_silence(true);
    at_error = [this](proc_t::err_t e, proc_t::error_argument&) {
        if (e == proc_t::audio_quality_failure)
            room.deliver_silence(false);
    };
    start();
    ASSERT_TRUE(finished("complete"));
    EXPECT_EQ(of_kind("error"), (std::vector<std::string>{"error 0", "error 0", "error 0", "error 7"}));
    EXPECT_EQ(of_kind("measurement").size(), 1u);
}

TEST_F(measurement_fixture, a_failed_capture_is_reported_until_the_recorder_starts_again) {
    place({main_speaker(spk::front_left(), 76.0), main_speaker(spk::front_right(), 76.0)}, 1, false);
    room.fail_next_captures(1);
    at_prompt = [this](int n, const measurement_info&) {
        if (n == 2) {
            room.break_capture("Discontinuity detected");
            room.fail_next_captures(1);
        }
    };
    start();
    ASSERT_TRUE(finished("complete"));
    EXPECT_EQ(of_kind("error"), (std::vector<std::string>{"error 9", "error 9", "error 9"}));
    EXPECT_EQ(of_kind("measurement").size(), 2u);
}

TEST_F(measurement_fixture, a_device_that_stops_answering_is_reported_and_the_plan_goes_on_after_resume) {
    place({main_speaker(spk::front_left(), 76.0), main_speaker(spk::front_right(), 76.0)}, 2, false);
    at_measurement = [this](const measurement_info& info) {
        if (info.position == basic_measurement_position::position(2) && info.speaker == spk::front_left())
            room.set_device_silent(true);
    };
    at_error = [this](proc_t::err_t e, proc_t::error_argument&) {
        if (e == proc_t::network_failure)
            room.set_device_silent(false);
    };
    start();
    ASSERT_TRUE(finished("complete"));
    EXPECT_GE(events.count("error 8"), 1u);
    EXPECT_EQ(of_kind("measurement").size(), 4u);
}

TEST_F(measurement_fixture,
       a_response_without_usable_numbers_is_a_poor_recording_and_keeps_what_was_measured) {
    place({main_speaker(spk::front_left(), 76.0), main_speaker(spk::front_right(), 76.0)}, 2, false);
    // The position loop's recorder reads a calibration whose numbers are not numbers.
    at_measurement = [this](const measurement_info& info) {
        if (info.speaker == spk::front_right())
            room.damage_calibration();
    };
    int reports = 0;
    at_error = [&](proc_t::err_t e, proc_t::error_argument&) {
        if (e == proc_t::audio_quality_failure && ++reports == 2)
            proc->cancel();
    };
    start();
    ASSERT_TRUE(finished("canceled"));
    EXPECT_EQ(reports, 2);
    ASSERT_EQ(measurements.size(), 2u);
    for (const auto& d : measurements)
        EXPECT_LT(worst_error(d), 0.5);
    EXPECT_EQ(last_set(), "CTRL0");
}

TEST_F(measurement_fixture, the_demonstration_microphone_measures_every_entry_with_no_delays) {
    place({main_speaker(spk::front_left(), 76.0), main_speaker(spk::front_right(), 76.0)}, 2, true, true);
    auto demo =
        std::make_shared<microphone_handle>(nullptr, mini_pals::acap::microphone_info{3, 1, 0, 0, 0}, "", "");
    start(demo);
    ASSERT_TRUE(finished("complete"));
    // The level checks may measure the first speaker more than once.
    auto measured = of_kind("measurement");
    measured.erase(std::unique(measured.begin(), measured.end()), measured.end());
    EXPECT_EQ(measured.size(), 4u);
    EXPECT_EQ(delays,
              (std::map<const speaker*, double>{{spk::front_left(), 0.0}, {spk::front_right(), 0.0}}));
}

// A link to the room's device that drops when a chosen text is sent for the
// chosen time and stays unreachable until told. Its reconnection waits on the
// procedure's hook as the TCP transport's connect does: the hook may throw the
// token's cancel or pause on entry and on exit, and an interrupted wait fails.
class flaky_link final : public mini_pals::discovery_and_connection::device_connection {
public:
    using hook_t = mini_pals::discovery_and_connection::device_connection_interruption_hook;
    using dc_exception = mini_pals::discovery_and_connection::dc_exception;

    flaky_link(std::shared_ptr<device_connection> room_link, std::string text, int occurrence)
        : inner(std::move(room_link)), drop_text(std::move(text)), drop_occurrence(occurrence) {}

    mini_pals::discovery_and_connection::hdevice_descriptor_t descriptor() const override {
        return inner->descriptor();
    }
    int sendBytes(const char* data, size_t size) override {
        const std::string text(data, size);
        attempts.push_back(text);
        if (up && text == drop_text && ++seen == drop_occurrence) {
            up = false;
            reachable = false;
            dropped = true;
        }
        if (!up)
            throw dc_exception("the link is down", "sendBytes");
        return inner->sendBytes(data, size);
    }
    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override {
        if (!up)
            throw dc_exception("remote has reset the connection", "readBytes");
        return inner->readBytes(buffer, capacity, timeout);
    }
    bool isConnected() const override { return up; }
    void disconnect(const hook_t& hook) override {
        up = false;
        inner->disconnect(hook);
    }
    void reconnect(const hook_t& hook) override {
        interrupted = false;
        hook.begin_interruptible([this] { interrupted = true; });
        if (at_wait)
            at_wait();
        hook.end_interruptible();
        if (interrupted)
            throw dc_exception("connect interrupted", "connect");
        if (!reachable)
            throw dc_exception("connect timed out", "connect");
        inner->reconnect(hook);
        up = true;
    }

    // Called inside every reconnection's wait, on the procedure thread.
    std::function<void()> at_wait;
    bool reachable = true;
    bool dropped = false;
    // Every text the procedure tried to send, delivered or not.
    std::vector<std::string> attempts;

private:
    std::shared_ptr<device_connection> inner;
    std::string drop_text;
    int drop_occurrence;
    int seen = 0;
    bool up = true;
    std::atomic<bool> interrupted{false};
};

enum class press { cancel, pause };

struct link_drop_case {
    const char* name;
    std::string text; // empty: the sweep start of the speaker
    int occurrence;
    bool sweep_playing; // the sweep plays when the link drops
    press action;
    int at_wait; // counted over reconnection waits and network-failure reports after the drop
    const char* final_event;
};

void PrintTo(const link_drop_case& c, std::ostream* out) {
    *out << c.name << (c.action == press::cancel ? " cancel" : " pause") << " at wait " << c.at_wait;
}

struct link_drop_check : ::testing::TestWithParam<link_drop_case>, measurement_room {};

// The link drops at one command of a sweep; the user presses Cancel or Pause at
// one of the waits that follow, and the link is back from then on.
TEST_P(link_drop_check, a_press_while_the_device_is_unreachable_ends_once_and_tries_the_stop_commands) {
    const link_drop_case c = GetParam();
    place({main_speaker(spk::front_left(), 76.0)}, 1);
    const std::string text =
        c.text.empty() ? fmt::format("CHIRP{};", room.code_of(spk::front_left())) : c.text;
    auto flaky = std::make_shared<flaky_link>(room.connect(), text, c.occurrence);
    link = flaky;
    int waits = 0;
    size_t pressed_at = 0;
    const auto wait_point = [&] {
        if (!flaky->dropped || ++waits != c.at_wait)
            return;
        pressed_at = flaky->attempts.size();
        flaky->reachable = true;
        if (c.action == press::cancel)
            proc->cancel();
        else
            proc->pause();
    };
    flaky->at_wait = wait_point;
    at_error = [&](proc_t::err_t e, proc_t::error_argument&) {
        if (e == proc_t::network_failure)
            wait_point();
    };
    start();
    ASSERT_TRUE(testing::wait_until_idle(dynamic_cast<full_measurement_proc_impl&>(*proc)));

    ASSERT_TRUE(flaky->dropped);
    ASSERT_GE(waits, c.at_wait);
    const auto all = events.all();
    const size_t finals = events.count("complete") + events.count("canceled") + events.count("paused");
    EXPECT_EQ(finals, 1u);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), c.final_event);
    const std::vector<std::string> after(flaky->attempts.begin() + static_cast<std::ptrdiff_t>(pressed_at),
                                         flaky->attempts.end());
    const auto tried = [&after](const char* t) {
        return std::find(after.begin(), after.end(), t) != after.end();
    };
    EXPECT_TRUE(tried("CTRL0;"));
    if (c.sweep_playing) {
        EXPECT_TRUE(tried("CHIRP0;"));
    }
    proc.reset();
}

std::vector<link_drop_case> link_drop_cases() {
    struct drop {
        const char* name;
        std::string text;
        int occurrence;
        bool sweep_playing;
        // A pause ends the run (with the canceled callback) where no capture or
        // speaker catches it: the first sweep level is set before the level checks.
        bool pause_ends_run;
    };
    // A speaker at 76 dB is on target at the first sweep level: one sweep, then the final level.
    const drop drops[] = {{"start", "", 1, false, false},
                          {"quiet_stop", "CHIRP0;", 1, true, false},
                          {"stop", "CHIRP0;", 2, true, false},
                          {"level", "LVL-6;", 1, false, true}};
    std::vector<link_drop_case> cases;
    for (const drop& d : drops)
        for (const press action : {press::cancel, press::pause})
            for (int at_wait = 1; at_wait <= 3; ++at_wait) {
                // Waits alternate: a reconnection (odd), then a report (even), where a pause does nothing.
                const bool ends = action == press::cancel || (at_wait % 2 == 1 && d.pause_ends_run);
                cases.push_back({d.name, d.text, d.occurrence, d.sweep_playing, action, at_wait,
                                 ends ? "canceled" : "complete"});
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(links, link_drop_check, ::testing::ValuesIn(link_drop_cases()),
                         [](const ::testing::TestParamInfo<link_drop_case>& info) {
                             return fmt::format("{}_{}_at_wait_{}", info.param.name,
                                                info.param.action == press::cancel ? "cancel" : "pause",
                                                info.param.at_wait);
                         });

} // namespace
} // namespace zov
