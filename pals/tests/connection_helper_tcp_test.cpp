// The connection helper over the real TCP connection, with a loopback device on its own thread.

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <map>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/socket.h>

#include "device/commands/command_generator.h"
#include "device/connection/connection_helper.h"
#include "pals/linux/network_device_connection.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/pals/loopback_peers.h"

using namespace std::chrono_literals;
using namespace zov::mini_pals::discovery_and_connection;

namespace {

// Echoes set texts, answers "X?;" with the stored value of X; optionally
// resets the first connection when its first command arrives.
class tcp_device {
public:
    explicit tcp_device(bool reset_first) : reset_first_(reset_first), worker_([this] { run(); }) {}
    ~tcp_device() {
        stopping_ = true;
        worker_.join();
    }
    uint16_t port() const { return listener_.port(); }
    int connections() const { return connections_; }
    int commands() const { return commands_; }

private:
    void run() {
        while (!stopping_) {
            zov::test::socket_handle link = listener_.accept(20ms);
            if (!link.valid())
                continue;
            ++connections_;
            serve(link);
        }
    }

    void serve(zov::test::socket_handle& link) {
        std::string pending;
        while (!stopping_) {
            pollfd p{link.raw(), POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            char buffer[512];
            const ssize_t n = recv(link.raw(), buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            pending.append(buffer, static_cast<size_t>(n));
            for (size_t end; (end = pending.find(';')) != std::string::npos;) {
                const std::string text = pending.substr(0, end);
                pending.erase(0, end + 1);
                ++commands_;
                if (reset_first_) {
                    reset_first_ = false;
                    zov::test::reset_connection(link);
                    return;
                }
                zov::test::send_text(link.raw(), answer(text));
            }
        }
    }

    std::string answer(const std::string& text) {
        size_t split = 0;
        while (split < text.size() && std::isalpha(static_cast<unsigned char>(text[split])))
            ++split;
        const std::string mnemonic = text.substr(0, split);
        if (text.size() == split + 1 && text.back() == '?')
            return mnemonic + values_[mnemonic] + ";";
        values_[mnemonic] = text.substr(split);
        return text + ";";
    }

    zov::test::loopback_tcp_listener listener_;
    bool reset_first_;
    std::map<std::string, std::string> values_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> commands_{0};
    std::thread worker_;
};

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
    tcp_device device(false);
    zov::connection_helper helper(std::make_shared<network_device_connection>(device_at(device.port()),
                                                                              device_connection_interruption_hook{}));
    auto gen = volume_and_name();
    EXPECT_TRUE(helper.execute_commands(&gen));
    // Two commands set and query, one only sets.
    EXPECT_EQ(device.commands(), 5);
}

TEST(HelperOverTcp, APeerResetIsReportedAndARetryReconnects) {
    {
        zov::testing::log_capture logs("connection_helper");
        tcp_device device(true);
        zov::connection_helper helper(std::make_shared<network_device_connection>(
            device_at(device.port()), device_connection_interruption_hook{}));
        auto no_retry = helper.push_settings({nullptr, false, false});
        auto gen = volume_and_name();
        EXPECT_FALSE(helper.execute_commands(&gen));
        EXPECT_TRUE(logs.contains("Got error during execution in 'readBytes' : remote has reset the connection"));
    }
    {
        tcp_device device(true);
        zov::connection_helper helper(std::make_shared<network_device_connection>(
            device_at(device.port()), device_connection_interruption_hook{}));
        auto gen = volume_and_name();
        EXPECT_TRUE(helper.execute_commands(&gen));
        EXPECT_EQ(device.connections(), 2);
    }
}
