/*
 * Runs quick sweeps on single zones, with each zone presented to the caller as a speaker profile.
 * The queries from build_queries must run first: they fill the zones, and their last step drops
 * bridged partners and creates the profiles. Later calls translate a profile back into its zone by
 * position. A session then goes from enter_commands through chirp_commands to exit_commands, which
 * silences the zone before giving up control.
 */
#include "profiles/dwk/dwk_quick_measurement_context.h"

#include <chrono>

#include <fmt/format.h>

#include "core/time_source.h"
#include "device/commands/lookup_code.h"
#include "profiles/dwk/dwk.h"

namespace zov::dwk_internal {
namespace {

using namespace std::chrono_literals;
using spk = basic_speaker;

// How long a stopped tone takes to die away.
constexpr auto tone_stop_wait = 2s;

} // namespace

// Shared by sweep start and stop: Left with the subwoofer would be bits 5, while bits 0 end the
// sweep and add the wait.
std::unique_ptr<basic_pcommand_generator> measure_impl(unsigned n, uint32_t bits,
                                                       std::string_view speaker_name) {
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->emplace_command(command_mode::both,
                         fmt::format("Starting the ZOV sweep for speaker '{}'", speaker_name),
                         fmt::format("Z{}ZOVCRP", n), fmt::format("{:X}", bits));
    // The wait is a step of the sequence, so commands added after it, such as the release in
    // exit_commands, go out only once the two seconds have passed.
    if (bits == 0)
        gen->add(std::make_unique<action_command>("Waiting for tone to stop", "IDS", [](std::string_view) {
            time_source::current()->sleep_until(time_now() + tone_stop_wait);
            return true;
        }));
    return gen;
}

quick_measurement_context_implementation::quick_measurement_context_implementation(bool eight)
    : eight_zones(eight), zones(numbered_zones<quick_zone_info>(eight ? 8 : 4)) {}

std::unique_ptr<command_generator> quick_measurement_context_implementation::build_queries() {
    auto gen = std::make_unique<basic_pcommand_generator>();
    // By reference, because the value checkers keep the address of each zone's field. The vector
    // must not be resized or replaced until all the queries have run.
    for (quick_zone_info& zone : zones) {
        append_zone_queries(*gen, zone);
        const unsigned n = zone_number(zone);
        gen->add(std::make_unique<dwk_value_checker_command<bool, basic_validator<bool>>>(
            fmt::format("zone {}: checking zov valid setting", n), fmt::format("Z{}ZOVVAL", n),
            &zone.zov_valid));
    }
    // Has to be the last command: validate_zones replaces the zone list that the queries before it
    // write into.
    gen->add(std::make_unique<action_command>("Validating zones", "IDS", [this](std::string_view) {
        validate_zones();
        return true;
    }));
    return gen;
}

void quick_measurement_context_implementation::validate_zones() {
    zones = drop_bridged_partners(zones);
    // Destroys the old profiles, so pointers handed out by speaker_profiles() before this call are
    // no longer valid.
    zone_profiles.clear();
    // One profile per remaining zone in the same order; zone_of relies on equal positions in both
    // lists.
    for (const quick_zone_info& zone : zones)
        zone_profiles.push_back(std::make_unique<dwk_zone_prentending_to_be_a_speaker_profile>(zone.name));
}

// The pointers are borrowed from this context. The list is empty until validate_zones has run.
std::vector<const speaker_profile*> quick_measurement_context_implementation::speaker_profiles() const {
    std::vector<const speaker_profile*> out;
    for (const auto& p : zone_profiles)
        out.push_back(p.get());
    return out;
}

const quick_zone_info&
quick_measurement_context_implementation::zone_of(const speaker_profile* profile) const {
    // Compares addresses, not names, so two zones with the same name stay distinct: the third
    // profile leads to zones[2].
    for (std::size_t i = 0; i < zone_profiles.size() && i < zones.size(); ++i)
        if (zone_profiles[i].get() == profile)
            return zones[i];
    // A null or unknown profile means the first zone; with no zones at all this throws
    // std::out_of_range.
    return zones.at(0);
}

std::vector<const speaker*>
quick_measurement_context_implementation::speakers(const speaker_profile* profile) const {
    const quick_zone_info& zone = zone_of(profile);
    std::vector<const speaker*> list;
    // Two bridged outputs fed by a mono source act as one speaker, so a single generic one
    // replaces the pair.
    if (zone.mode == audio_mode_t::mono && zone.bridged)
        list = {spk::generic_speaker()};
    else
        list = {spk::left(), spk::right()};
    if (zone.sub)
        list.push_back(spk::subwoofer());
    return list;
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::chirp_commands(bool, const speaker_profile* profile,
                                                         const speaker* who) {
    // None has the code 0, so asking for it stops the sweep and includes the wait. The speaker
    // must not be null, as its name is read here.
    return measure_impl(zone_number(zone_of(profile)), lookup_code(speaker_sweep_bits(), who), who->name());
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::enter_commands(bool apply_processing,
                                                         const speaker_profile* profile) {
    const unsigned n = zone_number(zone_of(profile));
    // One flag drives both preparation commands, so a sweep without processing switches both to
    // "0".
    const char* v = apply_processing ? "1" : "0";
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, "Powering on the zone ...", fmt::format("Z{}POW", n), "1");
    gen->add_set(command_mode::both, "Acquiring exclusive control...", fmt::format("CTRL{}", n), "1");
    gen->add_set(command_mode::both, "Preparing for measurement...", fmt::format("Z{}ZOVMEN", n), v);
    gen->add_set(command_mode::both, "Preparing for measurement...", fmt::format("Z{}ZOVPRC", n), v);
    return gen;
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::exit_commands(bool, const speaker_profile* profile) {
    const unsigned n = zone_number(zone_of(profile));
    // The stop and its wait come first, so control is released only after the tone has died away.
    auto gen = measure_impl(n, 0, "none");
    gen->emplace_command(command_mode::both, "Releasing exclusive control...", fmt::format("CTRL{}", n), "0");
    return gen;
}

} // namespace zov::dwk_internal
