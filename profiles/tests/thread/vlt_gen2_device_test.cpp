// The generation-2 measurement road through the connection helper against the
// simulated 12-speaker receiver, in memory and over loopback TCP, every fixed
// wait on the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "calculations/persisted_file.h"
#include "core/worker_threadpool.h"
#include "device/connection/connection_helper.h"
#include "device/demo/demo_connection.h"
#include "device/demo/demo_receiver.h"
#include "device/profile/target_profile_manager.h"
#include "pals/linux/network_device_connection.h"
#include "profiles/registry_blocks.h"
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

// Generation-2 models are run against receivers that answer from a JSON state. The full simulator
// serves the plain reading tests, once directly and once behind a TCP server, while scripted
// devices are used where the command log, a stored value or a particular state matters. Replies to
// the pre-measurement queries fill a context, and that context is what sweeps, saving and loading
// work from. The last test takes every registered model through reading, saving, reopening and
// applying the setup, and requires the saved form to stay the same throughout.
std::shared_ptr<device_shim::device_shim> simulated_receiver() {
    return std::make_shared<device_shim_vltjc>("", std::istringstream("{}"), false, false);
}

// The helper is constructed directly in the caller's variable, without a copy or move, and talks
// to the device through its first descriptor.
connection_helper connect(const std::shared_ptr<device_shim::device_shim>& device) {
    return connection_helper(std::make_shared<device_shim::shim_connection>(device, device->descriptor(0)));
}

// Sends a single getter query. It uses EXPECT because ASSERT cannot be used in a function that
// returns a value, so after a failure it still returns whatever reply the command holds. The reply
// is copied into a string before the generator that owns the command goes away.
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
    // The replies were written into this context while the queries ran, so it holds nothing worth
    // checking before execute_commands has succeeded.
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
    // With every group present the count is two fronts, one center, two surrounds, two backs, two
    // pairs of heights and one subwoofer: 2 + 1 + 2 + 2 + 4 + 1 = 12.
    EXPECT_EQ(c.profile_speakers(basic_speaker_profile::profile_1()).size(), 12u);
    // Reading the setup must not switch the receiver into the exclusive mode; control_commands is
    // what sets this key to 1.
    EXPECT_EQ(read_key(helper, "ZOVREQ"), "0");
}

TEST(vlt_gen2_device, reads_the_simulated_receiver_in_memory) {
    auto device = simulated_receiver();
    auto helper = connect(device);
    read_and_check_setup(helper);
}

TEST(vlt_gen2_device, reads_the_simulated_receiver_over_loopback_tcp) {
    testing::demo_device_server server(simulated_receiver());
    // The port is known only from the running server, so the server has to be created before the
    // descriptor is filled.
    mini_pals::discovery_and_connection::hdevice_descriptor_t where;
    where.path = "127.0.0.1";
    where.transport_key = server.control_port();
    {
        // The inner scope destroys the helper, and its connection with it, before the server is
        // stopped.
        connection_helper helper(
            std::make_shared<mini_pals::discovery_and_connection::network_device_connection>(
                where, mini_pals::discovery_and_connection::device_connection_interruption_hook{}));
        read_and_check_setup(helper);
    }
    server.stop();
}

TEST(vlt_gen2_device,
     a_sweep_start_waits_one_and_a_half_seconds_unless_told_not_to_and_generation_1_sweeps_muted_first) {
    // Installed before any command runs, so the waits add up on it exactly and the totals below
    // can be compared for equality.
    testing::scoped_virtual_clock clock;
    auto device =
        std::make_shared<testing::scripted_device>(device_shim_vltjc::make_default_state(false, false));
    auto helper = connect(device);
    // Only the context is kept; the queries are discarded without running, so the sweeps work from
    // a context no device has filled.
    const auto context = gen2_models::vlt_jc.pre_measurement_commands().second;
    auto start = gen2_models::vlt_jc.chirp_commands(*context, basic_speaker::subwoofer(), false);
    ASSERT_TRUE(helper.execute_commands(start.get()));
    // The sweep is addressed by a four-digit code: 0080 for the subwoofer, 0001 for front left
    // further down and 0000 for none.
    EXPECT_EQ(device->commands(), (log_t{"ZOVCRP0080", "ZOVCRP?"}));
    EXPECT_EQ(clock->elapsed(), 1500ms);
    // Asking for no speaker is how a sweep is stopped. It adds no wait, so the clock stays at 1500
    // ms.
    auto stop = gen2_models::vlt_jc.chirp_commands(*context, basic_speaker::none(), false);
    ASSERT_TRUE(helper.execute_commands(stop.get()));
    EXPECT_EQ(device->value("ZOVCRP"), "0000");
    EXPECT_EQ(clock->elapsed(), 1500ms);

    auto gen1 =
        std::make_shared<testing::scripted_device>(device_shim_vltjc::make_default_state(false, false));
    auto gen1_helper = connect(gen1);
    auto gen1_start = gen2_models::vlt_gc.chirp_commands(*context, basic_speaker::front_left(), false);
    ASSERT_TRUE(gen1_helper.execute_commands(gen1_start.get()));
    // The sweep is started once while muted, stopped, unmuted and then started again for real,
    // each set followed by its confirming query.
    EXPECT_EQ(gen1->commands(), (log_t{"Z1MUT1", "Z1MUT?", "ZOVCRP0001", "ZOVCRP?", "ZOVCRP0", "ZOVCRP?",
                                       "Z1MUT0", "Z1MUT?", "ZOVCRP0001", "ZOVCRP?"}));
    // The clock stood at 1500 ms before, so the whole sequence adds a single wait of 1500 ms and
    // the muted sweep costs no extra time.
    EXPECT_EQ(clock->elapsed(), 3000ms);

    // A sweep for relative delays is captured at once.
    auto at_once = gen2_models::vlt_jc.chirp_commands(*context, basic_speaker::center(), true);
    // The last argument of chirp_commands is true here, which drops the wait: the clock still
    // reads 3000 ms.
    ASSERT_TRUE(helper.execute_commands(at_once.get()));
    EXPECT_EQ(clock->elapsed(), 3000ms);
}

TEST(vlt_gen2_device, exclusive_control_enters_and_leaves_the_zov_mode) {
    auto device =
        std::make_shared<testing::scripted_device>(device_shim_vltjc::make_default_state(false, false));
    auto helper = connect(device);
    auto enter = gen2_models::vlt_ga.control_commands(true, true, nullptr);
    ASSERT_TRUE(helper.execute_commands(enter.get()));
    // Entering also powers the main zone on and unmutes it; after leaving, only the mode itself is
    // checked.
    EXPECT_EQ(device->value("ZOVREQ"), "1");
    EXPECT_EQ(device->value("Z1POW"), "1");
    EXPECT_EQ(device->value("Z1MUT"), "0");
    auto leave = gen2_models::vlt_ga.control_commands(false, false, nullptr);
    ASSERT_TRUE(helper.execute_commands(leave.get()));
    EXPECT_EQ(device->value("ZOVREQ"), "0");
}

// The setup each registered generation-2 model reads from a device in the
// given state.
std::unique_ptr<measurement_context> read_setup(const vlt_gen2_base& model, const nlohmann::json& state) {
    auto device = std::make_shared<testing::scripted_device>(state);
    auto helper = connect(device);
    auto [queries, context] = model.pre_measurement_commands();
    EXPECT_TRUE(helper.execute_commands(queries.get()));
    // The move is required: a structured binding is not moved implicitly on return, and a
    // unique_ptr cannot be copied. The context outlives the helper and device used to fill it.
    return std::move(context);
}

TEST(vlt_gen2_device, a_setup_read_from_the_device_reopens_equal_and_reading_it_again_changes_nothing) {
    static const target_profile_manager registry(0, registered_profile_blocks());
    // Collects each distinct model object once, even if the registry lists it more than once, in
    // registry order.
    std::vector<const vlt_gen2_base*> models;
    for (const target_profile* p : registry.all_profiles)
        if (const auto* gen2 = dynamic_cast<const vlt_gen2_base*>(p);
            gen2 && std::find(models.begin(), models.end(), gen2) == models.end())
            models.push_back(gen2);
    // Pins the number of models, so registering or removing one fails here until the count is
    // adjusted.
    ASSERT_EQ(models.size(), 11u);

    // Replies a save repairs: backs without surrounds, a height 2 pair under
    // an absent height 1 pair, both amplifier pairs on the second zone, and
    // on the processor a back amp selection it cannot have.
    nlohmann::json plain = device_shim_vltjc::make_default_state(false, false);
    plain["ZOVSES07x"] = "1";
    plain["ZOVSES02x"] = "0";
    // Copied after the two changes above, so both variants carry them too; update then replaces
    // existing keys and adds those not yet present.
    nlohmann::json odd = plain;
    odd.update({{"ZOVSES02", "0"},
                {"ZOVSES03", "1"},
                {"ZOVBAS", "1"},
                {"ZOVH2A", "1"},
                {"ZOVH1S", "9"},
                {"ZOVH2S", "3"},
                {"ZOVCLS0", "-2.5"},
                {"IDS", "1.5.0"}});
    // Starts from plain, not from odd, so it differs from plain in just these two keys.
    nlohmann::json back_height = plain;
    back_height["ZOVBAS"] = "2";
    back_height["ZOVH1S"] = "7";

    // Lives outside the loops because apply_configuration receives its address.
    worker_threadpool pool{1, std::chrono::milliseconds(50)};
    for (const vlt_gen2_base* model : models) {
        // Eleven models times three states give 33 rounds. The trace says "repaired" for both
        // changed states, so it does not tell odd from back_height.
        for (const nlohmann::json* state : {&plain, &odd, &back_height}) {
            SCOPED_TRACE(std::string(model->model_id()) + (state == &plain ? " plain" : " repaired"));
            const auto read = read_setup(*model, *state);
            const nlohmann::json saved = model->save_measurement_context(*read);
            // Going through dump and parse tests the text a file would hold, not merely the JSON
            // object in memory.
            std::unique_ptr<measurement_context> reopened =
                model->load_measurement_context(nlohmann::json::parse(saved.dump()));
            // Equality is asked in both directions, since each call runs the method of a different
            // object.
            EXPECT_TRUE(reopened->equals(*read));
            EXPECT_TRUE(read->equals(*reopened));
            // Saving what was loaded must give the same JSON, so repairs made on the first save
            // are not followed by further changes.
            EXPECT_EQ(model->save_measurement_context(*reopened), saved);

            // The reopened document meets the same device again: the same configuration.
            persisted_file document;
            // An arbitrary marker: still finding 42 after apply_configuration shows that the
            // measurement date was left alone.
            document.measurement_metadata.measurement_date = 42;
            // Leaves reopened empty, which is why every comparison with it comes earlier.
            document.measurement_metadata.measurement_context = std::move(reopened);
            document.apply_configuration({&pool, nullptr, model->measurement_settings(), nullptr},
                                         read_setup(*model, *state));
            EXPECT_EQ(document.measurement_metadata.measurement_date, 42);
            // Entry points replace the document's members with a finished copy, so the
            // context is compared by what it stores, not by address.
            ASSERT_NE(document.measurement_metadata.measurement_context, nullptr);
            EXPECT_EQ(model->save_measurement_context(*document.measurement_metadata.measurement_context),
                      saved);
        }
    }
}

} // namespace
} // namespace zov::gen2_priv
