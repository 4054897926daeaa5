/*
 * Gives tests a profile and contexts whose state is public, so a test sets fields directly and
 * then passes the objects to the code under test. The profile hands out contexts by unique_ptr,
 * and each context can clone itself, so callers work on copies of their own. Settings are read
 * through a pointer into the profile, which ties their lifetime to it. distance_test_context
 * changes only the distance reference and inherits the rest.
 */
#pragma once
// A device profile and measurement context for tests of the code that drives
// profiles: fixed identity, a plain context and empty command generators.

#include <memory>
#include <string>
#include <vector>

#include "device/profile/base_target_profile.h"

namespace zov::testing {

// Speakers per profile and one number of positions, editable through customize().
class test_measurement_context : public measurement_context_customization::basic_measurement_context {
public:
    // Has to be spelled out, since declaring the copy constructor below suppresses the implicit
    // default one.
    test_measurement_context() = default;
    // Written by hand to copy the value inside `positions` and not the property object. clone()
    // relies on it.
    test_measurement_context(const test_measurement_context& other);

    std::unique_ptr<measurement_context> clone() const override;
    unsigned number_of_positions(const speaker_profile* profile) const override;
    const crossover_options* speaker_info(const speaker_profile* profile,
                                          const speaker_combination* combination) const override;
    dictionary<const speaker_profile*, std::vector<const speaker*>> speakers() const override;
    std::vector<measurement_info> measurement_plan() const override;
    // Returns 0 for every speaker, so code under test cannot tell speakers apart by this value.
    int speaker_code(const speaker* who, const speaker_profile* profile) const override;
    bool equals(const measurement_context& other) const override;
    // "Number of positions" over `positions`.
    customize_results customize() override;
    std::string profile_name(const speaker_profile* profile) const override;
    // Reports `unit`, so changing that field changes the profile value too, and equals() then
    // tells the two contexts apart.
    int profile_value() const override { return unit; }

    // Empty until a test fills it. speakers() returns it as it stands, so a default context offers
    // no speakers.
    dictionary<const speaker_profile*, std::vector<const speaker*>> enabled;
    // Five positions unless load_measurement_context or customize() changes the value. A profile
    // with an entry in positions_override ignores it.
    stored_basic_property<unsigned> positions{5};
    // Positions of single profiles that differ from `positions`.
    dictionary<const speaker_profile*, unsigned> positions_override;
    int unit = 1; // the distance unit the device reported
};

// Distances measured from the front left speaker, 3 m away.
class distance_test_context : public test_measurement_context {
public:
    // Needed although the class adds no fields: the inherited clone() would build a plain
    // test_measurement_context, and the copy would lose the profile_setup override below.
    std::unique_ptr<measurement_context> clone() const override {
        return std::make_unique<distance_test_context>(*this);
    }
    // The first value of the result is 300.0, which is the 3 m in centimetres, and it is the same
    // for every profile.
    distance_reference profile_setup(const speaker_profile*) const override;
};

// A profile whose context is a test_measurement_context stored as {"positions": n}.
class test_profile : public base_target_profile {
public:
    using base_target_profile::base_target_profile;

    std::unique_ptr<measurement_context>
    load_measurement_context(const nlohmann::json& stored) const override;
    nlohmann::json save_measurement_context(const measurement_context& context) const override;
    // Points into this object, so the profile must outlive whoever keeps the pointer. Edits a test
    // makes to `settings` are visible through pointers handed out earlier.
    const zov::measurement_settings* measurement_settings() const override { return &settings; }
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
    pre_measurement_commands() const override;
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
    pre_quick_measurement_commands() const override;
    std::unique_ptr<command_generator> chirp_commands(const measurement_context& context, const speaker* who,
                                                      bool no_wait) const override;
    // Null means there is no generator at all, unlike erase_commands(), which returns an empty
    // one. Callers have to test for null before use.
    std::unique_ptr<command_generator> power_on_commands() const override { return nullptr; }
    std::unique_ptr<command_generator> reserved_commands() const override { return nullptr; }
    std::unique_ptr<command_generator> control_commands(bool enter, bool prepare,
                                                        const measurement_context* context) const override;
    std::unique_ptr<command_generator> upload_commands(std::string name, const measurement_context* context,
                                                       const levels_per_profile& levels, distance_units units,
                                                       const distances_per_profile& distances,
                                                       const phase_filters_per_profile& phase_filters,
                                                       const target_customizations_map& customizations,
                                                       const rate_filters_per_profile& filters,
                                                       const profile_enables_t& profile_enables,
                                                       const profile_names_t& profile_names) const override;
    std::unique_ptr<command_generator> erase_commands() const override;
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;

    // Public so that a test can adjust limits before it runs the code that reads them through
    // measurement_settings().
    zov::measurement_settings settings;
};

} // namespace zov::testing
