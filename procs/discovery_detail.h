#pragma once
// The parts of discovery and connection that the procedure object shares with
// its connection tasks: the discovered-device records, the device list with
// its callbacks, and one connection's working set.

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/dispatcher.h"
#include "core/time_source.h"
#include "device/connection/device_connection.h"
#include "device/connection/passcode_manager.h"
#include "device/profile/target_profile_manager.h"
#include "device/properties/property_container.h"
#include "procs/basic_threadpool.h"
#include "procs/discovery_and_query_proc.h"
#include "procs/progress_token.h"

namespace zov {

using hdevice_descriptor_t = mini_pals::discovery_and_connection::hdevice_descriptor_t;

// An immutable snapshot of one device: its record and its profile.
class dev_info_impl final : public dev_info_t {
public:
    dev_info_impl(hdevice_descriptor_t record, const target_profile* profile)
        : record_(std::move(record)), profile_(profile) {}

    std::string_view friendly_name() const override { return record_.friendly_name; }
    std::string_view model_name() const override { return profile_->model_name(); }
    std::string_view brand_name() const override { return profile_->brand_name(); }
    std::string_view serial_number() const override { return record_.serial_number; }
    std::string_view path() const override { return record_.path; }
    bool is_state_3() const override;
    bool has_firmware_manager() const override { return profile_->fw_manager() != nullptr; }
    bool has_secondary_manager() const override;
    bool profile_flag() const override;
    bool same_device(const dev_info_t& other) const override {
        const auto* known = dynamic_cast<const dev_info_impl*>(&other);
        return known && record_.same_device(known->record_);
    }

    const hdevice_descriptor_t& record() const { return record_; }
    const target_profile* profile() const { return profile_; }

private:
    const hdevice_descriptor_t record_;
    const target_profile* const profile_;
};

namespace discovery_detail {

using clock = time_source::clock;
using err_t = discovery_and_query_proc::err_t;

// Everything one connection works on.
struct connection_target {
    dispatcher_t* dispatcher = nullptr;
    // Released once the transport connection is open.
    std::shared_ptr<mini_pals::discovery_and_connection::device_finder> finder;
    hdevice_descriptor_t record;
    bool ask_before_update = true;
    const target_profile* profile = nullptr;
    discovery_and_query_proc::connect_callbacks callbacks;
    std::shared_ptr<progress_token> token;
    std::string firmware_dir;
};

// The device list, its callbacks and the start of connections.
class connection_target_handler {
public:
    connection_target_handler(dispatcher_t* dispatcher, const target_profile_manager& registry);

    void set_callbacks(discovery_and_query_proc::device_callback found,
                       discovery_and_query_proc::device_callback updated,
                       discovery_and_query_proc::device_callback lost, std::function<void(err_t)> error,
                       std::function<void()> done);
    // Empties the three device callbacks and the error callback.
    void clear_callbacks();
    std::function<void(err_t)> error_callback();
    std::function<void()> done_callback();

    // Discovery thread only.
    void reannounce(clock::time_point now);
    void arrival(const hdevice_descriptor_t& record, clock::time_point now);
    void prune(clock::time_point now);

    // Starts a connection task on `pool`; returns its cancel function.
    std::function<bool()> connect(std::shared_ptr<connection_target> target, basic_threadpool& pool);
    // Cancels every connection still cancelable.
    void cancel_connections();

    // The steps of a connection task.
    static void run_connection(connection_target& target);
    static std::shared_ptr<mini_pals::discovery_and_connection::device_connection>
    connect_impl(connection_target& target);
    static std::optional<passcode_manager*> build_passcode_manager(connection_target& target,
                                                                   connection_helper& helper);
    static bool check_firmware(connection_target& target, connection_helper& helper,
                               property_container& properties);

private:
    struct known_device {
        std::shared_ptr<const dev_info_impl> info;
        clock::time_point last_seen;
    };
    void post_device(const discovery_and_query_proc::device_callback& cb,
                     const std::shared_ptr<const dev_info_impl>& info);

    std::mutex lock;
    dispatcher_t* dispatcher;
    const target_profile_manager* registry;
    std::vector<known_device> devices;
    discovery_and_query_proc::device_callback found, updated, lost;
    std::function<void(err_t)> error;
    std::function<void()> done;
    std::vector<std::weak_ptr<progress_token>> connection_tokens;
};

// Asks the user whether to install an update; true to install. Without a
// prompt callback it returns true at once.
bool do_fw_prompt(dispatcher_t* dispatcher, connection_target& target, const std::string& current,
                  const std::string& offered);

} // namespace discovery_detail
} // namespace zov
