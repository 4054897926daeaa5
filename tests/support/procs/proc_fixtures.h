#pragma once
// What the procedure tests share: a dispatcher that runs callbacks at once,
// device profiles whose properties and managers a test chooses, and a finder
// whose transport the test scripts.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "core/dispatcher.h"
#include "device/profile/target_profile_manager.h"
#include "device/properties/property_factories.h"
#include "device/properties/property_names.h"
#include "tests/support/device/test_profile.h"

namespace zov::testing {

// Runs every task at once on the calling thread, so a callback sees the
// virtual time at which the procedure posted it.
class inline_dispatcher final : public dispatcher_t {
public:
    void sync_impl(std::function<void()>&& task) override { run(task); }
    void async_impl(std::function<void()>&& task) override { run(task); }
    void run_until(std::function<bool()>&) override {}

private:
    void run(const std::function<void()>& task) {
        std::lock_guard lock(mutex);
        task();
    }
    std::recursive_mutex mutex;
};

// A profile whose passcode, version property, managers and context query a test sets.
class proc_test_profile : public test_profile {
public:
    using test_profile::test_profile;

    std::shared_ptr<target_property> lookup_property(std::string_view name) const override {
        if (name == property_names::check_passcode && has_passcode)
            return make_check_passcode_property();
        if (name == property_names::firmware_version && version_from_device)
            return make_version_property(name, "IDS");
        return test_profile::lookup_property(name);
    }
    std::unique_ptr<self_update_firmware_manager> make_self_update_fw_manager() const override {
        return self_update ? self_update() : nullptr;
    }
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
    pre_measurement_commands() const override {
        return query ? query() : test_profile::pre_measurement_commands();
    }

    bool has_passcode = false;
    bool version_from_device = false;
    std::function<std::unique_ptr<self_update_firmware_manager>()> self_update;
    std::function<std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>()>
        query;
};

// A registry of exactly the given profiles.
inline profile_blocks blocks_of(const std::vector<const target_profile*>& profiles) {
    return profile_blocks{{}, std::span<const target_profile* const>(profiles.data(), profiles.size()), {}};
}

// A finder played by the test: search() runs `on_search`, poll() hands out
// the queued records, connect() asks `on_connect`.
class scripted_finder final : public mini_pals::discovery_and_connection::device_finder {
public:
    using record = mini_pals::discovery_and_connection::hdevice_descriptor_t;
    using connection_ptr = std::shared_ptr<mini_pals::discovery_and_connection::device_connection>;

    void stop() override {
        std::lock_guard lock(mutex);
        ++stops;
    }
    void search() override {
        std::function<void(scripted_finder&)> f;
        {
            std::lock_guard lock(mutex);
            ++searches;
            if (failures_left > 0) {
                --failures_left;
                throw mini_pals::discovery_and_connection::dc_exception("socket closed", "search");
            }
            f = on_search;
        }
        if (f)
            f(*this);
    }
    bool poll(record& out) override {
        std::lock_guard lock(mutex);
        if (pending.empty())
            return false;
        out = pending.front();
        pending.pop_front();
        return true;
    }
    connection_ptr
    connect(const record& r,
            const mini_pals::discovery_and_connection::device_connection_interruption_hook&) override {
        return on_connect ? on_connect(r) : nullptr;
    }
    void queue(record r) {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(r));
    }
    int search_count() {
        std::lock_guard lock(mutex);
        return searches;
    }

    std::mutex mutex;
    std::deque<record> pending;
    int searches = 0;
    int stops = 0;
    int failures_left = 0;
    std::function<void(scripted_finder&)> on_search;
    std::function<connection_ptr(const record&)> on_connect;
};

inline mini_pals::discovery_and_connection::hdevice_descriptor_t
network_record(std::string model, std::string serial, std::string name = "Lounge", uint16_t port = 50001) {
    mini_pals::discovery_and_connection::hdevice_descriptor_t r;
    r.finder_index = 1;
    r.transport_key = port;
    r.path = "127.0.0.1";
    r.friendly_name = std::move(name);
    r.model_name = std::move(model);
    r.serial_number = std::move(serial);
    return r;
}

} // namespace zov::testing
