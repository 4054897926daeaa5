#include "device/demo/demo_connection.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(demo_connection_log, "SHIM");

namespace zov::device_shim {

namespace {

std::mutex rewrite_mutex;
std::shared_ptr<const traffic_rewrite> the_rewrite;

std::shared_ptr<const traffic_rewrite> current_rewrite() {
    std::lock_guard lock(rewrite_mutex);
    return the_rewrite;
}

// Every connection not yet ended; a connection leaves it before its device saves.
std::mutex open_mutex;
std::vector<shim_connection*> open_connections;

} // namespace

void set_traffic_rewrite(traffic_rewrite rewrite) {
    auto shared = std::make_shared<const traffic_rewrite>(std::move(rewrite));
    std::lock_guard lock(rewrite_mutex);
    the_rewrite = std::move(shared);
}

void save_connected_devices() {
    std::lock_guard lock(open_mutex);
    for (shim_connection* connection : open_connections)
        connection->device->save_file();
}

shim_connection::shim_connection(std::shared_ptr<device_shim> device_, descriptor_t descriptor)
    : device(std::move(device_)), descriptor_(std::move(descriptor)) {
    ZOV_DEBUG(demo_connection_log, "connected to simulated device {}", descriptor_.transport_key);
    std::lock_guard lock(open_mutex);
    open_connections.push_back(this);
}

shim_connection::~shim_connection() {
    {
        std::lock_guard lock(open_mutex);
        std::erase(open_connections, this);
    }
    device->save_file();
    try {
        device->reset();
    } catch (const std::exception& e) {
        // Nothing may leave a destructor; the next connection resets again.
        ZOV_ERROR(demo_connection_log, "resetting '{}' failed: {}", device->friendly_name(), e.what());
    }
}

shim_connection::descriptor_t shim_connection::descriptor() const {
    return descriptor_;
}

int shim_connection::sendBytes(const char* data, size_t size) {
    const auto rewrite = current_rewrite();
    {
        std::lock_guard lock(device->mutex);
        if (rewrite && rewrite->to_device) {
            const std::string sent = rewrite->to_device(std::string(data, size));
            device->input.insert(device->input.end(), sent.begin(), sent.end());
        } else {
            device->input.insert(device->input.end(), data, data + size);
        }
    }
    device->input_ready.notify_all();
    return static_cast<int>(size);
}

int shim_connection::readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) {
    using clock = std::chrono::steady_clock;
    const auto rewrite = current_rewrite();
    std::unique_lock lock(device->mutex);
    // The device runs in this process: commands its worker has not taken yet
    // are answered here, so a reply never waits for that thread to be
    // scheduled (a busy machine would pass the wait off as a silent device).
    if (!device->input.empty() && !device->stop_requested)
        device->run_pass();
    const auto has_output = [this] { return !device->output.empty(); };
    const auto now = clock::now();
    if (timeout <= std::chrono::milliseconds::zero()) {
        if (!has_output())
            return 0;
    } else if (timeout >=
               std::chrono::duration_cast<std::chrono::milliseconds>(clock::time_point::max() - now)) {
        // A deadline past the clock's range: no deadline at all.
        device->output_ready.wait(lock, has_output);
    } else if (!device->output_ready.wait_until(lock, now + timeout, has_output)) {
        return 0;
    }
    if (rewrite && rewrite->from_device) {
        // Whole replies wait here, as the device wrote them.
        const std::string replies =
            rewrite->from_device(std::string(device->output.begin(), device->output.end()));
        device->output.assign(replies.begin(), replies.end());
        if (device->output.empty())
            return 0;
    }
    const size_t count = std::min({capacity, device->output.size(), size_t(std::numeric_limits<int>::max())});
    std::copy_n(device->output.begin(), count, buffer);
    device->output.erase(device->output.begin(), device->output.begin() + static_cast<std::ptrdiff_t>(count));
    return static_cast<int>(count);
}

bool shim_connection::isConnected() const {
    return connected;
}

void shim_connection::disconnect(const hook_t&) {
    device->reset();
    connected = false;
}

void shim_connection::reconnect(const hook_t&) {
    device->reset();
    connected = true;
}

} // namespace zov::device_shim
