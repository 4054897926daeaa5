// A session over real TCP: the simulated processor served by the device server
// process on 127.0.0.1, found by the network finder, queried and corrected;
// and an upload that survives the server's death once it is back.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <net/if.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "pals/common/multi_device_finder.h"
#include "pals/linux/network_device_finder.h"
#include "tests/integration/server_process.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/lib/engine_session.h"

namespace zov::integration {
namespace {

using namespace mini_pals::discovery_and_connection;

// Both tests read this file in the server's folder after stop(), so the name must match the one
// the server writes for the device "processor".
const char* const processor_state = "VLT_kc_demo.json";

// The network transport only, looking on the loopback address and asking the
// server's discovery port.
discovery_and_query_proc_impl::finder_factory loopback_network(uint16_t discovery_port) {
    // The port is captured by value because the factory runs later, after this function has
    // returned. The two arguments it is called with are ignored.
    return [discovery_port](const std::vector<int>&, demo_device_list) -> std::shared_ptr<device_finder> {
        finder_factories transports;
        transports.network = [discovery_port] {
            local_ipv4_address lo;
            // The interface address is in network byte order, while the target below gets
            // INADDR_LOOPBACK as it is, in host order (0x7F000001).
            lo.address = htonl(INADDR_LOOPBACK);
            lo.interface_index = if_nametoindex("lo");
            return std::make_shared<network_device_finder>(
                finder_network, std::vector<local_ipv4_address>{lo},
                discovery_target{INADDR_LOOPBACK, discovery_port}, 0);
        };
        return make_device_finder({finder_kind_network}, {}, transports);
    };
}

nlohmann::json read_state(const std::string& path) {
    // With exceptions off, a missing or malformed file gives a discarded value, for which
    // is_object() is false, instead of a throw.
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The order of the members matters: the server needs the folder's path and the session needs the
// server's discovery port. Destruction runs the other way, so the session goes before the server
// and the folder last.
struct network_session : ::testing::Test {
    testing::temp_folder server_folder{"engine-server"};
    std::unique_ptr<server_process> server =
        std::make_unique<server_process>("processor", server_folder.path());
    engine_session session{false, loopback_network(server->discovery_port())};

    // Discovers the served processor, connects, measures with the demonstration
    // recorder and calculates.
    void connect_and_query() {
        // An ASSERT here returns from this helper alone, so the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        const auto processor = session.discover("HUX pb");
        ASSERT_TRUE(processor);
        EXPECT_FALSE(processor->is_state_3());
        EXPECT_EQ(processor->path(), "127.0.0.1");
        ASSERT_TRUE(session.connect(processor));
        EXPECT_FALSE(session.holder->is_demo);
        ASSERT_TRUE(session.query_context());
        ASSERT_TRUE(session.measure(demonstration_microphone()));
        session.calculate(quick_fit_sections);
        EXPECT_EQ(non_finite_values(session.document), std::vector<std::string>{});
    }
};

TEST_F(network_session, the_served_processor_is_corrected_over_tcp_and_keeps_the_marks) {
    ASSERT_NO_FATAL_FAILURE(connect_and_query());
    EXPECT_FALSE(session.correction_valid());
    ASSERT_TRUE(session.upload("Lounge"));
    EXPECT_TRUE(session.correction_valid());
    session.disconnect();

    // The server saves its device's state as it ends, so the file is read only after stop() has
    // waited for the exit.
    ASSERT_TRUE(server->stop());
    const nlohmann::json state = read_state(server->state_file(processor_state));
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state.value("Z1ZOVVAL", ""), "1");
    EXPECT_EQ(state.value("Z1ZOVNAM", ""), "Lounge");
}

TEST_F(network_session, an_upload_cut_by_the_servers_death_fails_and_resumes_once_it_is_back) {
    ASSERT_NO_FATAL_FAILURE(connect_and_query());
    // Taken before the restart: the session knows the server by these ports, so the new process
    // must listen on the same ones.
    const uint16_t control = server->control_port(), discovery = server->discovery_port();
    std::atomic<bool> killed{false};
    // The server dies a hundred commands into the upload.
    auto upload = session.make_upload("Lounge", [&](unsigned done, unsigned) {
        // The exchange lets one call through: progress 99 does nothing, 100 kills, and later calls
        // find the flag set.
        if (done >= 100 && !killed.exchange(true))
            server->kill();
    });
    upload->start();
    ASSERT_TRUE(session.events.wait_for("upload error 0"));
    EXPECT_TRUE(killed);
    EXPECT_EQ(session.events.count("upload completed"), 0u);

    // The new server starts before the old object is destroyed. That works because kill() has
    // already reaped the old process, which frees its ports and leaves its destructor nothing to
    // do.
    server = std::make_unique<server_process>("processor", server_folder.path(), control, discovery);
    upload->resume();
    ASSERT_TRUE(session.events.wait_for("upload completed"));
    upload.reset();
    EXPECT_TRUE(session.correction_valid());
    session.disconnect();
    ASSERT_TRUE(server->stop());
    EXPECT_EQ(read_state(server->state_file(processor_state)).value("Z1ZOVVAL", ""), "1");
}

} // namespace
} // namespace zov::integration
