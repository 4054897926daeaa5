/*
 * Runs the HID connection and the HID finder against a fake hidraw layer, so no device is needed.
 * Text such as "A1B2;" goes in as hex digits and leaves as a 64-byte report; an answer report
 * comes back as hex text closed by a semicolon. A test queues answers or sets a responder on the
 * fake device, sends or searches, then compares the reports the device recorded. The connection
 * cases come first; the finder cases after them rely on the same exchange to ask a device for its
 * identity.
 */
#include <gtest/gtest.h>

#include "pals/linux/hid_device_connection.h"
#include "pals/linux/hid_device_finder.h"
#include "pals/tests/transport_test_helpers.h"
#include "tests/support/pals/fake_hid_api.h"

namespace {

namespace dc = zov::mini_pals::discovery_and_connection;
using zov::test::expect_dc_failure;
using zov::test::expect_given_up_while_waiting;
using zov::test::fake_hid_api;
using zov::test::hid_answer;
using zov::test::identity_responder;

// Pads with zeros to the full 64 bytes, because the connection writes whole reports however short
// the payload. The head is 0x01, the payload length, then the payload: {0x01, 0x02, 0xA1, 0xB2} is
// followed by 60 zeros.
std::vector<uint8_t> report(std::initializer_list<uint8_t> head) {
    std::vector<uint8_t> r(head);
    r.resize(64, 0);
    return r;
}

class HidConnection : public ::testing::Test {
protected:
    void SetUp() override {
        // The path must exist in the fake before the connection is made, since the constructor
        // already opens it; the tests send without a reconnect first.
        device = api->add("/dev/hidraw3");
        dc::hdevice_descriptor_t d;
        d.path = "/dev/hidraw3";
        conn = std::make_shared<dc::hid_device_connection>(api, d);
    }
    void send(const std::string& text) { conn->sendBytes(text.data(), text.size()); }
    std::string read(size_t capacity = 255) {
        std::string buf(capacity, '\0');
        const int n = conn->readBytes(buf.data(), capacity, std::chrono::milliseconds(5));
        // Cuts the buffer to the characters really read, so a result of 0 compares as an empty
        // string.
        return buf.substr(0, static_cast<size_t>(n));
    }

    std::shared_ptr<fake_hid_api> api = std::make_shared<fake_hid_api>();
    std::shared_ptr<zov::test::fake_hid_device> device;
    std::shared_ptr<dc::hid_device_connection> conn;
};

TEST_F(HidConnection, HexTextTravelsAsOneReport) {
    // Queued before the send, because the send itself collects the answer; an answer queued later
    // would wait for the next read.
    device->answers.push_back({hid_answer({0x0A, 0x1B})});
    const std::string text = "A1B2;";
    // The result counts the characters of text taken, semicolon included, not the 2 payload bytes
    // or the 64 bytes written.
    EXPECT_EQ(conn->sendBytes(text.data(), text.size()), 5);
    ASSERT_EQ(device->written.size(), 1u);
    EXPECT_EQ(device->written[0], report({0x01, 0x02, 0xA1, 0xB2}));
    EXPECT_EQ(read(), "0A1B;");
    EXPECT_EQ(device->reads, 1); // the answer was read with the send

    const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"", report({0x01, 0x00})},
        {";", report({0x01, 0x00})},
        {"ff", report({0x01, 0x01, 0xFF})},
    };
    for (const auto& [t, r] : cases) {
        send(t);
        EXPECT_EQ(device->written.back(), r) << t;
    }
    // 130 digits make 65 bytes, but a report has room for 62 after its first two bytes. The
    // surplus is dropped without an error, and the length byte says 62.
    send(std::string(130, '7'));
    std::vector<uint8_t> full(64, 0x77);
    full[0] = 0x01;
    full[1] = 62;
    EXPECT_EQ(device->written.back(), full);
}

TEST_F(HidConnection, MalformedTextIsRefused) {
    expect_dc_failure([&] { send("A1B"); }, "bad tx length", "sendBytes");
    // The closing semicolon is not counted as a digit: four characters, but three digits, so the
    // length is still odd.
    expect_dc_failure([&] { send("A1B;"); }, "bad tx length", "sendBytes");
    // An even length passes the first check, so these two reach the digit parser, which refuses a
    // letter beyond F and a space in the second place alike.
    expect_dc_failure([&] { send("G1"); }, "PARSER ERROR (read uint8 failed)", "read_uint8_t");
    expect_dc_failure([&] { send("1 "); }, "PARSER ERROR (read uint8 failed)", "read_uint8_t");
    // The whole text is parsed before anything is written, so refused text leaves no partial
    // report on the device.
    EXPECT_TRUE(device->written.empty());
    // A write that reports 10 bytes, fewer than the 64 of a report, counts as failed.
    device->write_result = 10;
    expect_dc_failure([&] { send("00"); }, "hid_write failed", "sendBytes");
}

TEST_F(HidConnection, AnswersThatDoNotFitAreLost) {
    device->answers.push_back({hid_answer({0x0A, 0x1B})});
    send("01");
    // The answer is five characters, "0A1B;". A capacity of 3 takes "0A1" and drops "B;", unlike
    // the USB connection, which keeps the unread part.
    EXPECT_EQ(read(3), "0A1");
    EXPECT_EQ(read(), ""); // the rest is gone; the device had nothing more
}

TEST_F(HidConnection, MissingOrMalformedAnswersReadAsNothing) {
    send("01"); // no answer
    EXPECT_EQ(read(), "");
    // Four unusable answers: length 0, length 63 where 62 is the most that fits, a read result of
    // 65 and a read result of -1. Each uses up one read, so the fifth read reaches the good
    // answer.
    device->answers.push_back({report({0x01, 0})});
    device->answers.push_back({report({0x01, 63})});
    device->answers.push_back({hid_answer({0x42}), 65});
    device->answers.push_back({hid_answer({0x42}), -1});
    device->answers.push_back({hid_answer({0x42})});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read(), "") << i;
    }
    EXPECT_EQ(read(), "42;");
}

TEST_F(HidConnection, ReconnectOpensThePathAgain) {
    conn->disconnect({});
    EXPECT_FALSE(conn->isConnected());
    // Without an open device a send throws, while a read quietly returns nothing.
    expect_dc_failure([&] { send("01"); }, "hid_write failed", "sendBytes");
    EXPECT_EQ(read(), "");
    conn->reconnect({});
    EXPECT_TRUE(conn->isConnected());
    device->open_fails = true;
    // The connection was open before this call, yet it is closed after the failure: the old handle
    // is not kept when the path cannot be opened again.
    expect_dc_failure([&] { conn->reconnect({}); }, "failed to open hid device on path", "open_dev");
    EXPECT_FALSE(conn->isConnected());
}

// A read waits a second for each answer, and the program reads again until its own time-out;
// giving the connection up from another thread ends the wait at once, in a read or in a send.
TEST_F(HidConnection, GivingUpEndsAWaitOnAStalledDeviceAndEveryLaterCall) {
    for (const std::string step : {"readBytes", "sendBytes"}) {
        SCOPED_TRACE(step);
        dc::hdevice_descriptor_t d;
        d.path = "/dev/hidraw-" + step;
        // Every step gets its own path, device and connection, because a connection that was given
        // up refuses later calls and could not serve the second step.
        auto stalled = api->add(d.path);
        dc::hid_device_connection c(api, d);
        char buffer[16];
        expect_given_up_while_waiting(
            c, stalled->stalled,
            [&] {
                if (step == "readBytes")
                    c.readBytes(buffer, sizeof buffer, std::chrono::milliseconds(5));
                else
                    c.sendBytes("A1B2;", 5);
            },
            step);
    }
}

class HidFinder : public ::testing::Test {
protected:
    std::vector<dc::hdevice_descriptor_t> poll_all() { return zov::test::poll_all(finder); }

    // Declared before the finder, which is built from it: members are initialized in the order of
    // their declaration.
    std::shared_ptr<fake_hid_api> api = std::make_shared<fake_hid_api>();
    dc::hid_device_finder finder{dc::finder_hid, api, 0x1234};
};

TEST_F(HidFinder, KeepsOnlyOurModels) {
    api->add("/dev/hidraw0", U"S\u00E9R1", 2)->responder = identity_responder("TKR401", "Living Room Sub");
    api->add("/dev/hidraw1", U"", -1)->responder = identity_responder("TKR402", "Den Sub");
    // The model must match exactly; one trailing space, or lower case in the next device, is
    // enough to be left out.
    api->add("/dev/hidraw2")->responder = identity_responder("TKR401 ", "Almost");
    api->add("/dev/hidraw3")->responder = identity_responder("tkr401", "Lower case");
    api->add("/dev/hidraw4"); // answers nothing
    api->add("/dev/hidraw5")->open_fails = true;
    // Answers with another code than asked.
    api->add("/dev/hidraw6")->responder = [](const std::vector<uint8_t>&) {
        return hid_answer({0x17, 0, 'T', 'K', 'R', '4', '0', '1'});
    };
    // Invalid UTF-32 in the serial number gives an empty serial.
    api->add("/dev/hidraw7", std::u32string(1, char32_t(0x110000)), 1)->responder =
        identity_responder("TKR402", "Odd serial");
    finder.search();
    EXPECT_EQ(api->enumerated_vendor, 0x1234);
    const auto found = poll_all();
    // Three of the eight paths remain: hidraw0, hidraw1 and hidraw7, in the order they were added.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].path, "/dev/hidraw0");
    EXPECT_EQ(found[0].model_name, "TKR401");
    EXPECT_EQ(found[0].friendly_name, "Living Room Sub");
    EXPECT_EQ(found[0].serial_number, "S\xC3\xA9R1");
    EXPECT_EQ(found[0].transport_key, 2);
    EXPECT_EQ(found[0].finder_index, dc::finder_hid);
    EXPECT_EQ(found[0].kind, dc::kind_usb_or_hid);
    // The interface number -1 becomes 0xFFFF in the 16-bit key.
    EXPECT_EQ(found[1].transport_key, 0xFFFF);
    EXPECT_EQ(found[2].serial_number, "");
}

TEST_F(HidFinder, QueriesAreIdentityReports) {
    auto d = api->add("/dev/hidraw0");
    d->responder = identity_responder("TKR402", "Sub");
    finder.search();
    // A new path costs two exchanges. Both payloads are two bytes with the code given twice, and
    // the order is fixed: 0x18 first, then 0x16.
    ASSERT_EQ(d->written.size(), 2u);
    EXPECT_EQ(d->written[0], report({0x01, 0x02, 0x18, 0x18}));
    EXPECT_EQ(d->written[1], report({0x01, 0x02, 0x16, 0x16}));
}

TEST_F(HidFinder, KnownPathIsOnlyMarkedPendingAgain) {
    auto d = api->add("/dev/hidraw0", U"1", 0);
    d->responder = identity_responder("TKR402", "First name");
    finder.search();
    ASSERT_EQ(poll_all().size(), 1u);
    // A device is handed out once per search; polling again yields nothing until the next search
    // marks it pending.
    EXPECT_TRUE(poll_all().empty());
    d->responder = identity_responder("TKR402", "Renamed");
    finder.search();
    const auto again = poll_all();
    ASSERT_EQ(again.size(), 1u);
    // The name read at first sight is kept, although the device would now answer "Renamed".
    EXPECT_EQ(again[0].friendly_name, "First name");
    api->unplug(d);
    finder.search();
    EXPECT_TRUE(poll_all().empty());
}

TEST_F(HidFinder, ConnectOpensTheDescriptorsPath) {
    auto d = api->add("/dev/hidraw0");
    d->responder = identity_responder("TKR402", "Sub");
    finder.search();
    const auto found = poll_all();
    ASSERT_EQ(found.size(), 1u);
    auto c = finder.connect(found[0], {});
    EXPECT_TRUE(c->isConnected());
    EXPECT_EQ(c->descriptor(), found[0]);
    // The same descriptor with a path that was never added: the open fails, so connect goes by the
    // path and not by what the search found.
    dc::hdevice_descriptor_t other = found[0];
    other.path = "/dev/hidraw9";
    expect_dc_failure([&] { finder.connect(other, {}); }, "failed to open hid device on path", "open_dev");
}

} // namespace
