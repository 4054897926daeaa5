/*
 * Implements the USB interface on top of libusb. The api object owns the libusb context, describes
 * the attached devices and opens one by its location string, which is built from bus and port
 * numbers. An open handle sends its control, bulk and interrupt transfers through one shared
 * routine that submits, handles events and waits. That routine records the transfer in flight
 * under a lock, so that cancel can stop it from another thread; once cancelled, a handle refuses
 * further transfers.
 */
#include <libusb.h>

#include <cstring>
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "core/named_logger.h"
#include "pals/linux/system_apis.h"

namespace zov::mini_pals::discovery_and_connection {

ZOV_DEFINE_LOGGER(libusb_api_log, "USB_DEVICES");

// Bus 1 with ports 2 and 4 gives "usb:1-2.4"; a device without ports, such as a root hub, gives
// "usb:1-". The string depends on where the device is plugged in, not on which device it is.
std::string usb_location(uint8_t bus, const uint8_t* ports, int port_count) {
    std::string out = fmt::format("usb:{}-", bus);
    for (int i = 0; i < port_count; ++i) {
        if (i > 0) {
            out += '.';
        }
        out += std::to_string(ports[i]);
    }
    return out;
}

namespace {

std::string location_of(libusb_device* dev) {
    // USB allows at most seven levels of ports, so eight bytes are enough.
    uint8_t ports[8];
    const int n = libusb_get_port_numbers(dev, ports, sizeof ports);
    return usb_location(libusb_get_bus_number(dev), ports, n < 0 ? 0 : n);
}

std::vector<usb_interface_desc> interfaces_of(const libusb_config_descriptor* config) {
    std::vector<usb_interface_desc> out;
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface& itf = config->interface[i];
        if (itf.num_altsetting < 1) {
            continue;
        }
        // Only the first alternate setting is described, which is the one in force after an
        // interface is claimed. The number comes from the descriptor, since it need not equal the
        // position i.
        const libusb_interface_descriptor& alt = itf.altsetting[0];
        usb_interface_desc d;
        d.number = alt.bInterfaceNumber;
        for (int e = 0; e < alt.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor& ep = alt.endpoint[e];
            d.endpoints.push_back({ep.bEndpointAddress, ep.bmAttributes, ep.wMaxPacketSize});
        }
        out.push_back(std::move(d));
    }
    return out;
}

// The active configuration, or the first one of an unconfigured device.
int read_interfaces(libusb_device* dev, std::vector<usb_interface_desc>& out) {
    libusb_config_descriptor* config = nullptr;
    // On failure libusb's error is returned and the caller's list is left as it was.
    int rc = libusb_get_active_config_descriptor(dev, &config);
    if (rc == LIBUSB_ERROR_NOT_FOUND) {
        rc = libusb_get_config_descriptor(dev, 0, &config);
    }
    if (rc != 0) {
        return rc;
    }
    out = interfaces_of(config);
    // The endpoints were copied into the result, so the descriptor can be freed here.
    libusb_free_config_descriptor(config);
    return 0;
}

// Transfers are submitted asynchronously and waited for as libusb's synchronous calls wait, so that
// cancel can reach the one in flight from another thread.
class libusb_handle final : public usb_device_handle {
public:
    libusb_handle(libusb_context* ctx, libusb_device_handle* h) : ctx_(ctx), h_(h) {}
    ~libusb_handle() override { libusb_close(h_); }

    int set_auto_detach_kernel_driver(bool enable) override {
        return libusb_set_auto_detach_kernel_driver(h_, enable ? 1 : 0);
    }
    int interfaces(std::vector<usb_interface_desc>& out) override {
        return read_interfaces(libusb_get_device(h_), out);
    }
    int claim_interface(uint8_t number) override { return libusb_claim_interface(h_, number); }
    int release_interface(uint8_t number) override { return libusb_release_interface(h_, number); }
    int get_string_descriptor(uint8_t index, uint16_t langid, uint8_t* data, int length) override {
        return libusb_get_string_descriptor(h_, index, langid, data, length);
    }
    int control_transfer(uint8_t request_type, uint8_t request, uint16_t value, uint16_t index, uint8_t* data,
                         uint16_t length, unsigned timeout_ms) override {
        // A control transfer's buffer starts with the 8-byte setup packet, and the data follows
        // it. A request for 4 bytes thus needs 12.
        std::vector<uint8_t> buffer(LIBUSB_CONTROL_SETUP_SIZE + length);
        libusb_fill_control_setup(buffer.data(), request_type, request, value, index, length);
        const bool in = (request_type & LIBUSB_ENDPOINT_IN) != 0;
        if (!in && length > 0) {
            std::memcpy(buffer.data() + LIBUSB_CONTROL_SETUP_SIZE, data, length);
        }
        const transfer_ptr t(libusb_alloc_transfer(0), libusb_free_transfer);
        if (!t) {
            return LIBUSB_ERROR_NO_MEM;
        }
        // This call takes the transfer length from the setup packet, so the packet has to be
        // filled in first.
        libusb_fill_control_transfer(t.get(), h_, buffer.data(), nullptr, nullptr, timeout_ms);
        const int rc = run(*t);
        if (rc != 0) {
            return rc;
        }
        if (in && t->actual_length > 0) {
            // For a device-to-host request the answer lies behind the setup packet and is copied
            // to the caller. The actual length counts data bytes only, so it never includes those
            // 8 bytes.
            std::memcpy(data, libusb_control_transfer_get_data(t.get()),
                        static_cast<size_t>(t->actual_length));
        }
        return t->actual_length;
    }
    // The transferred count is set even when an error is returned: a bulk read that times out may
    // already have delivered part of its data, and the caller can still use it.
    int transfer(uint8_t endpoint, uint8_t transfer_type, uint8_t* data, int length, int* transferred,
                 unsigned timeout_ms) override {
        *transferred = 0;
        const transfer_ptr t(libusb_alloc_transfer(0), libusb_free_transfer);
        if (!t) {
            return LIBUSB_ERROR_NO_MEM;
        }
        if (transfer_type == usb_transfer_interrupt) {
            libusb_fill_interrupt_transfer(t.get(), h_, endpoint, data, length, nullptr, nullptr, timeout_ms);
        } else {
            libusb_fill_bulk_transfer(t.get(), h_, endpoint, data, length, nullptr, nullptr, timeout_ms);
        }
        const int rc = run(*t);
        *transferred = t->actual_length;
        return rc;
    }
    void cancel() override {
        // The lock keeps the transfer alive during the cancel call, because run must take the same
        // lock to clear in_flight_ before its caller frees the transfer.
        std::lock_guard lock(lock_);
        cancelled_ = true;
        if (in_flight_ != nullptr) {
            libusb_cancel_transfer(in_flight_);
        }
    }

private:
    using transfer_ptr = std::unique_ptr<libusb_transfer, decltype(&libusb_free_transfer)>;

    // Submits `t` and handles events until it has completed; libusb's result for it.
    int run(libusb_transfer& t) {
        // This flag lives on the stack and the callback writes to it, so run may not return after
        // a successful submit until the callback has run.
        int completed = 0;
        t.user_data = &completed;
        t.callback = [](libusb_transfer* done) { *static_cast<int*>(done->user_data) = 1; };
        {
            // The check, the submit and the recording form one step under the lock. A cancel
            // therefore either comes first and prevents the submit, or comes later and finds the
            // transfer in in_flight_. The lock is given up before waiting, as cancel could not get
            // in otherwise.
            std::lock_guard lock(lock_);
            if (cancelled_) {
                return LIBUSB_ERROR_INTERRUPTED;
            }
            const int rc = libusb_submit_transfer(&t);
            if (rc != 0) {
                return rc;
            }
            in_flight_ = &t;
        }
        while (completed == 0) {
            // Another thread handling events on the same context may run our callback. Passing the
            // flag lets libusb check it under its own lock, so this thread does not sleep on after
            // the transfer is done.
            const int rc = libusb_handle_events_completed(ctx_, &completed);
            if (rc < 0 && rc != LIBUSB_ERROR_INTERRUPTED) {
                // The transfer must not outlive this call: it is cancelled and waited for.
                ZOV_WARN(libusb_api_log, "libusb_handle_events failed: {}", libusb_error_name(rc));
                libusb_cancel_transfer(&t);
            }
        }
        // Taken again because cancelled_ is a plain bool, and its value decides below how a
        // cancelled transfer is reported.
        std::lock_guard lock(lock_);
        in_flight_ = nullptr;
        switch (t.status) {
        case LIBUSB_TRANSFER_COMPLETED:
            return 0;
        case LIBUSB_TRANSFER_TIMED_OUT:
            return LIBUSB_ERROR_TIMEOUT;
        case LIBUSB_TRANSFER_STALL:
            return LIBUSB_ERROR_PIPE;
        case LIBUSB_TRANSFER_OVERFLOW:
            return LIBUSB_ERROR_OVERFLOW;
        case LIBUSB_TRANSFER_NO_DEVICE:
            return LIBUSB_ERROR_NO_DEVICE;
        case LIBUSB_TRANSFER_CANCELLED:
            // A cancel asked for by the user of the handle is reported as interrupted. One made by
            // the loop above after an event error is reported as an I/O error.
            return cancelled_ ? LIBUSB_ERROR_INTERRUPTED : LIBUSB_ERROR_IO;
        default:
            return LIBUSB_ERROR_IO;
        }
    }

    libusb_context* ctx_;
    libusb_device_handle* h_;
    std::mutex lock_;
    bool cancelled_ = false;
    libusb_transfer* in_flight_ = nullptr;
};

// Holds libusb's device list for one scope and makes it usable in a range loop. A null context or
// a failed listing gives an empty range, so callers need no check. Copying is ruled out because
// two owners would free the same list.
class device_list {
public:
    explicit device_list(libusb_context* ctx) {
        if (ctx != nullptr) {
            const ssize_t n = libusb_get_device_list(ctx, &list_);
            count_ = n < 0 ? 0 : static_cast<size_t>(n);
            if (n < 0) {
                list_ = nullptr;
                ZOV_WARN(libusb_api_log, "libusb_get_device_list failed: {}",
                         libusb_error_name(static_cast<int>(n)));
            }
        }
    }
    ~device_list() {
        if (list_ != nullptr) {
            // The 1 also drops the list's reference on each device. A device that was opened
            // survives this, as its open handle holds a reference of its own.
            libusb_free_device_list(list_, 1);
        }
    }
    device_list(const device_list&) = delete;
    device_list& operator=(const device_list&) = delete;
    libusb_device** begin() const { return list_; }
    libusb_device** end() const { return list_ + count_; }

private:
    libusb_device** list_ = nullptr;
    size_t count_ = 0;
};

class libusb_api final : public usb_api {
public:
    libusb_api() {
        const int rc = libusb_init(&ctx_);
        if (rc != 0) {
            // Without USB support the finder simply finds nothing.
            ctx_ = nullptr;
            ZOV_ERROR(libusb_api_log, "libusb_init failed: {}", libusb_error_name(rc));
        }
    }
    ~libusb_api() override {
        if (ctx_ != nullptr) {
            // Handles keep the bare context pointer, so they must all be closed before the api
            // object goes away.
            libusb_exit(ctx_);
        }
    }

    std::vector<usb_device_desc> devices() override {
        std::vector<usb_device_desc> out;
        device_list list(ctx_);
        for (libusb_device* dev : list) {
            libusb_device_descriptor dd{};
            // A device whose descriptor cannot be read is left out. One whose configuration cannot
            // be read is still listed, with no interfaces.
            if (libusb_get_device_descriptor(dev, &dd) != 0) {
                continue;
            }
            usb_device_desc d;
            d.location = location_of(dev);
            d.vendor_id = dd.idVendor;
            d.product_id = dd.idProduct;
            d.bcd_device = dd.bcdDevice;
            d.product_index = dd.iProduct;
            d.serial_index = dd.iSerialNumber;
            read_interfaces(dev, d.interfaces);
            out.push_back(std::move(d));
        }
        return out;
    }

    std::unique_ptr<usb_device_handle> open(const std::string& location, int& error) override {
        // This value stands when no device is at the location. Once one matches, libusb_open's own
        // result replaces it and the search ends, whether or not opening worked.
        error = LIBUSB_ERROR_NO_DEVICE;
        device_list list(ctx_);
        for (libusb_device* dev : list) {
            if (location_of(dev) != location) {
                continue;
            }
            libusb_device_handle* h = nullptr;
            error = libusb_open(dev, &h);
            if (error == 0) {
                return std::make_unique<libusb_handle>(ctx_, h);
            }
            break;
        }
        return nullptr;
    }

private:
    libusb_context* ctx_ = nullptr;
};

} // namespace

std::shared_ptr<usb_api> make_libusb_api() {
    return std::make_shared<libusb_api>();
}

} // namespace zov::mini_pals::discovery_and_connection
