// The connection helper over the real TCP connection, against a scripted device served on loopback.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "device/commands/command_generator.h"
#include "device/connection/connection_helper.h"
#include "pals/linux/network_device_connection.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/device/scripted_device.h"
#include "tests/support/pals/demo_device_server.h"
#include "tests/support/pals/loopback_peers.h"

using namespace std::chrono_literals;
using namespace zov::mini_pals::discovery_and_connection;

namespace {

std::shared_ptr<zov::testing::scripted_device> loopback_device() {
    return std::make_shared<zov::testing::scripted_device>(
        nlohmann::json{{"MVOL", "0"}, {"ZNAME", ""}, {"TRIM", "0"}});
}

hdevice_descriptor_t device_at(uint16_t port) {
    hdevice_descriptor_t d;
    d.finder_index = 1;
    d.transport_key = port;
    d.path = "127.0.0.1";
    d.friendly_name = "loopback device";
    return d;
}

zov::basic_command_generator volume_and_name() {
    zov::basic_command_generator gen;
    gen.add_set(zov::command_mode::both, "volume", "MVOL", "50");
    gen.add_set(zov::command_mode::setter, "name", "ZNAME", "Den");
    gen.add_set(zov::command_mode::both, "trim", "TRIM", "12");
    return gen;
}

} // namespace

TEST(HelperOverTcp, CommandsAreSentAndAcknowledged) {
    auto device = loopback_device();
    zov::testing::demo_device_server server(device);
    zov::connection_helper helper(std::make_shared<network_device_connection>(
        device_at(server.control_port()), device_connection_interruption_hook{}));
    auto gen = volume_and_name();
    EXPECT_TRUE(helper.execute_commands(&gen));
    // Two commands set and query, one only sets.
    EXPECT_EQ(device->commands().size(), 5u);
    EXPECT_EQ(device->value("ZNAME"), "Den");
}

// A session starts without retries (an upload's first commands): a connection
// the device closed while it was idle must be found closed and opened again
// first, not fail the step with a lost device.
TEST(HelperOverTcp, AConnectionClosedWhileIdleIsOpenedAgainBeforeTheNextSession) {
    zov::testing::demo_device_server server(loopback_device());
    auto connection = std::make_shared<network_device_connection>(device_at(server.control_port()),
                                                                  device_connection_interruption_hook{});
    zov::connection_helper helper(connection);
    auto gen = volume_and_name();
    ASSERT_TRUE(helper.execute_commands(&gen));
    server.close_client();
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (connection->isConnected() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(connection->isConnected());

    auto no_retry = helper.push_settings({nullptr, false, true});
    auto start = std::make_unique<zov::basic_command_generator>(volume_and_name());
    EXPECT_TRUE(helper.start_session(std::move(start), nullptr));
    EXPECT_EQ(server.clients_accepted(), 2u);
    EXPECT_TRUE(connection->isConnected());
}

TEST(HelperOverTcp, APeerResetIsReportedAndARetryReconnects) {
    {
        zov::testing::log_capture logs("connection_helper");
        zov::testing::demo_device_server server(loopback_device());
        server.reset_next_command();
        zov::connection_helper helper(std::make_shared<network_device_connection>(
            device_at(server.control_port()), device_connection_interruption_hook{}));
        auto no_retry = helper.push_settings({nullptr, false, false});
        auto gen = volume_and_name();
        EXPECT_FALSE(helper.execute_commands(&gen));
        EXPECT_TRUE(
            logs.contains("Got error during execution in 'readBytes' : remote has reset the connection"));
    }
    {
        zov::testing::demo_device_server server(loopback_device());
        server.reset_next_command();
        zov::connection_helper helper(std::make_shared<network_device_connection>(
            device_at(server.control_port()), device_connection_interruption_hook{}));
        auto gen = volume_and_name();
        EXPECT_TRUE(helper.execute_commands(&gen));
        EXPECT_EQ(server.clients_accepted(), 2u);
    }
}

namespace {

// Image blocks sent without awaiting their replies, then the awaited finish.
zov::basic_command_generator image_upload() {
    zov::basic_command_generator gen;
    for (const char* block : {"PRGB1000000000002ABCD1A2B3C4D", "PRGB1000000020002EF015E6F7A8B"})
        gen.add(zov::basic_command(zov::send_only, "block", block));
    gen.add(zov::basic_command(zov::send_only, zov::command_mode::both, "finish", "PRGF11000000040BADF00D"));
    return gen;
}

} // namespace

TEST(HelperOverTcp, AnUploadEndsOnlyWithTheDevicesAnswerToItsFinish) {
    for (const bool accepts : {false, true}) {
        SCOPED_TRACE(accepts ? "finish accepted" : "finish refused");
        // Without a "PRGF1" key the device refuses the finish.
        nlohmann::json keys = {{"PRGB1", ""}};
        if (accepts)
            keys["PRGF1"] = "";
        auto device = std::make_shared<zov::testing::scripted_device>(keys);
        zov::testing::demo_device_server server(device);
        zov::connection_helper helper(std::make_shared<network_device_connection>(
            device_at(server.control_port()), device_connection_interruption_hook{}));
        auto no_retry = helper.push_settings({nullptr, false, false});
        auto gen = image_upload();
        EXPECT_EQ(helper.execute_commands(&gen), accepts);
        // Judged by the finish's own reply, so the device had read every command.
        EXPECT_EQ(device->commands().size(), 3u);
        EXPECT_EQ(device->value("PRGF1"), accepts ? "1000000040BADF00D" : "");
    }
}

namespace {

// A device that accepts the connection and never reads, with a small receive
// buffer, so a large command soon finds no room.
class deaf_device {
public:
    deaf_device() : listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const int small = 4096;
        setsockopt(listener_.raw(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (::bind(listener_.raw(), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listener_.raw(), 1) != 0 ||
            getsockname(listener_.raw(), reinterpret_cast<sockaddr*>(&a), &size) != 0)
            throw std::runtime_error("deaf device could not listen");
        port_ = ntohs(a.sin_port);
    }
    uint16_t port() const { return port_; }

private:
    zov::test::socket_handle listener_;
    uint16_t port_ = 0;
};

// One set command far larger than any socket buffer; sensitive, so the log
// holds its mnemonic only.
zov::basic_command_generator one_huge_command() {
    zov::basic_command blob(zov::command_mode::setter, "blob", "BLOB",
                            std::string(std::size_t{16} << 20, 'x'));
    blob.set_sensitive();
    zov::basic_command_generator gen;
    gen.add(blob);
    return gen;
}

} // namespace

TEST(HelperOverTcp, APeerThatStopsReadingFailsTheSendWithinItsWait) {
    deaf_device device;
    zov::testing::log_capture logs("connection_helper");
    zov::connection_helper helper(std::make_shared<network_device_connection>(
        device_at(device.port()), device_connection_interruption_hook{}, 2000ms, 100ms));
    auto no_retry = helper.push_settings({nullptr, false, false});
    auto gen = one_huge_command();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(helper.execute_commands(&gen));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_TRUE(logs.contains("Got error during execution in 'send timed out' : got system error code " +
                              std::to_string(ETIMEDOUT)));
}

TEST(HelperOverTcp, AnInterruptionEndsTheSendWaitAtOnce) {
    deaf_device device;
    zov::testing::log_capture logs("connection_helper");
    zov::connection_helper helper(std::make_shared<network_device_connection>(
        device_at(device.port()), device_connection_interruption_hook{}, 2000ms, 60s));
    int begun = 0, ended = 0;
    helper.hook.begin_interruptible = [&](std::function<void()> interrupter) {
        ++begun;
        interrupter(); // as a cancel arriving during the wait
    };
    helper.hook.end_interruptible = [&] { ++ended; };
    auto no_retry = helper.push_settings({nullptr, false, false});
    auto gen = one_huge_command();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(helper.execute_commands(&gen));
    // The send wait is a minute; the interruption does not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(logs.contains("Got error during execution in 'send interrupted' : got system error code " +
                              std::to_string(ECANCELED)));
}

// A device that keeps the connection but stops answering holds each reply
// wait for the command's whole time-out; a cancel (the procedure's hook) ends
// the wait at once and passes out of the helper.
TEST(HelperOverTcp, AnInterruptionEndsTheWaitForAStalledDevicesReplyAtOnce) {
    zov::testing::demo_device_server server(loopback_device());
    server.stall(true);
    zov::connection_helper helper(std::make_shared<network_device_connection>(
        device_at(server.control_port()), device_connection_interruption_hook{}));
    struct cancelled {};
    int begun = 0;
    helper.hook.begin_interruptible = [&](std::function<void()> interrupter) {
        ++begun;
        interrupter(); // as a cancel arriving during the wait
    };
    // The procedure's token throws its cancel here.
    helper.hook.end_interruptible = [] { throw cancelled{}; };
    auto gen = volume_and_name();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(helper.execute_commands(&gen), cancelled);
    // The command's time-out is five seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    EXPECT_GE(begun, 1);
    helper.hook = {};
}
