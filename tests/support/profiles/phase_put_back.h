#pragma once
// Shared by each family's device tests of the automatic phase adjustment: what a
// speaker holds read before a trial, the trial, then the put-back of what was
// read, all through a real connection helper.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "device/connection/connection_helper.h"
#include "device/profile/auto_phase_manager.h"

namespace zov::testing {

// A speaker's phase and polarity as the device keeps them, and as they are read: 0 degrees
// inverted and 180 degrees normal, which one angle for both would mix up; and a phase the device
// answers with no number, whose polarity is still read and put back while the phase is not guessed.
struct held_phase_case {
    const char* phase;
    const char* polarity;
    auto_phase::held_keys read;
    // How many of the two keys are put back.
    std::size_t put_back = 2;
    bool phase_readable() const { return read.phase.has_value(); }
};
inline std::vector<held_phase_case> held_phase_cases() {
    return {{"0", "1", {.phase = 0.0, .inverted = true}},
            {"180", "0", {.phase = 180.0, .inverted = false}},
            {"x", "1", {.inverted = true}, 1}};
}

// A trial phase and the phase and polarity it leaves the device holding: those an upload of that
// phase sends, so a completed adjustment leaves what uploading its choice gives.
struct trial_phase_case {
    double trial;
    const char* phase;
    const char* polarity;
};
inline std::vector<trial_phase_case> trial_phase_cases() {
    return {{0.0, "0", "0"}, {90.0, "90", "0"}, {180.0, "180", "0"}, {270.0, "90", "1"}};
}

struct phase_put_back_trace {
    bool read_ok = false;
    bool trial_ok = false;
    bool put_back_ok = true;
    auto_phase::held_keys read;
    // The mnemonics the read asked, and the set texts the put-back sent.
    std::vector<std::string> asked;
    std::vector<std::string> put_back;
    // True when every set text of the put-back is one of a key the read asked.
    bool put_back_only_what_was_read() const {
        return std::all_of(put_back.begin(), put_back.end(), [&](const std::string& set) {
            return std::any_of(asked.begin(), asked.end(),
                               [&](const std::string& mnemonic) { return set.starts_with(mnemonic); });
        });
    }
};

// The texts a generator puts on the wire: its queries without "?;", and its set texts without ";".
inline void wire_texts(command_generator& gen, std::vector<std::string>* queries,
                       std::vector<std::string>* sets) {
    gen.rewind();
    while (gen.has_next()) {
        command* c = gen.next();
        const std::string set(c->setter().text);
        const std::string query(c->getter().text);
        if (!set.empty() && sets)
            sets->push_back(set.substr(0, set.find(';')));
        else if (set.empty() && query.ends_with("?;") && queries)
            queries->push_back(query.substr(0, query.size() - 2));
    }
}

inline phase_put_back_trace read_trial_put_back(connection_helper& helper, const auto_phase_manager& manager,
                                                const auto_phase::measurement& trial) {
    phase_put_back_trace t;
    // Each key alone, as the adjustment reads them: one not read leaves the others known.
    t.read_ok = true;
    for (const auto& key : auto_phase::each_key(manager.trial_keys(trial), manager.trial_keys(trial))) {
        auto read = manager.read_keys_commands(trial, key, t.read);
        t.read_ok = read && helper.execute_commands(read.get()) && t.read_ok;
        if (read)
            wire_texts(*read, &t.asked, nullptr);
    }
    auto sweep = manager.measurement_commands(trial);
    t.trial_ok = helper.execute_commands(sweep.get());
    for (const auto& key : auto_phase::each_key(t.read, manager.trial_keys(trial))) {
        auto back = manager.restore_commands(trial, key);
        t.put_back_ok = t.put_back_ok && back && helper.execute_commands(back.get());
        if (back)
            wire_texts(*back, nullptr, &t.put_back);
    }
    return t;
}

} // namespace zov::testing
