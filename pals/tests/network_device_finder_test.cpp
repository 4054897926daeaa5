/*
 * Drives UDP device discovery over the loopback interface: a finder sends its requests to a test
 * responder, the responder answers to the sender addresses it saw, and polling turns acceptable
 * answers into device records. The fixture fixes the order these tests rely on, since a search has
 * to come first to learn where each finder socket can be reached. Names in the replies, above all
 * the serial number, tell the tests which datagram was reported. Other tests feed the helpers
 * directly with name fields, raw descriptors and hand-built interface lists.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "pals/common/ndevice_descriptor.h"
#include "pals/linux/network_device_finder.h"
#include "tests/support/pals/loopback_peers.h"

using namespace std::chrono_literals;
using namespace zov::mini_pals::discovery_and_connection;
using zov::test::datagram;
using zov::test::loopback_udp_peer;

namespace {

using bytes = std::vector<uint8_t>;

// Address rows hold network byte order, hence the conversion; the discovery target further down
// takes INADDR_LOOPBACK unconverted, in host order.
uint32_t loopback_address() {
    return htonl(INADDR_LOOPBACK);
}

// The index is looked up by name, and if_nametoindex gives 0 when no interface is called "lo".
local_ipv4_address loopback_row() {
    local_ipv4_address row;
    row.address = loopback_address();
    row.interface_index = if_nametoindex("lo");
    return row;
}

// Pads with NULs to the fixed field width of 16 and cuts longer text there without a terminator.
// "Living room" takes 11 bytes and leaves 5 NULs.
bytes name_field(const std::string& text) {
    bytes f(16, 0);
    std::memcpy(f.data(), text.data(), std::min<size_t>(text.size(), 16));
    return f;
}

// A valid reply with the given port field and names.
bytes reply(uint32_t port, const bytes& friendly, const bytes& model, const bytes& serial) {
    // Bytes 0 to 3 hold the magic, byte 11 the version, 12 to 15 the port and then three 16-byte
    // names start at 16, 32 and 48. A name longer than 16 bytes would run into the next field, and
    // a longer serial would be written past the end of the buffer.
    bytes r(64, 0);
    std::memcpy(r.data(), "DZOV", 4);
    r[11] = 1;
    // Big-endian by hand, so the host's byte order does not matter: 0x00011234 becomes 00 01 12
    // 34.
    r[12] = uint8_t(port >> 24);
    r[13] = uint8_t(port >> 16);
    r[14] = uint8_t(port >> 8);
    r[15] = uint8_t(port);
    std::copy(friendly.begin(), friendly.end(), r.begin() + 16);
    std::copy(model.begin(), model.end(), r.begin() + 32);
    std::copy(serial.begin(), serial.end(), r.begin() + 48);
    return r;
}

// Only the serial varies, so a test can recognise its own datagram in what the finder reports.
bytes plain_reply(const std::string& serial) {
    return reply(0x1234, name_field("Living room"), name_field("VLT jc"), name_field(serial));
}

// A finder over the loopback address whose requests go to a test responder.
struct finder_fixture {
    // Must stay declared before the finder, whose initializer already asks for the responder's
    // port; members are built in declaration order.
    loopback_udp_peer responder;
    network_device_finder finder;
    std::vector<sockaddr_in> senders; // one per finder socket

    // One socket is expected for each row and one more on any address, so the default single row
    // gives two senders. The leading 1 comes back as finder_index in the records.
    explicit finder_fixture(size_t loopback_rows = 1)
        : finder(1, std::vector<local_ipv4_address>(loopback_rows, loopback_row()),
                 discovery_target{INADDR_LOOPBACK, responder.port()}, 0) {
        // Searching here means the reply addresses are known before a test body starts. A missing
        // request leaves the list short, so tests check its size before indexing it.
        senders = collect_requests(loopback_rows + 1);
    }

    // Runs one search and returns the senders in the order their requests arrive. It gives up at
    // the first 5-second silence and returns what it has, leaving the caller to judge the count.
    std::vector<sockaddr_in> collect_requests(size_t expected) {
        finder.search();
        std::vector<sockaddr_in> from;
        while (from.size() < expected) {
            auto d = responder.receive(5s);
            if (!d)
                break;
            const auto request = ndevice_descriptor_t::request();
            EXPECT_EQ(d->bytes, bytes(request.bytes.begin(), request.bytes.end()));
            from.push_back(d->from);
        }
        return from;
    }

    // Polls until a device is reported; the first one reported.
    std::optional<hdevice_descriptor_t> next_device() {
        // The loop polls without sleeping, so the deadline is what ends it when nothing is
        // reported.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        hdevice_descriptor_t d;
        while (std::chrono::steady_clock::now() < deadline)
            if (finder.poll(d))
                return d;
        return std::nullopt;
    }
};

} // namespace

TEST(NetworkDiscovery, RequestDatagramLayout) {
    const auto r = ndevice_descriptor_t::request();
    // Byte 6 set to 1 marks a request and byte 11 carries version 1. Replies use the same
    // positions, which is how the finder can refuse a request that reaches it.
    const bytes expected_head = {'D', 'Z', 'O', 'V', 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_TRUE(std::equal(expected_head.begin(), expected_head.end(), r.bytes.begin()));
    EXPECT_TRUE(std::all_of(r.bytes.begin() + 12, r.bytes.end(), [](uint8_t b) { return b == 0; }));
}

TEST(NetworkDiscovery, ResponderAnswerBecomesADeviceRecord) {
    finder_fixture f;
    ASSERT_EQ(f.senders.size(), 2u); // the loopback address, then any address
    // The port has a bit set above the low 16, which the record must lose. The friendly name is 2
    // spaces, 11 characters and 3 spaces, filling all 16 bytes with no NUL, and the serial ends in
    // a line feed that must be trimmed.
    f.responder.send_to(f.senders[0], reply(0x00011234, name_field("  Living room   "), name_field("VLT jc"),
                                            name_field("SN0001\n")));
    const auto d = f.next_device();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->finder_index, 1);
    EXPECT_FALSE(d->withdrawn);
    EXPECT_EQ(d->transport_key, 0x1234);
    EXPECT_EQ(d->path, "127.0.0.1");
    EXPECT_EQ(d->friendly_name, "Living room");
    EXPECT_EQ(d->model_name, "VLT jc");
    EXPECT_EQ(d->serial_number, "SN0001");
    EXPECT_EQ(d->kind, kind_network);

    // The socket on any address hears answers too.
    f.responder.send_to(f.senders[1], plain_reply("from any"));
    const auto e = f.next_device();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->serial_number, "from any");
}

TEST(NetworkDiscovery, FindersOnEphemeralPortsNeverShareAPort) {
    // Two sockets on one port: the replies to one would reach the other.
    loopback_udp_peer responder;
    // Every finder is kept until the ports are counted, so the comparison covers sockets that
    // exist at the same time.
    std::vector<std::unique_ptr<network_device_finder>> finders;
    std::set<uint16_t> ports;
    for (int i = 0; i < 300; ++i) {
        finders.push_back(
            std::make_unique<network_device_finder>(1, std::vector<local_ipv4_address>{loopback_row()},
                                                    discovery_target{INADDR_LOOPBACK, responder.port()}, 0));
        finders.back()->search();
        // Both requests are taken off the responder before the next finder is made, so they never
        // pile up in its receive buffer.
        for (int socket = 0; socket < 2; ++socket) {
            const auto d = responder.receive(5s);
            ASSERT_TRUE(d);
            ports.insert(ntohs(d->from.sin_port));
        }
    }
    // The set drops duplicates, so a single shared port would bring the count below 600.
    EXPECT_EQ(ports.size(), 2 * finders.size());
}

TEST(NetworkDiscovery, NameFieldsAreTrimmed) {
    struct row {
        bytes field;
        std::string text;
    };
    // Two spaces, eleven letters and three spaces make exactly 16 bytes, so the text has to end
    // without help from a NUL.
    bytes eleven_letters = {' ', ' ', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', ' ', ' ', ' '};
    bytes inner_nul(16, 0);
    // A NUL between letters belongs to the text: letters at 0, 1, 3 and 4 give five characters,
    // and only the eleven NULs behind them go. The expected string needs its explicit length, or
    // it would stop at "AB".
    inner_nul[0] = 'A', inner_nul[1] = 'B', inner_nul[3] = 'C', inner_nul[4] = 'D';
    bytes spaces_then_nuls(16, 0);
    // Mixed padding, two spaces and then fourteen NULs, must still come out empty.
    spaces_then_nuls[0] = spaces_then_nuls[1] = ' ';
    const row rows[] = {
        {eleven_letters, "ABCDEFGHIJK"},
        {bytes(16, 0), ""},
        {inner_nul, std::string("AB\0CD", 5)},
        {bytes(16, ' '), ""},
        {spaces_then_nuls, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(name_field_text(r.field.data(), r.field.size()), r.text);
}

TEST(NetworkDiscovery, AcceptanceRules) {
    finder_fixture f;
    ASSERT_EQ(f.senders.size(), 2u);
    // The withdrawn column counts only for rows that are accepted.
    struct row {
        const char* what;
        bytes datagram;
        bool accepted;
        bool withdrawn;
    };
    // Starts from a valid reply and changes one byte, so a refusal can only be due to that byte.
    auto with = [](size_t at, uint8_t value) {
        bytes r = plain_reply("x");
        r[at] = value;
        return r;
    };
    bytes shorter = plain_reply("x");
    shorter.pop_back();
    bytes longer = plain_reply("x");
    longer.push_back(0);
    // Byte 5 is ignored whatever it holds. Byte 7 never causes a refusal here: 1 marks the device
    // as leaving, while 2 yields an ordinary record.
    const row rows[] = {
        {"63 bytes", shorter, false, false},           {"65 bytes", longer, false, false},
        {"a request", with(6, 1), false, false},       {"version 2", with(11, 2), false, false},
        {"non-zero byte 4", with(4, 1), false, false}, {"wrong magic", with(0, 'X'), false, false},
        {"any byte 5", with(5, 0xAB), true, false},    {"leaving flag 1", with(7, 1), true, true},
        {"leaving flag 2", with(7, 2), true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        f.responder.send_to(f.senders[0], r.datagram);
        // A sentinel behind it shows whether the datagram itself was reported.
        f.responder.send_to(f.senders[0], plain_reply("sentinel"));
        auto first = f.next_device();
        ASSERT_TRUE(first);
        // An accepted datagram is reported first and the sentinel second; a refused one leaves the
        // sentinel as the first report. Either way the sentinel is read, so nothing is left over
        // for the next row.
        if (r.accepted) {
            EXPECT_EQ(first->serial_number, "x");
            EXPECT_EQ(first->withdrawn, r.withdrawn);
            first = f.next_device();
            ASSERT_TRUE(first);
        }
        EXPECT_EQ(first->serial_number, "sentinel");
    }
}

TEST(NetworkDiscovery, DroppedDatagramLetsTheNextSocketAnswer) {
    finder_fixture f;
    ASSERT_EQ(f.senders.size(), 2u);
    // One byte short of the 64 a reply needs. It waits on the first socket while a good reply
    // waits on the second, so the finder has to carry on after dropping it.
    bytes shorter = plain_reply("short");
    shorter.resize(63);
    f.responder.send_to(f.senders[0], shorter);
    f.responder.send_to(f.senders[1], plain_reply("second socket"));
    const auto d = f.next_device();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->serial_number, "second socket");
}

TEST(NetworkDiscovery, UpperPortBitsAreDropped) {
    const auto r = plain_reply("x");
    ndevice_descriptor_t d;
    std::copy(r.begin(), r.end(), d.bytes.begin());
    // The port field now reads 0xABCD1234, of which only the low 16 bits, 0x1234, become the
    // transport key.
    d.bytes[12] = 0xAB;
    d.bytes[13] = 0xCD;
    EXPECT_EQ(to_host(d, "127.0.0.1", 1).transport_key, 0x1234);
    // Turns the reply into a request, which conversion must refuse by throwing rather than return
    // a half-filled record.
    d.bytes[6] = 1;
    try {
        to_host(d, "127.0.0.1", 1);
        FAIL() << "an unacceptable reply converted";
    } catch (const dc_exception& e) {
        EXPECT_STREQ(e.what(), "Can't convert an invalid ndevice_descriptor_t to a hdevice_descriptor_t");
        EXPECT_STREQ(e.fn(), "ntoh");
    }
}

TEST(NetworkDiscovery, ThreeRowsGiveFourSocketsAndStopReopensThem) {
    // The three rows are identical, yet each gets its own socket; with the one on any address that
    // makes four.
    finder_fixture f(3);
    EXPECT_EQ(f.senders.size(), 4u);
    f.finder.stop();
    hdevice_descriptor_t d;
    EXPECT_FALSE(f.finder.poll(d)); // reopens quietly, nothing waiting
    // Stopped a second time so that the search below, and not only a poll, has to reopen the
    // sockets.
    f.finder.stop();
    EXPECT_EQ(f.collect_requests(4).size(), 4u);
}

TEST(NetworkDiscovery, AddressRowsAreUpInterfacesSortedByAddress) {
    auto in4 = [](const char* text) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        inet_pton(AF_INET, text, &a.sin_addr);
        return a;
    };
    sockaddr_in a1 = in4("10.0.0.5"), a2 = in4("127.0.0.1"), a3 = in4("192.168.1.2"), a4 = in4("10.0.0.1"),
                b4 = in4("10.0.0.255");
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    char eth[] = "eth-test", lo[] = "lo";
    ifaddrs e5{}, e4{}, e3{}, e2{}, e1{};
    // The fields are next, name, flags, address, netmask, broadcast or peer address, and data. The
    // chain runs from e1 to e5, with the addresses out of order on purpose.
    e1 = {&e2, eth, IFF_UP, reinterpret_cast<sockaddr*>(&a1), nullptr, {}, nullptr};
    e2 = {&e3, lo, IFF_UP | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&a2), nullptr, {}, nullptr};
    e3 = {&e4, eth, 0, reinterpret_cast<sockaddr*>(&a3), nullptr, {}, nullptr}; // down
    e4 = {&e5,
          eth,
          IFF_UP | IFF_BROADCAST,
          reinterpret_cast<sockaddr*>(&a4),
          nullptr,
          {reinterpret_cast<sockaddr*>(&b4)},
          nullptr};
    e5 = {nullptr, eth, IFF_UP, reinterpret_cast<sockaddr*>(&v6), nullptr, {}, nullptr};
    const auto rows = ipv4_rows(&e1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(ipv4_text(rows[0].address), "10.0.0.1");
    EXPECT_EQ(ipv4_text(rows[1].address), "10.0.0.5");
    EXPECT_EQ(ipv4_text(rows[2].address), "127.0.0.1");
    // Only e4 has both the broadcast flag and an address for it; e1 has neither, so its row holds
    // no value.
    ASSERT_TRUE(rows[0].broadcast);
    EXPECT_EQ(ipv4_text(*rows[0].broadcast), "10.0.0.255");
    EXPECT_FALSE(rows[1].broadcast);
    EXPECT_EQ(rows[2].interface_index, if_nametoindex("lo"));

    // Reads the real interfaces of the machine, so the test needs a loopback interface that is up.
    const auto local = local_ipv4_addresses();
    EXPECT_TRUE(std::any_of(local.begin(), local.end(),
                            [](const auto& r) { return r.address == loopback_address(); }));
}

TEST(NetworkDiscovery, RandomDatagramsNeverCrashTheFinder) {
    finder_fixture f;
    ASSERT_EQ(f.senders.size(), 2u);
    // A fixed seed repeats the same datagrams on each run, so a failure can be reproduced.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> byte(0, 255);
    size_t length = 0;
    int accepted = 0;
    while (length <= 2048) {
        // In batches, so the receive buffer never overflows.
        for (int i = 0; i < 32 && length <= 2048; ++i, ++length) {
            bytes d(length);
            for (auto& b : d)
                b = uint8_t(byte(random));
            // Random bytes would hardly ever form a valid header, so this length gets one. Only
            // the first 12 bytes are copied; the port and the names stay random.
            if (length == 64) {
                const auto valid = plain_reply("");
                std::copy(valid.begin(), valid.begin() + 12, d.begin());
            }
            // Even lengths go to the first socket and odd ones to the second. Length 64 is even,
            // so it arrives ahead of its batch's sentinel on the same socket.
            f.responder.send_to(f.senders[length % 2], d);
        }
        f.responder.send_to(f.senders[0], plain_reply("sentinel"));
        for (;;) {
            const auto d = f.next_device();
            ASSERT_TRUE(d);
            if (d->serial_number == "sentinel")
                break;
            ++accepted;
        }
    }
    // Only the 64-byte datagram with a valid header could pass.
    EXPECT_LE(accepted, 1);
}
