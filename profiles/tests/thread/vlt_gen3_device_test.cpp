// The speaker-setup queries run through the connection helper against the
// simulated processor, in memory and over loopback TCP.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "device/connection/connection_helper.h"
#include "device/demo/demo_finder.h"
#include "device/demo/demo_receiver.h"
#include "pals/linux/network_device_connection.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"
#include "tests/support/pals/demo_device_server.h"

namespace zov::gen3_priv {
namespace {

using namespace std::chrono_literals;
using device_shim::device_shim_vltjc;

// Speaker-setup queries are run against a simulated processor and the context filled by the
// replies is checked. Two tests expect the same defaults over different connections, which shows
// that the transport does not affect the result. The other two override a distance and the units
// reply to pin down when a distance is converted and when it stays as the device sent it.
const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();

// What the simulated processor's default state reports.
void expect_processor_defaults(const vlt_gen3_measurement_context& c) {
    EXPECT_EQ(c.values.units, 1);
    EXPECT_EQ(c.chirp_level_offset(), -6.0);
    EXPECT_EQ(c.values.sound3DHeight1Selection, Sound3DHeight1Selection::front_in_ceiling);
    EXPECT_EQ(c.values.sound3DHeight2Selection, Sound3DHeight2Selection::middle_in_ceiling);
    EXPECT_EQ(c.values.sound3DHeight3Selection, Sound3DHeight3Selection::back_in_ceiling);
    EXPECT_EQ(c.values.frontAmpSelection_kc, FrontAmpSelection_kc::not_set); // type 3 has no assignments
    // A failed ASSERT leaves only this function; the calling test carries on after the call.
    ASSERT_EQ(c.values.profiles.size(), 4u);
    for (const auto& [profile, l] : c.values.profiles) {
        SCOPED_TRACE(profile->name());
        // By default no profile reports any optional speaker group or subwoofer, and the front
        // left distance is zero.
        EXPECT_EQ(l.subwoofers_count, SubwoofersCount::none);
        EXPECT_FALSE(l.wides || l.centers || l.surrounds || l.backs || l.heights_1 || l.heights_2 ||
                     l.heights_3);
        EXPECT_EQ(l.front_left_distance, 0.0);
    }
    const nlohmann::json j = c.to_json();
    const nlohmann::json& v = j.at("values");
    // Selections are stored as readable text, not as enum numbers, so these strings are part of
    // the saved format.
    EXPECT_EQ(v.at("sound3DHeight1Selection"), "Front In-Ceiling");
    EXPECT_EQ(v.at("sound3DHeight2Selection"), "Middle In-Ceiling");
    EXPECT_EQ(v.at("sound3DHeight3Selection"), "Back In-Ceiling");
    // The fields for other types are left out altogether: frontAmpSelection_kc exists in memory as
    // not_set, yet must not appear as a key.
    for (const char* other :
         {"frontAmpSelection_kb", "surroundAmpSelection_kb", "backAmpSelection_kb", "frontAmpSelection_kc",
          "surroundAmpSelection_kc", "backAmpSelection_kc", "height1AmpSelection_kc",
          "height2AmpSelection_kc", "sound3DHeightSelection_1H", "sound3DHeightSelection_1H_nano"})
        EXPECT_FALSE(v.contains(other)) << other;
}

// The empty JSON object overrides nothing, so the processor answers from its default state; the
// later tests pass the keys they want changed.
std::shared_ptr<device_shim::device_shim> simulated_processor() {
    return std::make_shared<device_shim_vltjc>("", std::istringstream("{}"), true, false);
}

std::unique_ptr<vlt_gen3_measurement_context> read_setup(connection_helper& helper) {
    const auto* profile = dynamic_cast<const vlt_gen3_base*>(&gen3_models::hux_pb);
    auto [queries, context] = profile->pre_measurement_commands();
    EXPECT_TRUE(helper.execute_commands(queries.get()));
    // Hands ownership from the base pointer to one of the derived type. A context of another type
    // gives null, which both default-state tests assert against before using it.
    return std::unique_ptr<vlt_gen3_measurement_context>(
        dynamic_cast<vlt_gen3_measurement_context*>(context.release()));
}

TEST(vlt_gen3_device, reads_the_simulated_processor_in_memory) {
    auto device = simulated_processor();
    connection_helper helper(device_shim::shim_finder({device}).connect(device->descriptor(0), {}));
    const auto context = read_setup(helper);
    ASSERT_NE(context, nullptr);
    expect_processor_defaults(*context);
}

TEST(vlt_gen3_device, reads_the_simulated_processor_over_loopback_tcp) {
    testing::demo_device_server server(simulated_processor());
    mini_pals::discovery_and_connection::hdevice_descriptor_t where;
    where.path = "127.0.0.1";
    where.transport_key = server.control_port();
    {
        // The helper lives in its own scope so that its connection is gone before the server
        // stops.
        connection_helper helper(
            std::make_shared<mini_pals::discovery_and_connection::network_device_connection>(
                where, mini_pals::discovery_and_connection::device_connection_interruption_hook{}));
        const auto context = read_setup(helper);
        ASSERT_NE(context, nullptr);
        expect_processor_defaults(*context);
    }
    server.stop();
}

TEST(vlt_gen3_device, distances_are_converted_once_the_units_reply_arrives) {
    // LPSP15 is the front left distance of the first profile. With units reported as 0 its 100
    // steps are doubled to 200.0, once only; a second conversion would give 400.0.
    auto device = std::make_shared<device_shim_vltjc>(
        "", std::istringstream(R"({"LPSP15": "100", "GCDU": "0"})"), true, false);
    connection_helper helper(device_shim::shim_finder({device}).connect(device->descriptor(0), {}));
    const auto context = read_setup(helper);
    EXPECT_EQ(context->values.units, 0);
    EXPECT_EQ(context->values.profiles.at(profile_1).front_left_distance, 200.0);
}

TEST(vlt_gen3_device, a_units_reply_of_2_fails_the_queries_and_keeps_device_steps) {
    auto device = std::make_shared<device_shim_vltjc>(
        "", std::istringstream(R"({"LPSP15": "100", "GCDU": "2"})"), true, false);
    connection_helper helper(device_shim::shim_finder({device}).connect(device->descriptor(0), {}));
    // Built directly rather than through read_setup, because the timeouts have to be changed
    // before the queries run and the run is expected to fail. It is declared before the generator
    // and so outlives the queries that fill it.
    vlt_gen3_measurement_context context(3);
    auto queries = context.build_queries();
    // Shortens the wait for the reply that will not be accepted; queries that are not
    // basic_command objects keep their own timing.
    for (auto& q : queries)
        if (auto* b = dynamic_cast<basic_command*>(q.get()))
            b->timeout = 300ms;
    ref_command_generator generator(std::move(queries));
    EXPECT_FALSE(helper.execute_commands(&generator));
    // The refused reply leaves units at 1, and the distance, though received, stays at 100.0
    // without conversion.
    EXPECT_EQ(context.values.units, 1);
    EXPECT_EQ(context.values.profiles.at(profile_1).front_left_distance, 100.0);
}

} // namespace
} // namespace zov::gen3_priv
