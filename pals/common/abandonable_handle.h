#pragma once
// A transport's open device that a stalled connection can be given up on, from any thread:
// the transfer in flight is cancelled (the handle's cancel, the one call another thread may
// make), a handle opened meanwhile is closed instead of kept, and every later call of the
// connection fails with "connection abandoned". The USB and the HID transports share it.

#include <atomic>
#include <memory>
#include <mutex>

#include "device/connection/device_connection.h"

namespace zov::mini_pals::discovery_and_connection {

// Handle: a class with cancel() (hid_handle, usb_device_handle).
template <class Handle> class abandonable_handle {
public:
    // Gives the connection up and cancels its transfer in flight; true the first time only.
    bool abandon() {
        if (abandoned_.exchange(true))
            return false;
        std::lock_guard lock(lock_);
        if (handle_)
            handle_->cancel();
        return true;
    }
    bool abandoned() const { return abandoned_; }
    // Undoes abandon: the device closes, and opening it again is allowed.
    void take_back() {
        std::lock_guard lock(lock_);
        handle_.reset();
        abandoned_ = false;
    }
    // Throws "connection abandoned" at `step` once given up.
    void throw_if_abandoned(const char* step) const {
        if (abandoned_)
            throw dc_exception("connection abandoned", step);
    }
    // Keeps `opened` as the device; given up while it was opened, the device closes and `step` throws.
    void install(std::unique_ptr<Handle> opened, const char* step) {
        std::lock_guard lock(lock_);
        throw_if_abandoned(step);
        handle_ = std::move(opened);
    }
    // Closes the device.
    void reset() {
        std::lock_guard lock(lock_);
        handle_.reset();
    }
    // Only the connection's own thread uses the device through these.
    Handle* get() const { return handle_.get(); }
    Handle* operator->() const { return handle_.get(); }
    Handle& operator*() const { return *handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    std::atomic<bool> abandoned_{false};
    // Held while the device is replaced or closed, and while abandon cancels its transfer.
    std::mutex lock_;
    std::unique_ptr<Handle> handle_;
};

} // namespace zov::mini_pals::discovery_and_connection
