/*
 * Builds the commands that measure, correct, erase and reset a speaker made of one unit or of a
 * left/right pair. The pair flag given to the constructor is passed on to the settings, the
 * measurement contexts and the firmware manager, so they agree on which woofers exist. A quick
 * session enters measurement mode, starts sweeps on one unit at a time, stops them and leaves the
 * mode. An upload turns the filters into one coefficient image per unit and holds back the finish
 * commands until the images are queued.
 */
#include "profiles/wv_udh.h"

#include "core/brand.h"
#include "core/json_numbers.h"
#include "device/commands/shared_commands.h"
#include "device/profile/profile_functions.h"
#include "device/properties/property_factories.h"
#include "device/properties/property_names.h"
#include "device/properties/static_property_impl.h"
#include "device/properties/synced_version_t_property_impl.h"
#include "profiles/coefficient_image_upload.h"
#include "profiles/sister_lines.h"
#include "profiles/wv_udh_synced_firmware_manager.h"

namespace zov {
namespace {

using spk = basic_speaker;
namespace pn = property_names;
using wv_udh_detail::measurement_context_implementation;
using wv_udh_detail::quick_measurement_context_implementation;

constexpr const char* main_unit = "";
// Goes in front of a mnemonic, as in "F1RST" and "F1IDS" below. The firmware manager keeps its own
// copy of this prefix, and the two must match.
constexpr const char* paired_unit = "F1";
constexpr uint32_t firmware_variant = 2;

// Overrides parts of the common base settings. The reference speakers name both woofers even for a
// single unit, while the speakers list follows the pair flag.
zov::measurement_settings make_settings(bool pair) {
    zov::measurement_settings s = sister_lines::base_settings();
    s.reference_speakers = {spk::left_woofer(), spk::right_woofer()};
    s.correction_max_hz = 400.0;
    s.sampling_frequencies = {basic_sampling_frequency::fs_48k()};
    // Must list the same woofers in the same order as woofers(), which the contexts use. The
    // vector type is spelled out because a conditional expression cannot choose between bare brace
    // lists.
    s.speakers = pair ? std::vector<const speaker*>{spk::left_woofer(), spk::right_woofer()}
                      : std::vector<const speaker*>{spk::left_woofer()};
    s.speaker_combinations = {basic_speaker_combination::subwoofers()};
    return s;
}

// The function-local static is built once, on first use, and lives to the end of the program, so
// speaker_info can hand out its address.
const crossover_options& woofer_crossovers() {
    static const crossover_options options{false, {500}, {}, 80};
    return options;
}

std::vector<const speaker*> woofers(bool pair) {
    if (pair)
        return {spk::left_woofer(), spk::right_woofer()};
    return {spk::left_woofer()};
}

const speaker_profile* profile_1() {
    return basic_speaker_profile::profile_1();
}

// paired_first decides the order for a pair and means nothing for a single unit. The quick context
// enters and leaves with the paired unit first; control_commands takes the main unit first.
void add_mode(basic_command_generator& gen, bool enter, bool pair, bool paired_first) {
    if (pair && paired_first)
        add_zov_mode_commands(gen, enter, paired_unit);
    add_zov_mode_commands(gen, enter, main_unit);
    if (pair && !paired_first)
        add_zov_mode_commands(gen, enter, paired_unit);
}

void add_stop(basic_command_generator& gen, bool pair, bool paired_first) {
    if (pair && paired_first)
        add_chirp_commands(gen, true, paired_unit);
    add_chirp_commands(gen, true, main_unit);
    if (pair && !paired_first)
        add_chirp_commands(gen, true, paired_unit);
}

} // namespace

namespace wv_udh_detail {

// A stop goes to both units of a pair, as the sweep may be running on either. A start goes to one:
// the right woofer picks the paired unit whatever the pair flag says, and other speakers fall to
// the main unit, so callers should pass speakers from the context's own list.
std::unique_ptr<command_generator> sweep_commands(const speaker* who, bool pair) {
    auto gen = std::make_unique<basic_command_generator>();
    if (who == spk::none())
        add_stop(*gen, pair, false);
    else
        add_chirp_commands(*gen, false, who == spk::right_woofer() ? paired_unit : main_unit);
    return gen;
}

std::unique_ptr<measurement_context> measurement_context_implementation::clone() const {
    return std::make_unique<measurement_context_implementation>(*this);
}

const crossover_options* measurement_context_implementation::speaker_info(const speaker_profile*,
                                                                          const speaker_combination*) const {
    return &woofer_crossovers();
}

std::vector<const speaker*> measurement_context_implementation::speaker_list() const {
    return woofers(is_pair);
}

int measurement_context_implementation::speaker_code(const speaker* who, const speaker_profile*) const {
    if (who == spk::left_woofer())
        return 4;
    return who == spk::right_woofer() ? 5 : 0;
}

// A context of another class makes the cast null and compares unequal. A field added to this class
// has to join the comparison, or differing contexts would count as equal.
bool measurement_context_implementation::equals(const measurement_context& other) const {
    const auto* o = dynamic_cast<const measurement_context_implementation*>(&other);
    return o && o->number_of_positions_ == number_of_positions_ && o->is_pair == is_pair;
}

std::vector<const speaker_profile*> quick_measurement_context_implementation::speaker_profiles() const {
    return {profile_1()};
}

std::vector<const speaker*> quick_measurement_context_implementation::speakers(const speaker_profile*) const {
    return woofers(is_pair);
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::chirp_commands(bool, const speaker_profile*, const speaker* who) {
    return sweep_commands(who, is_pair);
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::enter_commands(bool, const speaker_profile*) {
    auto gen = std::make_unique<basic_command_generator>();
    add_mode(*gen, true, is_pair, true);
    return gen;
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::exit_commands(bool, const speaker_profile*) {
    auto gen = std::make_unique<basic_command_generator>();
    // Sweeps stop before the mode is left. For a pair the order is stop F1, stop main, leave F1,
    // leave main.
    add_stop(*gen, is_pair, true);
    add_mode(*gen, false, is_pair, true);
    return gen;
}

} // namespace wv_udh_detail

// The single and the paired model of one product pass the same file name and version, so they name
// the same update file: "WV ESL1 v", the version text and ".upd".
wv_udh::wv_udh(uint32_t firmware_product, version_t offered_version, std::string model_id,
               std::string firmware_file_name, std::string model_name, bool pair)
    : base_target_profile(std::make_unique<wv_udh_synced_firmware_manager>(
                              pair, firmware_file_name + " v" + offered_version.to_string() + ".upd",
                              offered_version, firmware_variant, firmware_product),
                          VELTRANE, std::move(model_id), std::move(model_name)),
      is_pair_(pair), settings_(make_settings(pair)) {}

std::unique_ptr<measurement_context> wv_udh::load_measurement_context(const nlohmann::json& stored) const {
    // Pairing comes from the model, not from the stored data, so a context saved by a pair and
    // loaded by a single unit becomes a single one. The position count has 5 as its fallback.
    auto c = std::make_unique<measurement_context_implementation>(is_pair_);
    c->number_of_positions_ = json_integer_or(stored, "num_pos", 5u);
    return c;
}

nlohmann::json wv_udh::save_measurement_context(const measurement_context& context) const {
    const auto& c = dynamic_cast<const measurement_context_implementation&>(context);
    return {{"version", 1}, {"num_pos", c.number_of_positions_}};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
wv_udh::pre_measurement_commands() const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<measurement_context_implementation>(is_pair_)};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
wv_udh::pre_quick_measurement_commands() const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<quick_measurement_context_implementation>(is_pair_)};
}

std::unique_ptr<command_generator> wv_udh::chirp_commands(const measurement_context&, const speaker* who,
                                                          bool) const {
    return wv_udh_detail::sweep_commands(who, is_pair_);
}

std::unique_ptr<command_generator> wv_udh::control_commands(bool enter, bool,
                                                            const measurement_context*) const {
    auto gen = std::make_unique<basic_command_generator>();
    add_mode(*gen, enter, is_pair_, false);
    return gen;
}

// Fills one image with a block for each profile and rate, in the order of the settings. With 48
// kHz as the one rate, that is one block per profile.
basic_command wv_udh::append_unit_upload(basic_command_generator& gen, const std::string& prefix,
                                         const speaker* woofer, const rate_filters_per_profile& filters,
                                         const profile_enables_t& profile_enables) const {
    namespace ci = coefficient_image;
    const auto sections = static_cast<std::size_t>(settings_.max_filters);
    std::vector<uint8_t> payload;
    for (const speaker_profile* profile : settings_.speaker_profiles) {
        // Decides whose filters fill this slot. The slot's place still follows the loop, so the
        // order of the image does not depend on the source chosen.
        const speaker_profile* source = ci::source_profile(settings_, profile_enables, profile);
        for (const sampling_frequency* rate : settings_.sampling_frequencies)
            ci::append_q23_sections(payload, ci::correction_or_flat(filters, source, woofer, rate, sections));
    }
    // The finish command is returned and not added, so the caller can place it after the other
    // unit's image.
    return ci::append_image(gen, {prefix, ci::short_header_length, command_mode::both}, payload);
}

std::unique_ptr<command_generator>
wv_udh::upload_commands(std::string, const measurement_context*, const levels_per_profile&, distance_units,
                        const distances_per_profile&, const phase_filters_per_profile&,
                        const target_customizations_map&, const rate_filters_per_profile& filters,
                        const profile_enables_t& profile_enables, const profile_names_t&) const {
    auto gen = std::make_unique<basic_command_generator>();
    // Stays empty for a single unit. A pair queues the F1 image, the main image, the F1 finish and
    // the main finish.
    std::optional<basic_command> paired_finish;
    if (is_pair_)
        paired_finish = append_unit_upload(*gen, paired_unit, spk::right_woofer(), filters, profile_enables);
    const basic_command main_finish =
        append_unit_upload(*gen, main_unit, spk::left_woofer(), filters, profile_enables);
    if (paired_finish)
        gen->add(*paired_finish);
    gen->add(main_finish);
    return gen;
}

std::unique_ptr<command_generator> wv_udh::erase_commands() const {
    auto gen = std::make_unique<basic_command_generator>();
    if (is_pair_)
        gen->add(sister_lines::erase_command(paired_unit));
    gen->add(sister_lines::erase_command());
    // Both units are erased before either is reset. The paired unit is reached through the main
    // one, so a main unit that restarted first could fail to pass "F1RST" on.
    if (is_pair_)
        gen->add_raw(command_mode::both, "Resetting speaker", std::string(paired_unit) + "RST");
    gen->add_raw(command_mode::both, "Resetting speaker", "RST");
    return gen;
}

std::vector<std::string_view> wv_udh::property_names() const {
    return {pn::zov_eq, pn::zov_val, pn::firmware_version, pn::supports_zov_mobile};
}

std::shared_ptr<target_property> wv_udh::lookup_property(std::string_view name) const {
    if (name == pn::zov_eq)
        return make_bool_property(pn::zov_eq, "ZOVEN");
    if (name == pn::zov_val)
        return sister_lines::make_zov_val_property();
    if (name == pn::firmware_version) {
        // A pair is asked for its version on both units, by "F1IDS" and "IDS".
        if (is_pair_)
            return std::make_shared<synced_version_t_property_impl>(pn::firmware_version,
                                                                    std::vector<std::string>{"F1IDS", "IDS"});
        return make_version_property(pn::firmware_version);
    }
    if (name == pn::supports_zov_mobile)
        return make_static_property(pn::supports_zov_mobile, false, false);
    return nullptr;
}

namespace wv_udh_models {

// Each product takes two neighbouring entries, single at the even index and pair at the odd one:
// index 5 is product 3 as a pair. The class has no default constructor, so a list shorter than
// count would not compile, nor would a longer one.
const wv_udh all[count] = {
    wv_udh(1, version_t(0, 0, 0), "WV ESL1", "WV ESL1", "WV ESL 1", false),
    wv_udh(1, version_t(0, 0, 0), "WV ESL1x2", "WV ESL1", "WV ESL 1", true),
    wv_udh(2, version_t(0, 0, 0), "WV ESL2", "WV ESL2", "WV ESL 2", false),
    wv_udh(2, version_t(0, 0, 0), "WV ESL2x2", "WV ESL2", "WV ESL 2", true),
    wv_udh(3, version_t(0, 0, 0), "WV ESL3", "WV ESL3", "WV ESL 3", false),
    wv_udh(3, version_t(0, 0, 0), "WV ESL3x2", "WV ESL3", "WV ESL 3", true),
    wv_udh(4, version_t(0, 0, 0), "WV ESL4", "WV ESL4", "WV ESL 4", false),
    wv_udh(4, version_t(0, 0, 0), "WV ESL4x2", "WV ESL4", "WV ESL 4", true),
};

} // namespace wv_udh_models

} // namespace zov
