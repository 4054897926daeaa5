#pragma once
// The full and quick measurement contexts of the active speaker pair. Both
// carry the pairing flag the device reports: a pair is measured as its Left
// and Right units, a single unit as "Tarnel T12".

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/profile/measurement_context.h"
#include "device/profile/quick_measurement_context.h"

namespace zov::tarnels_t12_detail {

inline constexpr unsigned default_positions = 5;

// The crossover choices of every speaker: 120 to 300 Hz in steps of 5, default 80.
const crossover_options& tt12_speaker_info();

class tt12_measurement_context_implementation
    : public measurement_context_customization::basic_measurement_context {
public:
    std::unique_ptr<measurement_context> clone() const override;
    unsigned number_of_positions(const speaker_profile*) const override { return position_count; }
    const crossover_options* speaker_info(const speaker_profile*, const speaker_combination*) const override {
        return &tt12_speaker_info();
    }
    dictionary<const speaker_profile*, std::vector<const speaker*>> speakers() const override;
    std::vector<measurement_info> measurement_plan() const override;
    int speaker_code(const speaker* who, const speaker_profile* profile) const override;
    bool equals(const measurement_context& other) const override;
    // The speakers measured and the number of positions.
    customize_results customize() override;
    std::string profile_name(const speaker_profile* profile) const override;

    // {"version": 1, "num_pos": n, "pair": b}.
    nlohmann::json to_json() const;
    // Missing members keep their fresh values; a member of the wrong type
    // throws the JSON library's type error.
    static std::unique_ptr<tt12_measurement_context_implementation> from_json(const nlohmann::json& stored);

    // The speakers of one set-up: Left and Right of a pair, else the single unit.
    std::vector<const speaker*> measured_speakers() const;

    bool pair = false; // the device reported a paired left/right set
    unsigned position_count = default_positions;
};

// The member `key` of `stored`, false when it is missing.
bool read_bool_or_false(const nlohmann::json& stored, const char* key);

// The pairing flag of a context of this line; false without a context.
// Throws std::invalid_argument for another line's context.
bool pair_of(const measurement_context* context);

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    std::vector<const speaker_profile*> speaker_profiles() const override;
    bool profile_flag(const speaker_profile*) const override { return zov_valid; }
    double chirp_level_offset(const speaker_profile*, const speaker*) const override { return 0.0; }
    std::vector<const speaker*> speakers(const speaker_profile* profile) const override;
    std::unique_ptr<command_generator> chirp_commands(bool apply_processing, const speaker_profile* profile,
                                                      const speaker* who) override;
    // Measurement mode and processing of every unit on (with processing) or off.
    std::unique_ptr<command_generator> enter_commands(bool apply_processing,
                                                      const speaker_profile* profile) override;
    // Stops every sweep.
    std::unique_ptr<command_generator> exit_commands(bool apply_processing,
                                                     const speaker_profile* profile) override;

    bool zov_valid = false; // the device holds a valid correction
    bool pair = false;
};

} // namespace zov::tarnels_t12_detail
