// The full measurement in the virtual room: real recorders and the real sweep
// analysis hear what the room's device plays, on the room's virtual clock.
// Callbacks run inline on the procedure thread, so answers (resume, cancel,
// pause, accept) are given at exactly the point the procedure reached.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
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

struct measurement_fixture : ::testing::Test {
    testing::virtual_room room;
    testing::inline_dispatcher dispatcher;
    testing::event_log events;
    std::unique_ptr<testing::room_profile> profile;
    file document;
    std::vector<delivered> measurements;
    std::map<const speaker*, double> delays;
    std::unique_ptr<full_measurement_proc> proc;
    std::shared_ptr<microphone_handle> microphone = room.make_microphone();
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
        auto holder = room.make_holder(&dispatcher, profile.get());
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
    bool finished(const std::string& last) {
        const bool ok = events.wait_for(last);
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

testing::room_speaker main_speaker(const speaker* who, double level_db, double delay_samples = 0.0) {
    testing::room_speaker s;
    s.who = who;
    s.level_db = level_db;
    s.response.delay_samples = delay_samples;
    return s;
}

TEST_F(measurement_fixture, probe) {
    testing::room_speaker a = main_speaker(spk::front_left(), 70.0);

    a.response.peaks = {{120.0, 6.0, 1.0}, {2500.0, -4.0, 1.5}};
    place({a}, 1, false);
    start();
    ASSERT_TRUE(finished("complete"));
    for (auto& d : measurements)
        fmt::print("{} sens {} worst {}\n", name_of(d.info), d.sensitivity, worst_error(d));
    for (auto& e : events.all())
        fmt::print("{}\n", e);
}

} // namespace
} // namespace zov
