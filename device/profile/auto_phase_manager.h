#pragma once
// Drives a device through the automatic subwoofer phase adjustment.

#include <memory>
#include <vector>

#include "device/commands/command_generator.h"

namespace zov {

class measurement_context;
class speaker;
class speaker_profile;
struct customization_info;
template <typename K, typename V> struct dictionary;

// The target customisation of every speaker profile of a document.
using target_customizations_map = dictionary<const speaker_profile*, customization_info>;

namespace auto_phase {

// One speaker, normally a subwoofer, to phase with the speakers that play along.
struct plan_entry {
    const speaker_profile* profile = nullptr;
    // Played together; the first one is the speaker the recording is analysed for.
    std::vector<const zov::speaker*> speakers;
    const zov::speaker* speaker = nullptr; // the one whose phase is varied
    double resolution = 1.0;               // degrees, the finest step of the search
    double frequency = 0.0;                // Hz, the crossover the sweeps are scored around
};

// One sweep to play with a candidate phase; the single speaker "None" and the
// adjusted speaker "None" ask for the commands that stop it.
struct measurement {
    const speaker_profile* profile = nullptr;
    std::vector<const zov::speaker*> speakers;
    const zov::speaker* speaker = nullptr;
    double phase = 0.0; // degrees
    const measurement_context* context = nullptr;
    const target_customizations_map* target_customizations = nullptr;
};

} // namespace auto_phase

class auto_phase_manager {
public:
    virtual ~auto_phase_manager() = default;
    virtual std::vector<auto_phase::plan_entry>
    measurement_plan(const measurement_context& context,
                     const target_customizations_map& customizations) const = 0;
    // Sets the candidate phase and starts the sweep; a measurement whose
    // speakers and adjusted speaker are "None" gives the commands that stop it.
    virtual std::unique_ptr<command_generator>
    measurement_commands(const auto_phase::measurement& m) const = 0;
    // Commands whose reply sets `uploaded` when a correction is stored in the
    // device; `uploaded` must stay valid until they have run.
    virtual std::unique_ptr<command_generator> check_uploaded_commands(const measurement_context& context,
                                                                       bool& uploaded) const = 0;
    // Gives the adjusted speaker of `m` the phase `m.phase` at the crossover
    // `frequency_hz` again, as an upload sets them, without playing anything:
    // what puts the device back after trial phases. Null when it cannot.
    virtual std::unique_ptr<command_generator> restore_commands(const auto_phase::measurement& m,
                                                                unsigned frequency_hz) const {
        (void)m;
        (void)frequency_hz;
        return nullptr;
    }
    // Asks the device the phase (degrees, the inverted polarity as the half turn above 180) and the
    // crossover the adjusted speaker of `m` holds now; the replies set `phase` and `frequency_hz`,
    // which must stay valid until the commands have run. Null when the device cannot be asked.
    virtual std::unique_ptr<command_generator>
    read_phase_commands(const auto_phase::measurement& m, double& phase, unsigned& frequency_hz) const {
        (void)m;
        (void)phase;
        (void)frequency_hz;
        return nullptr;
    }
};

} // namespace zov
