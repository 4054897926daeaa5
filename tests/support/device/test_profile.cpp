/*
 * Answers the questions that procedures put to a device profile with small fixed values, so a test
 * knows the outcome beforehand. The context holds the editable state, and the profile creates it,
 * loads it from JSON and saves it back. Chirp and control commands each carry one set command,
 * while upload and erase return generators with nothing in them. Both pre-measurement methods hand
 * out a command generator together with a context, which is null for the quick measurement.
 */
#include "tests/support/device/test_profile.h"

#include "core/named_logger.h"
#include "device/profile/profile_functions.h"
#include "device/properties/property_names.h"
#include "device/properties/static_property_impl.h"

ZOV_DEFINE_LOGGER(test_profile_log, "test_profile");

namespace zov::testing {

// The positions property is rebuilt from its current value instead of being copied as an object,
// so an edit to a clone's count leaves the source alone. A field added to the class must be listed
// here too, or clones will silently start with its default.
test_measurement_context::test_measurement_context(const test_measurement_context& other)
    : enabled(other.enabled), positions(other.positions.get()), positions_override(other.positions_override),
      unit(other.unit) {}

distance_reference distance_test_context::profile_setup(const speaker_profile*) const {
    return {300.0, 1, basic_speaker::front_left()};
}

std::unique_ptr<measurement_context> test_measurement_context::clone() const {
    return std::make_unique<test_measurement_context>(*this);
}

// A profile's own entry wins over the common count. With positions at 5 and an override of 3 for
// one profile, that profile gets 3 and the others 5.
unsigned test_measurement_context::number_of_positions(const speaker_profile* profile) const {
    const unsigned* own = positions_override.try_get(profile);
    return own ? *own : positions.get();
}

const crossover_options* test_measurement_context::speaker_info(const speaker_profile*,
                                                                const speaker_combination*) const {
    // Static because the caller receives a bare pointer that has to stay valid after the return.
    // The same options serve every profile and speaker combination.
    static const crossover_options options{false, make_index_range(40, 200), {}, 80};
    return &options;
}

dictionary<const speaker_profile*, std::vector<const speaker*>> test_measurement_context::speakers() const {
    return enabled;
}

// The plan is derived from this context's own speakers and position counts, so changes to those
// fields show up in the next plan.
std::vector<measurement_info> test_measurement_context::measurement_plan() const {
    return position_ordered_plan(*this);
}

int test_measurement_context::speaker_code(const speaker*, const speaker_profile*) const {
    return 0;
}

bool test_measurement_context::equals(const measurement_context& other) const {
    // Casting the address gives null for a context of another type, which then compares unequal
    // instead of throwing.
    const auto* o = dynamic_cast<const test_measurement_context*>(&other);
    return o && o->positions.get() == positions.get() && o->enabled.items == enabled.items && o->unit == unit;
}

measurement_context::customize_results test_measurement_context::customize() {
    customize_results out;
    out.bindings.push_back(make_number_of_positions_binding(positions, true));
    return out;
}

std::string test_measurement_context::profile_name(const speaker_profile* profile) const {
    return std::string(profile->name());
}

std::unique_ptr<measurement_context>
test_profile::load_measurement_context(const nlohmann::json& stored) const {
    // JSON without "positions" makes at() throw, so a malformed store fails here and does not fall
    // back to the default of 5.
    auto context = std::make_unique<test_measurement_context>();
    context->positions.set(stored.at("positions").get<unsigned>());
    return context;
}

nlohmann::json test_profile::save_measurement_context(const measurement_context& context) const {
    // Asks through the base interface, so no cast to the test context is needed. The key must
    // match the one load_measurement_context reads.
    return {{"positions", context.number_of_positions(basic_speaker_profile::profile_1())}};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
test_profile::pre_measurement_commands() const {
    return {std::make_unique<basic_command_generator>(), std::make_unique<test_measurement_context>()};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
test_profile::pre_quick_measurement_commands() const {
    return {std::make_unique<basic_command_generator>(), nullptr};
}

std::unique_ptr<command_generator> test_profile::chirp_commands(const measurement_context&,
                                                                const speaker* who, bool) const {
    auto gen = std::make_unique<basic_command_generator>();
    // "1" starts the sweep for a real speaker, and the none speaker sends "0".
    gen->add_set(command_mode::both, "sweep", "CHIRP", who == basic_speaker::none() ? "0" : "1");
    return gen;
}

std::unique_ptr<command_generator> test_profile::control_commands(bool enter, bool,
                                                                  const measurement_context*) const {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, "exclusive control", "CTRL", enter ? "1" : "0");
    return gen;
}

std::unique_ptr<command_generator>
test_profile::upload_commands(std::string name, const measurement_context*, const levels_per_profile&,
                              distance_units, const distances_per_profile&, const phase_filters_per_profile&,
                              const target_customizations_map&, const rate_filters_per_profile&,
                              const profile_enables_t&, const profile_names_t&) const {
    // The name in the log is the only trace of an upload, as the returned generator is empty.
    ZOV_DEBUG(test_profile_log, "upload of '{}'", name);
    return std::make_unique<basic_command_generator>();
}

std::unique_ptr<command_generator> test_profile::erase_commands() const {
    return std::make_unique<basic_command_generator>();
}

std::vector<std::string_view> test_profile::property_names() const {
    return {property_names::firmware_version};
}

std::shared_ptr<target_property> test_profile::lookup_property(std::string_view name) const {
    // The same name that property_names lists. Any other name yields null, which callers have to
    // expect.
    if (name == property_names::firmware_version)
        return make_static_property(name, version_t(1, 0, 0), false);
    return nullptr;
}

} // namespace zov::testing
