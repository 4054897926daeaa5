/*
 * Models USB devices as shared records that a test fills in and the open handles act on. Opening
 * finds a record by its location; claims, control transfers and pipe transfers then append to its
 * call log in the order they happen, and closing is logged when the handle is destroyed. An OUT
 * transfer can trigger a callback that queues the packets later IN transfers will take. Control
 * and pipe transfers pass the stall gate first, so one that fails there leaves no trace in the
 * logs.
 */
#pragma once
// A scripted libusb back end: devices with descriptors, strings and pipes whose
// IN side delivers queued packets and whose every call is logged.

#include <libusb.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "pals/common/usb_api.h"
#include "tests/support/pals/stalled_transfers.h"

namespace zov::test {

namespace dc = mini_pals::discovery_and_connection;

struct fake_usb_device {
    dc::usb_device_desc desc;
    std::map<uint8_t, std::vector<uint8_t>> strings; // raw string descriptors by index
    int open_error = 0;                              // non-zero: open fails with it
    int string_error = 0;
    int claim_error = 0;
    int read_error = 0;  // non-zero: IN transfers fail with it
    int write_error = 0; // non-zero: OUT transfers fail with it
    // Each IN transfer takes one packet; none queued is a time-out. A packet
    // holds what the device sends; `reported` overrides the count it reports.
    struct packet {
        std::vector<uint8_t> bytes;
        // Negative means the number of bytes copied; zero or more replaces it, even beyond the
        // buffer length.
        int reported = -1;
        // Returned after the bytes are copied, so a packet can deliver data and an error code
        // together.
        int result = 0;
    };
    std::deque<packet> in;
    std::vector<std::vector<uint8_t>> out;
    // Called with each OUT transfer after it is logged; may queue IN packets.
    std::function<void(fake_usb_device&, const std::vector<uint8_t>&)> on_write;
    // The value field of each control transfer, whatever its request type.
    std::vector<uint16_t> vendor_requests;
    std::vector<std::string> calls;
    int opened = 0;
    // Stalls every transfer; a cancelled handle fails them with LIBUSB_ERROR_INTERRUPTED.
    stalled_transfers stalled;

    void queue(std::string_view text) { in.push_back({std::vector<uint8_t>(text.begin(), text.end())}); }
};

// The usual device: a default interface 0 and interface 1 with bulk pipes
// 0x81/0x02, or (older subwoofer) interface 0 with interrupt pipes 0x83/0x04.
inline dc::usb_device_desc make_usb_desc(std::string location, uint16_t vid, uint16_t pid,
                                         uint16_t bcd = 0x0100, bool interrupt_only = false) {
    dc::usb_device_desc d;
    d.location = std::move(location);
    d.vendor_id = vid;
    d.product_id = pid;
    d.bcd_device = bcd;
    if (interrupt_only) {
        d.interfaces.push_back({0, {{0x83, 3, 64}, {0x04, 3, 64}}});
    } else {
        // Interface 0 has no pipes here, so a search for endpoints succeeds only on interface 1.
        d.interfaces.push_back({0, {}});
        d.interfaces.push_back({1, {{0x81, 2, 64}, {0x02, 2, 64}}});
    }
    return d;
}

// A string descriptor as a device sends it.
inline std::vector<uint8_t> usb_string(std::u16string_view text) {
    // The first byte counts the whole descriptor, header included, and 3 is the string descriptor
    // type. "Ab" becomes 06 03 41 00 62 00. The length byte limits the text to 126 UTF-16 units.
    std::vector<uint8_t> out{static_cast<uint8_t>(2 + 2 * text.size()), 3};
    for (char16_t u : text) {
        // USB strings are UTF-16 with the low byte first.
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

class fake_usb_handle final : public dc::usb_device_handle {
public:
    explicit fake_usb_handle(std::shared_ptr<fake_usb_device> d) : d_(std::move(d)) {}
    // Logged like the other calls, so a test can check that interfaces were released before the
    // handle went away.
    ~fake_usb_handle() override { d_->calls.push_back("close"); }

    int set_auto_detach_kernel_driver(bool) override { return 0; }
    int interfaces(std::vector<dc::usb_interface_desc>& out) override {
        out = d_->desc.interfaces;
        return 0;
    }
    int claim_interface(uint8_t n) override {
        // Logged before the result is chosen, so a refused claim shows up too.
        d_->calls.push_back(fmt::format("claim {}", n));
        return d_->claim_error;
    }
    int release_interface(uint8_t n) override {
        d_->calls.push_back(fmt::format("release {}", n));
        return 0;
    }
    int get_string_descriptor(uint8_t index, uint16_t, uint8_t* data, int length) override {
        // String reads skip both the stall gate and the call log.
        if (d_->string_error != 0) {
            return d_->string_error;
        }
        const auto it = d_->strings.find(index);
        if (it == d_->strings.end()) {
            // The code libusb gives when a device rejects a control request, here for an index
            // with no string.
            return LIBUSB_ERROR_PIPE;
        }
        // Cut to the caller's buffer; the length byte inside still gives the full size, so a
        // caller can notice the cut.
        const int n = std::min<int>(length, static_cast<int>(it->second.size()));
        std::memcpy(data, it->second.data(), static_cast<size_t>(n));
        return n;
    }
    int control_transfer(uint8_t request_type, uint8_t request, uint16_t value, uint16_t index, uint8_t*,
                         uint16_t length, unsigned) override {
        if (!d_->stalled.hold()) {
            return LIBUSB_ERROR_INTERRUPTED;
        }
        d_->calls.push_back(
            fmt::format("control {:02X} {} {:04X} {} {}", request_type, request, value, index, length));
        // The buffer is left untouched, and the result of 0 means that no data bytes moved.
        d_->vendor_requests.push_back(value);
        return 0;
    }
    int transfer(uint8_t endpoint, uint8_t type, uint8_t* data, int length, int* transferred,
                 unsigned timeout_ms) override {
        *transferred = 0;
        if (!d_->stalled.hold()) {
            return LIBUSB_ERROR_INTERRUPTED;
        }
        // Bit 7 of an endpoint address marks the IN direction: 0x81 reads, 0x02 writes.
        if ((endpoint & 0x80) != 0) {
            // Logged before the error and time-out checks, so each attempt that passes the gate is
            // counted.
            d_->calls.push_back(
                fmt::format("read {:02X} type {} len {} t {}", endpoint, type, length, timeout_ms));
            if (d_->read_error != 0) {
                return d_->read_error;
            }
            if (d_->in.empty()) {
                return LIBUSB_ERROR_TIMEOUT;
            }
            auto p = std::move(d_->in.front());
            d_->in.pop_front();
            // One packet serves one transfer: 64 queued bytes read with a length of 16 deliver 16,
            // and the other 48 are gone.
            const int n = std::min<int>(length, static_cast<int>(p.bytes.size()));
            if (n > 0) {
                std::memcpy(data, p.bytes.data(), static_cast<size_t>(n));
            }
            *transferred = p.reported >= 0 ? p.reported : n;
            return p.result;
        }
        d_->calls.push_back(
            fmt::format("write {:02X} type {} len {} t {}", endpoint, type, length, timeout_ms));
        // A failed write appears in `calls` but not in `out`, and the callback does not run.
        if (d_->write_error != 0) {
            return d_->write_error;
        }
        d_->out.emplace_back(data, data + length);
        if (d_->on_write) {
            // The callback gets a reference to the last element of `out`, so it must not add to or
            // clear that vector while using it. Packets it queues are ready before this write
            // returns.
            d_->on_write(*d_, d_->out.back());
        }
        *transferred = length;
        return 0;
    }
    void cancel() override { d_->stalled.cancel(); }

private:
    std::shared_ptr<fake_usb_device> d_;
};

class fake_usb_api final : public dc::usb_api {
public:
    std::shared_ptr<fake_usb_device> add(dc::usb_device_desc desc) {
        auto d = std::make_shared<fake_usb_device>();
        d->desc = std::move(desc);
        devices_.push_back(d);
        return d;
    }
    // Open handles share ownership of the record and keep working; only listing and new opens miss
    // the device.
    void unplug(const std::shared_ptr<fake_usb_device>& d) { std::erase(devices_, d); }

    std::vector<dc::usb_device_desc> devices() override {
        std::vector<dc::usb_device_desc> out;
        for (const auto& d : devices_) {
            out.push_back(d->desc);
        }
        return out;
    }
    std::unique_ptr<dc::usb_device_handle> open(const std::string& location, int& error) override {
        for (const auto& d : devices_) {
            if (d->desc.location == location) {
                // Written on success as well, so the caller's variable becomes 0 then.
                error = d->open_error;
                if (error != 0) {
                    return nullptr;
                }
                // Counts successful opens only.
                ++d->opened;
                return std::make_unique<fake_usb_handle>(d);
            }
        }
        error = LIBUSB_ERROR_NO_DEVICE;
        return nullptr;
    }

private:
    std::vector<std::shared_ptr<fake_usb_device>> devices_;
};

} // namespace zov::test
