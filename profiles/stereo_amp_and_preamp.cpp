/*
 * Drives a preamplifier and an integrated amplifier that share one class and differ in their model
 * code, model type and display name. Code tables translate speakers, profiles and combinations
 * into device numbers, and the profile's methods turn requests into command generators or pass
 * them to helpers in qln_amp_and_preamp. Exclusive control is taken before measuring or updating
 * and released with control_commands(false, ...). The two model objects at the end are built
 * during static initialization, each with its own settings.
 */
#include "profiles/stereo_amp_and_preamp.h"

#include <fmt/format.h>

#include "core/brand.h"
#include "device/commands/lookup_code.h"
#include "device/profile/profile_functions.h"
#include "device/properties/property_names.h"
#include "profiles/stereo_context.h"

namespace zov {

using namespace std::chrono_literals;

namespace {

using sp = basic_speaker;
using combo = basic_speaker_combination;

constexpr auto control_timeout = 15000ms;

// Power comes first and exclusive control second, both with the long timeout. Firmware updates and
// control_commands() both start from this sequence; it is returned by value so that a caller can
// append to its own copy.
basic_command_generator control_prefix() {
    basic_command_generator gen;
    gen.add(basic_command(command_mode::both, "Powering on...", "Z1POW", "1", control_timeout));
    gen.add(
        basic_command(command_mode::both, "Acquiring exclusive control...", "CTRL", "1", control_timeout));
    return gen;
}

} // namespace

// Built on the first call, like the tables below, so it also exists for code that runs during
// static initialization. Code 1 stands for both the subwoofer pair and subwoofer 1, so a code
// cannot be turned back into one combination.
const qln_code_table<speaker_combination, int>& qln_combination_codes() {
    static const qln_code_table<speaker_combination, int> table = {
        {combo::fronts(), 0}, {combo::subwoofers(), 1}, {combo::subwoofer_1(), 1}, {combo::subwoofer_2(), 2}};
    return table;
}

const qln_code_table<speaker_profile, int>& qln_profile_codes() {
    using p = basic_speaker_profile;
    static const qln_code_table<speaker_profile, int> table = {
        {p::profile_1(), 0}, {p::profile_2(), 1}, {p::profile_3(), 2}, {p::profile_4(), 3}};
    return table;
}

// A lone subwoofer, subwoofer 1 and the left subwoofer share channel 2; subwoofer 2 and the right
// one share channel 3.
const qln_code_table<speaker, int>& qln_speaker_codes() {
    static const qln_code_table<speaker, int> table = {
        {sp::front_left(), 0},  {sp::front_right(), 1},    {sp::subwoofer(), 2},       {sp::subwoofer_1(), 2},
        {sp::subwoofer_2(), 3}, {sp::subwoofer_left(), 2}, {sp::subwoofer_right(), 3},
    };
    return table;
}

// For a single output the mask is 1 shifted left by its channel code: subwoofer 2 has code 3 and
// mask 8. The plain subwoofer is the exception, as 12 is 4 + 8 and covers both subwoofer outputs
// although its channel code is 2. None has an entry of 0, so that stopping a sweep is a valid
// lookup.
const qln_code_table<speaker, uint32_t>& qln_speaker_masks() {
    static const qln_code_table<speaker, uint32_t> table = {
        {sp::front_left(), 1},  {sp::front_right(), 2},    {sp::subwoofer(), 12},      {sp::subwoofer_1(), 4},
        {sp::subwoofer_2(), 8}, {sp::subwoofer_left(), 4}, {sp::subwoofer_right(), 8}, {sp::none(), 0},
    };
    return table;
}

// Unlike the single subwoofer's record, this one has alternates: a finer list in steps of 1 that
// also starts lower, at 15.
const crossover_options qln_crossover_options{true, make_stepped_range(20, 160, 5),
                                              make_stepped_range(15, 160, 1), 80};

std::unique_ptr<base_firmware_manager> make_fw_manager(const std::string& model_code, unsigned model_type) {
    // No update file ships, so nothing is offered and nothing is resumed.
    const version_t offered(0, 0, 0);
    return std::make_unique<stereo_amp_and_preamp__firmware_manager>(
        version_t(999, 999, 999), model_code + " v" + offered.to_string() + ".upd", offered, 2, model_type,
        128, [] {
            return firmware_manager::update_parts{std::make_unique<basic_command_generator>(control_prefix()),
                                                  nullptr, std::make_unique<base_firmware_update_context>()};
        });
}

// The speakers, profiles and combinations listed here all have entries in the code tables above.
// Keep them in step when adding one, since a lookup of a missing key throws.
measurement_settings make_qln_measurement_settings() {
    measurement_settings s = common_measurement_settings(1, 2.0, 20000.0);
    // Device counts first, then the display rows; 13.5 in and 34.3 cm per millisecond.
    s.distance_units.add({2, 0, 177, 1.0, 6.75195, "{}", 1.0});
    // One count is 5 cm (34.3 / 6.86), so the limit of 180 counts equals the 900 cm of the metre
    // row. In the same way 177 counts of about 2 inches match the 354 inches of the feet row.
    s.distance_units.add({3, 0, 180, 1.0, 6.86, "{}", 1.0});
    // The last number splits the value for display: 354 inches divided by 12 gives 29' 6", and 900
    // cm divided by 100 gives 9.00 m in the next row.
    s.distance_units.add({0, 0, 354, 2.0, 13.5, "{}' {}\"", 12.0});
    s.distance_units.add({1, 0, 900, 5.0, 34.3, "{}.{:02} m", 100.0});
    s.max_filters = 15;
    s.supports_measurement = true;
    s.option_flag_1 = false;
    s.has_phase_filter = true;
    s.phase_filter_has_frequency = false;
    s.upload_sends_phase = true;
    s.measures_delays = true;
    s.max_profile_name_length = 9;
    s.sampling_frequencies = {basic_sampling_frequency::fs_192k()};
    using p = basic_speaker_profile;
    s.speaker_profiles = {p::profile_1(), p::profile_2(), p::profile_3(), p::profile_4()};
    s.speakers = {sp::front_left(),  sp::front_right(),    sp::subwoofer(),      sp::subwoofer_1(),
                  sp::subwoofer_2(), sp::subwoofer_left(), sp::subwoofer_right()};
    s.speaker_combinations = {combo::fronts(), combo::subwoofers(), combo::subwoofer_1(),
                              combo::subwoofer_2()};
    return s;
}

namespace qln_amp_and_preamp {

std::unique_ptr<command_generator> make_sweep_commands(const speaker* who) {
    uint32_t mask = 0;
    try {
        mask = lookup_code<uint32_t>(qln_speaker_masks(), who);
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, fmt::format("Starting the ZOV sweep for speaker '{}'", who->name()),
                 "ZOVCRP", fmt::format("{:04X}", mask));
    return gen;
}

} // namespace qln_amp_and_preamp

// The settings are a member because contexts are created with their address, so a profile object
// must outlive the contexts it hands out.
stereo_amp_and_preamp::stereo_amp_and_preamp(std::unique_ptr<base_firmware_manager> fw, int brand,
                                             std::string model_id, std::string display_name)
    : base_target_profile(std::move(fw), brand, std::move(model_id), std::move(display_name)),
      settings_(make_qln_measurement_settings()) {}

std::unique_ptr<measurement_context>
stereo_amp_and_preamp::load_measurement_context(const nlohmann::json& stored) const {
    return qln_amp_and_preamp::measurement_context_implementation::from_json(&settings_, stored);
}

// Only this line's full-measurement context is accepted; another type makes the reference cast
// throw std::bad_cast.
nlohmann::json stereo_amp_and_preamp::save_measurement_context(const measurement_context& context) const {
    return dynamic_cast<const qln_amp_and_preamp::measurement_context_implementation&>(context).to_json();
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
stereo_amp_and_preamp::pre_measurement_commands() const {
    return qln_amp_and_preamp::make_pre_measurement_commands(&settings_);
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
stereo_amp_and_preamp::pre_quick_measurement_commands() const {
    return qln_amp_and_preamp::make_pre_quick_measurement_commands();
}

std::shared_ptr<target_property> stereo_amp_and_preamp::lookup_property(std::string_view name) const {
    return qln_amp_and_preamp::make_qln_property(name);
}

// The static object is created on the first call and stays owned by this function, so callers must
// not delete it. State added to the manager would be shared by both models.
auto_phase_manager* stereo_amp_and_preamp::get_auto_phase_manager() const {
    static qln_amp_and_preamp::stereo_amp_and_preamp_auto_phase_manager shared;
    return &shared;
}

// In contrast to the phase manager, each call makes a new object that the caller owns.
std::unique_ptr<auto_level_manager>
stereo_amp_and_preamp::make_auto_level_manager(const measurement_context&) const {
    return std::make_unique<qln_amp_and_preamp::qln_auto_level_manager>();
}

// The context and the last flag have no effect on this line. The result can be null, so check it
// before use.
std::unique_ptr<command_generator> stereo_amp_and_preamp::chirp_commands(const measurement_context&,
                                                                         const speaker* who, bool) const {
    return qln_amp_and_preamp::make_sweep_commands(who);
}

std::unique_ptr<command_generator> stereo_amp_and_preamp::control_commands(bool enter, bool prepare,
                                                                           const measurement_context*) const {
    // Leaving only gives up control: `prepare` is ignored and the device is not powered off.
    if (!enter) {
        auto gen = std::make_unique<basic_command_generator>();
        gen->add(basic_command(command_mode::both, "Releasing exclusive control...", "CTRL", "0"));
        return gen;
    }
    auto gen = std::make_unique<basic_command_generator>(control_prefix());
    // These settings follow the power and control commands, so with both flags true the order is
    // Z1POW, CTRL, ZOVMEN, ZOVPRC.
    if (prepare) {
        gen->add_set(command_mode::both, "Preparing for measurement...", "ZOVMEN", "0");
        gen->add_set(command_mode::both, "Preparing for measurement...", "ZOVPRC", "0");
    }
    return gen;
}

std::unique_ptr<command_generator> stereo_amp_and_preamp::erase_commands() const {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, "Erasing ZOV", "PRGS1", "1");
    return gen;
}

// lookup_property() resolves names through make_qln_property(), so a name added here needs
// handling there too, or its lookup gives null.
std::vector<std::string_view> stereo_amp_and_preamp::property_names() const {
    return {property_names::zov_eq, property_names::zov_val, property_names::firmware_version,
            property_names::supports_zov_mobile};
}

std::unique_ptr<command_generator> stereo_amp_and_preamp::keep_alive_commands() const {
    auto gen = std::make_unique<basic_command_generator>();
    // A query rather than a set, so keeping the connection alive changes no setting.
    gen->add_query(command_mode::both, "poke", "IDS");
    return gen;
}

// The model id is the 8-character model code the device reports.
namespace qln_models {
// The model code appears twice, for the update file name and for the model id, and the two must
// agree. The type number must match the model as well: 9 here, 10 for the integrated amplifier.
const stereo_amp_and_preamp preamplifier(make_fw_manager("QLNPRE01", 9), CORVITH, "QLNPRE01",
                                         "QLN Preamplifier");
const stereo_amp_and_preamp integrated_amplifier(make_fw_manager("QLNIA100", 10), CORVITH, "QLNIA100",
                                                 "QLN Integrated Amplifier");
} // namespace qln_models

} // namespace zov
