/*
 * Wraps a USB pipe connection and turns text that begins with a directive tag into vendor
 * requests, raw bytes or answers made here; other text passes through. sendBytes carries out the
 * directive and puts its answer in pending_replies, and readBytes serves that queue before it asks
 * the device. last_sent and last_received link the two, since a later <GET> is answered from them.
 * reconnect clears this state and runs the start-up requests. Once abandon has raised its flag,
 * sends, reads and reconnects throw until take_back.
 */
#include "pals/linux/old_kgs_subs_connection.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/named_logger.h"
#include "core/text_to_number.h"
#include "core/time_source.h"

namespace zov::usb_devices {

ZOV_DEFINE_LOGGER(old_kgs_subs_connection_log, "USB_DEVICES");

namespace {

using dc::dc_exception;

// Has no closing bracket, so it matches each of the <SEND_VSR_...> commands. The other tags end in
// '>', which keeps <GET> from also matching <GET_IGNORE_FAILURE>.
constexpr std::string_view tag_vsr = "<SEND_VSR";
constexpr std::string_view tag_fake_rx = "<SEND_WITH_FAKE_RX_LF>";
constexpr std::string_view tag_raw = "<RAW_SEND>";
constexpr std::string_view tag_get = "<GET>";
constexpr std::string_view tag_get_ignore = "<GET_IGNORE_FAILURE>";
constexpr std::string_view tag_get_ignore_read = "<GET_IGNORE_FAILURE_BUT_READ_500ms>";
constexpr std::string_view tag_forward = "<FWD>";
constexpr std::string_view vsr_ok = "<SEND_VSR_OK>;";

constexpr uint16_t vsr_clear = 0x0000;
constexpr uint16_t vsr_ready_high = 0x0080;
constexpr uint16_t vsr_reset_dsp = 0x0280;

constexpr size_t scratch_size = 256;
constexpr auto stale_read_timeout = std::chrono::milliseconds(500);
// With the 500 ms timeout this limits the draining of a talkative device to about 2.5 s, while a
// silent one costs a single read.
constexpr int stale_reads = 5;

} // namespace

std::shared_ptr<old_kgs_subs_connection>
old_kgs_subs_connection::make(std::shared_ptr<dc::usb_device_connection> inner) {
    return std::make_shared<old_kgs_subs_connection>(std::move(inner));
}

old_kgs_subs_connection::old_kgs_subs_connection(std::shared_ptr<dc::usb_device_connection> inner_)
    : inner(std::move(inner_)) {}

void old_kgs_subs_connection::disconnect(const dc::device_connection_interruption_hook& hook) {
    if (inner->isConnected()) {
        // The request needs the open device, so it goes out before the inner connection is closed.
        inner->vendor_request(vsr_clear);
    }
    inner->disconnect(hook);
}

void old_kgs_subs_connection::reconnect(const dc::device_connection_interruption_hook& hook) {
    throw_if_abandoned("reconnect");
    // Answers and echoes left from the earlier session must not reach the first reads of the new
    // one.
    last_received.clear();
    last_sent.clear();
    pending_replies.clear();
    inner->reconnect(hook);
    if (!inner->isConnected()) {
        return;
    }
    inner->set_pipe_timeout(10000);
    inner->vendor_request(vsr_clear);
    const auto clock = time_source::current();
    clock->sleep_until(clock->now() + std::chrono::milliseconds(100));
    inner->vendor_request(vsr_ready_high);
    drop_stale_input();
}

void old_kgs_subs_connection::throw_if_abandoned(const char* step) const {
    if (abandoned) {
        throw dc_exception("connection abandoned", step);
    }
}

void old_kgs_subs_connection::take_back() {
    // The flag is lowered last, so that no call gets past throw_if_abandoned while the inner
    // connection is still given up; abandon works in the opposite order.
    inner->take_back();
    abandoned = false;
}

void old_kgs_subs_connection::abandon() {
    abandoned = true;
    inner->abandon();
}

int old_kgs_subs_connection::drop_stale_input() {
    char scratch[scratch_size];
    int n = 0;
    for (int i = 0; i < stale_reads; ++i) {
        std::memset(scratch, 0, sizeof scratch);
        n = inner->readBytes(scratch, scratch_size - 1, stale_read_timeout);
        if (n <= 0) {
            break;
        }
        n = std::min<int>(n, scratch_size - 1);
        ZOV_INFO(old_kgs_subs_connection_log, "Dropped {}",
                 std::string_view(scratch, static_cast<size_t>(n)));
    }
    return n;
}

int old_kgs_subs_connection::sendBytes(const char* data, size_t size) {
    throw_if_abandoned("sendBytes");
    const std::string_view text(data, size);
    if (text.starts_with(tag_vsr)) {
        Perform_vsr(text);
        return static_cast<int>(size);
    }
    if (text.starts_with(tag_fake_rx)) {
        last_sent = std::string(text);
        const std::string_view rest = text.substr(tag_fake_rx.size());
        const int n = inner->sendBytes(rest.data(), rest.size());
        // The caller sent the whole directive: a count of the command alone
        // would make it send the directive's tail again as a plain command.
        if (n < 0 || static_cast<size_t>(n) != rest.size()) {
            throw dc_exception("number of bytes sent did not match requested count", "sendBytes");
        }
        pending_replies.emplace_back(";");
        return static_cast<int>(size);
    }
    if (text.starts_with(tag_raw)) {
        Perform_raw_send(text.substr(tag_raw.size()));
        // Recorded after the send, so a directive that throws leaves last_sent as it was.
        last_sent = std::string(text);
        return static_cast<int>(size);
    }
    if (text.starts_with(tag_get)) {
        // readBytes shows a reply that starts with '!' to the caller as a plain ";", and <GET>
        // then brings the error out as "!;". The forward tag keeps readBytes from masking it a
        // second time. Without an error the answer is an echo of last_sent.
        if (last_received.starts_with('!')) {
            pending_replies.push_back(std::string(tag_forward) + "!;");
        } else {
            pending_replies.push_back(last_sent);
        }
        return static_cast<int>(size);
    }
    if (text.starts_with(tag_get_ignore)) {
        pending_replies.push_back(last_sent);
        return static_cast<int>(size);
    }
    if (text.starts_with(tag_get_ignore_read)) {
        pending_replies.push_back(last_sent);
        // The directive is carried out whatever the device had left to say; a
        // count of 0 from the last, empty read would read as a failed send.
        drop_stale_input();
        return static_cast<int>(size);
    }
    last_sent = std::string(text);
    return inner->sendBytes(data, size);
}

// The text is matched in full, semicolon included, before any request goes out, and the OK answer
// is queued once all requests have returned without an exception.
void old_kgs_subs_connection::Perform_vsr(std::string_view text) {
    std::vector<uint16_t> requests;
    if (text == "<SEND_VSR_RESET_DSP>;") {
        requests = {vsr_clear, vsr_ready_high, vsr_reset_dsp};
    } else if (text == "<SEND_VSR_READY_SIGNAL_HIGH>;") {
        requests = {vsr_ready_high};
    } else if (text == "<SEND_VSR_CLEAR>;") {
        requests = {vsr_clear};
    } else {
        throw dc_exception("Unknown VSR command", "Perform_vsr");
    }
    for (uint16_t value : requests) {
        inner->vendor_request(value);
    }
    pending_replies.emplace_back(vsr_ok);
}

// For example, "0002A1FF;" has the count 2; without the semicolon its length is 8 = 4 + 2 * 2, and
// the bytes A1 and FF are sent. A count of 0 passes the checks but sends nothing.
void old_kgs_subs_connection::Perform_raw_send(std::string_view text) {
    // Four hexadecimal digits of byte count, then two per byte, then perhaps ";".
    if (text.size() < 2) {
        throw dc_exception("PARSER ERROR (bad length)", "read_uint16");
    }
    const auto count = parse_hex_field(text.substr(0, 4));
    if (!count) {
        throw dc_exception("PARSER ERROR (read uint16 failed)", "read_uint16");
    }
    if (text.size() < 4) {
        // A count field cut short is a length error, not a read past the text.
        throw dc_exception("PARSER ERROR (bad length)", "read_uint16");
    }
    if (text.back() == ';' && text.size() != 4) {
        text.remove_suffix(1);
    }
    if (text.size() != 4 + 2 * static_cast<size_t>(*count)) {
        throw dc_exception("PARSER ERROR (bad total length)", "Perform_raw_send");
    }
    std::vector<char> bytes;
    bytes.reserve(*count);
    for (size_t i = 0; i < *count; ++i) {
        const auto byte = parse_hex_field(text.substr(4 + 2 * i, 2));
        if (!byte) {
            throw dc_exception("PARSER ERROR (read uint8 failed)", "read_uint8_t");
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    if (!bytes.empty()) {
        inner->sendBytes(bytes.data(), bytes.size());
    }
}

int old_kgs_subs_connection::readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) {
    throw_if_abandoned("readBytes");
    std::string message;
    if (!pending_replies.empty()) {
        message = std::move(pending_replies.front());
        pending_replies.pop_front();
    } else {
        char scratch[scratch_size] = {};
        const int n = inner->readBytes(scratch, scratch_size - 1, timeout);
        // A timeout and a failed read both reach the caller as 0.
        if (n <= 0) {
            return 0;
        }
        const size_t got = std::min<size_t>(static_cast<size_t>(n), scratch_size - 1);
        // The text ends at the first zero byte: "OK;" followed by two zeros is read as "OK;".
        message.assign(scratch, strnlen(scratch, got));
    }
    // Forwarded text returns before last_received is touched, so a repeated <GET> yields "!;"
    // again until another message has been read.
    if (message.starts_with(tag_forward)) {
        const size_t n = std::min(capacity, message.size() - tag_forward.size());
        if (n > 0) {
            std::memcpy(buffer, message.data() + tag_forward.size(), n);
        }
        return static_cast<int>(n);
    }
    last_received = message;
    if (message.starts_with('!')) {
        message = ";";
    }
    size_t n = message.size();
    if (n > capacity) {
        // What does not fit stays queued for a later read: with a capacity of 4, a message of 10
        // characters returns 4 and queues 6.
        pending_replies.push_back(message.substr(capacity));
        n = capacity;
    }
    if (n > 0) {
        std::memcpy(buffer, message.data(), n);
    }
    return static_cast<int>(n);
}

} // namespace zov::usb_devices
