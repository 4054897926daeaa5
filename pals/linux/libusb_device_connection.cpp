/*
 * Runs a byte stream over one pair of USB pipes. Construction only stores the settings; reconnect
 * opens the device, claims an interface and picks the pipes, after which sendBytes and readBytes
 * can be used. Reads fetch whole packets into rx_, and rx_pos_ marks how far callers have consumed
 * them. A transfer error other than a time-out closes the connection, so a new reconnect is
 * needed. The derived Renesas connection also discards one extra byte after each read.
 */
#include "pals/linux/libusb_device_connection.h"

#include <libusb.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include <fmt/format.h>

#include "core/named_logger.h"

namespace zov::mini_pals::discovery_and_connection {

ZOV_DEFINE_LOGGER(libusb_device_connection_log, "USB_DEVICES");

namespace {

// Largest single read; a caller asking for more gets it over several reads.
constexpr size_t max_read_chunk = 16384;
// libusb's control requests wait this long unless a pipe time-out is set.
constexpr unsigned default_control_timeout_ms = 5000;
// The bridge sends its extra byte within this time after an answer.
constexpr unsigned drain_timeout_ms = 3;

std::string device_location(const std::string& interface_path) {
    // In "usb:1-2.4:1" the last colon is at index 9, so the result is "usb:1-2.4". Without an
    // interface suffix the last colon is the one at index 3 that belongs to "usb:", and the path
    // is returned whole.
    const auto colon = interface_path.rfind(':');
    return colon == std::string::npos || colon < 4 ? interface_path : interface_path.substr(0, colon);
}

} // namespace

// The pipe type is read from the member row_, as the parameter has been moved from by then; row_
// must therefore stay declared before pipe_type_.
libusb_device_connection::libusb_device_connection(std::shared_ptr<usb_api> api,
                                                   hdevice_descriptor_t descriptor, usb_model_entry row,
                                                   std::string interface_path)
    : api_(std::move(api)), descriptor_(std::move(descriptor)), row_(std::move(row)),
      interface_path_(std::move(interface_path)),
      pipe_type_(row_.has_filter() ? usb_transfer_interrupt : usb_transfer_bulk) {}

libusb_device_connection::~libusb_device_connection() {
    libusb_device_connection::close();
}

// The interface is released while the handle still exists, and only then is the handle dropped.
// Setting the number to -1 makes repeated calls harmless. Unread bytes are thrown away, so they
// cannot mix with the answers of the next session.
void libusb_device_connection::close() {
    connected_ = false;
    if (handle_ && claimed_interface_ >= 0) {
        handle_->release_interface(static_cast<uint8_t>(claimed_interface_));
    }
    claimed_interface_ = -1;
    handle_.reset();
    rx_.clear();
    rx_pos_ = 0;
}

// The connection is left closed, so reconnect has to succeed before the next transfer.
void libusb_device_connection::take_back() {
    close();
    handle_.take_back();
}

void libusb_device_connection::abandon() {
    if (handle_.abandon()) {
        ZOV_INFO(libusb_device_connection_log, "gave up the connection to {}", interface_path_);
    }
}

void libusb_device_connection::disconnect(const device_connection_interruption_hook&) {
    close();
}

void libusb_device_connection::reconnect(const device_connection_interruption_hook& hook) {
    throw_if_abandoned("reconnect");
    if (connected_) {
        disconnect(hook);
    }
    close();
    try {
        open();
    } catch (...) {
        // Opening can fail after the handle is installed or the interface is claimed. Closing here
        // undoes that part before the error goes on to the caller.
        close();
        throw;
    }
}

// Opens in a fixed order: device, interface list, claim, pipes. It cleans up nothing itself when
// it throws; reconnect does that. The step names in the exceptions are those of Windows calls,
// although libusb does the work.
void libusb_device_connection::open() {
    int error = 0;
    std::unique_ptr<usb_device_handle> opened = api_->open(device_location(interface_path_), error);
    if (!opened) {
        ZOV_ERROR(libusb_device_connection_log, "Failed to open {}: {}", interface_path_,
                  libusb_error_name(error));
        throw dc_exception("dev handle error", "CreateFileA");
    }
    // Given up while opening: the device closes at once.
    handle_.install(std::move(opened), "reconnect");
    std::vector<usb_interface_desc> interfaces;
    if (handle_->interfaces(interfaces) != 0 || interfaces.empty()) {
        throw dc_exception("dev handle error", "WinUsb_Initialize");
    }
    // The plain devices talk on the interface after the default one; the
    // older subwoofers on the default interface itself.
    const int wanted = row_.has_filter() ? interfaces.front().number : interfaces.front().number + 1;
    const char* claim_step = row_.has_filter() ? "WinUsb_Initialize" : "WinUsb_GetAssociatedInterface";
    const auto itf = std::find_if(interfaces.begin(), interfaces.end(),
                                  [&](const usb_interface_desc& d) { return d.number == wanted; });
    if (itf == interfaces.end()) {
        throw dc_exception("dev handle error", claim_step);
    }
    // This has to come before the claim, which then detaches a kernel driver bound to the
    // interface instead of failing as busy.
    handle_->set_auto_detach_kernel_driver(true); // not supported everywhere; claiming tells
    const int rc = handle_->claim_interface(itf->number);
    if (rc != 0) {
        ZOV_ERROR(libusb_device_connection_log, "Failed to claim interface {} of {}: {}", wanted,
                  interface_path_, libusb_error_name(rc));
        throw dc_exception("dev handle error", claim_step);
    }
    claimed_interface_ = itf->number;

    bool have_in = false;
    bool have_out = false;
    for (const usb_endpoint_desc& ep : itf->endpoints) {
        // The low two bits of the attributes hold the transfer type. Of the endpoints of the
        // wanted type, the first in each direction is used.
        if ((ep.attributes & 0x03) != pipe_type_) {
            continue;
        }
        if ((ep.address & usb_endpoint_in) != 0) {
            if (!have_in) {
                have_in = true;
                in_pipe_ = ep.address;
                // Bits 0 to 10 hold the packet size; the bits above them carry other information
                // for high-speed endpoints and would inflate the value.
                in_packet_size_ = ep.max_packet_size & 0x07FF;
            }
        } else if (!have_out) {
            have_out = true;
            out_pipe_ = ep.address;
        }
    }
    if (!have_in) {
        throw dc_exception("Failed to find a valid input pipe", "WinUsb_QueryPipe");
    }
    if (!have_out) {
        throw dc_exception("Failed to find a valid output pipe", "WinUsb_QueryPipe");
    }
    // fill_buffer divides by this size, so it must not be zero.
    if (in_packet_size_ == 0) {
        in_packet_size_ = 64;
    }
    // Set last, so that a connection counts as connected only with its interface claimed and both
    // pipes known.
    connected_ = true;
}

// The pipe time-out, when set, is an upper limit. A wish for 1000 ms with a limit of 300 gives
// 300, and a wish for 0 gives 1.
unsigned libusb_device_connection::transfer_timeout(uint64_t wanted_ms) const {
    uint64_t t = wanted_ms;
    if (pipe_timeout_ms_ != 0) {
        t = std::min<uint64_t>(t, pipe_timeout_ms_);
    }
    // libusb reads 0 as "wait for ever".
    return static_cast<unsigned>(std::clamp<uint64_t>(t, 1, UINT_MAX));
}

int libusb_device_connection::sendBytes(const char* data, size_t size) {
    throw_if_abandoned("sendBytes");
    if (!connected_) {
        throw dc_exception("Failed to reset the overlapped event", "sendBytes");
    }
    // The transfer call takes its length as an int.
    if (size > static_cast<size_t>(INT_MAX)) {
        throw dc_exception(fmt::format("Failed to write to the USB pipe. error = {}",
                                       static_cast<int>(LIBUSB_ERROR_OVERFLOW)),
                           "sendBytes");
    }
    std::vector<uint8_t> bytes(data, data + size);
    int transferred = 0;
    // The time allowed grows with the size: 10 bytes get 50 * 10 + 500 = 1000 ms, before the pipe
    // time-out is applied.
    const unsigned timeout = transfer_timeout(50ull * size + 500);
    const int rc =
        handle_->transfer(out_pipe_, pipe_type_, bytes.data(), static_cast<int>(size), &transferred, timeout);
    throw_if_abandoned("sendBytes");
    // A time-out leaves the connection open for another try, while other errors close it.
    if (rc == LIBUSB_ERROR_TIMEOUT) {
        throw dc_exception("Timeout while writing to the USB pipe", "sendBytes");
    }
    if (rc != 0) {
        close();
        throw dc_exception(fmt::format("Failed to write to the USB pipe. error = {}", rc), "sendBytes");
    }
    return std::clamp(transferred, 0, static_cast<int>(size));
}

// With 64 bytes received and room for 10, it hands over 10 and keeps 54 for the next call. A null
// buffer discards the bytes instead of copying them.
size_t libusb_device_connection::take_buffered(char* buffer, size_t capacity) {
    const size_t n = std::min(capacity, rx_.size() - rx_pos_);
    if (n > 0 && buffer != nullptr) {
        std::memcpy(buffer, rx_.data() + rx_pos_, n);
    }
    rx_pos_ += n;
    if (rx_pos_ >= rx_.size()) {
        rx_.clear();
        rx_pos_ = 0;
    }
    return n;
}

// Overwrites rx_, so it may be called only when nothing in there is still unread.
int libusb_device_connection::fill_buffer(size_t wanted, unsigned timeout_ms) {
    // Whole packets, so the device never sends more than was asked for.
    const size_t packets =
        std::max<size_t>(1, (std::min(wanted, max_read_chunk) + in_packet_size_ - 1) / in_packet_size_);
    // A wish for 100 bytes with 64-byte packets becomes 2 packets, or 128 bytes. The surplus stays
    // buffered for later reads.
    const size_t length = packets * in_packet_size_;
    rx_.assign(length, 0);
    rx_pos_ = 0;
    int transferred = 0;
    const int rc = handle_->transfer(in_pipe_, pipe_type_, rx_.data(), static_cast<int>(length), &transferred,
                                     timeout_ms);
    // Bytes that came before a time-out are kept as valid data. After other errors the buffer is
    // left empty.
    const size_t got = (rc == 0 || rc == LIBUSB_ERROR_TIMEOUT)
                           ? static_cast<size_t>(std::clamp<int>(transferred, 0, static_cast<int>(length)))
                           : 0;
    rx_.resize(got);
    return rc;
}

int libusb_device_connection::readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) {
    if (timeout.count() < 0) {
        return 0;
    }
    throw_if_abandoned("readBytes");
    if (!connected_) {
        throw dc_exception("Failed to read from the USB pipe", "readBytes");
    }
    if (capacity == 0) {
        return 0;
    }
    // Buffered bytes are returned at once, even if fewer than asked for, without waiting for more.
    // After a time-out with no data the buffer is empty and the result is 0.
    if (!has_buffered()) {
        const int rc = fill_buffer(capacity, transfer_timeout(static_cast<uint64_t>(timeout.count())));
        throw_if_abandoned("readBytes");
        if (rc != 0 && rc != LIBUSB_ERROR_TIMEOUT) {
            close();
            throw dc_exception(fmt::format("Failed to read from the USB pipe. error = {}", rc), "readBytes");
        }
    }
    return static_cast<int>(take_buffered(buffer, std::min<size_t>(capacity, INT_MAX)));
}

bool libusb_device_connection::vendor_request(uint16_t value) {
    if (!isConnected()) {
        return false;
    }
    const unsigned timeout = pipe_timeout_ms_ != 0 ? pipe_timeout_ms_ : default_control_timeout_ms;
    // 0xC0 marks a vendor request to the device itself with the data direction towards the host.
    // There is no data stage, so success means only that the device accepted the value.
    return handle_->control_transfer(0xC0, 0, value, 0, nullptr, 0, timeout) >= 0 && !handle_.abandoned();
}

int renesas_usb_device_connection::readBytes(char* buffer, size_t capacity,
                                             std::chrono::milliseconds timeout) {
    const int n = libusb_device_connection::readBytes(buffer, capacity, timeout);
    // Runs even when the read returned 0 bytes, but not when it threw.
    drain();
    return n;
}

void renesas_usb_device_connection::drain() {
    if (!isConnected()) {
        return;
    }
    // The extra byte may have come in the same packet as the answer. If 11 bytes arrived and the
    // caller took 10, the last one is dropped from the buffer with no further transfer.
    if (!has_buffered()) {
        fill_buffer(1, drain_timeout_ms); // its failures end the drain, nothing more
    }
    // Does nothing when the short read brought no byte.
    take_buffered(nullptr, 1);
}

} // namespace zov::mini_pals::discovery_and_connection
