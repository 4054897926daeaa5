/*
 * Describes what is measured and builds the sweep commands for it, for a single unit or a pair.
 * One pairing flag decides throughout: speakers_of turns it into speakers for both contexts, and
 * the quick context also passes it to the command builders. The full context is a value that can
 * be cloned, compared and stored as JSON.
 */
#include "profiles/tarnels_t12/tt12_contexts.h"

#include <stdexcept>

#include "core/json_numbers.h"
#include "device/profile/profile_functions.h"
#include "profiles/tarnels_t12.h"
#include "profiles/tarnels_t12/tt12_commands.h"

namespace zov::tarnels_t12_detail {
namespace {

using spk = basic_speaker;

constexpr int left_code = 4;
constexpr int right_code = 5;
constexpr int json_version = 1;

std::vector<const speaker*> speakers_of(bool pair) {
    if (pair)
        return {spk::tarnel_t12_left(), spk::tarnel_t12_right()};
    return {spk::tarnel_t12()};
}

} // namespace

const crossover_options& tt12_speaker_info() {
    return tarnels_t12_crossover_options;
}

std::unique_ptr<measurement_context> tt12_measurement_context_implementation::clone() const {
    return std::make_unique<tt12_measurement_context_implementation>(*this);
}

std::vector<const speaker*> tt12_measurement_context_implementation::measured_speakers() const {
    return speakers_of(pair);
}

dictionary<const speaker_profile*, std::vector<const speaker*>>
tt12_measurement_context_implementation::speakers() const {
    dictionary<const speaker_profile*, std::vector<const speaker*>> out;
    out.insert_or_assign(basic_speaker_profile::profile_1(), measured_speakers());
    return out;
}

std::vector<measurement_info> tt12_measurement_context_implementation::measurement_plan() const {
    return position_ordered_plan(*this);
}

// The single unit shares code 4 with the left one, so the code alone does not tell them apart.
// Speakers are compared by address, and one that matches none of the three gives 0.
int tt12_measurement_context_implementation::speaker_code(const speaker* who, const speaker_profile*) const {
    if (who == spk::tarnel_t12() || who == spk::tarnel_t12_left())
        return left_code;
    if (who == spk::tarnel_t12_right())
        return right_code;
    return 0;
}

bool tt12_measurement_context_implementation::equals(const measurement_context& other) const {
    const auto* o = dynamic_cast<const tt12_measurement_context_implementation*>(&other);
    // These two fields are all the state this class declares. A further one has to be added here,
    // in to_json and in from_json, or it is ignored in comparisons and lost on storing.
    return o && o->pair == pair && o->position_count == position_count;
}

measurement_context::customize_results tt12_measurement_context_implementation::customize() {
    customize_results results;
    results.speakers = std::make_unique<speaker_list_property>(measured_speakers());
    // The property works on the address of position_count, so an edit lands in this very context,
    // which has to outlive the results. The speaker list, by contrast, reflects pair as it is at
    // this call.
    basic_property<unsigned> count(&position_count);
    results.bindings.push_back(make_number_of_positions_binding(count, true));
    return results;
}

std::string tt12_measurement_context_implementation::profile_name(const speaker_profile* profile) const {
    return std::string(profile->name());
}

nlohmann::json tt12_measurement_context_implementation::to_json() const {
    return {{"version", json_version}, {"num_pos", position_count}, {"pair", pair}};
}

std::unique_ptr<tt12_measurement_context_implementation>
tt12_measurement_context_implementation::from_json(const nlohmann::json& stored) {
    auto context = std::make_unique<tt12_measurement_context_implementation>();
    context->position_count = json_integer_or(stored, "num_pos", default_positions);
    context->pair = read_bool_or_false(stored, "pair");
    return context;
}

bool read_bool_or_false(const nlohmann::json& stored, const char* key) {
    const auto it = stored.find(key);
    // get<bool> throws for a member that is present but not a boolean, so {"pair": 1} is an error
    // while {} gives false.
    return it != stored.end() && it->get<bool>();
}

bool pair_of(const measurement_context* context) {
    // Tested before the cast, because dynamic_cast turns a null pointer into null too, and having
    // no context would then throw instead of counting as unpaired.
    if (!context)
        return false;
    const auto* own = dynamic_cast<const tt12_measurement_context_implementation*>(context);
    if (!own)
        throw std::invalid_argument("an active speaker measurement context is needed");
    return own->pair;
}

std::vector<const speaker_profile*> quick_measurement_context_implementation::speaker_profiles() const {
    return {basic_speaker_profile::profile_1()};
}

std::vector<const speaker*> quick_measurement_context_implementation::speakers(const speaker_profile*) const {
    return speakers_of(pair);
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::chirp_commands(bool, const speaker_profile*, const speaker* who) {
    auto gen = std::make_unique<basic_command_generator>();
    add_sweep_commands(*gen, who, pair);
    return gen;
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::enter_commands(bool apply_processing, const speaker_profile*) {
    auto gen = std::make_unique<basic_command_generator>();
    const char* value = apply_processing ? "1" : "0";
    add_unit_commands(*gen, pair, "ZOVMEN", value, "Preparing for measurement...");
    add_unit_commands(*gen, pair, "ZOVPRC", value, "Preparing for measurement...");
    return gen;
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::exit_commands(bool, const speaker_profile*) {
    // None makes add_sweep_commands stop without starting: one stop sequence for a single unit,
    // two for a pair. The profile can be null because chirp_commands reads only the speaker.
    return chirp_commands(false, nullptr, spk::none());
}

} // namespace zov::tarnels_t12_detail
