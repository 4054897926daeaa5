#pragma once
// A connection to a scripted active speaker unit with its real profile, as
// the connecting step leaves it: the tools' procedures run over it and post
// their callbacks at once from their own thread.

#include <chrono>
#include <memory>
#include <string>

#include "device/connection/connection_holder.h"
#include "device/demo/demo_connection.h"
#include "profiles/tarnels_t12.h"
#include "tests/support/device/speaker_pair_device.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov3_qml_cpp::testing {

// The unit restarts its link by dropping what it has not read yet; a real
// unit has read a command long before the reconnection that follows it, so
// here a reconnection first waits until the unit has read the last command.
class settled_connection final : public zov::mini_pals::discovery_and_connection::device_connection {
    using hook_t = zov::mini_pals::discovery_and_connection::device_connection_interruption_hook;

public:
    explicit settled_connection(std::shared_ptr<zov::testing::scripted_device> unit)
        : device(std::move(unit)),
          inner(std::make_shared<zov::device_shim::shim_connection>(device, device->descriptor(0))) {}

    zov::mini_pals::discovery_and_connection::hdevice_descriptor_t descriptor() const override {
        return inner->descriptor();
    }
    int sendBytes(const char* data, size_t size) override {
        const int taken = inner->sendBytes(data, size);
        for (int i = 0; i < taken; ++i) {
            if (data[i] != ';') {
                partial += data[i];
                continue;
            }
            last_sent = std::move(partial);
            partial.clear();
        }
        return taken;
    }
    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override {
        return inner->readBytes(buffer, capacity, timeout);
    }
    bool isConnected() const override { return inner->isConnected(); }
    void disconnect(const hook_t& hook) override { inner->disconnect(hook); }
    void reconnect(const hook_t& hook) override {
        if (!last_sent.empty())
            device->wait_for_command(last_sent);
        inner->reconnect(hook);
    }

private:
    std::shared_ptr<zov::testing::scripted_device> device;
    std::shared_ptr<zov::device_shim::shim_connection> inner;
    std::string partial, last_sent;
};

struct speaker_unit_connection {
    std::shared_ptr<zov::testing::scripted_device> device;
    zov::testing::inline_dispatcher dispatcher;
    std::shared_ptr<zov::connection_holder> holder;

    explicit speaker_unit_connection(const zov::testing::speaker_pair_setup& setup)
        : device(zov::testing::make_speaker_pair_device(setup)) {
        holder =
            zov::make_connection_holder(zov::connection_helper(std::make_shared<settled_connection>(device)));
        holder->profile = &zov::tarnels_t12_models::trn12;
        holder->dispatcher = &dispatcher;
    }
};

} // namespace zov3_qml_cpp::testing
