/*
 * Runs a simulated device on keys and handlers chosen by the test and offers helpers to talk to
 * it. Received commands are logged first and then passed to the base class for the replies. The
 * log, the handlers and the state share the device's mutex. A demo session pairs a device with a
 * connection and compares its replies with expected ones.
 */
#include "tests/support/device/scripted_device.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include <fmt/format.h>

#include "core/named_logger.h"
#include "device/demo/demo_connection.h"

ZOV_DEFINE_LOGGER(scripted_log, "SCRIPTED_DEVICE");

namespace zov::testing {

namespace {

nlohmann::json with_identity(nlohmann::json keys) {
    nlohmann::json state = {{"__friendly_name", "Scripted"},
                            {"__brand_name", "Test"},
                            {"__model_name", "SCRIPTED"},
                            {"__style", "scripted"},
                            {"__serial_number", "SCRIPTED01"}};
    // Applied last, so a caller's key replaces the identity key of the same name.
    state.update(keys);
    return state;
}

} // namespace

scripted_device::scripted_device(nlohmann::json keys)
    : device_shim("", std::istringstream("null"), with_identity(std::move(keys))) {
    ZOV_DEBUG(scripted_log, "scripted device '{}' with {} keys", friendly_name(), state.size());
    // Started from the constructor body, when the log and its condition variable exist and calls
    // to process_commands reach this class.
    start();
}

scripted_device::~scripted_device() {
    // Called here because the log and condition variable that process_commands uses are gone once
    // the base destructor runs.
    stop_and_save();
}

void scripted_device::on_set(const std::string& mnemonic, ::zov::device_shim::set_handler handler) {
    std::lock_guard lock(mutex);
    // A second handler for the same mnemonic replaces the first.
    set_handlers[mnemonic] = std::move(handler);
}

void scripted_device::on_get(const std::string& mnemonic, ::zov::device_shim::get_handler handler) {
    std::lock_guard lock(mutex);
    get_handlers[mnemonic] = std::move(handler);
}

std::vector<std::string> scripted_device::commands() {
    std::lock_guard lock(mutex);
    return command_log;
}

bool scripted_device::wait_for_command(const std::string& prefix) {
    std::unique_lock lock(mutex);
    // The whole log is searched, so a command that came before the call counts at once. Waiting
    // releases the mutex, which lets new commands be logged.
    return command_logged.wait_for(lock, std::chrono::minutes(1), [&] {
        return std::any_of(command_log.begin(), command_log.end(),
                           [&](const std::string& c) { return c.starts_with(prefix); });
    });
}

std::string scripted_device::value(const std::string& key) {
    std::lock_guard lock(mutex);
    const auto it = state.find(key);
    return it != state.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Logs before handling, so a command that its handler refuses still appears in the log.
std::vector<std::string> scripted_device::process_commands(const std::vector<std::string>& received) {
    // Called under the device's lock.
    command_log.insert(command_log.end(), received.begin(), received.end());
    command_logged.notify_all();
    return device_shim::process_commands(received);
}

// The deadline is on the real steady clock, so a virtual clock does not shorten it. The result may
// hold more replies than asked for if the last read brought several, and fewer if time ran out.
std::string exchange(mini_pals::discovery_and_connection::device_connection& connection,
                     std::string_view text, size_t replies) {
    using namespace std::chrono_literals;
    connection.sendBytes(text.data(), text.size());
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    char buffer[256];
    while (static_cast<size_t>(std::count(received.begin(), received.end(), ';')) < replies &&
           std::chrono::steady_clock::now() < deadline) {
        const int n = connection.readBytes(buffer, sizeof buffer, 100ms);
        received.append(buffer, static_cast<size_t>(std::max(n, 0)));
    }
    return received;
}

// The connection is built from the member, as the parameter has already been moved from; this
// relies on device being declared before connection.
demo_session::demo_session(std::shared_ptr<device_shim::device_shim> simulated)
    : device(std::move(simulated)),
      connection(std::make_shared<device_shim::shim_connection>(device, device->descriptor(0))) {}

std::string demo_session::operator()(std::string_view text, size_t replies) {
    return exchange(*connection, text, replies);
}

std::vector<std::string> demo_session::mismatches(std::initializer_list<exchange_step> steps) {
    std::vector<std::string> wrong;
    for (const exchange_step& step : steps) {
        const std::string_view expected = step.reply;
        const auto replies = static_cast<size_t>(std::count(expected.begin(), expected.end(), ';'));
        // Waits for as many replies as the expected text has ";", but at least one. A step that
        // expects no reply thus listens for the full two seconds, and anything that arrives is a
        // mismatch.
        const std::string got = exchange(*connection, step.sent, std::max<size_t>(replies, 1));
        if (got != step.reply)
            wrong.push_back(fmt::format("{}: got '{}', expected '{}'", step.sent, got, step.reply));
    }
    return wrong;
}

} // namespace zov::testing
