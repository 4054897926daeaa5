// The generation-2 measurement road through the connection helper against the
// simulated 12-speaker receiver, in memory and over loopback TCP, every fixed
// wait on the virtual clock.

#include <gtest/gtest.h>

#include <sstream>

#include "device/connection/connection_helper.h"
#include "device/demo/demo_connection.h"
#include "device/demo/demo_receiver.h"
#include "pals/linux/network_device_connection.h"
#include "profiles/vlt_gen2/vlt_gen2_base.h"
#include "profiles/vlt_gen2/vlt_gen2_measurement_context.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/scripted_device.h"
#include "tests/support/pals/demo_device_server.h"

namespace zov::gen2_priv {
namespace {

using namespace std::chrono_literals;
using device_shim::device_shim_vltjc;
using log_t = std::vector<std::string>;

std::shared_ptr<device_shim::device_shim> simulated_receiver() {
    return std::make_shared<device_shim_vltjc>("", std::istringstream("{}"), false, false);
}

connection_helper connect(const std::shared_ptr<device_shim::device_shim>& device) {
    return connection_helper(std::make_shared<device_shim::shim_connection>(device, device->descriptor(0)));
}

std::string read_key(connection_helper& helper, const std::string& mnemonic) {
    basic_command_generator query;
    query.add_query(command_mode::getter, "read", mnemonic);
    EXPECT_TRUE(helper.execute_commands(&query)) << mnemonic;
    return std::string(query.commands[0].reply());
}

// Reads the setup and checks what the simulated receiver's default state reports.
void read_and_check_setup(connection_helper& helper) {
    auto [queries, context] = gen2_models::vlt_jc.pre_measurement_commands();
    ASSERT_TRUE(helper.execute_commands(queries.get()));
    const auto& c = dynamic_cast<const vlt_measurement_context&>(*context);
    EXPECT_EQ(c.values.mcu_version, version_t(42, 0, 0));
    EXPECT_EQ(c.values.backAmpSelection, Gen2BackAmpSelection::main_back);
    EXPECT_EQ(c.values.height2AmpSelection, Gen2Height2AmpSelection::height_2);
    EXPECT_EQ(c.values.height1Selection, Gen2Height1Selection::front_in_ceiling);
    EXPECT_EQ(c.values.height2Selection, Gen2Height2Selection::back_in_ceiling);
    EXPECT_EQ(c.chirp_level_offset(), 0.0);
    for (const auto& [profile, l] : c.values.profiles) {
        SCOPED_TRACE(profile->name());
        EXPECT_TRUE(l.centers && l.surrounds && l.backs && l.heights_1 && l.heights_2 && l.subwoofers);
    }
    EXPECT_EQ(c.profile_speakers(basic_speaker_profile::profile_1()).size(), 12u);
    EXPECT_EQ(read_key(helper, "ZOVREQ"), "0");
}

TEST(vlt_gen2_device, reads_the_simulated_receiver_in_memory) {
    auto device = simulated_receiver();
    auto helper = connect(device);
    read_and_check_setup(helper);
}

TEST(vlt_gen2_device, reads_the_simulated_receiver_over_loopback_tcp) {
    testing::demo_device_server server(simulated_receiver());
    mini_pals::discovery_and_connection::hdevice_descriptor_t where;
    where.path = "127.0.0.1";
    where.transport_key = server.control_port();
    {
        connection_helper helper(
            std::make_shared<mini_pals::discovery_and_connection::network_device_connection>(
                where, mini_pals::discovery_and_connection::device_connection_interruption_hook{}));
        read_and_check_setup(helper);
    }
    server.stop();
}

TEST(vlt_gen2_device,
     a_sweep_start_waits_one_and_a_half_seconds_unless_told_not_to_and_generation_1_sweeps_muted_first) {
    testing::scoped_virtual_clock clock;
    auto device =
        std::make_shared<testing::scripted_device>(device_shim_vltjc::make_default_state(false, false));
    auto helper = connect(device);
    const auto context = gen2_models::vlt_jc.pre_measurement_commands().second;
    auto start = gen2_models::vlt_jc.chirp_commands(*context, basic_speaker::subwoofer(), false);
    ASSERT_TRUE(helper.execute_commands(start.get()));
    EXPECT_EQ(device->commands(), (log_t{"ZOVCRP0080", "ZOVCRP?"}));
    EXPECT_EQ(clock->elapsed(), 1500ms);
    auto stop = gen2_models::vlt_jc.chirp_commands(*context, basic_speaker::none(), false);
    ASSERT_TRUE(helper.execute_commands(stop.get()));
    EXPECT_EQ(device->value("ZOVCRP"), "0000");
    EXPECT_EQ(clock->elapsed(), 1500ms);

    auto gen1 =
        std::make_shared<testing::scripted_device>(device_shim_vltjc::make_default_state(false, false));
    auto gen1_helper = connect(gen1);
    auto gen1_start = gen2_models::vlt_gc.chirp_commands(*context, basic_speaker::front_left(), false);
    ASSERT_TRUE(gen1_helper.execute_commands(gen1_start.get()));
    EXPECT_EQ(gen1->commands(), (log_t{"Z1MUT1", "Z1MUT?", "ZOVCRP0001", "ZOVCRP?", "ZOVCRP0", "ZOVCRP?",
                                       "Z1MUT0", "Z1MUT?", "ZOVCRP0001", "ZOVCRP?"}));
    EXPECT_EQ(clock->elapsed(), 3000ms);

    // A sweep for relative delays is captured at once.
    auto at_once = gen2_models::vlt_jc.chirp_commands(*context, basic_speaker::center(), true);
    ASSERT_TRUE(helper.execute_commands(at_once.get()));
    EXPECT_EQ(clock->elapsed(), 3000ms);
}

TEST(vlt_gen2_device, exclusive_control_enters_and_leaves_the_zov_mode) {
    auto device =
        std::make_shared<testing::scripted_device>(device_shim_vltjc::make_default_state(false, false));
    auto helper = connect(device);
    auto enter = gen2_models::vlt_ga.control_commands(true, true, nullptr);
    ASSERT_TRUE(helper.execute_commands(enter.get()));
    EXPECT_EQ(device->value("ZOVREQ"), "1");
    EXPECT_EQ(device->value("Z1POW"), "1");
    EXPECT_EQ(device->value("Z1MUT"), "0");
    auto leave = gen2_models::vlt_ga.control_commands(false, false, nullptr);
    ASSERT_TRUE(helper.execute_commands(leave.get()));
    EXPECT_EQ(device->value("ZOVREQ"), "0");
}

} // namespace
} // namespace zov::gen2_priv
