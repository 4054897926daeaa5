#pragma once
// The quick measurement in the virtual room: a device profile whose quick
// measurement context sweeps one room speaker ("CHIRP<code>", "CHIRP0" stops)
// under exclusive control ("CTRL1" / "CTRL0"), and whose preparation asks
// "CTRL?".

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "device/profile/quick_measurement_context.h"
#include "tests/support/procs/virtual_room.h"

namespace zov::testing {

class quick_room_profile : public room_profile {
public:
    quick_room_profile(virtual_room& room, std::vector<const speaker*> speakers);

    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
    pre_quick_measurement_commands() const override;

    // False: the device offers no quick measurement.
    std::atomic<bool> offers_quick{true};
    // The contexts' sweep level offset, read at every call.
    std::atomic<double> offset_db{0.0};
    std::vector<const speaker*> quick_speakers;
};

} // namespace zov::testing
