#pragma once
// The stereo line's measurement contexts: per speaker profile whether it is
// measured, its subwoofer mode, reference distance, positions and name; the
// controls that edit them, their JSON form and the device reads that fill them.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/commands/command_generator.h"
#include "device/profile/measurement_context.h"
#include "device/profile/measurement_settings.h"
#include "device/profile/quick_measurement_context.h"
#include "device/profile/upload_inputs.h"

namespace zov::qln_amp_and_preamp {

// Which subwoofers a profile measures; the device uses the same numbers.
enum class sub_state : int32_t { none = 0, one_sub = 1, two_mono = 2, two_stereo = 3 };

struct profile_settings {
    bool enabled = false;
    bool valid = true;
    qln_amp_and_preamp::sub_state sub_state = sub_state::none;
    double front_left_distance = 0.0; // in the display unit of the context's units
    uint32_t num_pos = 5;
    std::string name;
};

// Front Left, Front Right and the subwoofers of the mode; none when disabled.
std::vector<const speaker*> speakers_of_profile(const profile_settings& record);

class measurement_context_implementation
    : public measurement_context_customization::basic_measurement_context {
public:
    // Four records, "Profile 1" alone enabled, metric units.
    explicit measurement_context_implementation(const measurement_settings* settings);

    std::unique_ptr<measurement_context> clone() const override;
    std::vector<const speaker_profile*>
    speaker_profiles(const std::vector<const speaker_profile*>&) const override;
    double chirp_level_offset() const override { return chirp_level_offset_; }
    void set_chirp_level_offset(double offset_db) override { chirp_level_offset_ = offset_db; }
    unsigned number_of_positions(const speaker_profile* profile) const override;
    const crossover_options* speaker_info(const speaker_profile*, const speaker_combination*) const override;
    // 10 sections for a subwoofer, 15 for a main speaker.
    int adjust_count(const speaker_profile* profile, const speaker_combination* combination,
                     const measurement_context& context, int count) const override;
    dictionary<const speaker_profile*, std::vector<const speaker*>> speakers() const override;
    std::vector<measurement_info> measurement_plan() const override;
    int speaker_code(const speaker* who, const speaker_profile* profile) const override;
    bool equals(const measurement_context& other) const override;
    bool accepts_speaker(const speaker_profile*, const speaker_combination* combination) const override;
    customize_results customize() override;
    std::string profile_name(const speaker_profile* profile) const override;
    int profile_value() const override { return units; }
    distance_reference profile_setup(const speaker_profile* profile) const override;

    // The record of a listed profile; std::out_of_range otherwise.
    profile_settings& record(const speaker_profile* profile);
    const profile_settings& record(const speaker_profile* profile) const;
    // The speakers of every enabled profile, each once, in record order.
    std::vector<const speaker*> all_speakers() const;

    nlohmann::json to_json() const;
    // Throws the JSON library's errors, the profile lookup error or
    // std::out_of_range for a missing profile.
    static std::unique_ptr<measurement_context_implementation> from_json(const measurement_settings* settings,
                                                                         const nlohmann::json& stored);

    const measurement_settings* settings;
    double chirp_level_offset_ = 0.0;
    int32_t units = 1; // a distance_units value
    // Controls hold pointers into the records: the list never grows after construction.
    std::vector<std::pair<const speaker_profile*, profile_settings>> profiles;
};

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    std::vector<const speaker_profile*> speaker_profiles() const override;
    bool profile_flag(const speaker_profile*) const override { return true; }
    double chirp_level_offset(const speaker_profile*, const speaker*) const override {
        return chirp_level_offset_;
    }
    std::vector<const speaker*> speakers(const speaker_profile* profile) const override;
    std::unique_ptr<command_generator> chirp_commands(bool apply_processing, const speaker_profile* profile,
                                                      const speaker* who) override;
    std::unique_ptr<command_generator> enter_commands(bool apply_processing,
                                                      const speaker_profile* profile) override;
    std::unique_ptr<command_generator> exit_commands(bool apply_processing,
                                                     const speaker_profile* profile) override;

    double chirp_level_offset_ = 0.0;
};

// Per speaker profile the first and the last subwoofer with a level entry;
// null when the profile measured none.
using subwoofer_pairs = dictionary<const speaker_profile*, std::pair<const speaker*, const speaker*>>;
subwoofer_pairs map_measured_subwoofers(const measurement_settings& settings,
                                        const levels_per_profile& levels);

// room gain + offset + trim, held within +/-12 dB, to the nearest 0.5 dB.
double channel_level(double room_gain_db, double offset_db, double trim_db);

// The device image of the channels' cascades: 15 sections per main speaker,
// 10 per subwoofer, six little-endian words each. A cascade of another length
// throws std::runtime_error "Critical internal error, EQ capability mismatch".
std::vector<uint8_t>
coefficient_image(const measurement_settings& settings, const rate_filters_per_profile& filters,
                  const std::vector<std::pair<const speaker_profile*, const speaker*>>& channels);

// The device reads before a full and a quick measurement; the commands write
// into the returned context.
std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
make_pre_measurement_commands(const measurement_settings* settings);
std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
make_pre_quick_measurement_commands();

} // namespace zov::qln_amp_and_preamp
