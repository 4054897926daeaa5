#pragma once
// The measurement context of the generation-3 receivers, processors and the
// two-channel amplifier: the device's speaker-output assignments, distance
// units, sweep level offset and, per speaker profile, which speaker groups
// exist, the subwoofer count, the number of positions, the reference distance
// and the profile's name. Filled by the device queries, edited through the
// settings, stored in the document as JSON.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/dictionary.h"
#include "device/commands/command.h"
#include "device/commands/command_generator.h"
#include "device/profile/measurement_context.h"
#include "profiles/vlt_gen3/vlt_gen3_selections.h"

namespace zov::gen3_priv {

// One speaker profile's layout.
struct gen3_profile_layout {
    bool enabled = false;
    double front_left_distance = 0.0; // the reference speaker's distance in `units`
    unsigned num_pos = 5;
    bool fronts = true; // never stored; the front pair is always measured
    bool wides = false;
    bool centers = false;
    bool surrounds = false;
    bool backs = false;
    bool heights_1 = false;
    bool heights_2 = false;
    bool heights_3 = false;
    SubwoofersCount subwoofers_count = SubwoofersCount::one;
    bool ch2 = false;
    ChannelType ch1_type = ChannelType::unknown;
    ChannelType ch2_type = ChannelType::unknown;
    std::string name;

    friend bool operator==(const gen3_profile_layout&, const gen3_profile_layout&) = default;
};

// The stored part of the context; the JSON keys are the member names.
struct gen3_context_values {
    double chirp_level_offset = 0.0;
    int32_t units = 1; // a distance_units value
    FrontAmpSelection_kb frontAmpSelection_kb = not_set_value<FrontAmpSelection_kb>();
    SurroundAmpSelection_kb surroundAmpSelection_kb = not_set_value<SurroundAmpSelection_kb>();
    BackAmpSelection_kb backAmpSelection_kb = not_set_value<BackAmpSelection_kb>();
    FrontAmpSelection_kc frontAmpSelection_kc = not_set_value<FrontAmpSelection_kc>();
    SurroundAmpSelection_kc surroundAmpSelection_kc = not_set_value<SurroundAmpSelection_kc>();
    BackAmpSelection_kc backAmpSelection_kc = not_set_value<BackAmpSelection_kc>();
    Height1AmpSelection_kc height1AmpSelection_kc = not_set_value<Height1AmpSelection_kc>();
    Height2AmpSelection_kc height2AmpSelection_kc = not_set_value<Height2AmpSelection_kc>();
    Sound3DHeightSelection_1H sound3DHeightSelection_1H = not_set_value<Sound3DHeightSelection_1H>();
    Sound3DHeightSelection_1H_NANO sound3DHeightSelection_1H_nano =
        not_set_value<Sound3DHeightSelection_1H_NANO>();
    Sound3DHeight1Selection sound3DHeight1Selection = not_set_value<Sound3DHeight1Selection>();
    Sound3DHeight2Selection sound3DHeight2Selection = not_set_value<Sound3DHeight2Selection>();
    Sound3DHeight3Selection sound3DHeight3Selection = not_set_value<Sound3DHeight3Selection>();
    dictionary<const speaker_profile*, gen3_profile_layout> profiles;

    // Calls f(member) for each of the thirteen selections, in member order.
    template <class F> void for_each_selection(F&& f) { each_selection(*this, f); }
    template <class F> void for_each_selection(F&& f) const { each_selection(*this, f); }

private:
    template <class Self, class F> static void each_selection(Self& v, F& f) {
        f(v.frontAmpSelection_kb), f(v.surroundAmpSelection_kb), f(v.backAmpSelection_kb);
        f(v.frontAmpSelection_kc), f(v.surroundAmpSelection_kc), f(v.backAmpSelection_kc);
        f(v.height1AmpSelection_kc), f(v.height2AmpSelection_kc);
        f(v.sound3DHeightSelection_1H), f(v.sound3DHeightSelection_1H_nano);
        f(v.sound3DHeight1Selection), f(v.sound3DHeight2Selection), f(v.sound3DHeight3Selection);
    }
};

// Calls f(member) for the selections a model type's device has, in the order
// the device is asked for them and given them.
template <class Values, class F> void for_each_device_selection(int32_t model_type, Values& v, F&& f) {
    switch (model_type) {
    case 0:
        f(v.sound3DHeightSelection_1H), f(v.sound3DHeight1Selection);
        break;
    case 1:
        f(v.frontAmpSelection_kb), f(v.surroundAmpSelection_kb), f(v.backAmpSelection_kb);
        f(v.sound3DHeight1Selection), f(v.sound3DHeight2Selection);
        break;
    case 2:
        f(v.frontAmpSelection_kc), f(v.surroundAmpSelection_kc), f(v.backAmpSelection_kc);
        f(v.height1AmpSelection_kc), f(v.height2AmpSelection_kc);
        [[fallthrough]];
    case 3:
    case 4:
        f(v.sound3DHeight1Selection), f(v.sound3DHeight2Selection), f(v.sound3DHeight3Selection);
        break;
    case 5:
        f(v.sound3DHeightSelection_1H_nano);
        break;
    default:
        break;
    }
}

// Left channel code of a height pair from its position label (right is one
// more); 0 for "Off", "Error" and no label. A middle up-firing pair has its
// own codes when back speakers exist.
int height_layer_code(std::string_view label, bool backs);

// The initial layout of a profile of the model type: enabled only for the
// first profile, named "Measurement A" to "Measurement D" by profile index.
gen3_profile_layout initial_profile_layout(int32_t model_type, const speaker_profile* profile);

class vlt_gen3_measurement_context : public measurement_context_customization::basic_measurement_context {
public:
    explicit vlt_gen3_measurement_context(int32_t model_type);
    // What to_json wrote. Throws std::runtime_error "Invalid vlt gen3 model
    // type" for another type, and the JSON library's errors for a missing key
    // or a value of the wrong kind.
    vlt_gen3_measurement_context(int32_t model_type, const nlohmann::json& stored);
    vlt_gen3_measurement_context(const vlt_gen3_measurement_context&) = default;
    vlt_gen3_measurement_context& operator=(const vlt_gen3_measurement_context&) = default;

    nlohmann::json to_json() const;

    std::unique_ptr<measurement_context> clone() const override;
    const speaker_profile* default_speaker_profile(const speaker_profile* unmeasured) const override;
    std::vector<const speaker_profile*>
    speaker_profiles(const std::vector<const speaker_profile*>& measured) const override;
    // Throws std::invalid_argument "invalid T specified" for a profile that is none of the four.
    region_of_room room_region(const speaker_profile* profile, const speaker* who) const override;
    double chirp_level_offset() const override { return values.chirp_level_offset; }
    void set_chirp_level_offset(double offset_db) override { values.chirp_level_offset = offset_db; }
    unsigned number_of_positions(const speaker_profile* profile) const override;
    const crossover_options* speaker_info(const speaker_profile* profile,
                                          const speaker_combination* combination) const override;
    // Two sections fewer for an up-firing height pair of `context`.
    int adjust_count(const speaker_profile* profile, const speaker_combination* combination,
                     const measurement_context& context, int count) const override;
    dictionary<const speaker_profile*, std::vector<const speaker*>> speakers() const override;
    // Profile by profile; within a profile every speaker at position 1, then at position 2, ...
    std::vector<measurement_info> measurement_plan() const override;
    int speaker_code(const speaker* who, const speaker_profile* profile) const override;
    bool equals(const measurement_context& other) const override;
    // Only the front pair.
    bool accepts_speaker(const speaker_profile* profile,
                         const speaker_combination* combination) const override;
    customize_results customize() override;
    std::string profile_name(const speaker_profile* profile) const override;
    int profile_value() const override { return values.units; }
    distance_reference profile_setup(const speaker_profile* profile) const override;

    // The speakers of a profile, or with null the first profile merged with
    // every other enabled one. Throws std::out_of_range for a profile without entry.
    std::vector<const speaker*> profile_speakers(const speaker_profile* profile) const;
    // The channel order of the coefficient image.
    std::vector<const speaker*> upload_speakers(const speaker_profile* profile, bool uses_surrounds) const;
    // The setters that write the selections into the device.
    void append_speaker_setup_commands(int32_t type, basic_command_generator& generator) const;
    // Queries that fill this context from the device; they write into it, so
    // it must stay where it is until they have run. Sets the sweep level offset to -6 dB.
    std::vector<std::shared_ptr<command>> build_queries();
    // The reply of the units query: stores the units and converts every
    // profile's distance from device steps. False for a payload that is not
    // a whole hexadecimal number below 2; nothing changes then.
    bool apply_device_units(std::string_view payload);
    // Drops the profiles the model type does not have.
    void prune_profiles();
    // A height pair whose position is an up-firing ("Dolby") kind.
    bool is_up_firing_height(const speaker* who) const;
    bool is_up_firing_height(const speaker_combination* combination) const;

    int32_t model_type() const { return model_type_; }

    gen3_context_values values;

private:
    // Any enabled profile (or the given one) has back speakers.
    bool backs_present(const speaker_profile* profile) const;
    // Left code of a height pair (right is one more), 0 when it has none.
    int height_pair_code(int pair, const speaker_profile* profile) const;
    // Adds the missing profiles of the model type with their initial layout.
    void add_missing_profiles();

    int32_t model_type_;
    crossover_options other_crossovers;
    crossover_options front_crossovers;
};

} // namespace zov::gen3_priv
