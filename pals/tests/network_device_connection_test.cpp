/*
 * Tests the TCP connection to a device over real loopback sockets, with the test playing the
 * device. Constructing a connection already connects it; the test then accepts on its listener and
 * exchanges text through the accepted socket. Failures are exceptions that carry a step name and a
 * text, and both are compared. A wait can be ended in two ways: a hook given to one call cancels
 * that wait, while abandon gives up the whole connection until it is taken back and reconnected.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include "pals/linux/network_device_connection.h"
#include "pals/linux/network_device_finder.h"
#include "pals/tests/transport_test_helpers.h"
#include "tests/support/pals/loopback_peers.h"

using namespace std::chrono_literals;
using namespace zov::mini_pals::discovery_and_connection;
using zov::test::expect_dc_failure;
using zov::test::loopback_tcp_listener;

namespace {

// The port travels in transport_key and the IPv4 address as text in path; these two fields say
// where to connect.
hdevice_descriptor_t device_at(uint16_t port, std::string path = "127.0.0.1") {
    hdevice_descriptor_t d;
    d.finder_index = 1;
    d.transport_key = port;
    d.path = std::move(path);
    d.model_name = "VLT jc";
    return d;
}

std::string read_text(network_device_connection& c, std::chrono::milliseconds limit = 2000ms) {
    char buffer[256];
    // A read returns what has arrived and need not fill the buffer. The string is built from the
    // count, since received bytes carry no terminator, and a time-out gives an empty string.
    const int n = c.readBytes(buffer, sizeof buffer, limit);
    return std::string(buffer, static_cast<size_t>(n));
}

// A device peer: the listener and the connection it accepted.
struct device_peer {
    loopback_tcp_listener listener;
    socket_handle link;
    // Called after the connection is constructed: the kernel completes a connect from the listen
    // queue, so the constructor does not wait for this. Calling it again after a reconnect
    // replaces the link with the new connection.
    void accept() { link = listener.accept(2s); }
};

} // namespace

TEST(NetworkConnection, CommandsAreSentAndAcknowledged) {
    device_peer device;
    network_device_connection c(device_at(device.listener.port()), {});
    device.accept();
    ASSERT_TRUE(device.link.valid());
    EXPECT_TRUE(c.isConnected());
    EXPECT_EQ(c.descriptor(), device_at(device.listener.port()));

    for (const std::string command : {"ZOV1;", "PRGS11;", "SPK?;"}) {
        EXPECT_EQ(c.sendBytes(command.data(), command.size()), static_cast<int>(command.size()));
        EXPECT_EQ(zov::test::receive_text(device.link.raw(), 2s), command);
        zov::test::send_text(device.link.raw(), command);
        EXPECT_EQ(read_text(c), command);
    }
    // Nothing waiting: 0 after the time-out, no error.
    EXPECT_EQ(read_text(c, 20ms), "");
}

TEST(NetworkConnection, TheFinderOpensConnections) {
    device_peer device;
    // No local addresses and no search: the finder is used for its connect alone.
    network_device_finder finder(1, std::vector<local_ipv4_address>{}, discovery_target{INADDR_LOOPBACK, 9},
                                 0);
    auto c = finder.connect(device_at(device.listener.port()), {});
    ASSERT_TRUE(c);
    device.accept();
    zov::test::send_text(device.link.raw(), "ok;");
    char buffer[8];
    EXPECT_EQ(c->readBytes(buffer, sizeof buffer, 2000ms), 3);
}

TEST(NetworkConnection, PeerResetAndOrderlyCloseAreFailures) {
    for (const bool hard : {true, false}) {
        SCOPED_TRACE(hard ? "reset" : "orderly close");
        device_peer device;
        network_device_connection c(device_at(device.listener.port()), {});
        device.accept();
        // A reset makes the next receive fail, while an orderly close makes it return 0 bytes.
        // Both must become the same exception, because a plain 0 from readBytes already means that
        // nothing came in time.
        if (hard)
            zov::test::reset_connection(device.link);
        else
            device.link.close();
        char buffer[16];
        expect_dc_failure([&] { c.readBytes(buffer, sizeof buffer, 2000ms); },
                          "remote has reset the connection", "readBytes");
    }
}

// Writing to a socket whose peer is gone raises SIGPIPE by default, which would end the whole test
// program. Reaching the catch block shows that the failure arrived as an exception.
TEST(NetworkConnection, SendingAfterThePeerClosedFailsWithoutSigpipe) {
    device_peer device;
    network_device_connection c(device_at(device.listener.port()), {});
    device.accept();
    device.link.close();
    // The first sends may still be taken; once the peer's reset arrives they fail.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    bool failed = false;
    while (!failed && std::chrono::steady_clock::now() < deadline) {
        try {
            c.sendBytes("PING;", 5);
        } catch (const dc_exception& e) {
            EXPECT_EQ(std::string(e.fn()), "send");
            // The number is left open, as it depends on timing: the first failure may be a reset
            // or a broken pipe.
            EXPECT_TRUE(std::string(e.what()).rfind("got system error code ", 0) == 0) << e.what();
            failed = true;
        }
    }
    EXPECT_TRUE(failed);
}

TEST(NetworkConnection, ConnectFailures) {
    // The path must be a complete dotted address. Host names are not looked up, and "127.0.0"
    // fails too, because inet_pton wants all four parts.
    expect_dc_failure([] { network_device_connection c(device_at(1234, "device.local"), {}); },
                      "inet_pton failed", "inet_pton");
    expect_dc_failure([] { network_device_connection c(device_at(1234, "127.0.0"), {}); }, "inet_pton failed",
                      "inet_pton");
    // Nobody listens: refused, not a connection that fails later.
    expect_dc_failure([] { network_device_connection c(device_at(zov::test::unused_tcp_port()), {}); },
                      "got system error code " + std::to_string(ECONNREFUSED), "connect");
}

TEST(NetworkConnection, DisconnectThenReconnect) {
    device_peer device;
    network_device_connection c(device_at(device.listener.port()), {});
    device.accept();
    c.disconnect({});
    EXPECT_FALSE(c.isConnected());
    // The failure comes from using the closed socket object, before any system call, hence the
    // step name "SOCKET".
    expect_dc_failure([&] { c.sendBytes("X;", 2); }, "attempted to convert an invalid Socket to the raw type",
                      "SOCKET");
    char buffer[4];
    expect_dc_failure([&] { c.readBytes(buffer, sizeof buffer, 10ms); },
                      "attempted to convert an invalid Socket to the raw type", "SOCKET");

    // The listener is still open, so the same descriptor leads to a second TCP connection, which
    // the device has to accept anew.
    c.reconnect({});
    EXPECT_TRUE(c.isConnected());
    device.accept();
    c.sendBytes("Y;", 2);
    EXPECT_EQ(zov::test::receive_text(device.link.raw(), 2s), "Y;");

    // A failed reconnect leaves the open socket in place.
    device.listener.close();
    // The listener is closed, so a new connect is refused, but connections it accepted earlier
    // live on. The old socket may be replaced only after a new one has connected; giving it up
    // first would lose a working link.
    expect_dc_failure([&] { c.reconnect({}); }, "got system error code " + std::to_string(ECONNREFUSED),
                      "connect");
    EXPECT_TRUE(c.isConnected());
    c.sendBytes("Z;", 2);
    EXPECT_EQ(zov::test::receive_text(device.link.raw(), 2s), "Z;");
}

TEST(NetworkConnection, LimitsAreRefusedBeforeAnyWait) {
    device_peer device;
    network_device_connection c(device_at(device.listener.port()), {});
    char buffer[4];
    // 4294967296 is 2 to the power of 32, one more than the largest 32-bit time-out.
    expect_dc_failure([&] { c.readBytes(buffer, sizeof buffer, std::chrono::milliseconds(4294967296LL)); },
                      "can't have timeout in ms larger than DWORD max", "readBytes");
    // The size is one above INT32_MAX while the buffer has 4 bytes, so the check must come before
    // the buffer is touched. The limit follows from the int result, which could not hold a larger
    // count.
    expect_dc_failure([&] { c.readBytes(buffer, size_t(INT32_MAX) + 1, 0ms); },
                      "can't read messages larger than int max", "readBytes");
    expect_dc_failure([&] { c.sendBytes(buffer, size_t(INT32_MAX) + 1); },
                      "can't send messages larger than int max", "send");
}

namespace {

// A listener whose accept queue is full, so a further connect stays pending.
struct unanswering_device {
    // The 0 keeps the accept queue so short that the filler connection alone fills it. Nobody
    // accepts, so it stays full for the life of this object.
    loopback_tcp_listener listener{0};
    socket_handle filler;
    unanswering_device() {
        filler = socket_handle(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(listener.port());
        ::connect(filler.raw(), reinterpret_cast<const sockaddr*>(&a), sizeof a);
        // The filler's connect does not block, so it may still be in progress here. The socket
        // turns writable once it is connected; without this wait the connection under test could
        // take the free place and succeed.
        pollfd p{filler.raw(), POLLOUT, 0};
        ::poll(&p, 1, 2000);
    }
};

// A hook whose interrupter runs at once, as a cancel arriving during the wait; it counts its calls.
device_connection_interruption_hook interrupting_hook(int& begun, int& ended) {
    device_connection_interruption_hook hook;
    // Calls the interrupter before the wait has even started, so the code under test must remember
    // the request until it waits. The counters are captured by reference and must outlive the
    // hook.
    hook.begin_interruptible = [&begun](std::function<void()> interrupter) {
        ++begun;
        interrupter();
    };
    hook.end_interruptible = [&ended] { ++ended; };
    return hook;
}

} // namespace

TEST(NetworkConnection, TheHookInterruptsAPendingConnect) {
    unanswering_device device;
    int begun = 0, ended = 0;
    const auto hook = interrupting_hook(begun, ended);
    const auto start = std::chrono::steady_clock::now();
    expect_dc_failure([&] { network_device_connection c(device_at(device.listener.port()), hook); },
                      "got system error code " + std::to_string(ECANCELED), "connect interrupted");
    // The limit lies below the default connect wait of 5 s, so passing shows that the hook ended
    // the wait and not the time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    EXPECT_EQ(begun, 1);
    // The end call must follow the begin call even when the connect throws; otherwise the hook's
    // owner would go on holding an interrupter for a wait that is over.
    EXPECT_EQ(ended, 1);
}

TEST(NetworkConnection, AnUnansweredConnectTimesOutAfterItsWait) {
    // Pins the default, because the 4 s limit in the hook test above means something only while
    // the default wait is longer.
    EXPECT_EQ(network_device_connection::default_connect_wait, 5000ms);
    unanswering_device device;
    const auto start = std::chrono::steady_clock::now();
    expect_dc_failure([&] { network_device_connection c(device_at(device.listener.port()), {}, 100ms); },
                      "got system error code " + std::to_string(ETIMEDOUT), "connect timed out");
    // Just a lower bound: the wait must not end early, but a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
}

TEST(NetworkConnection, TheHookInterruptsAReadWaitingForASilentDevice) {
    device_peer device;
    network_device_connection c(device_at(device.listener.port()), {});
    device.accept();
    int begun = 0, ended = 0;
    const auto hook = interrupting_hook(begun, ended);
    char buffer[16];
    const auto start = std::chrono::steady_clock::now();
    expect_dc_failure([&] { c.read_interruptible(buffer, sizeof buffer, 60s, hook); },
                      "got system error code " + std::to_string(ECANCELED), "readBytes interrupted");
    // Far below the 60 s the read was given, yet generous enough for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ended, 1);
    // An interrupted read loses nothing: what the device sends next is read.
    zov::test::send_text(device.link.raw(), "ok;");
    EXPECT_EQ(read_text(c), "ok;");
}

// A device that keeps the connection but never answers holds a read for its
// whole time-out; giving the connection up, from another thread, ends it at
// once, tells the device, and fails every later call.
TEST(NetworkConnection, AbandoningEndsAReadBlockedOnASilentDeviceAndEveryLaterCall) {
    device_peer device;
    network_device_connection c(device_at(device.listener.port()), {});
    device.accept();
    std::string failure;
    // The text is written by the reader thread and looked at after the join, so it needs no lock.
    std::thread reader([&] {
        char buffer[16];
        try {
            c.readBytes(buffer, sizeof buffer, 60s);
        } catch (const dc_exception& e) {
            failure = std::string(e.fn()) + ": " + e.what();
        }
    });
    const auto start = std::chrono::steady_clock::now();
    // Nothing makes sure the reader is already waiting. That is fine, because giving up lasts: a
    // read that starts afterwards fails with the same text as one that was blocked.
    c.abandon();
    reader.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_EQ(failure, "readBytes: connection abandoned");

    // The device sees the connection end.
    char byte;
    pollfd p{device.link.raw(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 2000), 1);
    // A result of 0 is the end of the stream. The poll before it has seen the socket become
    // readable, so the call need not wait.
    EXPECT_EQ(::recv(device.link.raw(), &byte, 1, MSG_DONTWAIT), 0);

    EXPECT_FALSE(c.isConnected());
    expect_dc_failure([&] { c.sendBytes("X;", 2); }, "connection abandoned", "send");
    char buffer[4];
    expect_dc_failure([&] { c.readBytes(buffer, sizeof buffer, 10ms); }, "connection abandoned", "readBytes");
    // A reconnect does not undo the give-up; take_back has to come first, as the next test shows.
    expect_dc_failure([&] { c.reconnect({}); }, "connection abandoned", "reconnect");
    // Giving up a second time must do no harm and must not throw.
    c.abandon();
}

// A connection given up and then taken back, the program going on after all: it stays closed until
// it reconnects, and the new connection carries commands as before.
TEST(NetworkConnection, AConnectionTakenBackAfterItWasGivenUpReconnects) {
    device_peer device;
    network_device_connection c(device_at(device.listener.port()), {});
    device.accept();
    c.abandon();
    c.take_back();
    EXPECT_FALSE(c.isConnected());

    c.reconnect({});
    // The reconnect opened a new TCP connection, so the device accepts again; the link from before
    // belongs to the one that was given up.
    device.accept();
    ASSERT_TRUE(device.link.valid());
    EXPECT_TRUE(c.isConnected());
    EXPECT_EQ(c.sendBytes("ZOV1;", 5), 5);
    EXPECT_EQ(zov::test::receive_text(device.link.raw(), 2s), "ZOV1;");
    // A wait is no longer ended by the give-up: it lasts until the device answers.
    zov::test::send_text(device.link.raw(), "ZOV1;");
    EXPECT_EQ(read_text(c), "ZOV1;");
    // If the give-up still held, this read would throw; the empty text shows that it ran to its
    // time-out.
    EXPECT_EQ(read_text(c, 20ms), "");
}
