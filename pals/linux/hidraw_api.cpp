/*
 * Implements the HID interface on top of hidapi. The api object lists devices, copying what it
 * needs out of hidapi's linked list, and opens paths into handles that own the hidapi device. A
 * handle can be cancelled from another thread: the atomic flag makes later writes and reads fail
 * with -1, and a read in progress notices it at its next slice.
 */
#include <hidapi/hidapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cwchar>

#include "core/named_logger.h"
#include "pals/linux/system_apis.h"

namespace zov::mini_pals::discovery_and_connection {

ZOV_DEFINE_LOGGER(hidraw_api_log, "HID_DEVICES");

namespace {

static_assert(sizeof(wchar_t) == sizeof(char32_t), "hidapi's wide strings are UTF-32 on Linux");

// hidapi has no way to end a read from another thread: a read waits in short slices and looks
// between them whether it was cancelled.
class hidraw_handle final : public hid_handle {
public:
    explicit hidraw_handle(hid_device* dev) : dev_(dev) {}
    // The handle is the sole owner of the device. No other thread may still be reading or
    // cancelling when it is destroyed.
    ~hidraw_handle() override { hid_close(dev_); }
    int write(const uint8_t* data, size_t length) override {
        return cancelled_ ? -1 : hid_write(dev_, data, length);
    }
    int read_timeout(uint8_t* data, size_t length, int milliseconds) override {
        using clock = std::chrono::steady_clock;
        // A fixed deadline keeps the total wait at the caller's figure however many slices it
        // takes. A request of 1000 ms is waited for in about 20 slices of 50 ms.
        const auto until = clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
        for (;;) {
            if (cancelled_) {
                return -1;
            }
            // A negative time waits without limit.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - clock::now()).count();
            // Rounding the remainder up means 0.3 ms left becomes a 1 ms slice and not a busy loop
            // of zero waits. A request of 0 ms polls the device once.
            const int slice = milliseconds < 0
                                  ? read_slice_ms
                                  : static_cast<int>(std::clamp<int64_t>(left, 0, read_slice_ms));
            const int n = hid_read_timeout(dev_, data, length, slice);
            // A result of 0 means only that this slice ran out, so the loop goes on until the
            // deadline. Data or an error ends it at once, but data that arrives together with a
            // cancel is dropped in favour of -1.
            if (n != 0 || (milliseconds >= 0 && clock::now() >= until)) {
                return cancelled_ ? -1 : n;
            }
        }
    }
    void cancel() override { cancelled_ = true; }

private:
    static constexpr int read_slice_ms = 50;

    hid_device* dev_;
    std::atomic<bool> cancelled_{false};
};

class hidraw_api final : public hid_api {
public:
    hidraw_api() {
        if (hid_init() != 0) {
            ZOV_ERROR(hidraw_api_log, "hid_init failed");
        }
    }

    std::vector<hid_enumerated_device> enumerate(uint16_t vendor_id, uint16_t product_id) override {
        std::vector<hid_enumerated_device> out;
        hid_device_info* list = hid_enumerate(vendor_id, product_id);
        for (const hid_device_info* d = list; d != nullptr; d = d->next) {
            hid_enumerated_device e;
            e.path = d->path != nullptr ? d->path : "";
            if (d->serial_number != nullptr) {
                // The string belongs to the list that is freed below, so it is copied, one code
                // point per wchar_t.
                const size_t n = std::wcslen(d->serial_number);
                e.serial_number.resize(n);
                for (size_t i = 0; i < n; ++i) {
                    e.serial_number[i] = static_cast<char32_t>(d->serial_number[i]);
                }
            }
            e.interface_number = d->interface_number;
            out.push_back(std::move(e));
        }
        hid_free_enumeration(list);
        return out;
    }

    std::unique_ptr<hid_handle> open_path(const std::string& path) override {
        hid_device* dev = hid_open_path(path.c_str());
        if (dev == nullptr) {
            return nullptr;
        }
        return std::make_unique<hidraw_handle>(dev);
    }
};

} // namespace

std::shared_ptr<hid_api> make_hidraw_api() {
    return std::make_shared<hidraw_api>();
}

} // namespace zov::mini_pals::discovery_and_connection
