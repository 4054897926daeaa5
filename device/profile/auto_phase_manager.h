#pragma once
// Drives a device through the automatic subwoofer phase adjustment.

#include <memory>
#include <optional>
#include <string>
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

// The bass-management keys of one speaker the trials change, as the device holds them or as a
// trial sets them; a key left empty is not known (or not one the trials change). Phase and
// polarity are apart: 0 degrees inverted and 180 degrees normal are not the same to a device.
struct held_keys {
    std::optional<unsigned> crossover_hz;
    std::optional<double> phase; // 0 to 180 degrees
    std::optional<bool> inverted;
    // The speaker profile's subwoofer count.
    std::optional<unsigned> subwoofers;

    bool operator==(const held_keys&) const = default;
};

// The keys of `from` that `like` has, each alone: one command generator is asked for each.
std::vector<held_keys> each_key(const held_keys& from, const held_keys& like);
// True when `have` knows every key `wanted` has.
bool knows_all(const held_keys& have, const held_keys& wanted);
// `base` with every key `over` has taken from `over`.
held_keys overlay(held_keys base, const held_keys& over);
// For the log: "2 subwoofers, 80 Hz, 120°, inverted", each key known; "nothing" when none is.
std::string to_text(const held_keys& keys);
// A trial phase, 0 to 360 degrees, as the device's phase and polarity, split as an upload splits a
// phase filter: 180 degrees is 180 normal, 270 is 90 inverted.
held_keys split_phase(double degrees);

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
    // The keys the sweep of `m` sets for its adjusted speaker, with the values it sets.
    virtual auto_phase::held_keys trial_keys(const auto_phase::measurement& m) const = 0;
    // Sets each key `keys` holds for the adjusted speaker of `m`, and no other, without playing
    // anything: what puts the device back after trials. Null when the device cannot be set so.
    virtual std::unique_ptr<command_generator> restore_commands(const auto_phase::measurement& m,
                                                                const auto_phase::held_keys& keys) const {
        (void)m;
        (void)keys;
        return nullptr;
    }
    // Asks the device each key `which` has of those trial_keys(m) names, and no other: a key read
    // alone is known even when another cannot be read. Each reply sets its key of `keys`, which
    // must stay valid until the commands have run. A reply that is no value fails the commands.
    // Null when the device cannot be asked.
    virtual std::unique_ptr<command_generator> read_keys_commands(const auto_phase::measurement& m,
                                                                  const auto_phase::held_keys& which,
                                                                  auto_phase::held_keys& keys) const {
        (void)m;
        (void)which;
        (void)keys;
        return nullptr;
    }
};

} // namespace zov
