#pragma once
// A simulated device for tests and developer tools: its state lives in memory
// only, the test chooses its keys and handlers, and every command it receives
// is logged.

#include <condition_variable>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/connection/device_connection.h"
#include "device/demo/demo_device.h"

namespace zov::testing {

class scripted_device : public device_shim::device_shim {
public:
    // `keys` are added to the identity keys (friendly name "Scripted", model
    // "SCRIPTED", serial "SCRIPTED01"), which they may replace.
    explicit scripted_device(nlohmann::json keys = nlohmann::json::object());
    ~scripted_device() override;

    // Handlers may be added while the device runs; they run under its lock,
    // on its worker thread or on a reading one, and reach the state only
    // through the member they are given.
    void on_set(const std::string& mnemonic, ::zov::device_shim::set_handler handler);
    void on_get(const std::string& mnemonic, ::zov::device_shim::get_handler handler);

    // The commands received so far, without their ";".
    std::vector<std::string> commands();
    // Waits until a command starting with `prefix` was received: send-only
    // commands may still be on their way when the sender returns. Wait while
    // the connection is open: closing it drops what the device has not read.
    // False after a minute, a bound only a hang reaches.
    bool wait_for_command(const std::string& prefix);
    // The stored text of a key; empty when missing.
    std::string value(const std::string& key);

protected:
    std::vector<std::string> process_commands(const std::vector<std::string>& received) override;

private:
    std::vector<std::string> command_log;
    std::condition_variable command_logged;
};

// Sends `text` and reads until `replies` messages (";"-ended) arrived or two
// seconds passed; what arrived.
std::string exchange(mini_pals::discovery_and_connection::device_connection& connection,
                     std::string_view text, size_t replies = 1);

// One command text and the reply expected for it.
struct exchange_step {
    const char* sent;
    const char* reply;
};

// A simulated device with one open demonstration connection.
struct demo_session {
    std::shared_ptr<device_shim::device_shim> device;
    std::shared_ptr<mini_pals::discovery_and_connection::device_connection> connection;

    explicit demo_session(std::shared_ptr<device_shim::device_shim> simulated);
    // exchange() over the connection.
    std::string operator()(std::string_view text, size_t replies = 1);
    // Runs the steps in order; "sent: got 'x', expected 'y'" for every step answered otherwise.
    std::vector<std::string> mismatches(std::initializer_list<exchange_step> steps);
};

} // namespace zov::testing
