// Devices that send garbage: random reports, packets, counts and results must
// give clean errors or nothing, never a crash or a read out of bounds.

#include <gtest/gtest.h>

#include <random>

#include "pals/linux/hid_device_connection.h"
#include "pals/linux/hid_device_finder.h"
#include "pals/linux/libusb_device_connection.h"
#include "pals/linux/old_kgs_subs_connection.h"
#include "pals/linux/usb_device_finder.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/pals/fake_hid_api.h"
#include "tests/support/pals/fake_usb_api.h"

namespace {

namespace dc = zov::mini_pals::discovery_and_connection;
using zov::test::fake_hid_api;
using zov::test::fake_usb_api;
using zov::test::make_usb_desc;

// Both ends of the length range are possible, so empty input is part of the mix.
std::vector<uint8_t> random_bytes(std::mt19937& rng, size_t max) {
    std::vector<uint8_t> out(std::uniform_int_distribution<size_t>(0, max)(rng));
    for (auto& b : out) {
        b = static_cast<uint8_t>(rng());
    }
    return out;
}

// Mostly sane counts, sometimes lies in either direction.
int random_count(std::mt19937& rng, size_t actual) {
    // Four rounds in six tell the truth, one gives -1 and one claims 1 to 200 bytes more than
    // there are: for 10 real bytes, anything from 11 to 210.
    switch (rng() % 6) {
    case 0:
        return -1;
    case 1:
        return static_cast<int>(actual + 1 + rng() % 200);
    default:
        return static_cast<int>(actual);
    }
}

TEST(TransportFuzz, HidReportsOfAnyShape) {
    // The fixed seed replays the same sequence on each run, so a failing round can be found again.
    std::mt19937 rng(1234);
    auto api = std::make_shared<fake_hid_api>();
    auto device = api->add("/dev/hidraw0");
    dc::hdevice_descriptor_t d;
    d.path = "/dev/hidraw0";
    dc::hid_device_connection conn(api, d);
    std::vector<char> buffer(300);
    for (int i = 0; i < 3000; ++i) {
        auto bytes = random_bytes(rng, 100);
        // The claim starts from at most 64 bytes even when more are queued, so 100 bytes are
        // truthfully announced as 64.
        const int count = random_count(rng, std::min<size_t>(bytes.size(), 64));
        device->answers.push_back({std::move(bytes), count});
        // Ranges from 0 to 299, which tries an empty destination and never exceeds the 300-byte
        // buffer.
        const size_t capacity = rng() % buffer.size();
        if (rng() % 2 == 0) {
            std::string text;
            // Up to 139 characters from a set of 27, where the semicolon appears twice to make
            // message ends more frequent.
            for (size_t n = rng() % 140; n > 0; --n) {
                text.push_back("0123456789abcdefABCDEFxyz;;"[rng() % 27]);
            }
            try {
                conn.sendBytes(text.data(), text.size());
            } catch (const dc::dc_exception&) {
            }
        }
        // Left outside the try block on purpose: sending garbage may throw, but a read here has to
        // return a count within the capacity.
        const int n = conn.readBytes(buffer.data(), capacity, std::chrono::milliseconds(0));
        ASSERT_GE(n, 0);
        ASSERT_LE(static_cast<size_t>(n), capacity);
    }
}

TEST(TransportFuzz, HidIdentityAnswersOfAnyShape) {
    std::mt19937 rng(99);
    auto api = std::make_shared<fake_hid_api>();
    for (int i = 0; i < 40; ++i) {
        auto device = api->add("/dev/hidraw" + std::to_string(i), U"", i);
        // The responder holds a reference to rng, which is declared before api and therefore
        // outlives it.
        device->responder = [&rng](const std::vector<uint8_t>& report) {
            auto answer = random_bytes(rng, 70);
            // The size check keeps index 2 in range. Copying the code in about half of these
            // answers lets random text get past the first check and into the parsing behind it.
            if (answer.size() > 2 && rng() % 2 == 0) {
                answer[2] = report[2]; // the right code, random text
            }
            return answer;
        };
    }
    dc::hid_device_finder finder(dc::finder_hid, api, 0x1234);
    // Repeated searches see new random answers each time, because the responders share one running
    // generator.
    for (int pass = 0; pass < 20; ++pass) {
        finder.search();
        dc::hdevice_descriptor_t d;
        while (finder.poll(d)) {
            // Finding nothing also passes; what must not happen is a record with some other model
            // name.
            EXPECT_TRUE(d.model_name == "TKR401" || d.model_name == "TKR402");
        }
    }
}

TEST(TransportFuzz, UsbPacketsOfAnyShape) {
    std::mt19937 rng(4321);
    auto api = std::make_shared<fake_usb_api>();
    auto device = api->add(make_usb_desc("usb:1-1", 0x1234, 0x0001));
    // With packets this small, most answers of up to 600 bytes are far larger than a single
    // packet.
    device->desc.interfaces[1].endpoints[0].max_packet_size = 8;
    const dc::usb_model_entry bridge{0x1234, 0x0001, "Q", "Q", dc::no_release_filter, true};
    dc::renesas_usb_device_connection conn(api, {}, bridge, "usb:1-1:0");
    // Half of the six entries are success, so data and errors mix; the index drawn below must stay
    // within this size.
    const int results[] = {0, 0, 0, LIBUSB_ERROR_TIMEOUT, LIBUSB_ERROR_OVERFLOW, LIBUSB_ERROR_IO};
    std::vector<char> buffer(300);
    for (int i = 0; i < 3000; ++i) {
        // A failed read closes the connection, so without this the remaining rounds would only
        // exercise a closed one.
        if (!conn.isConnected()) {
            conn.reconnect({});
        }
        auto bytes = random_bytes(rng, 600);
        const int count = random_count(rng, bytes.size());
        device->in.push_back({std::move(bytes), count, results[rng() % 6]});
        const size_t capacity = rng() % buffer.size();
        try {
            const int n = conn.readBytes(buffer.data(), capacity, std::chrono::milliseconds(rng() % 3));
            ASSERT_GE(n, 0);
            ASSERT_LE(static_cast<size_t>(n), capacity);
        } catch (const dc::dc_exception&) {
            // A read that throws must also have dropped the connection, which is what the
            // reconnect at the top of the loop depends on.
            EXPECT_FALSE(conn.isConnected());
        }
    }
}

TEST(TransportFuzz, OlderSubwooferAnswersOfAnyShape) {
    // Reconnecting includes a pause between vendor requests, which costs no real time on a virtual
    // clock.
    zov::testing::scoped_virtual_clock clock;
    std::mt19937 rng(777);
    auto api = std::make_shared<fake_usb_api>();
    auto device = api->add(make_usb_desc("usb:1-1", 0x1234, 0x0002, 0x0105, true));
    const dc::usb_model_entry row{0x1234, 0x0002, "S", "S", 0x0105, false};
    auto conn = zov::usb_devices::old_kgs_subs_connection::make(
        std::make_shared<dc::libusb_device_connection>(api, dc::hdevice_descriptor_t{}, row, "usb:1-1:0"));
    // Fragments the framing reacts to, joined up to four at a time. <RAW_SEND>, 0002 and A1 in a
    // row, for example, announce two bytes but bring only one.
    const std::vector<std::string> pieces = {"<FWD>", "!",  ";",  "<GET>", "<RAW_SEND>",
                                             "0002",  "A1", "\0", "Z1VOL"};
    std::vector<char> buffer(300);
    for (int i = 0; i < 3000; ++i) {
        if (!conn->isConnected()) {
            conn->reconnect({});
        }
        std::string text;
        for (size_t n = rng() % 5; n > 0; --n) {
            text += pieces[rng() % pieces.size()];
        }
        std::vector<uint8_t> answer(text.begin(), text.end());
        // About one answer in three is pure noise; the others reuse the text built above, so the
        // framing's own markers also arrive from the device side.
        if (rng() % 3 == 0) {
            answer = random_bytes(rng, 300);
        }
        device->in.push_back({std::move(answer), -1, 0});
        try {
            // A send that throws skips the read of that round, so its answer can stay queued and
            // meet a later one.
            if (rng() % 2 == 0) {
                conn->sendBytes(text.data(), text.size());
            }
            const size_t capacity = rng() % buffer.size();
            const int n = conn->readBytes(buffer.data(), capacity, std::chrono::milliseconds(1));
            ASSERT_GE(n, 0);
            ASSERT_LE(static_cast<size_t>(n), capacity);
        } catch (const dc::dc_exception&) {
        }
    }
}

} // namespace
