#pragma once
// A connection to a scripted active speaker unit with its real profile, as
// the connecting step leaves it: the tools' procedures run over it and post
// their callbacks at once from their own thread.

#include <memory>

#include "device/connection/connection_holder.h"
#include "device/demo/demo_connection.h"
#include "profiles/tarnels_t12.h"
#include "tests/support/device/speaker_pair_device.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov3_qml_cpp::testing {

struct speaker_unit_connection {
    std::shared_ptr<zov::testing::scripted_device> device;
    zov::testing::inline_dispatcher dispatcher;
    std::shared_ptr<zov::connection_holder> holder;

    explicit speaker_unit_connection(const zov::testing::speaker_pair_setup& setup)
        : device(zov::testing::make_speaker_pair_device(setup)) {
        holder = zov::make_connection_holder(zov::connection_helper(
            std::make_shared<zov::device_shim::shim_connection>(device, device->descriptor(0))));
        holder->profile = &zov::tarnels_t12_models::trn12;
        holder->dispatcher = &dispatcher;
    }
};

} // namespace zov3_qml_cpp::testing
