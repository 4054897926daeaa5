/*
 * Describes a family of devices with several zones: their measurement settings and the commands to
 * measure, control and erase them. The two pre-measurement methods return queries together with
 * the context those queries belong to; a measurement context later decides the zone that sweeps
 * and control commands address. The command methods only build generators and send nothing, so the
 * caller has to run them, and the order inside a generator is the order of the steps.
 */
#include "profiles/dwk/dwk.h"

#include <fmt/format.h>

#include "device/properties/property_factories.h"
#include "device/properties/property_names.h"
#include "device/properties/static_property_impl.h"
#include "profiles/dwk/dwk_managers.h"
#include "profiles/dwk/dwk_measurement_context.h"
#include "profiles/dwk/dwk_quick_measurement_context.h"

namespace zov {
namespace {

namespace pn = property_names;
using spk = basic_speaker;
using dwk_internal::measurement_context_implementation;

// Without a context, commands go to zone 0: every zone.
unsigned zone_number_of(const measurement_context* context) {
    return context ? dwk_internal::zone_number(dwk_internal::measured_zone_of(context)) : 0;
}

} // namespace

namespace dwk_internal {

// chirp_commands repeats the codes 0, 1, 2 and 4 as text, so the two must change together; it has
// no case for the generic speaker, which shares the code of the left one here.
const speaker_code_table& speaker_sweep_bits() {
    static const speaker_code_table table = {{spk::left(), 1},
                                             {spk::generic_speaker(), 1},
                                             {spk::right(), 2},
                                             {spk::subwoofer(), 4},
                                             {spk::none(), 0}};
    return table;
}

// Not interchangeable with the sweep bits: left is 3 here and 1 there, and the subwoofer is 0 here
// and 4 there.
const speaker_code_table& speaker_level_channels() {
    static const speaker_code_table table = {{spk::left(), 3}, {spk::right(), 2}, {spk::subwoofer(), 0}};
    return table;
}

} // namespace dwk_internal

measurement_settings make_dwk_measurement_settings() {
    measurement_settings s = common_measurement_settings(1, 2.0, 20000.0);
    s.max_filters = 10;
    s.supports_measurement = true;
    s.option_flag_1 = false;
    s.has_phase_filter = true;
    s.phase_filter_has_frequency = false;
    // Its upload sends no phase filter: the device keeps the phase and polarity it holds.
    s.upload_sends_phase = false;
    s.measures_delays = false;
    s.max_profile_name_length = 8;
    s.sampling_frequencies = {basic_sampling_frequency::fs_48k()};
    // With this single profile, source_profile returns profile_1 whether it is enabled or not.
    s.speaker_profiles = {basic_speaker_profile::profile_1()};
    // Also the channel order of the coefficient image.
    s.speakers = {spk::left(), spk::right(), spk::subwoofer()};
    s.speaker_combinations = {basic_speaker_combination::fronts(), basic_speaker_combination::subwoofers()};
    return s;
}

dwk::dwk(BRAND brand, std::string model_id, std::string model_name, bool eight_zones)
    : base_target_profile(brand, std::move(model_id), std::move(model_name)), eight_zones_(eight_zones),
      settings_(make_dwk_measurement_settings()) {}

dwk::~dwk() = default;

std::unique_ptr<measurement_context> dwk::load_measurement_context(const nlohmann::json& stored) const {
    return measurement_context_implementation::from_json(stored, eight_zones_);
}

nlohmann::json dwk::save_measurement_context(const measurement_context& context) const {
    // A context from another kind of profile makes the cast throw std::bad_cast.
    return dynamic_cast<const measurement_context_implementation&>(context).to_json();
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
dwk::pre_measurement_commands() const {
    auto context = std::make_unique<measurement_context_implementation>(eight_zones_);
    auto gen = std::make_unique<basic_pcommand_generator>();
    // Each zone is passed by reference to its place in the heap-allocated context, so its address
    // stays good when the owning pointer is moved into the result.
    for (dwk_internal::zone_info& zone : context->zones)
        dwk_internal::append_zone_queries(*gen, zone);
    return {std::move(gen), std::move(context)};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
dwk::pre_quick_measurement_commands() const {
    auto context = std::make_unique<dwk_internal::quick_measurement_context_implementation>(eight_zones_);
    auto gen = context->build_queries();
    return {std::move(gen), std::move(context)};
}

std::unique_ptr<command_generator> dwk::chirp_commands(const measurement_context& context, const speaker* who,
                                                       bool) const {
    const char* channel = nullptr;
    if (who == spk::none())
        channel = "0";
    else if (who == spk::left())
        channel = "1";
    else if (who == spk::right())
        channel = "2";
    else if (who == spk::subwoofer())
        channel = "4";
    // Speakers are matched by address; one outside the four cases has no sweep, and the caller
    // must be ready for the null.
    if (!channel)
        return nullptr;
    auto gen = std::make_unique<basic_command_generator>();
    // For the right speaker in zone 3 this sets Z3ZOVCRP to 2.
    gen->add_set(command_mode::both, fmt::format("Starting the ZOV sweep for speaker '{}'", who->name()),
                 fmt::format("Z{}ZOVCRP", zone_number_of(&context)), channel);
    return gen;
}

// Entering zone 3 with prepare gives Z3POW 1, CTRL3 1, Z3ZOVMEN 0 and Z3ZOVPRC 0, in that order;
// without a context it gives Z0POW1 and CTRL0 1. The release must get the same context as the
// entry, or it goes to another zone; it ignores prepare and leaves the power on.
std::unique_ptr<command_generator> dwk::control_commands(bool enter, bool prepare,
                                                         const measurement_context* context) const {
    const unsigned n = zone_number_of(context);
    auto gen = std::make_unique<basic_command_generator>();
    if (!enter) {
        gen->add_set(command_mode::both, "Releasing exclusive control...", fmt::format("CTRL{}", n), "0");
        return gen;
    }
    if (n == 0)
        gen->add(basic_command(send_only, "Powering on all zones ...", "Z0POW1"));
    else
        gen->add_set(command_mode::both, "Powering on the zone ...", fmt::format("Z{}POW", n), "1");
    gen->add_set(command_mode::both, "Acquiring exclusive control...", fmt::format("CTRL{}", n), "1");
    // Zone 0 is left out even when prepare is set; run_session passes false, so an upload's
    // session never sends these two.
    if (prepare && n != 0) {
        gen->add_set(command_mode::both, "Preparing for measurement...", fmt::format("Z{}ZOVMEN", n), "0");
        gen->add_set(command_mode::both, "Preparing for measurement...", fmt::format("Z{}ZOVPRC", n), "0");
    }
    return gen;
}

std::unique_ptr<command_generator> dwk::erase_commands() const {
    auto gen = std::make_unique<basic_command_generator>();
    // Zones count from 1 because 0 stands for all of them. Control is taken and given back zone by
    // zone, so zone 2 yields CTRL2 1, PRGS2 1 and CTRL2 0 before zone 3 is touched.
    for (unsigned n = 1; n <= zone_count(); ++n) {
        gen->add_set(command_mode::both, "Acquiring exclusive control...", fmt::format("CTRL{}", n), "1");
        gen->add_set(command_mode::both, fmt::format("Erasing coefficients for zone {}", n),
                     fmt::format("PRGS{}", n), "1");
        gen->add_set(command_mode::both, "Releasing exclusive control...", fmt::format("CTRL{}", n), "0");
    }
    return gen;
}

std::vector<std::string_view> dwk::property_names() const {
    // Each name here needs its case in lookup_property, which answers null for a name it does not
    // know.
    return {pn::zov_eq, pn::zov_val, pn::firmware_version, pn::supports_zov_mobile};
}

std::shared_ptr<target_property> dwk::lookup_property(std::string_view name) const {
    if (name == pn::zov_eq)
        return make_bool_property(pn::zov_eq, "ZOVEN");
    if (name == pn::zov_val)
        return std::make_shared<readonly_property_impl>(base_basic_property_impl::bool_converter,
                                                        property_command_list{}, property_command_list{},
                                                        pn::zov_val, "ZOVVAL");
    if (name == pn::firmware_version)
        return make_version_property(pn::firmware_version, "IDS");
    if (name == pn::supports_zov_mobile)
        return make_static_property(pn::supports_zov_mobile, false, false);
    return nullptr;
}

auto_phase_manager* dwk::get_auto_phase_manager() const {
    return &dwk_internal::phase_manager();
}

std::unique_ptr<auto_level_manager> dwk::make_auto_level_manager(const measurement_context& context) const {
    return std::make_unique<dwk_internal::dwk_auto_level_manager>(context);
}

std::unique_ptr<command_generator> dwk::keep_alive_commands() const {
    auto gen = std::make_unique<basic_command_generator>();
    // Reads the same IDS value as the firmware version property and sets nothing on the device.
    gen->add_query(command_mode::both, "poke", "IDS");
    return gen;
}

// The model objects, built before main; the model id is the display name without its hyphen.
namespace dwk_models {
// The last argument is eight_zones, which the context constructors receive; with the wrong value
// the zones queried would not fit the model.
const dwk dwk_440(CORVITH, "DWK440", "DWK-440", false);
const dwk dwk_880(CORVITH, "DWK880", "DWK-880", true);
const dwk jrb_440(VELTRANE, "JRB440", "JRB-440", false);
const dwk jrb_880(VELTRANE, "JRB880", "JRB-880", true);
} // namespace dwk_models

} // namespace zov
