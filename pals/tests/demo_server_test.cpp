// A simulated device served over loopback TCP: found by the network finder and
// driven by the connection helper through the real network connection.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <net/if.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>

#include "device/commands/command_generator.h"
#include "device/connection/connection_helper.h"
#include "pals/common/multi_device_finder.h"
#include "pals/common/ndevice_descriptor.h"
#include "pals/linux/network_device_finder.h"
#include "tests/support/device/scripted_device.h"
#include "tests/support/pals/demo_device_server.h"
#include "tests/support/pals/loopback_peers.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using namespace mini_pals::discovery_and_connection;

// A finder that only looks on the loopback address and asks the server's responder.
network_device_finder loopback_finder(uint16_t responder_port) {
    local_ipv4_address lo;
    // The two addresses use different byte orders: the interface address is stored in network
    // order, hence htonl, while the discovery target below takes INADDR_LOOPBACK in host order as
    // it stands.
    lo.address = htonl(INADDR_LOOPBACK);
    lo.interface_index = if_nametoindex("lo");
    return network_device_finder(1, std::vector<local_ipv4_address>{lo},
                                 discovery_target{INADDR_LOOPBACK, responder_port}, 0);
}

// Searches in up to 50 rounds of 100 ms, about five seconds in all, and returns the first
// descriptor that poll delivers. Repeating the search means one unanswered request costs a round,
// not the test. If every round passes without a device the result is nullopt, so callers test it
// before use.
std::optional<hdevice_descriptor_t> discover(network_device_finder& finder) {
    hdevice_descriptor_t d;
    for (int round = 0; round < 50; ++round) {
        finder.search();
        const auto until = std::chrono::steady_clock::now() + 100ms;
        while (std::chrono::steady_clock::now() < until)
            if (finder.poll(d))
                return d;
    }
    return std::nullopt;
}

TEST(demo_server, reply_datagram_reads_back_through_the_finders_decoder) {
    ndevice_descriptor_t d;
    const auto reply = testing::discovery_reply(0x00015678, "Lounge", "VLT jc", "a serial longer than 16");
    // std::copy does no bounds check, so the reply must fit in d.bytes.
    std::copy(reply.begin(), reply.end(), d.bytes.begin());
    const auto host = to_host(d, "127.0.0.1", 1);
    // Only the low 16 bits of the number given to the reply come back as the port: 0x00015678 is
    // read as 0x5678.
    EXPECT_EQ(host.transport_key, 0x5678);
    EXPECT_EQ(host.friendly_name, "Lounge");
    EXPECT_EQ(host.model_name, "VLT jc");
    EXPECT_EQ(host.serial_number, "a serial longer"); // cut at 16 bytes, trailing blank dropped
    EXPECT_FALSE(host.withdrawn);
}

TEST(demo_server, network_finder_finds_the_device_and_the_helper_drives_it) {
    auto device = std::make_shared<testing::scripted_device>(
        nlohmann::json{{"__friendly_name", "Served"}, {"__model_name", "VLT jc"}, {"Z1VOL", "-30"}});
    testing::demo_device_server server(device);
    auto finder = loopback_finder(server.discovery_port());
    const auto found = discover(finder);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, "127.0.0.1");
    EXPECT_EQ(found->transport_key, server.control_port());
    EXPECT_EQ(found->friendly_name, "Served");
    EXPECT_EQ(found->model_name, "VLT jc");

    basic_command_generator gen;
    // Mode both puts two commands on the wire, the set and then a query of the same key. With the
    // identity query that makes three per run, and the six entries expected below for two runs.
    gen.add_set(command_mode::both, "volume", "Z1VOL", "-40");
    gen.add_query(command_mode::getter, "identity", "__friendly_name");
    for (auto& c : gen.commands)
        c.timeout = 2000ms;
    {
        connection_helper helper(finder.connect(*found, {}));
        ASSERT_TRUE(helper.execute_commands(&gen));
        // last_reply holds the value alone. On the wire the device answers with the key in front,
        // as in "__friendly_nameServed;".
        EXPECT_EQ(gen.commands.back().last_reply, "Served");
        // A reconnect is a new TCP client; the device goes on answering.
        ASSERT_TRUE(helper.reconnect());
        // The first run has used up the generator, so it must be rewound before the same three
        // commands can be sent again.
        gen.rewind();
        ASSERT_TRUE(helper.execute_commands(&gen));
    }
    EXPECT_EQ(device->value("Z1VOL"), "-40");
    EXPECT_EQ(device->commands(), (std::vector<std::string>{"Z1VOL-40", "Z1VOL?", "__friendly_name?",
                                                            "Z1VOL-40", "Z1VOL?", "__friendly_name?"}));
    EXPECT_GE(server.clients_accepted(), 2u);
    // A lower bound only, since discover may send several searches before the first answer is
    // polled.
    EXPECT_GE(server.requests_answered(), 1u);
    server.stop();
}

// A raw TCP client of the server; `receive_buffer` > 0 shrinks its window.
test::socket_handle client_of(const testing::demo_device_server& server, int receive_buffer = 0) {
    test::socket_handle fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // The buffer has to be set before connect, because TCP settles its window scaling during the
    // handshake.
    if (receive_buffer > 0)
        setsockopt(fd.raw(), SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(server.control_port());
    if (::connect(fd.raw(), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
        throw std::runtime_error("connect to the demo server failed");
    return fd;
}

// Reads until `count` replies (";"-ended) arrived or two seconds passed.
std::string replies(int fd, size_t count = 1) {
    std::string text;
    // The deadline covers the whole wait, not each read. On time-out the caller gets whatever text
    // has arrived, possibly none, so a missing reply shows up as a failed comparison.
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (static_cast<size_t>(std::count(text.begin(), text.end(), ';')) < count &&
           std::chrono::steady_clock::now() < until)
        text += test::receive_text(fd, 50ms);
    return text;
}

// Each test gets its own device and server, so recorded commands and counters start afresh. The
// device is declared first because the server's initializer uses it.
struct served_device : ::testing::Test {
    std::shared_ptr<testing::scripted_device> device = std::make_shared<testing::scripted_device>(
        nlohmann::json{{"__friendly_name", "Served"}, {"Z1VOL", "-30"}});
    // A small backlog limit, so a client that never reads is found out soon.
    testing::demo_device_server server{device, {}, 64 * 1024};
};

TEST_F(served_device, a_command_split_across_segments_is_answered_as_one) {
    auto client = client_of(server);
    test::send_text(client.raw(), "Z1V");
    // Long enough for the device to have run a pass over what had arrived.
    std::this_thread::sleep_for(200ms);
    test::send_text(client.raw(), "OL?;");
    EXPECT_EQ(replies(client.raw()), "Z1VOL-30;");
    // A single entry shows that the early "Z1V" was held until its ";" came, and not run as a
    // command of its own.
    EXPECT_EQ(device->commands(), (std::vector<std::string>{"Z1VOL?"}));
}

TEST_F(served_device, any_bytes_as_a_value_are_kept_and_the_server_goes_on) {
    auto client = client_of(server);
    // Neither byte can occur in valid UTF-8, so the value passes only if it is handled as raw
    // bytes.
    const std::string bytes = "\xFF\xFE";
    test::send_text(client.raw(), "Z1VOL" + bytes + ";");
    // A set is acknowledged by a bare ";". Reading it here keeps it out of the text compared for
    // the query that follows.
    EXPECT_EQ(replies(client.raw()), ";");
    test::send_text(client.raw(), "Z1VOL?;");
    EXPECT_EQ(replies(client.raw()), "Z1VOL" + bytes + ";");
    EXPECT_EQ(device->value("Z1VOL"), bytes);
    auto finder = loopback_finder(server.discovery_port());
    EXPECT_TRUE(discover(finder));
}

TEST_F(served_device, a_client_that_never_reads_holds_up_neither_discovery_nor_the_next_client) {
    // Far more reply bytes (600 kB) than the socket buffers and the server's backlog hold.
    auto deaf = client_of(server, 4096);
    // A short request makes a long answer: each 7-byte query returns 5 + 10000 + 1 = 10006 bytes,
    // so 60 of them ask for 600360 bytes against a backlog limit of 65536.
    std::string flood = "Z1VOL" + std::string(10000, 'x') + ";";
    for (int i = 0; i < 60; ++i)
        flood += "Z1VOL?;";
    test::send_text(deaf.raw(), flood);
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (server.clients_dropped() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server.clients_dropped(), 1u);

    auto finder = loopback_finder(server.discovery_port());
    EXPECT_TRUE(discover(finder));
    // The deaf client's handle is still in scope, so the new client is served without the old one
    // having closed its end.
    auto other = client_of(server);
    test::send_text(other.raw(), "__friendly_name?;");
    EXPECT_EQ(replies(other.raw()), "__friendly_nameServed;");
}

TEST_F(served_device, a_stalled_device_keeps_the_connection_and_answers_what_waited_once_it_answers_again) {
    std::vector<std::string> seen;
    // Guards the list, which the server's callback fills while the test's own thread runs on.
    std::mutex seen_lock;
    server.on_command([&](const std::string& command) {
        std::lock_guard lock(seen_lock);
        seen.push_back(command);
    });
    auto client = client_of(server);
    // The stall must come before the query is sent, or the device could answer it first.
    server.stall(true);
    test::send_text(client.raw(), "Z1VOL?;");
    // Expecting silence costs the full two seconds of replies. The check after it shows that the
    // command has not even run, rather than run with its answer held back.
    EXPECT_EQ(replies(client.raw()), "");
    EXPECT_TRUE(device->commands().empty());
    // Discovery still answers: only the device's connection hangs.
    auto finder = loopback_finder(server.discovery_port());
    EXPECT_TRUE(discover(finder));

    server.stall(false);
    // Nothing is sent again: the query that waited during the stall is answered on the same
    // connection.
    EXPECT_EQ(replies(client.raw()), "Z1VOL-30;");
    {
        std::lock_guard lock(seen_lock);
        EXPECT_EQ(seen, (std::vector<std::string>{"Z1VOL?"}));
    }

    // Stalled, it still sees its client end the connection.
    server.stall(true);
    EXPECT_FALSE(server.last_client_left());
    ::shutdown(client.raw(), SHUT_RDWR);
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!server.last_client_left() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(server.last_client_left());
    // Connects while the stall still holds, then lifts it before sending.
    auto next = client_of(server);
    server.stall(false);
    test::send_text(next.raw(), "Z1VOL?;");
    EXPECT_EQ(replies(next.raw()), "Z1VOL-30;");
    // The flag follows the newest client, so it is false again once the next one has been taken
    // on.
    EXPECT_FALSE(server.last_client_left());
}

TEST(demo_server, multi_device_finder_lists_simulated_devices_in_slot_0) {
    demo_device_list devices;
    for (const char* name : {"First", "Second"})
        devices.push_back(
            std::make_shared<testing::scripted_device>(nlohmann::json{{"__friendly_name", name}}));
    auto finder = make_device_finder({finder_kind_demo}, devices);
    hdevice_descriptor_t d;
    // One poll is enough here, with no search before it, unlike the network finder in discover.
    ASSERT_TRUE(finder->poll(d));
    EXPECT_EQ(d.finder_index, finder_demo);
    EXPECT_EQ(d.kind, kind_demo);
    EXPECT_EQ(d.friendly_name, "Second"); // the shim finder starts at its second device
    connection_helper helper(finder->connect(d, {}));
    basic_command_generator gen;
    gen.add_query(command_mode::getter, "identity", "__friendly_name");
    ASSERT_TRUE(helper.execute_commands(&gen));
    // The name comes from the device itself this time, which shows that connect reached the device
    // the descriptor stands for.
    EXPECT_EQ(gen.commands.back().last_reply, "Second");
}

} // namespace
} // namespace zov
