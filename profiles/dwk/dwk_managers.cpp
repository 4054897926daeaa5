/*
 * Turns one phase or level step for the measured zone into device commands. Each command method
 * finds the zone through measured_zone_of, builds mnemonics that carry its number and returns a
 * generator, so the device sees nothing until the caller runs it. Setters format their values at
 * once, while queries deliver results through references when replies are parsed, so those
 * variables must outlive the generator. The phase manager is one shared object without state; the
 * level manager works on the context it was given.
 */
#include "profiles/dwk/dwk_managers.h"

#include <fmt/format.h>

#include "calculations/customization_info.h"
#include "device/commands/lookup_code.h"
#include "device/commands/selection_parser.h"
#include "device/commands/shared_commands.h"
#include "profiles/dwk/dwk.h"
#include "profiles/dwk/dwk_measurement_context.h"

namespace zov::dwk_internal {
namespace {

using spk = basic_speaker;

constexpr double min_phase_step_deg = 5.0;

} // namespace

// Built on first use and owned by this function; callers share the reference and must not delete
// it.
dwk_auto_phase_manager& phase_manager() {
    static dwk_auto_phase_manager manager;
    return manager;
}

std::vector<auto_phase::plan_entry>
dwk_auto_phase_manager::measurement_plan(const measurement_context& context,
                                         const target_customizations_map& customizations) const {
    // A reference cast: another line's context ends in std::bad_cast here, not in the
    // std::invalid_argument that measured_zone_of throws.
    const auto& own = dynamic_cast<const measurement_context_implementation&>(context);
    // Tested before the customisations are read, so a zone without a subwoofer needs no entry for
    // Profile 1.
    if (!own.measured_zone().sub)
        return {};
    const speaker_profile* profile = basic_speaker_profile::profile_1();
    const customization_info& c = customizations.at(profile);
    const speaker_info_t* fronts = c.speaker_combination_infos.try_get(basic_speaker_combination::fronts());
    // Without a fronts combination the plan carries a crossover of 0 Hz.
    const unsigned fx = fronts ? fronts->fx.hz : 0;
    // A mono zone measured on both channels is also aligned against Left; only right_only picks
    // Right.
    const speaker* main =
        own.user_measured_mode == user_measured_mode_t::right_only ? spk::right() : spk::left();
    return {{profile, {main}, spk::subwoofer(), min_phase_step_deg, static_cast<double>(fx)}};
}

namespace {

void add_keys(basic_command_generator& gen, unsigned zone, const auto_phase::held_keys& keys) {
    // The device takes 0 to 180 degrees; the other half turn is the inverted polarity.
    if (keys.phase)
        gen.add_set(command_mode::both, fmt::format("Setting phase to {}", *keys.phase),
                    fmt::format("Z{}SPH", zone), fmt::format("{}", *keys.phase));
    // Tests whether a polarity is held, not its value: a held false still sends "0", while an
    // absent one leaves the device's setting alone.
    if (keys.inverted)
        gen.add_set(command_mode::both, fmt::format("Setting polarity to {}", *keys.inverted ? 1 : 0),
                    fmt::format("Z{}SPO", zone), *keys.inverted ? "1" : "0");
}

} // namespace

auto_phase::held_keys dwk_auto_phase_manager::trial_keys(const auto_phase::measurement& m) const {
    return auto_phase::split_phase(m.phase);
}

std::unique_ptr<command_generator>
dwk_auto_phase_manager::restore_commands(const auto_phase::measurement& m,
                                         const auto_phase::held_keys& keys) const {
    auto gen = std::make_unique<basic_command_generator>();
    add_keys(*gen, zone_number(measured_zone_of(m.context)), keys);
    return gen;
}

std::unique_ptr<command_generator> dwk_auto_phase_manager::read_keys_commands(
    const auto_phase::measurement& m, const auto_phase::held_keys& which, auto_phase::held_keys& keys) const {
    const unsigned zone = zone_number(measured_zone_of(m.context));
    auto gen = std::make_unique<basic_pcommand_generator>();
    // Only the keys present in which are queried; the other members of keys stay as the caller
    // left them.
    if (which.phase)
        add_phase_query(*gen, fmt::format("Z{}SPH", zone), keys.phase);
    if (which.inverted)
        add_polarity_query(*gen, fmt::format("Z{}SPO", zone), keys.inverted);
    return gen;
}

std::unique_ptr<command_generator>
dwk_auto_phase_manager::measurement_commands(const auto_phase::measurement& m) const {
    const unsigned n = zone_number(measured_zone_of(m.context));
    // The speakers play together, so their bits are joined: Subwoofer 4 with Left 1 gives 5, with
    // Right 2 gives 6.
    uint32_t mask = lookup_code(speaker_sweep_bits(), m.speaker);
    for (const speaker* who : m.speakers)
        mask |= lookup_code(speaker_sweep_bits(), who);
    auto gen = std::make_unique<basic_command_generator>();
    const auto set = [&](std::string description, std::string mnemonic, std::string value) {
        gen->add_set(command_mode::both, std::move(description), std::move(mnemonic), std::move(value));
    };
    // Returns before the trial keys are added, so a stop leaves phase, polarity and correction
    // untouched.
    if (mask == 0) {
        set(fmt::format("Stopping the ZOV sweep for zone '{}'", n), fmt::format("Z{}ZOVCRP", n), "0");
        return gen;
    }
    // Phase and polarity go out ahead of the sweep start, so the sweep already plays with the
    // trial setting.
    add_keys(*gen, n, trial_keys(m));
    set("Preparing for measurement...", fmt::format("Z{}ZOVMEN", n), "1");
    set("Preparing for measurement...", fmt::format("Z{}ZOVPRC", n), "1");
    // Serves the progress text only and names just the first main speaker; the mask covers them
    // all. The test keeps front() off an empty list.
    const std::string_view first = m.speakers.empty() ? std::string_view() : m.speakers.front()->name();
    set(fmt::format("Starting the ZOV sweep for zone {}, speakers '{}' and '{}'", n, first,
                    m.speaker->name()),
        fmt::format("Z{}ZOVCRP", n), fmt::format("{:X}", mask));
    return gen;
}

std::unique_ptr<command_generator>
dwk_auto_phase_manager::check_uploaded_commands(const measurement_context& context, bool& uploaded) const {
    const unsigned n = zone_number(measured_zone_of(&context));
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(std::make_unique<parsed_query_command>(command_mode::both, "Check if ZOV has been uploaded",
                                                    fmt::format("Z{}ZOVVAL", n), selection_parser(uploaded)));
    return gen;
}

std::unique_ptr<command_generator> dwk_auto_level_manager::update_chirp_level_offset(double& level) {
    const unsigned n = zone_number(measured_zone_of(context_));
    auto gen = std::make_unique<basic_command_generator>();
    // Sent with one decimal, so -12.34 goes out as "-12.3"; level itself is not changed.
    gen->add_set(command_mode::both, "Setting chirp level", fmt::format("Z{}COFF", n),
                 fmt::format("{:.1f}", level));
    return gen;
}

std::unique_ptr<command_generator> dwk_auto_level_manager::chirp_level_check_commands(double& level) {
    const unsigned n = zone_number(measured_zone_of(context_));
    auto gen = std::make_unique<basic_pcommand_generator>();
    // Reads the same mnemonic that update_chirp_level_offset sets, so the value that comes back
    // may differ from the requested one by the rounding to one decimal.
    gen->add(std::make_unique<parsed_query_command>(command_mode::both, "reference level check",
                                                    fmt::format("Z{}COFF", n), selection_parser(level)));
    return gen;
}

} // namespace zov::dwk_internal
