/*
 * Checks how the libusb connection chooses an interface and pipes, buffers packets, treats
 * time-outs and errors, and closes. The fake USB API gives every device a log of its calls as
 * text, so a test can compare the endpoint, type, length and time-out of a transfer. A test adds a
 * device, builds a connection from a model row and calls reconnect, which does the opening;
 * transfers before that are refused. Bytes queued on the device then come out through reads,
 * possibly over several calls. The Renesas variant runs through the same fixture with another
 * connection type.
 */
#include <gtest/gtest.h>

#include "pals/linux/libusb_device_connection.h"
#include "pals/tests/transport_test_helpers.h"
#include "tests/support/pals/fake_usb_api.h"

namespace {

namespace dc = zov::mini_pals::discovery_and_connection;
using zov::test::expect_dc_failure;
using zov::test::expect_given_up_while_waiting;
using zov::test::fake_usb_api;
using zov::test::fake_usb_device;
using zov::test::make_usb_desc;

// A row without a release filter. Its connections are expected on interface 1 with bulk pipes.
dc::usb_model_entry plain_row() {
    return {0x1234, 0x0001, "MODEL-A", "Model A", dc::no_release_filter, false};
}
// A row with a release filter, matched by devices made with release 0x0105. Its connections are
// expected on interface 0 with interrupt pipes.
dc::usb_model_entry filter_row() {
    return {0x1234, 0x0002, "SUB-1", "Sub 1", 0x0105, false};
}

class LibusbConnection : public ::testing::Test {
protected:
    // The type parameter lets the Renesas test reuse this helper. The device is named by its
    // location with ":0" added, such as "usb:1-2:0".
    template <typename T = dc::libusb_device_connection>
    std::shared_ptr<T> make(const dc::usb_model_entry& row, std::shared_ptr<fake_usb_device> d) {
        return std::make_shared<T>(api, dc::hdevice_descriptor_t{}, row, d->desc.location + ":0");
    }
    // The default of 100 ms appears in the call log as "t 100", which the expected lines below
    // depend on.
    std::string read(dc::device_connection& c, size_t capacity, int timeout_ms = 100) {
        std::string buf(capacity, '\0');
        const int n = c.readBytes(buf.data(), capacity, std::chrono::milliseconds(timeout_ms));
        return buf.substr(0, static_cast<size_t>(n));
    }

    std::shared_ptr<fake_usb_api> api = std::make_shared<fake_usb_api>();
};

TEST_F(LibusbConnection, OpensTheRightInterfaceAndPipes) {
    auto plain = api->add(make_usb_desc("usb:1-2", 0x1234, 0x0001));
    auto c = make(plain_row(), plain);
    EXPECT_FALSE(c->isConnected()); // constructing opens nothing
    EXPECT_EQ(plain->opened, 0);
    c->reconnect({});
    EXPECT_TRUE(c->isConnected());
    EXPECT_EQ(plain->calls, std::vector<std::string>{"claim 1"});
    c->sendBytes("X;", 2);
    // A read of zero bytes must start no transfer: log entry 2 is already the read that follows.
    c->readBytes(nullptr, 0, std::chrono::milliseconds(0));
    read(*c, 10);
    // Type 2 is a bulk transfer and type 3 an interrupt transfer, as USB numbers them. The top bit
    // of an endpoint address marks input, so 02 writes and 81 reads.
    EXPECT_EQ(plain->calls.at(1), "write 02 type 2 len 2 t 600");
    EXPECT_EQ(plain->calls.at(2), "read 81 type 2 len 64 t 100");

    // The older subwoofers use the interrupt pipes of the first interface.
    auto sub = api->add(make_usb_desc("usb:1-3", 0x1234, 0x0002, 0x0105, true));
    auto s = make(filter_row(), sub);
    s->reconnect({});
    s->sendBytes("X;", 2);
    EXPECT_EQ(sub->calls, (std::vector<std::string>{"claim 0", "write 04 type 3 len 2 t 600"}));
}

TEST_F(LibusbConnection, OpeningFailuresNameTheirStep) {
    auto interrupt_only = api->add(make_usb_desc("usb:1-2", 0x1234, 0x0001, 0x0100, true));
    auto c = make(plain_row(), interrupt_only);
    // No interface after the default one.
    expect_dc_failure([&] { c->reconnect({}); }, "dev handle error", "WinUsb_GetAssociatedInterface");

    // Interface 1 now exists, but both its endpoints are interrupt pipes, which do not count for
    // this row, so the search stops at the input pipe.
    interrupt_only->desc.interfaces.push_back({1, {{0x85, 3, 64}, {0x06, 3, 64}}});
    expect_dc_failure([&] { c->reconnect({}); }, "Failed to find a valid input pipe", "WinUsb_QueryPipe");
    EXPECT_FALSE(c->isConnected());

    // A bulk input pipe satisfies the first search. Endpoint 06 is still of the interrupt type, so
    // the failure moves on to the output pipe.
    interrupt_only->desc.interfaces[1].endpoints.push_back({0x87, 2, 512});
    expect_dc_failure([&] { c->reconnect({}); }, "Failed to find a valid output pipe", "WinUsb_QueryPipe");

    // Built while the device is still plugged in, which works because constructing opens nothing;
    // the loss shows at reconnect.
    auto gone = make(plain_row(), interrupt_only);
    api->unplug(interrupt_only);
    expect_dc_failure([&] { gone->reconnect({}); }, "dev handle error", "CreateFileA");

    auto busy = api->add(make_usb_desc("usb:1-4", 0x1234, 0x0001));
    // An interface that exists but cannot be claimed is reported under the same step as a missing
    // one.
    busy->claim_error = LIBUSB_ERROR_BUSY;
    expect_dc_failure([&] { make(plain_row(), busy)->reconnect({}); }, "dev handle error",
                      "WinUsb_GetAssociatedInterface");
}

TEST_F(LibusbConnection, ReadsKeepTheUnreadPartOfAPacket) {
    auto d = api->add(make_usb_desc("usb:1-2", 0x1234, 0x0001));
    auto c = make(plain_row(), d);
    c->reconnect({});
    // Sixteen characters in one packet, taken as 3, 7 and the last 6. The third read asks for 100
    // but returns what is buffered instead of starting another transfer.
    d->queue("Z1VOL-30;Z1MUT0;");
    EXPECT_EQ(read(*c, 3), "Z1V");
    EXPECT_EQ(read(*c, 7), "OL-30;Z");
    EXPECT_EQ(read(*c, 100), "1MUT0;");
    // Reads ask for whole packets, so the device never overflows the buffer.
    EXPECT_EQ(d->calls.at(1), "read 81 type 2 len 64 t 100");
    EXPECT_EQ(std::count_if(d->calls.begin(), d->calls.end(), [](auto& s) { return s.starts_with("read"); }),
              1);
    d->queue("x");
    // 65 bytes do not fit one packet of 64, so the request is rounded up to two packets, 128
    // bytes.
    read(*c, 65);
    EXPECT_EQ(d->calls.back(), "read 81 type 2 len 128 t 100");
}

TEST_F(LibusbConnection, TimeOutsAreNoErrors) {
    auto d = api->add(make_usb_desc("usb:1-2", 0x1234, 0x0001));
    auto c = make(plain_row(), d);
    c->reconnect({});
    EXPECT_EQ(read(*c, 10), "");
    EXPECT_TRUE(c->isConnected());
    EXPECT_EQ(read(*c, 10, -1), "");
    EXPECT_EQ(d->calls.size(), 2u); // a negative time-out reads nothing
    // A zero time-out must not become libusb's "wait for ever".
    read(*c, 10, 0);
    EXPECT_EQ(d->calls.back(), "read 81 type 2 len 64 t 1");
    // Data that came with the time-out is kept.
    d->in.push_back({{'O', 'K', ';'}, -1, LIBUSB_ERROR_TIMEOUT});
    EXPECT_EQ(read(*c, 10), "OK;");

    // A write that times out throws, where a read returns 0, but both leave the connection open.
    // Other write errors close it.
    d->write_error = LIBUSB_ERROR_TIMEOUT;
    std::string ten(10, 'A');
    expect_dc_failure([&] { c->sendBytes(ten.data(), ten.size()); }, "Timeout while writing to the USB pipe",
                      "sendBytes");
    // The write time-out depends on the length: 1000 ms for these 10 bytes, where 2 bytes were
    // given 600.
    EXPECT_EQ(d->calls.back(), "write 02 type 2 len 10 t 1000");
    EXPECT_TRUE(c->isConnected());

    // The pipe time-out caps every wait.
    c->set_pipe_timeout(250);
    // The smaller limit wins: 1000 ms asked for, 250 passed to the transfer.
    read(*c, 10, 1000);
    EXPECT_EQ(d->calls.back(), "read 81 type 2 len 64 t 250");
}

TEST_F(LibusbConnection, FailedTransfersCloseTheConnection) {
    auto d = api->add(make_usb_desc("usb:1-2", 0x1234, 0x0001));
    auto c = make(plain_row(), d);
    c->reconnect({});
    d->read_error = LIBUSB_ERROR_NO_DEVICE;
    expect_dc_failure([&] { read(*c, 10); }, "Failed to read from the USB pipe. error = -4", "readBytes");
    EXPECT_FALSE(c->isConnected());
    // The close comes within the failing read, so the caller need not disconnect before it
    // reconnects.
    EXPECT_EQ(d->calls.back(), "close");

    d->read_error = 0;
    c->reconnect({});
    d->write_error = LIBUSB_ERROR_PIPE;
    expect_dc_failure([&] { c->sendBytes("A;", 2); }, "Failed to write to the USB pipe. error = -9",
                      "sendBytes");
    EXPECT_FALSE(c->isConnected());
}

TEST_F(LibusbConnection, DisconnectedConnectionRefusesTransfersUntilReconnected) {
    auto d = api->add(make_usb_desc("usb:1-2", 0x1234, 0x0001));
    auto c = make(plain_row(), d);
    c->reconnect({});
    d->queue("stale;");
    // Takes "st" and leaves "ale;" in the connection's buffer, which the disconnect has to
    // discard.
    read(*c, 2);
    c->disconnect({});
    EXPECT_FALSE(c->isConnected());
    // Reports a closed connection by returning false, where sends and reads throw.
    EXPECT_FALSE(c->vendor_request(0));
    expect_dc_failure([&] { c->sendBytes("A;", 2); }, "Failed to reset the overlapped event", "sendBytes");
    expect_dc_failure([&] { read(*c, 10); }, "Failed to read from the USB pipe", "readBytes");
    c->reconnect({});
    EXPECT_TRUE(c->isConnected());
    EXPECT_EQ(read(*c, 10), ""); // what was buffered before went with the link
    EXPECT_EQ(d->opened, 2);
}

// A device that stops answering holds a read or a write for its whole time-out; giving the
// connection up from another thread cancels the transfer at once.
TEST_F(LibusbConnection, GivingUpEndsATransferWaitingOnAStalledDeviceAndEveryLaterCall) {
    // The read asks for a full minute, so an early end can come only from giving the connection
    // up.
    const std::vector<std::pair<std::string, std::function<void(dc::device_connection&)>>> waits = {
        {"readBytes", [&](dc::device_connection& c) { read(c, 10, 60000); }},
        {"sendBytes", [](dc::device_connection& c) { c.sendBytes("Z1VOL-30;", 9); }},
    };
    for (const auto& [step, waiting] : waits) {
        SCOPED_TRACE(step);
        // A plain reference for the lambda below: capturing a structured binding needs C++20 and a
        // compiler that supports it.
        const auto& call = waiting;
        auto d = api->add(make_usb_desc("usb:1-" + step, 0x1234, 0x0001));
        auto c = make(plain_row(), d);
        c->reconnect({});
        expect_given_up_while_waiting(
            *c, d->stalled, [&] { call(*c); }, step);
        EXPECT_FALSE(c->vendor_request(0x0280));
    }
}

TEST_F(LibusbConnection, VendorRequestIsOneControlTransferWithoutData) {
    auto d = api->add(make_usb_desc("usb:1-2", 0x1234, 0x0002, 0x0105, true));
    auto c = make(filter_row(), d);
    c->reconnect({});
    EXPECT_TRUE(c->vendor_request(0x0280));
    // C0 is the USB request type for a vendor request from device to host. The argument appears as
    // the third number, and the others are zero.
    EXPECT_EQ(d->calls.back(), "control C0 0 0280 0 0");
}

TEST_F(LibusbConnection, RenesasDrainsOneByteAfterEveryRead) {
    const dc::usb_model_entry row{0x1234, 0x0003, "QLN", "QLN", dc::no_release_filter, true};
    auto d = api->add(make_usb_desc("usb:1-2", 0x1234, 0x0003));
    auto c = make<dc::renesas_usb_device_connection>(row, d);
    c->reconnect({});
    d->queue("OK;");
    // The second packet is there for the drain after the first read: it takes the packet, drops
    // its first byte, 0x01, and leaves "Z" buffered.
    d->queue("\x01Z");
    EXPECT_EQ(read(*c, 64), "OK;");
    // The drain is a transfer of its own with a short 3 ms time-out, so a silent bridge hardly
    // delays the read.
    EXPECT_EQ(d->calls.back(), "read 81 type 2 len 64 t 3");
    EXPECT_EQ(read(*c, 64), "Z"); // the bridge's byte went, the rest of its packet stays

    // A negative time-out only drains.
    d->queue("QQ");
    // Emptied so that the comparison below proves the drain was the sole transfer.
    d->calls.clear();
    EXPECT_EQ(read(*c, 64, -1), "");
    EXPECT_EQ(d->calls, std::vector<std::string>{"read 81 type 2 len 64 t 3"});
    // The drain removed the first "Q" of the packet; the second was kept and is returned here.
    EXPECT_EQ(read(*c, 64), "Q");
}

} // namespace
