#pragma once
// The older powered subwoofers speak over USB interrupt pipes and need more
// than plain text commands: some settings are vendor control requests, some
// payloads raw bytes, and some commands have no reply of their own. Commands
// may begin with a directive tag that this layer carries out and answers.

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "pals/common/usb_device_connection.h"

namespace zov::usb_devices {

namespace dc = mini_pals::discovery_and_connection;

class old_kgs_subs_connection : public dc::device_connection {
public:
    // The wrapper, unopened.
    static std::shared_ptr<old_kgs_subs_connection> make(std::shared_ptr<dc::usb_device_connection> inner);

    explicit old_kgs_subs_connection(std::shared_ptr<dc::usb_device_connection> inner);

    dc::hdevice_descriptor_t descriptor() const override { return inner->descriptor(); }
    int sendBytes(const char* data, size_t size) override;
    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override;
    bool isConnected() const override { return inner->isConnected(); }
    void disconnect(const dc::device_connection_interruption_hook& hook) override;
    // The start-up sequence.
    void reconnect(const dc::device_connection_interruption_hook& hook) override;
    // Gives up the pipes, which ends their waits; the directives that answer themselves fail too.
    void abandon() override;
    void take_back() override;

private:
    void Perform_vsr(std::string_view text);
    void Perform_raw_send(std::string_view text);
    // Reads and drops what the device still has to say; the count of the last read.
    int drop_stale_input();
    void throw_if_abandoned(const char* step) const;

    std::shared_ptr<dc::usb_device_connection> inner;
    std::atomic<bool> abandoned{false};
    std::deque<std::string> pending_replies;
    std::string last_sent;
    std::string last_received;
};

} // namespace zov::usb_devices
