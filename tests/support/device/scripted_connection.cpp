/*
 * Plays a device connection from memory. A sent text is recorded and given to the responder, whose
 * chunks join a queue that reads drain from the front. Disconnecting and reconnecting change the
 * connected flag and the event list but leave the queue as it is. Nothing here is locked, so
 * sending, reading and queueing must not overlap on different threads.
 */
#include "tests/support/device/scripted_connection.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(scripted_connection_log, "scripted_connection");

namespace zov::testing {

using mini_pals::discovery_and_connection::dc_exception;
using mini_pals::discovery_and_connection::hdevice_descriptor_t;

scripted_connection::scripted_connection(responder_fn r) : responder(std::move(r)) {}

hdevice_descriptor_t scripted_connection::descriptor() const {
    hdevice_descriptor_t d;
    d.friendly_name = "scripted device";
    d.model_name = "scripted";
    d.path = "script";
    return d;
}

int scripted_connection::sendBytes(const char* data, size_t size) {
    if (!connected)
        throw dc_exception("not connected", "sendBytes");
    // Without a limit the text is recorded as passed, even if it holds several commands or no ";".
    if (max_send_size == 0) {
        take(std::string(data, size));
        return static_cast<int>(size);
    }
    // The caller has to send the rest itself. With a limit of 4, "PRGS01;" is accepted as "PRGS"
    // and then "01;", and is recorded once, whole, after the second call.
    const size_t n = std::min(size, max_send_size);
    partial.append(data, n);
    for (size_t end; (end = partial.find(';')) != std::string::npos;) {
        take(partial.substr(0, end + 1));
        partial.erase(0, end + 1);
    }
    return static_cast<int>(n);
}

void scripted_connection::take(std::string text) {
    events.push_back("TX:" + text);
    sent.push_back(text);
    if (responder)
        queue(responder(text));
}

int scripted_connection::readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) {
    if (pending.empty()) {
        // Checked only with an empty queue, so replies already queued are still delivered before
        // the failure.
        if (break_when_drained)
            throw dc_exception("remote has reset the connection", "readBytes");
        if (silence_clock) {
            // Moves the clock by the full timeout, so a caller that measures its deadline on the
            // same clock still reaches it.
            silence_clock->sleep_for(timeout);
            return 0;
        }
        std::this_thread::sleep_for(std::clamp(timeout, std::chrono::milliseconds(0), silence_slice));
        return 0;
    }
    std::string& chunk = pending.front();
    const size_t n = std::min(capacity, chunk.size());
    std::memcpy(buffer, chunk.data(), n);
    chunk.erase(0, n);
    if (chunk.empty())
        pending.pop_front();
    ++reads_with_data;
    return static_cast<int>(n);
}

void scripted_connection::disconnect(const hook_t&) {
    events.emplace_back("disconnect");
    connected = false;
}

void scripted_connection::reconnect(const hook_t&) {
    events.emplace_back("reconnect");
    if (fail_reconnect) {
        connected = false;
        throw dc_exception("device did not answer", "reconnect");
    }
    connected = true;
    ZOV_DEBUG(scripted_connection_log, "scripted device reconnected");
}

// Empty chunks are dropped, since a read returning 0 bytes would look like silence.
void scripted_connection::queue(std::vector<std::string> chunks) {
    for (auto& c : chunks)
        if (!c.empty())
            pending.push_back(std::move(c));
}

} // namespace zov::testing
