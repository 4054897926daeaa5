#pragma once
// The maker's USB devices over libusb: one IN and one OUT pipe of one interface.
// Reads go through a buffer of whole packets, so that the unread part of a
// packet is served by the next read instead of being lost.

#include <memory>
#include <string>
#include <vector>

#include "pals/common/abandonable_handle.h"
#include "pals/common/usb_api.h"
#include "pals/common/usb_device_connection.h"
#include "pals/common/usb_model_entry.h"

namespace zov::mini_pals::discovery_and_connection {

class libusb_device_connection : public usb_device_connection {
public:
    // Opens nothing; `interface_path` is "usb:<bus>-<ports>:<interface>".
    libusb_device_connection(std::shared_ptr<usb_api> api, hdevice_descriptor_t descriptor,
                             usb_model_entry row, std::string interface_path);
    ~libusb_device_connection() override;
    libusb_device_connection(const libusb_device_connection&) = delete;
    libusb_device_connection& operator=(const libusb_device_connection&) = delete;

    hdevice_descriptor_t descriptor() const override { return descriptor_; }
    int sendBytes(const char* data, size_t size) override;
    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override;
    bool isConnected() const override { return connected_ && !handle_.abandoned(); }
    void disconnect(const device_connection_interruption_hook& hook) override;
    void reconnect(const device_connection_interruption_hook& hook) override;
    // Cancels the transfer in flight; from then on each call fails with "connection abandoned"
    // (a vendor request returns false).
    void abandon() override;
    void take_back() override;
    bool vendor_request(uint16_t value) override;
    void set_pipe_timeout(uint32_t milliseconds) override { pipe_timeout_ms_ = milliseconds; }
    virtual void close();

    const std::string& interface_path() const { return interface_path_; }

protected:
    // Copies up to `capacity` buffered bytes (drops them when `buffer` is null); returns the count.
    size_t take_buffered(char* buffer, size_t capacity);
    // One transfer from the IN pipe into the buffer; returns libusb's result.
    int fill_buffer(size_t wanted, unsigned timeout_ms);
    bool has_buffered() const { return rx_pos_ < rx_.size(); }
    // The pipe time-out caps every wait when it is set.
    unsigned transfer_timeout(uint64_t wanted_ms) const;

    // Throws "connection abandoned" once the connection has been given up.
    void throw_if_abandoned(const char* step) const { handle_.throw_if_abandoned(step); }

private:
    void open();

    std::shared_ptr<usb_api> api_;
    hdevice_descriptor_t descriptor_;
    usb_model_entry row_;
    std::string interface_path_;
    abandonable_handle<usb_device_handle> handle_;
    int claimed_interface_ = -1;
    uint8_t pipe_type_;
    uint8_t in_pipe_ = 0;
    uint8_t out_pipe_ = 0;
    uint16_t in_packet_size_ = 64;
    uint32_t pipe_timeout_ms_ = 0;
    bool connected_ = false;
    std::vector<uint8_t> rx_;
    size_t rx_pos_ = 0;
};

// The stereo amplifier and preamplifier line sits behind a bridge that sends
// one byte more after every answer; it is read and dropped after each read.
class renesas_usb_device_connection : public libusb_device_connection {
public:
    using libusb_device_connection::libusb_device_connection;

    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override;
    virtual void drain();
};

} // namespace zov::mini_pals::discovery_and_connection
