/*
 * Carries a text protocol of hexadecimal pairs over fixed-size HID reports. The free functions
 * frame one report out, unpack one report in, and combine the two into an identity query that
 * needs no connection object. The connection opens its device on construction; sendBytes decodes
 * the text, writes it and at once tries to read the answer into reply_, which readBytes later
 * turns back into text. reply_pending_ links the two calls, and whatever drops or replaces the
 * device clears it.
 */
#include "pals/linux/hid_device_connection.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "core/named_logger.h"
#include "core/text_to_number.h"

namespace zov::mini_pals::discovery_and_connection {

ZOV_DEFINE_LOGGER(hid_device_connection_log, "HID_DEVICES");

bool hid_write_report(hid_handle& device, const uint8_t* bytes, size_t count) {
    std::array<uint8_t, hid_report_size> report{};
    const size_t m = std::min(count, hid_max_payload);
    // The query bytes 0x18 0x18 go out as 01 02 18 18 followed by 60 zeros.
    report[0] = 0x01;
    report[1] = static_cast<uint8_t>(m);
    if (m > 0) {
        std::memcpy(report.data() + 2, bytes, m);
    }
    return device.write(report.data(), report.size()) == static_cast<int>(hid_report_size);
}

std::optional<std::vector<uint8_t>> hid_read_report(hid_handle& device) {
    std::array<uint8_t, hid_report_size> report{};
    const int n = device.read_timeout(report.data(), report.size(), hid_answer_timeout_ms);
    if (n < 0 || n > static_cast<int>(hid_report_size)) {
        return std::nullopt;
    }
    // The buffer starts as zeros, so a read that times out with 0 bytes shows length 0 and is
    // rejected below, just like an empty answer.
    const uint8_t length = report[1];
    if (length == 0 || length > hid_max_payload) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(report.begin() + 2, report.begin() + 2 + length);
}

std::optional<std::string> hid_query_identity(hid_handle& device, uint8_t code, size_t capacity) {
    const uint8_t query[2] = {code, code};
    if (!hid_write_report(device, query, sizeof query)) {
        return std::nullopt;
    }
    const auto answer = hid_read_report(device);
    // Calling front needs no size check, because hid_read_report does not return an empty payload.
    if (!answer || answer->front() != code) {
        return std::nullopt;
    }
    // The text follows the code and one more byte; it ends at the first NUL.
    std::string text;
    // An answer of 18 00 41 42 00 gives "AB". An answer of one or two bytes gives an empty text,
    // which still counts as answered.
    for (size_t i = 2; i < answer->size() && text.size() < capacity && (*answer)[i] != 0; ++i) {
        text.push_back(static_cast<char>((*answer)[i]));
    }
    return text;
}

hid_device_connection::hid_device_connection(std::shared_ptr<hid_api> api, hdevice_descriptor_t descriptor)
    : api_(std::move(api)), descriptor_(std::move(descriptor)) {
    open_dev();
}

void hid_device_connection::open_dev() {
    std::unique_ptr<hid_handle> handle = api_->open_path(descriptor_.path);
    if (!handle) {
        ZOV_ERROR(hid_device_connection_log, "Cannot open HID device {}", descriptor_.path);
        throw dc_exception("failed to open hid device on path", "open_dev");
    }
    device_.install(std::move(handle), "open_dev");
}

void hid_device_connection::disconnect(const device_connection_interruption_hook&) {
    device_.reset();
    reply_pending_ = false;
}

// The old handle is released before the path is opened again. If opening throws, the connection
// stays without a device until a later reconnect succeeds.
void hid_device_connection::reconnect(const device_connection_interruption_hook& hook) {
    throw_if_abandoned("reconnect");
    disconnect(hook);
    open_dev();
}

void hid_device_connection::take_back() {
    device_.take_back();
    reply_pending_ = false;
}

void hid_device_connection::abandon() {
    if (device_.abandon()) {
        ZOV_INFO(hid_device_connection_log, "gave up the connection to {}", descriptor_.path);
    }
}

// Sending "1818;" drops the semicolon, decodes two bytes and returns 5, the length of the caller's
// text and not of the report. Decoding finishes before anything is written, so malformed text
// never reaches the device.
int hid_device_connection::sendBytes(const char* data, size_t size) {
    throw_if_abandoned("sendBytes");
    std::string_view text(data, size);
    if (text.ends_with(';')) {
        text.remove_suffix(1);
    }
    if (text.size() % 2 != 0) {
        throw dc_exception("bad tx length", "sendBytes");
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const auto byte = parse_hex_field(text.substr(i, 2));
        if (!byte) {
            throw dc_exception("PARSER ERROR (read uint8 failed)", "read_uint8_t");
        }
        bytes.push_back(static_cast<uint8_t>(*byte));
    }
    if (!device_ || !hid_write_report(*device_, bytes.data(), bytes.size())) {
        // Abandoning can itself make the write fail, so it is checked first and reported in place
        // of the write error.
        throw_if_abandoned("sendBytes");
        throw dc_exception("hid_write failed", "sendBytes");
    }
    // The answer is read at once, so that readBytes usually finds it waiting.
    auto answer = hid_read_report(*device_);
    throw_if_abandoned("sendBytes");
    // A missing answer is no error here. The flag goes false, which also discards an older unread
    // reply, and readBytes then waits for the answer itself.
    reply_pending_ = answer.has_value();
    if (answer) {
        reply_ = std::move(*answer);
    }
    return static_cast<int>(size);
}

int hid_device_connection::readBytes(char* buffer, size_t capacity, std::chrono::milliseconds) {
    throw_if_abandoned("readBytes");
    // A reply already fetched by sendBytes is returned without touching the device; otherwise one
    // more report is awaited, and 0 means none came.
    if (!reply_pending_) {
        auto answer = device_ ? hid_read_report(*device_) : std::nullopt;
        throw_if_abandoned("readBytes");
        if (!answer) {
            return 0;
        }
        reply_ = std::move(*answer);
    }
    std::string text;
    for (uint8_t b : reply_) {
        text += fmt::format("{:02X}", b);
    }
    text += ';';
    const size_t n = std::min(capacity, text.size());
    if (n > 0) {
        std::memcpy(buffer, text.data(), n);
    }
    reply_pending_ = false;
    return static_cast<int>(n);
}

} // namespace zov::mini_pals::discovery_and_connection
