// The stereo line's automatic level and phase managers, its firmware
// manager's host-version check and its device properties.

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "calculations/customization_info.h"
#include "core/named_logger.h"
#include "device/commands/lookup_code.h"
#include "device/commands/selection_parser.h"
#include "device/commands/shared_commands.h"
#include "device/commands/value_checker_command.h"
#include "device/properties/command_property.h"
#include "device/properties/property_factories.h"
#include "device/properties/property_names.h"
#include "device/properties/static_property_impl.h"
#include "profiles/stereo_amp_and_preamp.h"
#include "profiles/stereo_context.h"

namespace zov {

ZOV_DEFINE_LOGGER(stereo_services_log, "QLN");

namespace qln_amp_and_preamp {

namespace {

using sp = basic_speaker;
namespace pn = property_names;
using property_ptr = std::shared_ptr<target_property>;

// Sent before each trial sweep as "-5.0", whatever chirp level the measurement context holds.
constexpr double trial_sweep_level_db = -5.0;

} // namespace

// The level is formatted at once with one decimal, so -3.26 is sent as "-3.3" and a later change
// to the variable has no effect on the command.
std::unique_ptr<command_generator> qln_auto_level_manager::update_chirp_level_offset(double& level) {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, "Setting chirp level", "ZOVCLS", fmt::format("{:.1f}", level));
    return gen;
}

// Works in the other direction from update_chirp_level_offset: the device's answer is stored in
// level when the command runs, so the variable has to outlive the generator.
std::unique_ptr<command_generator> qln_auto_level_manager::chirp_level_check_commands(double& level) {
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(make_reference_level_check(selection_parser(level)));
    return gen;
}

std::vector<auto_phase::plan_entry> stereo_amp_and_preamp_auto_phase_manager::measurement_plan(
    const measurement_context& context, const target_customizations_map& customizations) const {
    // A reference cast, so a context of another type throws std::bad_cast instead of giving null.
    const auto& stereo = dynamic_cast<const measurement_context_implementation&>(context);
    std::vector<auto_phase::plan_entry> plan;
    for (const auto& [profile, custom] : customizations) {
        // Throws std::out_of_range when the customizations name a profile that the context does
        // not list.
        const profile_settings& r = stereo.record(profile);
        if (!r.enabled)
            continue;
        // Stays 0 when the profile has no customization for the fronts.
        double fx = 0;
        if (const auto* fronts =
                custom.speaker_combination_infos.try_get(basic_speaker_combination::fronts()))
            fx = fronts->fx;
        const std::vector<const speaker*> mains{sp::front_left(), sp::front_right()};
        // Each entry pairs one subwoofer with the mains it is measured against. A profile without
        // a subwoofer adds nothing, since there is no phase to match.
        switch (r.sub_state) {
        case sub_state::none:
            break;
        case sub_state::one_sub:
            plan.push_back({profile, mains, sp::subwoofer(), 5.0, fx});
            break;
        // Both mono subwoofers are measured in turn against the same pair of mains.
        case sub_state::two_mono:
            plan.push_back({profile, mains, sp::subwoofer_1(), 5.0, fx});
            plan.push_back({profile, mains, sp::subwoofer_2(), 5.0, fx});
            break;
        // Each stereo subwoofer is paired only with the main on its own side, so these entries
        // have one main instead of two.
        case sub_state::two_stereo:
            plan.push_back({profile, {sp::front_left()}, sp::subwoofer_left(), 5.0, fx});
            plan.push_back({profile, {sp::front_right()}, sp::subwoofer_right(), 5.0, fx});
            break;
        }
    }
    return plan;
}

namespace {

// Shared by the trial and the restore commands, so both write the same device settings. A key
// without a value is skipped and the device keeps what it has.
void add_keys(basic_command_generator& gen, const auto_phase::measurement& m,
              const auto_phase::held_keys& keys) {
    const int p = lookup_code<int>(qln_profile_codes(), m.profile);
    // The mnemonic counts subwoofers from 0 while the table codes start higher: profile code 1
    // with speaker code 3 gives ZOVSPH11. read_keys_commands has to use the same offset, or it
    // would save the keys of another channel.
    const int s = lookup_code<int>(qln_speaker_codes(), m.speaker) - 2;
    if (keys.phase)
        gen.add_set(command_mode::both, fmt::format("Setting phase to {}", *keys.phase),
                    fmt::format("ZOVSPH{}{}", p, s), fmt::format("{}", *keys.phase));
    // "1" means inverted and "0" means normal polarity.
    if (keys.inverted)
        gen.add_set(command_mode::both, fmt::format("Setting polarity to {}", *keys.inverted ? 1 : 0),
                    fmt::format("ZOVSPO{}{}", p, s), *keys.inverted ? "1" : "0");
}

} // namespace

auto_phase::held_keys
stereo_amp_and_preamp_auto_phase_manager::trial_keys(const auto_phase::measurement& m) const {
    // The trial phase is a single value, while the device has separate phase and polarity
    // settings, so it is split into the two keys here.
    return auto_phase::split_phase(m.phase);
}

// Sends the keys it is given through add_keys; passing those read earlier by read_keys_commands
// puts the device back as it was before the trials.
std::unique_ptr<command_generator>
stereo_amp_and_preamp_auto_phase_manager::restore_commands(const auto_phase::measurement& m,
                                                           const auto_phase::held_keys& keys) const {
    auto gen = std::make_unique<basic_command_generator>();
    add_keys(*gen, m, keys);
    return gen;
}

// Only the presence of a key in which matters, not its value: it selects what to query. The
// answers are written into keys while the commands run, so keys has to outlive the generator.
std::unique_ptr<command_generator> stereo_amp_and_preamp_auto_phase_manager::read_keys_commands(
    const auto_phase::measurement& m, const auto_phase::held_keys& which, auto_phase::held_keys& keys) const {
    const int p = lookup_code<int>(qln_profile_codes(), m.profile);
    const int s = lookup_code<int>(qln_speaker_codes(), m.speaker) - 2;
    auto gen = std::make_unique<basic_pcommand_generator>();
    if (which.phase)
        add_phase_query(*gen, fmt::format("ZOVSPH{}{}", p, s), keys.phase);
    if (which.inverted)
        add_polarity_query(*gen, fmt::format("ZOVSPO{}{}", p, s), keys.inverted);
    return gen;
}

std::unique_ptr<command_generator>
stereo_amp_and_preamp_auto_phase_manager::measurement_commands(const auto_phase::measurement& m) const {
    // The masks are combined with OR, so a speaker listed twice still counts once. The subwoofer
    // in m.speaker is added after the mains.
    uint32_t mask = 0;
    for (const speaker* s : m.speakers)
        mask |= lookup_code<uint32_t>(qln_speaker_masks(), s);
    mask |= lookup_code<uint32_t>(qln_speaker_masks(), m.speaker);
    const int p = lookup_code<int>(qln_profile_codes(), m.profile);
    auto gen = std::make_unique<basic_command_generator>();
    // With an empty mask no speaker plays, so phase and polarity are left alone; the remaining
    // commands are still sent.
    if (mask != 0)
        add_keys(*gen, m, trial_keys(m));
    // The order counts from here on: EQ, profile and level have to be set before ZOVCRP, which
    // starts the sweep and therefore comes last.
    gen->add_set(command_mode::both, "Enabling ZOV EQ...", "ZOVMEN", "1");
    // The profile number is the code plus 1, the same numbering that the quick measurement uses
    // for ZOVPRC.
    gen->add_set(command_mode::both, fmt::format("Enabling processing from {}...", m.profile->name()),
                 "ZOVPRC", fmt::format("{}", p + 1));
    gen->add_set(command_mode::both, "set volume", "ZOVCLS", fmt::format("{:.1f}", trial_sweep_level_db));
    // Used for the message only. With two mains just the first is named, though the mask contains
    // both; an empty list shows the name of the none speaker.
    const std::string_view first = m.speakers.empty() ? sp::none()->name() : m.speakers.front()->name();
    // The mask goes out as four upper-case hex digits with leading zeros, so 0x1A is sent as
    // "001A".
    gen->add_set(command_mode::both,
                 fmt::format("Starting the ZOV sweep for speakers '{}' and '{}'", first, m.speaker->name()),
                 "ZOVCRP", fmt::format("{:04X}", mask));
    return gen;
}

// The answer is parsed into uploaded when the command runs, so the variable has to live until
// then. The context is not needed for this query.
std::unique_ptr<command_generator>
stereo_amp_and_preamp_auto_phase_manager::check_uploaded_commands(const measurement_context&,
                                                                  bool& uploaded) const {
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(std::make_unique<parsed_query_command>(command_mode::both, "Check if ZOV has been uploaded",
                                                    "ZOVVAL", selection_parser(uploaded)));
    return gen;
}

// Has two ways to report an old version: through the flag when meets is set, or through an empty
// result when it is null. The flag is only ever set to true here, so the caller has to clear it
// first.
std::optional<version_t> stereo_amp_and_preamp_version_minimum::operator()(std::string_view payload) const {
    const auto version = payload_reader<version_t>{}(payload);
    // A payload that is not a version gives an empty result in both cases, and the flag stays as
    // it was.
    if (!version) {
        ZOV_ERROR(stereo_services_log, "version check failed. invalid version version: {}, minimum: {}",
                  payload, minimum.to_string());
        return std::nullopt;
    }
    // The minimum itself is enough: with a minimum of 1.8.30, a device that reports 1.8.30 passes.
    if (*version >= minimum) {
        if (meets)
            *meets = true;
        return version;
    }
    ZOV_ERROR(stereo_services_log, "version check failed. version: {} detected: {}, minimum: {}", payload,
              version->to_string(), minimum.to_string());
    // With a flag present, an old version is still a valid answer: it is returned and the flag
    // stays unset. Without one, the empty result is the only sign of refusal.
    return meets ? version : std::nullopt;
}

namespace {

// For values that the device is not asked for. keeps_sets is passed on to the static property and
// is off unless the caller asks for it, as pvolume does.
property_ptr constant(std::string_view name, property_value value, bool keeps_sets = false) {
    return make_static_property(name, std::move(value), keeps_sets);
}

property_ptr button(std::string_view name, std::string mnemonic) {
    return std::make_shared<command_property>(name, std::move(mnemonic));
}

using factory = std::function<property_ptr(std::string_view)>;

// Built once, on the first call, and shared afterwards. It holds factories rather than properties,
// so every lookup makes a new object and no state passes from one caller to the next.
const std::vector<std::pair<std::string_view, factory>>& fixed_properties() {
    static const std::vector<std::pair<std::string_view, factory>> table = {
        {pn::zov_eq, [](std::string_view n) -> property_ptr { return make_bool_property(n, "ZOVEN"); }},
        {pn::zov_val,
         [](std::string_view n) -> property_ptr {
             // Built directly as a read-only property with two empty command lists, unlike the
             // other on/off entries, which go through make_bool_property. It uses the same
             // mnemonic as check_uploaded_commands.
             return std::make_shared<readonly_property_impl>(
                 basic_property_impl::bool_converter, basic_property_impl::command_list{},
                 basic_property_impl::command_list{}, n, "ZOVVAL");
         }},
        {pn::firmware_version, [](std::string_view n) -> property_ptr { return make_version_property(n); }},
        {pn::product_variant, [](std::string_view n) { return constant(n, 1); }},
        {pn::num_zones, [](std::string_view n) { return constant(n, 1); }},
        {pn::power, [](std::string_view n) -> property_ptr { return make_bool_property(n, "Z1POW"); }},
        {pn::standby_ip_control, [](std::string_view n) { return constant(n, true); }},
        {pn::max_input, [](std::string_view n) -> property_ptr { return make_number_property(n, "ICN"); }},
        {pn::input,
         [](std::string_view n) -> property_ptr { return make_offset_selection_property(n, "Z1INP"); }},
        {pn::volume,
         [](std::string_view n) -> property_ptr { return make_formatted_property(n, "Z1VOL", "{:0.1f}"); }},
        {pn::pvolume, [](std::string_view n) { return constant(n, -35.0, true); }},
        {pn::volume_mode, [](std::string_view n) { return constant(n, 1); }},
        {pn::mute, [](std::string_view n) -> property_ptr { return make_bool_property(n, "Z1MUT"); }},
        {pn::brightness, [](std::string_view n) { return constant(n, 1); }},
        {pn::sim_up, [](std::string_view n) { return button(n, "Z1SIM0018"); }},
        {pn::sim_down, [](std::string_view n) { return button(n, "Z1SIM0019"); }},
        {pn::sim_left, [](std::string_view n) { return button(n, "Z1SIM0020"); }},
        {pn::sim_right, [](std::string_view n) { return button(n, "Z1SIM0021"); }},
        {pn::sim_select, [](std::string_view n) { return button(n, "Z1SIM0022"); }},
        {pn::sim_setup, [](std::string_view n) { return button(n, "Z1SIM0012"); }},
        {pn::bass,
         [](std::string_view n) -> property_ptr { return make_formatted_property(n, "Z1TON0", "{:0.1f}"); }},
        {pn::treble,
         [](std::string_view n) -> property_ptr { return make_formatted_property(n, "Z1TON1", "{:0.1f}"); }},
        {pn::lt_sub,
         [](std::string_view n) -> property_ptr { return make_formatted_property(n, "Z1LEV0", "{:0.1f}"); }},
        {pn::lt_fronts, [](std::string_view n) { return constant(n, 0.0); }},
        {pn::lt_center, [](std::string_view n) { return constant(n, 0.0); }},
        {pn::lt_surrounds, [](std::string_view n) { return constant(n, 0.0); }},
        {pn::lt_backs, [](std::string_view n) { return constant(n, 0.0); }},
        {pn::lt_lfe, [](std::string_view n) { return constant(n, 0.0); }},
        {pn::lt_heights1, [](std::string_view n) { return constant(n, 0.0); }},
        {pn::lt_heights2, [](std::string_view n) { return constant(n, 0.0); }},
        {pn::menu_state, [](std::string_view n) -> property_ptr { return make_number_property(n, "Z1SMD"); }},
        {pn::z1_update_settings,
         [](std::string_view n) -> property_ptr {
             // Repeats one string five times: the mnemonic of the sim_select button followed by a
             // volume query. The power mnemonic is passed separately.
             return make_query_property(n, std::vector<std::string>(5, "Z1SIM0022;Z1VOL?"), "Z1POW");
         }},
        {pn::audio_mode, [](std::string_view n) -> property_ptr { return make_number_property(n, "Z1ALM"); }},
        {pn::audio_mode_options,
         [](std::string_view n) {
             // Goes with the audio_mode_names list below, entry by entry: 7 is Stereo, 9 Mono, 11
             // Both=Left and 12 Both=Right. A mode added to one list needs its partner in the
             // other at the same place.
             return constant(n, std::vector<int>{7, 9, 11, 12});
         }},
        {pn::audio_mode_names,
         [](std::string_view n) {
             return constant(n, std::vector<std::string>{"Stereo", "Mono", "Both=Left", "Both=Right"});
         }},
        {pn::supported_services, [](std::string_view n) { return constant(n, std::vector<std::string>{}); }},
        {pn::supports_zov_mobile, [](std::string_view n) { return constant(n, true); }},
    };
    return table;
}

} // namespace

// Tries the fixed names first, then the numbered inputs, then the speaker profile names. The match
// is exact and case-sensitive.
std::shared_ptr<target_property> make_qln_property(std::string_view name) {
    for (const auto& [known, make] : fixed_properties())
        if (name == known)
            return make(name);
    // Property names count inputs from 0 while the device counts from 1 with two digits: "i0n"
    // maps to ISN01 and "i29n" to ISN30. "i30n" matches nothing.
    for (int k = 0; k < 30; ++k) {
        const int n = k + 1;
        if (name == fmt::format("i{}n", k))
            return make_text_property(name, fmt::format("ISN{:02}", n));
        // The two names differ by one letter but not in subject alone: "i4dv" is an on/off
        // property on SDVS05, "i4dvl" a number on SDVL05.
        if (name == fmt::format("i{}dv", k))
            return make_bool_property(name, fmt::format("SDVS{:02}", n));
        if (name == fmt::format("i{}dvl", k))
            return make_number_property(name, fmt::format("SDVL{:02}", n));
        if (name == fmt::format("i{}sp", k))
            return make_number_property(name, fmt::format("SSP{:02}", n));
    }
    // The same shift without padding: "sp0n" maps to SPN1 and "sp3n" to SPN4.
    for (int k = 0; k < 4; ++k)
        if (name == fmt::format("sp{}n", k))
            return make_text_property(name, fmt::format("SPN{}", k + 1));
    // An unknown name gives null rather than an exception, so callers have to check the result.
    return nullptr;
}

} // namespace qln_amp_and_preamp

std::unique_ptr<command_generator>
stereo_amp_and_preamp__firmware_manager::minimum_version_check(bool& meets) {
    // Cleared before anything is sent because the checker only ever sets it to true. A device that
    // is too old, gives an unreadable answer or does not answer at all thus leaves it false.
    meets = false;
    // The checker keeps the address of meets, so the variable has to outlive the returned
    // generator. Because that address is given, an old version shows in the flag and still counts
    // as a readable answer.
    std::vector<std::shared_ptr<command>> commands{std::make_shared<contained_value_checker_command<
        version_t, qln_amp_and_preamp::stereo_amp_and_preamp_version_minimum>>(
        "IDS", "checking host fw minimum",
        qln_amp_and_preamp::stereo_amp_and_preamp_version_minimum{version_t(1, 8, 30), &meets})};
    return std::make_unique<ref_command_generator>(std::move(commands));
}

} // namespace zov
