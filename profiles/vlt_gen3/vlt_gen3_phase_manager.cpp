/*
 * Plans and prepares the sweeps that align the phase and polarity of up to four subwoofers per
 * speaker profile with the front left and right speakers. An entry of the plan becomes a
 * measurement, whose commands put trial settings on the device and then start a sweep. Those
 * settings come from trial_keys, which the reading side also asks whether the subwoofer count is
 * touched at all. A trial overwrites device settings, so the old ones have to be read before the
 * first sweep and written back afterwards. The methods only build generators; the commands take
 * effect when a generator is run.
 */
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <fmt/format.h>

#include "calculations/customization_info.h"
#include "device/commands/lookup_code.h"
#include "device/commands/selection_parser.h"
#include "device/commands/shared_commands.h"
#include "profiles/vlt_gen3/vlt_gen3_auto_phase_manager.h"
#include "profiles/vlt_gen3/vlt_gen3_commands.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using spk = basic_speaker;

constexpr double min_phase_step_deg = 1.0;
// Limits the plan and the search in trial_keys, and matches the table in subwoofer_number, so all
// three have to change together.
constexpr std::size_t max_subwoofers = 4;
// These limits apply to the trial crossover; the plan passes on the unclamped frequency.
constexpr double lowest_crossover_hz = 40.0;
constexpr double highest_crossover_hz = 120.0;
constexpr std::chrono::milliseconds sweep_start_wait = 3000ms;

// Gives 0 when the profile has no entry for the fronts. The plan skips such a profile, whereas
// trial_keys would raise the 0 to 40.
unsigned fronts_crossover(const customization_info& c) {
    const speaker_info_t* fronts = c.speaker_combination_infos.try_get(basic_speaker_combination::fronts());
    return fronts ? fronts->fx.hz : 0;
}

// k runs from 1 to 4 and is not checked: 0 or 5 would index outside the array.
const speaker* subwoofer_number(std::size_t k) {
    static const speaker* const subs[] = {spk::subwoofer_1(), spk::subwoofer_2(), spk::subwoofer_3(),
                                          spk::subwoofer_4()};
    return subs[k - 1];
}

} // namespace

std::vector<auto_phase::plan_entry>
vlt_gen3_auto_phase_manager::measurement_plan(const measurement_context&,
                                              const target_customizations_map& customizations) const {
    std::vector<auto_phase::plan_entry> plan;
    for (const auto& [profile, c] : customizations) {
        const unsigned fx = fronts_crossover(c);
        // A profile without subwoofers, or without a fronts crossover, adds no entries.
        const std::size_t n = c.subwoofer_combination_infos.size();
        if (n == 0 || fx == 0)
            continue;
        // Two subwoofers give two entries, for k = 1 and 2; six would give four.
        for (std::size_t k = 1; k <= std::min(n, max_subwoofers); ++k)
            plan.push_back({profile,
                            {spk::front_left(), spk::front_right()},
                            subwoofer_number(k),
                            min_phase_step_deg,
                            static_cast<double>(fx)});
    }
    return plan;
}

// The order matters: EQ and processing go off, the trial settings follow, both are switched to the
// profile's index, and only then does the sweep start. An earlier start would measure the previous
// settings.
std::unique_ptr<command_generator>
vlt_gen3_auto_phase_manager::measurement_commands(const auto_phase::measurement& m) const {
    // The sweep description calls front(), which is undefined on an empty vector.
    if (m.speakers.empty())
        throw std::invalid_argument("a phase measurement needs at least one speaker");
    const auto& masks = gen3_speaker_masks();
    // Subwoofer 1 plays through bass management only, never by its own bit.
    uint32_t mask = m.speaker == spk::subwoofer_1() ? 0 : lookup_code(masks, m.speaker);
    for (const speaker* who : m.speakers)
        mask |= lookup_code(masks, who);
    auto gen = std::make_unique<basic_pcommand_generator>();
    // With no bit set, only a sweep command with mask 0 is queued: no setting changes and no wait
    // follows.
    if (mask == 0) {
        gen->add(std::make_unique<basic_command>(gen3_sweep_command(0, "")));
        return gen;
    }
    const auto set = [&](std::string description, std::string mnemonic, std::string value) {
        gen->emplace_command(command_mode::getter, std::move(description), std::move(mnemonic),
                             std::move(value));
    };
    set("Enable/Disable EQ", "Z1ZOVMEN", "0");
    set("Enable/Disable Processing", "Z1ZOVPRC", "0");
    // Crossover, phase and polarity are dereferenced below without a test, so trial_keys has to
    // fill all three; only the subwoofer count may be empty.
    const auto_phase::held_keys trial = trial_keys(m);
    const int p = lookup_code(gen3_profile_indexes(), m.profile);
    const char ch = lookup_code(gen3_speaker_channel_chars(), m.speaker);
    // For profile index 2 with three subwoofers, measuring the second sends SSSP21 with value 2,
    // described as temporary; measuring the third sends the full count, 3, without that prefix.
    if (trial.subwoofers) {
        const std::size_t n = m.target_customizations->at(m.profile).subwoofer_combination_infos.size();
        // The measured subwoofer becomes, for the moment, the last of k.
        set(fmt::format("{}Setting num subs to {}", *trial.subwoofers == n ? "" : "Temp ", *trial.subwoofers),
            fmt::format("SSSP{}1", p), fmt::format("{}", *trial.subwoofers));
    }
    set(fmt::format("Setting frequency to {}", *trial.crossover_hz), fmt::format("BMSP{}{}0", p, ch),
        fmt::format("{}", *trial.crossover_hz));
    set(fmt::format("Setting phase to {}", *trial.phase), fmt::format("BMSP{}{}1", p, ch),
        fmt::format("{}", *trial.phase));
    set(fmt::format("Setting polarity to {}", *trial.inverted ? 1 : 0), fmt::format("BMSP{}{}2", p, ch),
        *trial.inverted ? "1" : "0");
    set("Enable/Disable EQ", "Z1ZOVMEN", fmt::format("{}", p));
    set("Enable/Disable Processing", "Z1ZOVPRC", fmt::format("{}", p));
    gen->add(std::make_unique<basic_command>(
        gen3_sweep_command(mask, fmt::format("Starting the ZOV sweep for '{}', speaker '{}'",
                                             m.profile->name(), m.speakers.front()->name()))));
    gen->add(make_gen3_wait("Wait for sweep start", sweep_start_wait));
    return gen;
}

auto_phase::held_keys vlt_gen3_auto_phase_manager::trial_keys(const auto_phase::measurement& m) const {
    const customization_info& c = m.target_customizations->at(m.profile);
    auto_phase::held_keys keys;
    const std::size_t n = c.subwoofer_combination_infos.size();
    // With one subwoofer the count stays empty and is neither sent nor read. With three, measuring
    // subwoofer 2 gives k = 2; a speaker that is none of the four leaves k at n.
    if (n > 1) {
        std::size_t k = n;
        for (std::size_t i = 1; i <= max_subwoofers; ++i)
            if (m.speaker == subwoofer_number(i))
                k = i;
        keys.subwoofers = static_cast<unsigned>(k);
    }
    // A crossover of 30 becomes 40, 150 becomes 120, and 80 stays as it is.
    keys.crossover_hz = static_cast<unsigned>(
        std::clamp(static_cast<double>(fronts_crossover(c)), lowest_crossover_hz, highest_crossover_hz));
    // As the upload sends a phase filter, so that the confirmation sweep leaves the device holding
    // what an upload of the choice gives it.
    return auto_phase::overlay(keys, auto_phase::split_phase(m.phase));
}

// Sends only the fields of keys that hold a value. Profile and channel come from m, so it has to
// be the measurement the keys were read for. EQ and processing are not changed here.
std::unique_ptr<command_generator>
vlt_gen3_auto_phase_manager::restore_commands(const auto_phase::measurement& m,
                                              const auto_phase::held_keys& keys) const {
    auto gen = std::make_unique<basic_pcommand_generator>();
    const auto set = [&](std::string description, std::string mnemonic, std::string value) {
        gen->emplace_command(command_mode::getter, std::move(description), std::move(mnemonic),
                             std::move(value));
    };
    const int p = lookup_code(gen3_profile_indexes(), m.profile);
    const char ch = lookup_code(gen3_speaker_channel_chars(), m.speaker);
    if (keys.subwoofers)
        set(fmt::format("Setting num subs to {}", *keys.subwoofers), fmt::format("SSSP{}1", p),
            fmt::format("{}", *keys.subwoofers));
    if (keys.crossover_hz)
        set(fmt::format("Setting frequency to {}", *keys.crossover_hz), fmt::format("BMSP{}{}0", p, ch),
            fmt::format("{}", *keys.crossover_hz));
    if (keys.phase)
        set(fmt::format("Setting phase to {}", *keys.phase), fmt::format("BMSP{}{}1", p, ch),
            fmt::format("{}", *keys.phase));
    if (keys.inverted)
        set(fmt::format("Setting polarity to {}", *keys.inverted ? 1 : 0), fmt::format("BMSP{}{}2", p, ch),
            *keys.inverted ? "1" : "0");
    return gen;
}

// The fields set in which choose what to ask for; their values are not used. Answers go into keys,
// which has to stay alive until the generator has run.
std::unique_ptr<command_generator> vlt_gen3_auto_phase_manager::read_keys_commands(
    const auto_phase::measurement& m, const auto_phase::held_keys& which, auto_phase::held_keys& keys) const {
    const int p = lookup_code(gen3_profile_indexes(), m.profile);
    const char ch = lookup_code(gen3_speaker_channel_chars(), m.speaker);
    auto gen = std::make_unique<basic_pcommand_generator>();
    // A trial leaves the count alone on a single-subwoofer profile, so it is not queried there.
    if (which.subwoofers && trial_keys(m).subwoofers)
        add_count_query(*gen, "Reading num subs", fmt::format("SSSP{}1", p), keys.subwoofers);
    if (which.crossover_hz)
        add_count_query(*gen, "Reading the frequency", fmt::format("BMSP{}{}0", p, ch), keys.crossover_hz);
    if (which.phase)
        add_phase_query(*gen, fmt::format("BMSP{}{}1", p, ch), keys.phase);
    if (which.inverted)
        add_polarity_query(*gen, fmt::format("BMSP{}{}2", p, ch), keys.inverted);
    return gen;
}

// The answer reaches uploaded only when the generator runs, so the variable has to live until
// then.
std::unique_ptr<command_generator>
vlt_gen3_auto_phase_manager::check_uploaded_commands(const measurement_context&, bool& uploaded) const {
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(std::make_unique<parsed_query_command>(command_mode::both, "Check if ZOV has been uploaded",
                                                    "Z1ZOVVAL", selection_parser(uploaded)));
    return gen;
}

} // namespace zov
