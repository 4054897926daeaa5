#pragma once
// The measurement context of the generation-1 and generation-2 receivers, the
// processor and the sister brands' wireless products: the device's firmware
// version, the sweep level offset, the four speaker-output selections and, per
// speaker profile, whether it is measured, at how many positions, which
// speaker groups exist and its name. Filled by the device queries, edited
// through the settings, stored in the document as JSON.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/dictionary.h"
#include "core/version_t.h"
#include "device/commands/command.h"
#include "device/profile/measurement_context.h"
#include "profiles/vlt_gen2/vlt_gen2_selections.h"

namespace zov::gen2_priv {

// One speaker profile's layout.
struct gen2_profile_layout {
    bool enabled = false;
    unsigned num_pos = 5;
    bool fronts = true; // never stored; the front pair is always measured
    bool centers = false;
    bool surrounds = false;
    bool backs = false;
    bool heights_1 = false;
    bool heights_2 = false;
    bool subwoofers = false;
    std::string name;

    friend bool operator==(const gen2_profile_layout&, const gen2_profile_layout&) = default;
};

// The stored part of the context; the JSON keys are the member names.
struct gen2_context_values {
    version_t mcu_version;           // what the device reported to "IDS"
    double chirp_level_offset = 0.0; // as read; the context's answers filter it
    Gen2BackAmpSelection backAmpSelection = Gen2BackAmpSelection::not_set;
    Gen2Height2AmpSelection height2AmpSelection = Gen2Height2AmpSelection::not_set;
    Gen2Height1Selection height1Selection = Gen2Height1Selection::front_in_ceiling;
    Gen2Height2Selection height2Selection = Gen2Height2Selection::back_in_ceiling;
    dictionary<const speaker_profile*, gen2_profile_layout> profiles;
};

nlohmann::json to_json(const gen2_context_values& values);
// "mcu_version" and each layout's "name" may be missing; every other key is
// required. A version that is not "x.y.z" throws std::invalid_argument
// "version strings must have format x.y.z"; the JSON library's errors pass.
gen2_context_values gen2_values_from_json(const nlohmann::json& values);

// The initial layout of a profile: enabled only for the model type's first
// profile, named "Measurement A" to "Measurement D" by profile index.
gen2_profile_layout initial_gen2_profile_layout(int32_t model_type, const speaker_profile* profile);

// The sweep level offset the device supports: none on the wireless types, the
// value on generation 1, and on generation 2 the value from firmware 1.5.0 on.
double gen2_supported_chirp_level_offset(int32_t model_type, const version_t& mcu_version, double value);

// "IDS" read as "x.y.z" into `version`, then "ZOVCLS0" read as a number into
// `level`; both must outlive the queries.
void add_gen2_version_and_level_queries(std::vector<std::shared_ptr<command>>& out, version_t& version,
                                        double& level);

class vlt_measurement_context : public measurement_context_customization::basic_measurement_context {
public:
    explicit vlt_measurement_context(int32_t model_type);
    // The profile's stored envelope {"version", "type", "values"}: version 1 or
    // less gives the defaults; either way the result is in normal form.
    // Throws std::runtime_error "Invalid vlt gen2 model type" for another
    // type, std::out_of_range when a profile of the model type has no stored
    // record, and the errors of gen2_values_from_json.
    vlt_measurement_context(int32_t model_type, const nlohmann::json& stored);
    vlt_measurement_context(const vlt_measurement_context&) = default;

    // The envelope, version 2, of the normal form.
    nlohmann::json to_json() const;
    // The record as a save and reopen give it back: normalised, every
    // profile named, its front pair set.
    gen2_context_values normal_form() const;

    std::unique_ptr<measurement_context> clone() const override;
    std::vector<const speaker_profile*>
    speaker_profiles(const std::vector<const speaker_profile*>& measured) const override;
    // Throws std::invalid_argument "invalid T specified" for a profile that is none of the four.
    region_of_room room_region(const speaker_profile* profile, const speaker* who) const override;
    double chirp_level_offset() const override;
    void set_chirp_level_offset(double offset_db) override;
    unsigned number_of_positions(const speaker_profile* profile) const override;
    const crossover_options* speaker_info(const speaker_profile* profile,
                                          const speaker_combination* combination) const override;
    // Two sections fewer for a height pair that `context` sets to a Dolby kind.
    int adjust_count(const speaker_profile* profile, const speaker_combination* combination,
                     const measurement_context& context, int count) const override;
    dictionary<const speaker_profile*, std::vector<const speaker*>> speakers() const override;
    // Profile by profile; within a profile every speaker at position 1, then at position 2, ...
    std::vector<measurement_info> measurement_plan() const override;
    int speaker_code(const speaker* who, const speaker_profile* profile) const override;
    // Compares the normal forms.
    bool equals(const measurement_context& other) const override;
    // Only the front pair.
    bool accepts_speaker(const speaker_profile* profile,
                         const speaker_combination* combination) const override;
    customize_results customize() override;
    std::string profile_name(const speaker_profile* profile) const override;

    // The speakers of a profile, or with null the first profile merged with
    // every other enabled one. Throws std::out_of_range for a profile without entry.
    std::vector<const speaker*> profile_speakers(const speaker_profile* profile) const;
    // Queries that fill this context from the device; they write into it, so
    // it must stay where it is until they have run.
    std::vector<std::shared_ptr<command>> build_queries();
    // Drops foreign profiles, repairs the selections and the speaker flags
    // that depend on them.
    void normalize();
    // A height pair the context sets to a Dolby (up-firing) kind.
    bool is_up_firing_height(const speaker_combination* combination) const;

    int32_t model_type() const { return model_type_; }

    gen2_context_values values;

private:
    void normalize_values(gen2_context_values& v) const;
    // The given profile has back speakers, or with null any enabled one.
    bool backs_present(const speaker_profile* profile) const;

    int32_t model_type_;
    crossover_options other_crossovers;
    crossover_options front_crossovers;
};

} // namespace zov::gen2_priv
