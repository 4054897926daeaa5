#pragma once
// Discovery and connection: keeps a live list of the devices the application
// can work with and turns a chosen one into a connected device. One shared
// object, made by the library object; the screens start and cancel discovery
// and ask it to connect. Callbacks arrive on the dispatcher's thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "device/connection/connection_holder.h"
#include "procs/async_proc.h"

namespace zov {

// One discovered device. Immutable: an update of the device arrives as a new
// object, so the texts stay valid while the object is held.
class dev_info_t {
public:
    virtual ~dev_info_t() = default;
    virtual std::string_view friendly_name() const = 0;
    virtual std::string_view model_name() const = 0;
    virtual std::string_view brand_name() const = 0;
    virtual std::string_view serial_number() const = 0;
    virtual std::string_view path() const = 0;
    // A simulated device of demonstration mode.
    virtual bool is_state_3() const = 0;
    virtual bool has_firmware_manager() const = 0;
    // A pairing manager on a device found over HID.
    virtual bool has_secondary_manager() const = 0;
    // The device's profile offers measurements (the main workflow lists only these).
    virtual bool profile_flag() const = 0;
    // Whether `other` is a snapshot of the same device (an update is a new object).
    virtual bool same_device(const dev_info_t& other) const { return this == &other; }
};

class discovery_and_query_proc : public async_proc {
public:
    enum err_t : int32_t {
        firmware_below_minimum = 0,
        discovery_failed = 1,
        connect_failed = 2,
        device_query_failed = 3,
        firmware_update_failed = 4
    };
    enum firmware_prompt_result_t : int32_t { update = 0, ignore = 1 };

    using device_callback = std::function<void(std::shared_ptr<const dev_info_t>)>;
    // Replies may be called from any thread; only the first call counts.
    using firmware_reply = std::function<void(firmware_prompt_result_t)>;
    using passcode_reply = std::function<void(std::string)>;

    // What a connection tells its screen. Every member but on_firmware_prompt
    // and on_connected should be set.
    struct connect_callbacks {
        // Asks whether to install an update: (current version, offered version, reply).
        std::function<void(std::string, std::string, firmware_reply)> on_firmware_prompt;
        // The device looks online for an update (the connection waits for it to run).
        std::function<void()> on_update_check;
        // (current, offered); both the current version when there is no update.
        std::function<void(std::string, std::string)> on_update_versions;
        // 0 at the start of an update, 1 to 99 while it runs, 100 when the
        // device restarts, 101 when it is back with the expected firmware.
        std::function<void(unsigned)> on_update_progress;
        std::function<void(passcode_reply)> on_passcode_request;
        // The connection ended with this error; nothing follows.
        std::function<void(err_t)> on_error;
        std::function<void()> on_canceled;
        std::function<void(std::shared_ptr<connection_holder>)> on_connected;
    };

    // Starts discovery; a running discovery only gets the new callbacks, and
    // one still ending after a cancel starts again with them.
    // `error` is called synchronously with discovery_failed; `done` when the
    // discovery loop has ended after a cancel.
    virtual void start_discovery(device_callback found, device_callback updated, device_callback lost,
                                 std::function<void(err_t)> error, std::function<void()> done) = 0;
    // Connects to a device reported by this object; returns the cancel
    // function of that connection (true while it could still be canceled).
    virtual std::function<bool()> connect(std::shared_ptr<const dev_info_t> device, bool ask_before_update,
                                          connect_callbacks callbacks) = 0;
    // Every pool thread is idle and nothing is queued.
    virtual bool is_idle() = 0;
};

} // namespace zov
