#pragma once
// The simulated devices of demonstration mode, made from their state files in
// the data folder.

#include <memory>
#include <vector>

#include "device/demo/demo_device.h"

namespace zov::device_shim {

// 0: the two Dalvren subwoofers, 1: the Veltrane subwoofer, 2: the generation-2
// receiver, 3: the stereo amplifier, 4: the generation-3 processor, 5: the
// compact receiver. Other numbers add nothing.
using demo_kind = int;

// The library's order: Veltrane subwoofer, Dalvren subwoofers, receiver,
// processor, amplifier, compact receiver.
inline const std::vector<demo_kind> all_demo_kinds = {1, 0, 2, 4, 3, 5};

// The devices of the kinds, in order; an entry is null where a device could
// not be made.
std::vector<std::shared_ptr<device_shim>> make_demo_shims(std::vector<demo_kind> kinds);

} // namespace zov::device_shim
