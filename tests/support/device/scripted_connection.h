#pragma once
// A device connection played by a script: every text sent may queue replies,
// each queued chunk is handed out by one readBytes call, and the connection
// records what was sent and when it was reconnected or disconnected.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/time_source.h"
#include "device/connection/device_connection.h"

namespace zov::testing {

class scripted_connection : public mini_pals::discovery_and_connection::device_connection {
public:
    using hook_t = mini_pals::discovery_and_connection::device_connection_interruption_hook;
    // Given each sent text, returns the chunks the device sends back.
    using responder_fn = std::function<std::vector<std::string>(std::string_view sent)>;

    explicit scripted_connection(responder_fn responder = {});

    mini_pals::discovery_and_connection::hdevice_descriptor_t descriptor() const override;
    int sendBytes(const char* data, size_t size) override;
    // Hands out the next chunk (or as much of it as fits). With nothing queued
    // it waits for real, at most `silence_slice`, as a silent device would.
    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override;
    bool isConnected() const override { return connected; }
    void disconnect(const hook_t& hook) override;
    void reconnect(const hook_t& hook) override;

    // Queues chunks as if the device had sent them unasked.
    void queue(std::vector<std::string> chunks);

    responder_fn responder;
    bool connected = true;
    bool fail_reconnect = false;
    // Raise a transport failure once the queued chunks are used up.
    bool break_when_drained = false;
    std::chrono::milliseconds silence_slice{5};
    // When set, a read that finds nothing passes its whole wait on this clock
    // (a virtual one) instead of sleeping a real slice.
    std::shared_ptr<time_source> silence_clock;
    // Take at most this many bytes per sendBytes (0: all of them), as a
    // congested transport does; a text counts as sent once its ";" arrived.
    size_t max_send_size = 0;

    std::vector<std::string> sent;
    // "TX:<text>", "reconnect", "disconnect" in order.
    std::vector<std::string> events;
    int reads_with_data = 0;

private:
    void take(std::string text);

    std::deque<std::string> pending;
    std::string partial;
};

} // namespace zov::testing
