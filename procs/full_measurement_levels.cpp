// The level checks of the full measurement: the sweep level brought to the
// target with the first speaker, the subwoofers compared with the others, and
// the sweep level the position loop keeps.

#include <algorithm>
#include <array>
#include <cmath>

#include "core/named_logger.h"
#include "procs/full_measurement_proc_impl.h"

namespace zov {

ZOV_DEFINE_LOGGER(full_measurement_levels_log, "MEASUREMENT");

namespace {

// With a reference level of 75 dB the sweep is aimed at 70 dB, and the first speaker is accepted
// from 68 to 72 dB.
constexpr double target_below_reference_db = 5.0;
constexpr double tolerance_db = 2.0;
constexpr double first_sweep_level_db = -6.0;
constexpr double lowest_sweep_level_db = -15.0;
constexpr double highest_sweep_level_db = 0.0;
constexpr double subwoofer_window_db = 5.0;
constexpr double spread_guard_db = 15.0;

double clamp_sweep_level(double db) {
    return std::clamp(db, lowest_sweep_level_db, highest_sweep_level_db);
}

} // namespace

// Keeps one entry per speaker, found by pointer: a new value replaces the old one in place, and
// the order of first insertion stays.
void set_speaker_value(std::vector<std::pair<const speaker*, double>>& list, const speaker* who,
                       double value) {
    auto it = std::find_if(list.begin(), list.end(), [who](const auto& e) { return e.first == who; });
    if (it != list.end())
        it->second = value;
    else
        list.emplace_back(who, value);
}

// The allowance by number of subwoofers: none for 0 or 1, then 6, 9.5 and 12 dB. Higher counts use
// the last value, so the index stays inside the table.
double subwoofer_allowance_db(size_t subwoofers) {
    static constexpr std::array<double, 5> allowance{0.0, 0.0, 6.0, 9.5, 12.0};
    return allowance[std::min(subwoofers, allowance.size() - 1)];
}

// Sends a new sweep level and retries through reconnections until it is accepted. The member and
// the context change together, and only after the device took the commands, so a failed send
// leaves both at the old level. Without a level manager or commands, nothing changes.
void full_measurement_proc_impl::change_chirp_level(double offset) {
    if (!level_manager)
        return;
    for (;;) {
        double value = offset;
        auto commands = level_manager->update_chirp_level_offset(value);
        if (!commands)
            return;
        if (holder->helper.execute_commands(commands.get())) {
            // Stores value rather than offset, so an adjustment made by the level manager would be
            // kept.
            sweep_level_offset = value;
            context->set_chirp_level_offset(value);
            return;
        }
        do {
            ZOV_ERROR(full_measurement_levels_log,
                      "Critical network error - couldn't set desired chirp level commands to target");
            report_error(network_failure, std::string{});
        } while (!holder->helper.reconnect());
    }
}

void full_measurement_proc_impl::do_level_checks() {
    if (level_speakers.empty())
        return;
    auto recorder = make_started_recorder();
    // The check starts at -6 dB at the loudest: an offset of -3 becomes -6, while -10 stays.
    change_chirp_level(std::min(sweep_level_offset, first_sweep_level_db));

    const size_t subwoofers = static_cast<size_t>(std::count_if(
        level_speakers.begin(), level_speakers.end(), [](const speaker* s) { return s->is_sub(); }));
    const measurement_position* position = plan.front().position;
    bool first = true;
    bool only_subwoofers = true;
    for (const speaker* who : level_speakers) {
        // Stays true until the first speaker that is no subwoofer. Once it is false,
        // main_speaker_levels has an entry for any later subwoofer to be compared with.
        only_subwoofers = only_subwoofers && who->is_sub();
        const double level =
            level_check_speaker(*recorder, {profile, who, position}, first, only_subwoofers, subwoofers);
        // Taking the sweep level off again leaves the speaker's sensitivity, which stays
        // comparable when the level changes between speakers.
        set_speaker_value(speaker_levels, who, level - sweep_level_offset);
        if (!who->is_sub())
            set_speaker_value(main_speaker_levels, who, level - sweep_level_offset);
        first = false;
    }
    final_sweep_level();
}

double full_measurement_proc_impl::level_check_speaker(audio_recorder& recorder, const measurement_info& info,
                                                       bool first, bool only_subwoofers, size_t subwoofers) {
    const double target = settings->reference_level_db - target_below_reference_db;
    const region_of_room region = context->room_region(profile, info.speaker);
    double level = 0.0;
    bool done = false;
    while (!done) {
        try {
            token.check();
            prompt_position(info, region);
            const double sensitivity = handle_measurement(recorder, info, sweep_level_offset);
            level = sensitivity + sweep_level_offset;
            ZOV_INFO(full_measurement_levels_log, "measured level at {:.1f}", level);

            if (first) {
                done = true;
                if (level_manager && std::abs(level - target) > tolerance_db) {
                    // A level of 66.4 against a target of 70 at an offset of -6 adds 4 and gives
                    // -2, and the speaker is measured again. If the clamp leaves the offset as it
                    // was, the level is accepted, since another round could not improve it.
                    const double next = clamp_sweep_level(sweep_level_offset +
                                                          static_cast<double>(std::llround(target - level)));
                    if (next != sweep_level_offset) {
                        change_chirp_level(next);
                        done = false;
                    }
                }
            } else if (only_subwoofers || !info.speaker->is_sub()) {
                done = true;
            } else {
                double lo = main_speaker_levels.front().second;
                double hi = lo;
                for (const auto& [who, value] : main_speaker_levels) {
                    lo = std::min(lo, value);
                    hi = std::max(hi, value);
                }
                // Main speakers at 80 and 84 dB with two subwoofers give a centre of 82 - 3 = 79.
                const double centre = (hi + lo) / 2.0 - subwoofer_allowance_db(subwoofers) / 2.0;
                const double difference = std::abs(std::round(sensitivity - centre));
                bool accept = false;
                // Both conditions must fail the subwoofer. With main speakers at 80 and 84 and a
                // centre of 79, it is too quiet below 69, not 74, and too loud above 95, not 84.
                if (sensitivity < centre - subwoofer_window_db && sensitivity < hi - spread_guard_db) {
                    report_error(subwoofer_too_quiet,
                                 error_argument{err_level_argument{difference, &accept}});
                    done = accept;
                } else if (sensitivity > centre + subwoofer_window_db && sensitivity > lo + spread_guard_db) {
                    report_error(subwoofer_too_loud, error_argument{err_level_argument{difference, &accept}});
                    done = accept;
                } else {
                    done = true;
                }
            }
            token.check();
        } catch (const progress_token::paused&) {
            // A pause noticed after the level was accepted keeps it, because done is already true;
            // otherwise the speaker is prompted and measured again.
            token.resume_after_pause();
            report_error(measurement_paused, std::string{});
        }
    }
    return level;
}

void full_measurement_proc_impl::final_sweep_level() {
    const double target = settings->reference_level_db - target_below_reference_db;
    const bool all_subwoofers = std::all_of(level_speakers.begin(), level_speakers.end(),
                                            [](const speaker* s) { return s->is_sub(); });
    double level = sweep_level_offset;
    // Raises the level until the quietest counted speaker reaches the target; subwoofers count
    // only when there is nothing else. With a target of 70, an offset of -6 and sensitivities of
    // 75.6 and 72.2, the needs are -6 and -2, so -2 is sent.
    for (const auto& [who, value] : speaker_levels)
        if (all_subwoofers || !who->is_sub())
            level = std::max(level, static_cast<double>(std::llround(target - value)));
    change_chirp_level(clamp_sweep_level(level));
}

} // namespace zov
