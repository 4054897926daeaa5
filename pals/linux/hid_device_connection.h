#pragma once
// The text command protocol carried in 64-byte HID reports: the caller's text
// is hexadecimal byte pairs sent as one report; the answer report comes back
// as hexadecimal pairs followed by ";".

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "device/connection/device_connection.h"
#include "pals/common/abandonable_handle.h"
#include "pals/common/hid_api.h"

namespace zov::mini_pals::discovery_and_connection {

constexpr size_t hid_report_size = 64;
constexpr size_t hid_max_payload = 62;
constexpr int hid_answer_timeout_ms = 1000;
constexpr uint8_t hid_query_model = 0x16;
constexpr uint8_t hid_query_name = 0x18;

// One report out: 0x01, the count (at most 62), the bytes, zeros. True when
// all 64 bytes were written.
bool hid_write_report(hid_handle& device, const uint8_t* bytes, size_t count);
// One answer report in, within 1000 ms: its payload, or nothing when the read
// failed or the length byte is not 1 to 62.
std::optional<std::vector<uint8_t>> hid_read_report(hid_handle& device);
// Asks for the model (0x16) or name (0x18) text; nothing when the device did not answer it.
std::optional<std::string> hid_query_identity(hid_handle& device, uint8_t code, size_t capacity);

class hid_device_connection : public device_connection {
public:
    // Opens the device by the descriptor's path ("failed to open hid device on path" / "open_dev").
    hid_device_connection(std::shared_ptr<hid_api> api, hdevice_descriptor_t descriptor);
    ~hid_device_connection() override = default;

    hdevice_descriptor_t descriptor() const override { return descriptor_; }
    int sendBytes(const char* data, size_t size) override;
    // Waits its own fixed time, not the caller's; an answer that does not fit is lost.
    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override;
    bool isConnected() const override { return device_ && !device_.abandoned(); }
    void disconnect(const device_connection_interruption_hook& hook) override;
    void reconnect(const device_connection_interruption_hook& hook) override;
    // Ends a read waiting for the device; from then on each call fails with "connection abandoned".
    void abandon() override;
    void take_back() override;

private:
    void open_dev();
    void throw_if_abandoned(const char* step) const { device_.throw_if_abandoned(step); }

    std::shared_ptr<hid_api> api_;
    hdevice_descriptor_t descriptor_;
    abandonable_handle<hid_handle> device_;
    std::vector<uint8_t> reply_;
    bool reply_pending_ = false;
};

} // namespace zov::mini_pals::discovery_and_connection
