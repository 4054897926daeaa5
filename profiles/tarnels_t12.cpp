/*
 * Builds the command lists that measure, control and correct one active speaker or a left/right
 * pair. The work turns on one flag, pair: the pre-measurement commands let the device fill it in a
 * new context, and the chirp, control and upload commands later read it to choose between one unit
 * and two. Those commands therefore need a context whose flag has already been set. Where the
 * set-up is not known yet, the list comes from a generator that serves both cases. The methods are
 * const, so what changes between calls lives in the context and not in the model object.
 */
#include "profiles/tarnels_t12.h"

#include <chrono>

#include "core/brand.h"
#include "device/commands/selection_parser.h"
#include "device/commands/shared_commands.h"
#include "device/properties/property_factories.h"
#include "device/properties/property_names.h"
#include "device/properties/static_property_impl.h"
#include "profiles/kgs_subs.h"
#include "profiles/single_subwoofer_context.h"
#include "profiles/sister_lines.h"
#include "profiles/tarnels_t12/tt12_commands.h"
#include "profiles/tarnels_t12/tt12_contexts.h"
#include "profiles/tarnels_t12/tt12_pairing_manager.h"
#include "profiles/tarnels_t12/tt12_synced_firmware_manager.h"
#include "profiles/tarnels_t12/tt12_upload.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using namespace tarnels_t12_detail;
namespace pn = property_names;
using spk = basic_speaker;

constexpr auto power_on_timeout = 30s;

// Casting a pointer instead of the reference makes a context of another type come back as null, so
// the caller gets this invalid_argument and not std::bad_cast.
const tt12_measurement_context_implementation& own(const measurement_context& context) {
    const auto* c = dynamic_cast<const tt12_measurement_context_implementation*>(&context);
    if (!c)
        throw std::invalid_argument("an active speaker measurement context is needed");
    return *c;
}

} // namespace

measurement_settings make_tt12_measurement_settings() {
    // One speaker profile at 48 kHz like the subwoofers, with the speakers of the pair.
    measurement_settings s = subwoofer_detail::single_subwoofer_settings(
        basic_sampling_frequency::fs_48k(), static_cast<int>(sections_per_speaker));
    s.correction_max_hz = 150.0;
    s.speakers = {spk::tarnel_t12(), spk::tarnel_t12_left(), spk::tarnel_t12_right()};
    s.reference_speakers = s.speakers;
    s.speaker_combinations = {basic_speaker_combination::tarnels_t12()};
    return s;
}

const crossover_options tarnels_t12_crossover_options = subwoofer_detail::subwoofer_crossover_options();

// model_id is passed on without std::move because two of the arguments use it and their order of
// evaluation is unspecified; display_name is used once and can be moved.
tarnels_t12::tarnels_t12(std::string model_id, std::string display_name, uint32_t product_id)
    : base_target_profile(make_synced_firmware_manager(model_id, product_id),
                          std::make_unique<tt12_pairing_manager>(std::vector<std::string>{"Left", "Right"}),
                          DALVREN, model_id, std::move(display_name)),
      product_id_(product_id), settings_(make_tt12_measurement_settings()) {}

tarnels_t12::~tarnels_t12() = default;

const speaker_combination* tarnels_t12::lookup_speaker_combination(std::string_view name) const {
    if (name == "Subwoofers")
        return basic_speaker_combination::tarnels_t12();
    return base_target_profile::lookup_speaker_combination(name);
}

std::unique_ptr<measurement_context>
tarnels_t12::load_measurement_context(const nlohmann::json& stored) const {
    return tt12_measurement_context_implementation::from_json(stored);
}

nlohmann::json tarnels_t12::save_measurement_context(const measurement_context& context) const {
    return own(context).to_json();
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
tarnels_t12::pre_measurement_commands() const {
    auto context = std::make_unique<tt12_measurement_context_implementation>();
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(std::make_unique<basic_command>(power_on_command(command_mode::both, power_on_timeout)));
    // The check writes its answer into the context when the commands run, so the caller has to
    // keep the returned context alive until then. The object sits on the heap, and moving the
    // unique_ptr does not move it.
    gen->add(make_pairing_check(context->pair));
    return {std::move(gen), std::move(context)};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
tarnels_t12::pre_quick_measurement_commands() const {
    auto context = std::make_unique<quick_measurement_context_implementation>();
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add_zov_valid_check(selection_parser(context->zov_valid));
    // The pairing check stands ahead of the commands below, which go to one unit or two depending
    // on the set-up it finds.
    gen->add(make_pairing_check(context->pair));
    add_single_or_pair(*gen, "CTRL", "1", "Acquiring exclusive control...");
    add_single_or_pair(*gen, "Z1POW", "1", "power on...");
    return {std::move(gen), std::move(context)};
}

std::unique_ptr<command_generator> tarnels_t12::chirp_commands(const measurement_context& context,
                                                               const speaker* who, bool) const {
    auto gen = std::make_unique<basic_command_generator>();
    // The flag is read while the list is built, not when it runs, so the pairing check must have
    // finished before this call.
    add_sweep_commands(*gen, who, own(context).pair);
    return gen;
}

std::unique_ptr<command_generator> tarnels_t12::power_on_commands() const {
    return make_power_on_commands(command_mode::both, power_on_timeout);
}

// Leaving sends only the release. With a context, entering takes exclusive control first, and
// prepare then adds power on and the two measurement settings; prepare is not looked at when
// leaving or without a context.
std::unique_ptr<command_generator> tarnels_t12::control_commands(bool enter, bool prepare,
                                                                 const measurement_context* context) const {
    if (!context) {
        auto gen = std::make_unique<basic_pcommand_generator>();
        // Without a context the set-up is asked for again.
        if (!enter)
            add_single_or_pair(*gen, "CTRL", "0", "Releasing exclusive control...");
        return gen;
    }
    const bool pair = own(*context).pair;
    auto gen = std::make_unique<basic_command_generator>();
    if (!enter) {
        add_unit_commands(*gen, pair, "CTRL", "0", "Releasing exclusive control...");
        return gen;
    }
    add_unit_commands(*gen, pair, "CTRL", "1", "Acquiring exclusive control...");
    if (prepare) {
        add_unit_commands(*gen, pair, "Z1POW", "1", "power on", power_on_timeout);
        add_unit_commands(*gen, pair, "ZOVMEN", "0", "Preparing for measurement...");
        add_unit_commands(*gen, pair, "ZOVPRC", "0", "Preparing for measurement...");
    }
    return gen;
}

std::unique_ptr<command_generator>
tarnels_t12::upload_commands(std::string, const measurement_context* context, const levels_per_profile&,
                             distance_units, const distances_per_profile&, const phase_filters_per_profile&,
                             const target_customizations_map&, const rate_filters_per_profile& filters,
                             const profile_enables_t&, const profile_names_t&) const {
    auto gen = std::make_unique<basic_command_generator>();
    // In a pair each unit gets the filters stored under its own speaker, left first; a single unit
    // is addressed without a prefix. The unnamed parameters, such as levels, distances and profile
    // names, have no effect on this line's upload.
    if (pair_of(context)) {
        add_unit_eq_upload(*gen, left_prefix, spk::tarnel_t12_left(), filters);
        add_unit_eq_upload(*gen, right_prefix, spk::tarnel_t12_right(), filters);
    } else {
        add_unit_eq_upload(*gen, "", spk::tarnel_t12(), filters);
    }
    return gen;
}

std::unique_ptr<command_generator> tarnels_t12::erase_commands() const {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add(sister_lines::erase_command(""));
    return gen;
}

// The entries are views and not copies, so they must refer to names that outlive the returned
// vector; a string built inside this function would dangle.
std::vector<std::string_view> tarnels_t12::property_names() const {
    return {pn::zov_eq,
            pn::zov_val,
            pn::supports_zov_mobile,
            pn::firmware_version,
            pn::master_volume,
            pn::zov_eq,
            pn::tone_sweep_state,
            pn::tone_sweep_frequency,
            pn::listening_mode,
            pn::low_pass_state,
            pn::low_pass_frequency,
            pn::low_pass_order,
            pn::phase,
            pn::polarity,
            pn::lowbass,
            pn::friendly_name,
            pn::passcode,
            pn::factory_defaults,
            pn::programmed_serial_number};
}

std::shared_ptr<target_property> tarnels_t12::lookup_property(std::string_view name) const {
    // The unit settings are those of the sister-brand subwoofers.
    if (auto shared = kgs_subs_detail::make_unit_setting_property(name))
        return shared;
    // Reached when the shared lookup gave null for the name. A name that neither place knows gives
    // a null pointer, which the caller has to test.
    if (name == pn::supports_zov_mobile)
        return make_static_property(pn::supports_zov_mobile, false, false);
    return nullptr;
}

// The model object, built before main; its row of the USB catalogue.
namespace tarnels_t12_models {
// The vendor id is made unsigned before the shift, since as a plain int an id with its top bit set
// would run into the sign bit. A vendor id of 0x1234 would give 0x12345001.
const tarnels_t12 trn12("TRN12", "Tarnel T12", (uint32_t{ZOV_DEVICE_VID} << 16) | 0x5001);
} // namespace tarnels_t12_models

} // namespace zov
