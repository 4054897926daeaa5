#pragma once
// Small checks shared by the transport tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "device/connection/device_connection.h"
#include "tests/support/pals/stalled_transfers.h"

namespace zov::test {

// `f` must fail with exactly this message and step.
inline void expect_dc_failure(const std::function<void()>& f, const std::string& message,
                              const std::string& step) {
    try {
        f();
        ADD_FAILURE() << "no failure, expected " << message;
    } catch (const mini_pals::discovery_and_connection::dc_exception& e) {
        EXPECT_EQ(e.what(), message);
        EXPECT_STREQ(e.fn(), step.c_str());
    }
}

// A call waiting on a stalled device, given up from another thread: the device learns it at once,
// before the stall ends, and the call fails with "connection abandoned" from `step`, as does every
// later call. The stall then ends, so a connection that ignored the give-up lets the call go.
inline void expect_given_up_while_waiting(mini_pals::discovery_and_connection::device_connection& connection,
                                          stalled_transfers& device, const std::function<void()>& call,
                                          const std::string& step) {
    device.stall(true);
    std::string failure = "no failure";
    std::thread caller([&] {
        try {
            call();
        } catch (const mini_pals::discovery_and_connection::dc_exception& e) {
            failure = std::string(e.fn()) + ": " + e.what();
        }
    });
    device.wait_for_a_waiting_transfer();
    connection.abandon();
    EXPECT_TRUE(device.cancelled()) << "the device was not told that it was given up";
    device.stall(false);
    caller.join();
    EXPECT_EQ(failure, step + ": connection abandoned");

    EXPECT_FALSE(connection.isConnected());
    char buffer[8];
    expect_dc_failure([&] { connection.sendBytes("AB;", 3); }, "connection abandoned", "sendBytes");
    expect_dc_failure([&] { connection.readBytes(buffer, sizeof buffer, std::chrono::milliseconds(10)); },
                      "connection abandoned", "readBytes");
    expect_dc_failure([&] { connection.reconnect({}); }, "connection abandoned", "reconnect");
    connection.abandon();
}

// Everything a finder reports until it has nothing more.
inline std::vector<mini_pals::discovery_and_connection::hdevice_descriptor_t>
poll_all(mini_pals::discovery_and_connection::device_finder& finder) {
    std::vector<mini_pals::discovery_and_connection::hdevice_descriptor_t> out;
    mini_pals::discovery_and_connection::hdevice_descriptor_t d;
    while (finder.poll(d)) {
        out.push_back(d);
    }
    return out;
}

} // namespace zov::test
