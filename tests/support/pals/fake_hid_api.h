/*
 * Keeps each device in a shared record that the test and the handles opened on it all point at, so
 * a test can script or inspect a device while other code uses it. A write logs its report and runs
 * the responder at once, and a later read takes one answer from the front of the queue. Both pass
 * the stall gate first, so after a cancel they fail before anything is logged or consumed. That
 * gate has a lock of its own; the queues and counters beside it have none.
 */
#pragma once
// A scripted hidapi back end: each device answers written reports through a
// responder and logs what it was sent.

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pals/common/hid_api.h"
#include "tests/support/pals/stalled_transfers.h"

namespace zov::test {

namespace dc = mini_pals::discovery_and_connection;

struct fake_hid_device {
    dc::hid_enumerated_device info;
    bool open_fails = false;
    // Any other value goes back to the writer as it stands, yet the report is still logged and
    // answered, so a failed write can leave an answer queued.
    int write_result = -2; // -2: the length written
    // Answer reports to written reports; an empty answer is none.
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> responder;
    struct answer {
        std::vector<uint8_t> bytes;
        std::optional<int> reported = std::nullopt; // count the read reports; none: the bytes copied
    };
    std::deque<answer> answers;
    std::vector<std::vector<uint8_t>> written;
    // Counts the reads that pass the stall gate, timed-out ones included.
    int reads = 0;
    // Stalls every write and read; a cancelled handle fails them.
    stalled_transfers stalled;
};

// An answer report: any report number, the length byte, the payload.
inline std::vector<uint8_t> hid_answer(const std::vector<uint8_t>& payload) {
    // The report is 64 bytes whatever the payload, padded with zeros: 5 payload bytes give r[1] =
    // 5 and fill r[2] to r[6]. The payload must fit in the 62 bytes after the header.
    std::vector<uint8_t> r(64, 0);
    r[0] = 0x01;
    r[1] = static_cast<uint8_t>(payload.size());
    std::copy(payload.begin(), payload.end(), r.begin() + 2);
    return r;
}

// A subwoofer that answers the identity queries with a model and a name.
inline std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> identity_responder(std::string model,
                                                                                           std::string name) {
    return [model, name](const std::vector<uint8_t>& report) -> std::vector<uint8_t> {
        // The empty answer is not queued, so the next read times out unless an older answer is
        // waiting.
        if (report.size() < 4 || report[1] != 2) {
            return {};
        }
        // Every query byte other than 0x16 gets the name.
        const std::string& text = report[2] == 0x16 ? model : name;
        // The query byte is echoed with a zero before the text, so the length byte counts two more
        // than the text: the name "Sub" gives 5.
        std::vector<uint8_t> payload{report[2], 0};
        payload.insert(payload.end(), text.begin(), text.end());
        return hid_answer(payload);
    };
}

class fake_hid_handle final : public dc::hid_handle {
public:
    explicit fake_hid_handle(std::shared_ptr<fake_hid_device> d) : d_(std::move(d)) {}
    int write(const uint8_t* data, size_t length) override {
        if (!d_->stalled.hold()) {
            return -1;
        }
        std::vector<uint8_t> report(data, data + length);
        d_->written.push_back(report);
        if (d_->responder) {
            auto a = d_->responder(report);
            if (!a.empty()) {
                d_->answers.push_back({std::move(a)});
            }
        }
        return d_->write_result == -2 ? static_cast<int>(length) : d_->write_result;
    }
    int read_timeout(uint8_t* data, size_t length, int) override {
        if (!d_->stalled.hold()) {
            return -1;
        }
        ++d_->reads;
        if (d_->answers.empty()) {
            return 0; // timed out
        }
        auto a = std::move(d_->answers.front());
        d_->answers.pop_front();
        // A short buffer truncates the answer and the rest is lost, since the whole entry has
        // already left the queue.
        const size_t n = std::min(length, a.bytes.size());
        if (n > 0) {
            std::memcpy(data, a.bytes.data(), n);
        }
        return a.reported.value_or(static_cast<int>(n));
    }
    // The cancel is kept in the shared record, so other handles on this device, even ones opened
    // later, fail as well.
    void cancel() override { d_->stalled.cancel(); }

private:
    std::shared_ptr<fake_hid_device> d_;
};

class fake_hid_api final : public dc::hid_api {
public:
    std::shared_ptr<fake_hid_device> add(std::string path, std::u32string serial = U"",
                                         int interface_number = 0) {
        auto d = std::make_shared<fake_hid_device>();
        d->info = {std::move(path), std::move(serial), interface_number};
        devices_.push_back(d);
        return d;
    }
    // Only enumeration and opening lose sight of the device; a handle already open keeps the
    // record alive and goes on working.
    void unplug(const std::shared_ptr<fake_hid_device>& d) { std::erase(devices_, d); }

    std::vector<dc::hid_enumerated_device> enumerate(uint16_t vendor_id, uint16_t) override {
        // The vendor is recorded for the test to check but filters nothing.
        enumerated_vendor = vendor_id;
        std::vector<dc::hid_enumerated_device> out;
        for (const auto& d : devices_) {
            out.push_back(d->info);
        }
        return out;
    }
    std::unique_ptr<dc::hid_handle> open_path(const std::string& path) override {
        for (const auto& d : devices_) {
            if (d->info.path == path && !d->open_fails) {
                return std::make_unique<fake_hid_handle>(d);
            }
        }
        return nullptr;
    }

    uint16_t enumerated_vendor = 0;

private:
    std::vector<std::shared_ptr<fake_hid_device>> devices_;
};

} // namespace zov::test
