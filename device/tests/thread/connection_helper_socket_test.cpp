// The connection helper over a real stream socket, with a peer thread playing the device.

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "device/commands/command_generator.h"
#include "device/connection/connection_helper.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/socketpair_connection.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using testing::log_capture;
using testing::socket_device_peer;
using answer = socket_device_peer::answer;

// Sends a single command through a new helper and returns whether it succeeded. The peer keeps the
// connection, so it must outlive the call.
bool run_one(socket_device_peer& peer, const basic_command& cmd) {
    connection_helper helper(peer.connection());
    basic_command_generator gen;
    gen.add(cmd);
    return helper.execute_commands(&gen);
}

TEST(helper_over_socket, query_answered_wrongly_twice_completes_after_two_pauses) {
    testing::scoped_virtual_clock clock;
    // Counted inside the peer's callback, which is why the peer is stopped before the number is
    // read.
    int queries = 0;
    socket_device_peer peer([&](const std::string& text) -> answer {
        if (text == "MVOL50")
            return {"MVOL50;"};
        ++queries;
        return {queries <= 2 ? "MVOL40;" : "MVOL50;"};
    });
    const basic_command volume(command_mode::both, "volume", "MVOL", "50", 300ms);
    EXPECT_TRUE(run_one(peer, volume));
    peer.stop();
    EXPECT_EQ(queries, 3);
    // Queries one and two answer 40 instead of 50 and are each followed by a 30 ms pause; the
    // third matches. The virtual clock therefore shows exactly 60 ms.
    EXPECT_EQ(clock->elapsed(), 2 * 30ms);
}

TEST(helper_over_socket, silent_device_fails_via_getter) {
    log_capture logs("connection_helper");
    // A default answer sends nothing back, so each query runs into its timeout.
    socket_device_peer peer([](const std::string&) { return answer{}; });
    const basic_command identity(command_mode::both, "identity", "IDS");
    basic_command quick = identity;
    quick.timeout = 200ms;
    EXPECT_FALSE(run_one(peer, quick));
    peer.stop();
    EXPECT_GE(peer.texts_received.load(), 2); // the query is sent again after each silent wait
    EXPECT_TRUE(logs.contains(
        "Got error during execution in 'waitAndVerifyGetResult' : Command failed (via getter)"));
}

// Bad input: each case must end in a clean failure, never a crash or a hang.
struct bad_stream {
    // Also becomes the suffix of the generated test name, so it must be unique and contain only
    // letters, digits and underscores.
    const char* name;
    std::function<answer(const std::string&)> device;
};

void PrintTo(const bad_stream& b, std::ostream* os) {
    *os << b.name;
}

class helper_over_socket_bad_input : public ::testing::TestWithParam<bad_stream> {};

TEST_P(helper_over_socket_bad_input, fails_cleanly) {
    log_capture logs("connection_helper");
    socket_device_peer peer(GetParam().device);
    basic_command identity(command_mode::both, "identity", "IDS");
    identity.timeout = 200ms;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(run_one(peer, identity));
    // Measured on the real clock, this bounds all waits and retries together; a single wait is 200
    // ms.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    peer.stop();
    EXPECT_TRUE(logs.contains("Got error during execution in"));
}

// The fixed seed makes each call return the same bytes, so a failure can be repeated. About 16384
// / 256 = 64 of them should be semicolons, which split the garbage into many bogus replies. The
// distribution uses int because the standard does not allow char types there.
std::string garbage(size_t n) {
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(byte(rng));
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    streams, helper_over_socket_bad_input,
    ::testing::Values(bad_stream{"binary_garbage", [](const std::string&) { return answer{garbage(16384)}; }},
                      bad_stream{"one_mebibyte_without_separator",
                                 [](const std::string&) { return answer{std::string(1 << 20, 'A')}; }},
                      bad_stream{"closed_mid_reply",
                                 [](const std::string&) {
                                     // The text begins with the expected prefix but has no closing
                                     // semicolon, and the true flag then closes the connection.
                                     return answer{"IDSX1", true};
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zov
