/*
 * Models the measurement of one subwoofer under one speaker profile, together with the settings
 * and constant properties that go with it. The position count is the one value that changes:
 * customize() exposes it for editing, to_json() stores it, and read_json() restores it after a
 * range check. load() and save() wrap those two as static functions. The free functions at the end
 * keep no state of their own.
 */
#include "profiles/single_subwoofer_context.h"

#include <stdexcept>

#include "core/json_numbers.h"
#include "core/speaker_profile.h"
#include "device/profile/profile_functions.h"
#include "device/properties/property_names.h"
#include "device/properties/static_property_impl.h"

namespace zov::subwoofer_detail {

namespace {

// "Position 1" to "Position 20" exist; a stored count outside them is damage.
constexpr int most_positions = 20;

} // namespace

// The copy has its own position count but points to the same crossover record.
std::unique_ptr<measurement_context> single_subwoofer_context::clone() const {
    return std::make_unique<single_subwoofer_context>(*this);
}

dictionary<const speaker_profile*, std::vector<const speaker*>> single_subwoofer_context::speakers() const {
    dictionary<const speaker_profile*, std::vector<const speaker*>> result;
    result.insert_or_assign(basic_speaker_profile::profile_1(),
                            std::vector<const speaker*>{basic_speaker::subwoofer()});
    return result;
}

std::vector<measurement_info> single_subwoofer_context::measurement_plan() const {
    return position_ordered_plan(*this);
}

// Speakers are compared by address, so another speaker object gets 0 whatever its name.
int single_subwoofer_context::speaker_code(const speaker* who, const speaker_profile*) const {
    return who == basic_speaker::subwoofer() ? 2 : 0;
}

// An object of another type turns the cast into null and compares unequal. The crossover record is
// not compared: two contexts with 5 positions are equal even if their records differ.
bool single_subwoofer_context::equals(const measurement_context& other) const {
    const auto* same = dynamic_cast<const single_subwoofer_context*>(&other);
    return same && same->positions == positions;
}

measurement_context::customize_results single_subwoofer_context::customize() {
    customize_results results;
    // Built on the address of the field, not its value, so the context must stay alive and in
    // place while the binding is in use.
    basic_property<unsigned int> count(&positions);
    results.bindings.push_back(make_number_of_positions_binding(count, true));
    results.speakers =
        std::make_unique<speaker_list_property>(std::vector<const speaker*>{basic_speaker::subwoofer()});
    return results;
}

std::string single_subwoofer_context::profile_name(const speaker_profile* profile) const {
    return std::string(profile->name());
}

nlohmann::json single_subwoofer_context::to_json() const {
    return {{"version", 1}, {"num_pos", positions}};
}

std::unique_ptr<measurement_context> single_subwoofer_context::load(const crossover_options* info,
                                                                    const nlohmann::json& stored) {
    auto context = std::make_unique<single_subwoofer_context>(info);
    context->read_json(stored);
    return context;
}

// The cast is to a reference, so a context of another type throws std::bad_cast instead of being
// stored wrongly.
nlohmann::json single_subwoofer_context::save(const measurement_context& context) {
    return dynamic_cast<const single_subwoofer_context&>(context).to_json();
}

// Data without "num_pos" leaves the current count as it is. "version" is written by to_json() but
// not looked at here.
void single_subwoofer_context::read_json(const nlohmann::json& stored) {
    if (!stored.is_object() || !stored.contains("num_pos"))
        return;
    const unsigned count = json_integer<unsigned>(stored.at("num_pos"));
    // 1 and 20 pass, 0 and 21 throw. The check comes before the assignment, so a failed read
    // leaves the old count in place.
    if (count < 1 || count > most_positions)
        throw std::out_of_range("invalid number of positions");
    positions = count;
}

} // namespace zov::subwoofer_detail

namespace zov::subwoofer_detail {

// Returned by value, while contexts keep only a pointer to such a record, so the caller must store
// it where it outlives them.
crossover_options subwoofer_crossover_options() {
    return {false, make_stepped_range(120, 300, 5), {}, 80};
}

measurement_settings single_subwoofer_settings(const sampling_frequency* rate, int max_filters) {
    measurement_settings s = common_measurement_settings(0, 1.0, 400.0);
    s.reference_speakers = {basic_speaker::subwoofer()};
    s.max_filters = max_filters;
    s.option_flag_1 = false;
    s.has_phase_filter = false;
    s.sampling_frequencies = {rate};
    s.speaker_profiles = {basic_speaker_profile::profile_1()};
    s.speakers = {basic_speaker::subwoofer()};
    s.speaker_combinations = {basic_speaker_combination::subwoofers()};
    return s;
}

// Scaling one numerator scales the whole cascade, so only the last section changes: with gain 0.5,
// a numerator of 1, -1.8, 0.9 becomes 0.5, -0.9, 0.45. The work is done on a copy, and the
// caller's set keeps its gain.
std::vector<biquad> sections_with_gain(const biquad_set& filter) {
    std::vector<biquad> sections = filter.sections;
    sections.back().b0 *= filter.gain;
    sections.back().b1 *= filter.gain;
    sections.back().b2 *= filter.gain;
    return sections;
}

std::shared_ptr<target_property> subwoofer_static_property(std::string_view name, bool offers_mobile) {
    if (name == property_names::zov_eq)
        return make_static_property(property_names::zov_eq, false, true);
    if (name == property_names::zov_val)
        return make_static_property(property_names::zov_val, true, false);
    if (name == property_names::firmware_version)
        return make_static_property(property_names::firmware_version, version_t(0, 0, 1), false);
    // When the line does not offer this name it falls through to null, just like an unknown name.
    if (offers_mobile && name == property_names::supports_zov_mobile)
        return make_static_property(property_names::supports_zov_mobile, false, false);
    return nullptr;
}

} // namespace zov::subwoofer_detail
