#pragma once
// A scripted active speaker: the connected unit of a single speaker or of a
// left/right pair. It answers the pairing, role, name, version and correction
// queries from the setup a test gives, accepts every unit command with and
// without the "l" and "r" prefixes (sets are answered ";", queries with the
// stored value), and logs all it receives.

#include <memory>
#include <string>

#include "tests/support/device/scripted_device.h"

namespace zov::testing {

// The unit as it reports itself, in the device's own texts.
struct speaker_pair_setup {
    std::string paired = "0"; // "BTPAIR"
    std::string role = "L";   // "CHAN"
    std::string name = "tt12";
    std::string version = "0.2.7268";
    std::string zov_valid = "0";
};

std::shared_ptr<scripted_device> make_speaker_pair_device(const speaker_pair_setup& setup = {});

} // namespace zov::testing
