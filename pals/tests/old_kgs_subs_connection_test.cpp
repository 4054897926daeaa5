/*
 * Checks the text framing that sits on top of a USB pipe pair: directives in angle brackets are
 * carried out or answered by the framing, while other text goes on to the device. Most tests put a
 * scripted connection underneath, queue its answers, send and read through the framing, and
 * compare the log of calls. The framing remembers the last text sent, a refusal and replies still
 * to be read, so the order of sends and reads inside a test matters. A virtual clock makes pauses
 * both instant and measurable. The last test uses the libusb connection over a fake USB API to see
 * waits being ended from outside.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/time_source.h"
#include "pals/linux/libusb_device_connection.h"
#include "pals/linux/old_kgs_subs_connection.h"
#include "pals/tests/transport_test_helpers.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/pals/fake_usb_api.h"

namespace {

namespace dc = zov::mini_pals::discovery_and_connection;
using zov::usb_devices::old_kgs_subs_connection;

// The pipe pair under the framing: logs every call, reads answer from a script.
class scripted_usb_connection : public dc::usb_device_connection {
public:
    // Tests compare this as a whole, so the order of the calls and their arguments both count.
    std::vector<std::string> calls;
    std::deque<std::string> answers; // one per read; none left reads as a time-out
    std::vector<std::string> sent;
    // Empty until the first vendor request. Clearing the call log does not reset it, so a wait is
    // measured from the previous request even when that one was logged before the clear.
    std::optional<std::chrono::steady_clock::time_point> last_request;
    // What the next reconnect sets connected to; false plays a device whose pipes do not open.
    bool connects = true;
    bool connected = false;

    dc::hdevice_descriptor_t descriptor() const override {
        dc::hdevice_descriptor_t d;
        d.path = "USB: 7";
        return d;
    }
    int sendBytes(const char* data, size_t size) override {
        sent.emplace_back(data, size);
        calls.push_back("send");
        return static_cast<int>(size);
    }
    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override {
        calls.push_back(fmt::format("read {} {}", capacity, timeout.count()));
        if (answers.empty()) {
            return 0;
        }
        // Each read uses up one whole answer, and whatever exceeds the capacity is lost instead of
        // being kept for the next read.
        std::string a = std::move(answers.front());
        answers.pop_front();
        const size_t n = std::min(capacity, a.size());
        std::copy_n(a.data(), n, buffer);
        return static_cast<int>(n);
    }
    bool isConnected() const override { return connected; }
    void disconnect(const dc::device_connection_interruption_hook&) override {
        calls.push_back("disconnect");
        connected = false;
    }
    void reconnect(const dc::device_connection_interruption_hook&) override {
        calls.push_back("reconnect");
        connected = connects;
    }
    bool vendor_request(uint16_t value) override {
        // The pause before a request shows as the virtual time that passed since the last one.
        const auto now = zov::time_now();
        // Requests made at the same virtual instant log no wait. The reset directive's three
        // requests therefore appear without one, while the start-up sequence shows "wait 100".
        if (last_request && now != *last_request) {
            calls.push_back(fmt::format(
                "wait {}",
                std::chrono::duration_cast<std::chrono::milliseconds>(now - *last_request).count()));
        }
        last_request = now;
        calls.push_back(fmt::format("vendor {:04X}", value));
        return true;
    }
    void set_pipe_timeout(uint32_t ms) override { calls.push_back(fmt::format("timeout {}", ms)); }
};

class OldKgsSubs : public ::testing::Test {
protected:
    // Runs the start-up sequence once and then wipes the log, so each test begins connected and
    // sees only its own calls.
    void SetUp() override {
        inner = std::make_shared<scripted_usb_connection>();
        conn = old_kgs_subs_connection::make(inner);
        conn->reconnect({});
        inner->calls.clear();
    }
    void send(const std::string& text) { conn->sendBytes(text.data(), text.size()); }
    std::string read(size_t capacity = 255) {
        std::string buf(capacity, '\0');
        const int n = conn->readBytes(buf.data(), capacity, std::chrono::milliseconds(100));
        // Cuts the buffer to the count returned. A negative count would turn into a huge length
        // and hand back the whole buffer, so this relies on reads never returning one.
        return buf.substr(0, static_cast<size_t>(n));
    }
    // Checks both the message and the name of the step that failed. A missing exception is
    // recorded without leaving the test, so a table of cases runs to its end.
    void expect_failure(const std::string& text, const std::string& message, const std::string& step) {
        try {
            send(text);
            ADD_FAILURE() << "no failure for " << text;
        } catch (const dc::dc_exception& e) {
            EXPECT_EQ(e.what(), message) << text;
            EXPECT_STREQ(e.fn(), step.c_str()) << text;
        }
    }

    std::shared_ptr<scripted_usb_connection> inner;
    std::shared_ptr<old_kgs_subs_connection> conn;
    // Built with the fixture, before SetUp reconnects, so the pause in that start-up already runs
    // on virtual time.
    zov::testing::scoped_virtual_clock clock;
};

TEST_F(OldKgsSubs, ReconnectRunsTheStartUpSequenceAndDropsStaleInput) {
    // Two stale answers lead to three reads, because only the third, which times out, tells the
    // framing that the input is drained.
    inner->answers = {"old;", "older;"};
    const auto before = clock->elapsed();
    conn->reconnect({});
    const std::vector<std::string> expected = {"reconnect",    "timeout 10000", "vendor 0000",
                                               "wait 100",     "vendor 0080",   "read 255 500",
                                               "read 255 500", "read 255 500"};
    EXPECT_EQ(inner->calls, expected);
    // The pause between the two vendor requests is the only thing that moves the clock; the
    // scripted reads take no virtual time.
    EXPECT_EQ(clock->elapsed() - before, std::chrono::milliseconds(100));
    EXPECT_EQ(read(), ""); // the stale answers are gone; the device times out

    // A device that keeps talking is read five times at most.
    inner->answers.assign(8, "noise;");
    inner->calls.clear();
    conn->reconnect({});
    // Eight answers are queued and five are read, so a device that never falls silent cannot hold
    // up the reconnect for ever.
    EXPECT_EQ(std::count(inner->calls.begin(), inner->calls.end(), "read 255 500"), 5);
}

TEST_F(OldKgsSubs, ReconnectStopsWhenThePipesDoNotOpen) {
    inner->connects = false;
    conn->reconnect({});
    // With no open pipes, the time-out setting, the vendor requests and the draining reads must
    // all be left out.
    EXPECT_EQ(inner->calls, std::vector<std::string>{"reconnect"});
}

TEST_F(OldKgsSubs, DisconnectClearsTheDeviceFirst) {
    conn->disconnect({});
    // The clearing request needs the pipes, so it has to come before they close. On the second
    // call the connection is already down: the request is skipped, but the disconnect is still
    // passed on.
    EXPECT_EQ(inner->calls, (std::vector<std::string>{"vendor 0000", "disconnect"}));
    inner->calls.clear();
    conn->disconnect({});
    EXPECT_EQ(inner->calls, std::vector<std::string>{"disconnect"});
}

TEST_F(OldKgsSubs, VendorRequestDirectivesAnswerThemselves) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"<SEND_VSR_RESET_DSP>;", {"vendor 0000", "vendor 0080", "vendor 0280"}},
        {"<SEND_VSR_READY_SIGNAL_HIGH>;", {"vendor 0080"}},
        {"<SEND_VSR_CLEAR>;", {"vendor 0000"}},
    };
    // The log is compared again after the read to show that the reply came from the framing's own
    // queue and not from the device.
    for (const auto& [text, requests] : cases) {
        inner->calls.clear();
        send(text);
        EXPECT_EQ(inner->calls, requests) << text;
        EXPECT_EQ(read(), "<SEND_VSR_OK>;") << text;
        EXPECT_EQ(inner->calls, requests) << "the device was read for " << text;
    }
    // The closing semicolon is part of the directive, so leaving it out fails just like an unknown
    // name.
    expect_failure("<SEND_VSR_CLEAR>", "Unknown VSR command", "Perform_vsr");
    expect_failure("<SEND_VSR_RESET>;", "Unknown VSR command", "Perform_vsr");
}

TEST_F(OldKgsSubs, RawSendSendsTheHexBytes) {
    // Four hex digits give the byte count and two more follow for each byte, so 0002A1B2 sends A1
    // B2. Either letter case works, and the final semicolon is optional.
    const std::vector<std::pair<std::string, std::string>> sends = {
        {"<RAW_SEND>0002A1B2;", "\xA1\xB2"},
        {"<RAW_SEND>0002a1b2", "\xA1\xB2"},
    };
    for (const auto& [text, bytes] : sends) {
        inner->sent.clear();
        send(text);
        EXPECT_EQ(inner->sent, std::vector<std::string>{bytes}) << text;
    }
    // A count of zero is valid and sends nothing, yet the whole text is still reported as taken.
    for (const std::string text : {"<RAW_SEND>0000", "<RAW_SEND>0000;"}) {
        inner->sent.clear();
        EXPECT_EQ(conn->sendBytes(text.data(), text.size()), static_cast<int>(text.size()));
        EXPECT_TRUE(inner->sent.empty()) << text;
    }
}

TEST_F(OldKgsSubs, RawSendRejectsMalformedTextAndKeepsTheLastSent) {
    // Gives the framing a last sent text, so the GET at the end can show that none of the failures
    // replaced it.
    send("Z1VOL?;");
    // The count must match exactly: with two bytes present, both 0003 and 0001 are refused. A
    // space is no hex digit either. In a short count, a bad character is reported ahead of the
    // missing ones, so 01; and 0G fail as a read, but 00 and 012 as a length.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"<RAW_SEND>0003A1B2;", "PARSER ERROR (bad total length)", "Perform_raw_send"},
        {"<RAW_SEND>0001A1B2", "PARSER ERROR (bad total length)", "Perform_raw_send"},
        {"<RAW_SEND>00G1A1", "PARSER ERROR (read uint16 failed)", "read_uint16"},
        {"<RAW_SEND>0001ZZ", "PARSER ERROR (read uint8 failed)", "read_uint8_t"},
        {"<RAW_SEND>0001 1", "PARSER ERROR (read uint8 failed)", "read_uint8_t"},
        {"<RAW_SEND>0", "PARSER ERROR (bad length)", "read_uint16"},
        {"<RAW_SEND>", "PARSER ERROR (bad length)", "read_uint16"},
        // A count cut short is refused, not read past.
        {"<RAW_SEND>00", "PARSER ERROR (bad length)", "read_uint16"},
        {"<RAW_SEND>012", "PARSER ERROR (bad length)", "read_uint16"},
        {"<RAW_SEND>01;", "PARSER ERROR (read uint16 failed)", "read_uint16"},
        {"<RAW_SEND>0G", "PARSER ERROR (read uint16 failed)", "read_uint16"},
    };
    inner->sent.clear();
    for (const auto& [text, message, step] : cases) {
        expect_failure(text, message, step);
    }
    EXPECT_TRUE(inner->sent.empty());
    send("<GET>");
    EXPECT_EQ(read(), "Z1VOL?;");
}

TEST_F(OldKgsSubs, RefusalReadsAsEmptyAndGetForwardsIt) {
    send("Z1VOL-3;");
    // An answer starting with an exclamation mark is a refusal. The reader sees only an empty
    // message, and the refusal is kept for the next GET.
    inner->answers = {"!X;"};
    EXPECT_EQ(read(), ";");
    send("<GET>Z1VOL?;");
    EXPECT_EQ(read(), "!;");

    // Without a refusal, GET hands back the text last sent.
    inner->answers = {"Z1VOL-3;"};
    EXPECT_EQ(read(), "Z1VOL-3;");
    // By now the refusal no longer counts, and the text that followed the first GET has not become
    // the last one sent.
    send("<GET>");
    EXPECT_EQ(read(), "Z1VOL-3;");
}

TEST_F(OldKgsSubs, FakeLineFeedSendsTheCommandAloneAndAnswersEmpty) {
    // The prefix is stripped before the text reaches the pipes, but the return value covers the
    // full length. The framing remembers the text with its prefix, which is what the later GET
    // returns.
    const std::string text = "<SEND_WITH_FAKE_RX_LF>ZOVSTART;";
    EXPECT_EQ(conn->sendBytes(text.data(), text.size()), static_cast<int>(text.size()));
    EXPECT_EQ(inner->sent, std::vector<std::string>{"ZOVSTART;"});
    EXPECT_EQ(read(), ";");
    send("<GET_IGNORE_FAILURE>");
    EXPECT_EQ(read(), text);
}

TEST_F(OldKgsSubs, GetRightAfterReconnectQueuesAnEmptyText) {
    // Nothing has been sent since the reconnect, so the remembered text is empty. It still counts
    // as a queued reply: the read returns it without asking the device.
    send("<GET>");
    EXPECT_EQ(read(), "");
    EXPECT_TRUE(inner->calls.empty());
}

TEST_F(OldKgsSubs, GetIgnoringFailureCanDropInput) {
    send("ABC;");
    // Two reads follow from this one answer: the first discards "late;" and the second times out,
    // which ends the draining.
    inner->answers = {"late;"};
    const std::string directive = "<GET_IGNORE_FAILURE_BUT_READ_500ms>";
    EXPECT_EQ(conn->sendBytes(directive.data(), directive.size()), static_cast<int>(directive.size()));
    EXPECT_EQ(std::count(inner->calls.begin(), inner->calls.end(), "read 255 500"), 2);
    EXPECT_EQ(read(), "ABC;");
}

TEST_F(OldKgsSubs, LongMessagesAreServedInPieces) {
    // The first read takes all eight characters from the device and hands out four; the other four
    // are served from memory, so the log stays empty.
    inner->answers = {"ABCDEFGH"};
    EXPECT_EQ(read(4), "ABCD");
    inner->calls.clear();
    EXPECT_EQ(read(4), "EFGH");
    EXPECT_TRUE(inner->calls.empty());
}

TEST_F(OldKgsSubs, DeviceTextEndsAtTheFirstNul) {
    // The explicit length of 8 keeps the NUL and the text behind it in the answer, which a plain
    // literal would lose.
    inner->answers = {std::string("OK;\0junk", 8)};
    EXPECT_EQ(read(), "OK;");
}

// Over the real pipes of a subwoofer that stops answering: giving the framing up reaches the
// pipes, so a read, or the start-up sequence waiting in its vendor request, ends at once, and the
// directives that answer themselves fail from then on too.
TEST(OldKgsSubsOverUsb, GivingUpEndsAWaitOnAStalledDeviceAndEveryLaterCall) {
    auto api = std::make_shared<zov::test::fake_usb_api>();
    const dc::usb_model_entry row{0x1234, 0x0002, "SUB-1", "Sub 1", 0x0105, false};
    // In the start-up pass the reconnect itself is the call left waiting, so only the read pass
    // reconnects beforehand.
    for (const bool starting : {false, true}) {
        SCOPED_TRACE(starting ? "start-up" : "read");
        // Both passes share one fake API, so each device needs a location of its own.
        auto device = api->add(
            zov::test::make_usb_desc(starting ? "usb:1-2" : "usb:1-3", 0x1234, 0x0002, 0x0105, true));
        auto pipes = std::make_shared<dc::libusb_device_connection>(api, dc::hdevice_descriptor_t{}, row,
                                                                    device->desc.location + ":0");
        auto conn = old_kgs_subs_connection::make(pipes);
        if (!starting)
            conn->reconnect({});
        char buffer[16];
        // The read asks for 60 seconds, so its return cannot be put down to its own time-out.
        zov::test::expect_given_up_while_waiting(
            *conn, device->stalled,
            [&] {
                if (starting)
                    conn->reconnect({});
                else
                    conn->readBytes(buffer, sizeof buffer, std::chrono::seconds(60));
            },
            "readBytes");
        // GET normally needs nothing from the device, so its failure shows that giving up also
        // blocks calls which never touch the pipes.
        zov::test::expect_dc_failure([&] { conn->sendBytes("<GET>", 5); }, "connection abandoned",
                                     "sendBytes");
        EXPECT_FALSE(pipes->isConnected());
    }
}

} // namespace
