#pragma once
// The simulated generation-3 processor (or compact receiver) for image checks:
// where the demonstration device keeps only the last programming block, this
// scripted device reassembles every block into the image the device would
// hold, and logs every command it receives.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/device/scripted_device.h"

namespace zov::testing {

class block_keeping_device {
public:
    // The demonstration state of the processor, or with compact of the compact
    // receiver, with `keys` added or replaced.
    explicit block_keeping_device(bool compact = false,
                                  const nlohmann::json& keys = nlohmann::json::object());

    // The bytes written by the programming blocks since the last erase.
    std::vector<uint8_t> image() const;
    // Programming blocks received since the last erase.
    std::size_t block_count() const;
    // The value of the last finish command ("PRGF0" + value).
    std::string finish_value() const;

    // Connect through this; its command log and values are the device's.
    std::shared_ptr<scripted_device> device;

private:
    // Filled by the device's worker thread, read by the test.
    struct kept_blocks;
    std::shared_ptr<kept_blocks> kept;
};

} // namespace zov::testing
