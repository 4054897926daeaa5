// The generation-3 measurement road, upload and erase run through the
// connection helper against simulated devices, every fixed wait on the
// virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include <fmt/format.h>

#include "device/connection/connection_helper.h"
#include "device/demo/demo_connection.h"
#include "device/demo/demo_receiver.h"
#include "profiles/tests/vlt_gen3_image_checks.h"
#include "profiles/vlt_gen3/vlt_gen3_quick_measurement_context.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/block_keeping_device.h"
#include "tests/support/profiles/phase_put_back.h"
#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov::gen3_test {
namespace {

using namespace std::chrono_literals;
using device_shim::device_shim_vltjc;
using log_t = std::vector<std::string>;

// Runs the generation-3 command generators for control, measurement, upload, erase and phase
// trials through a connection helper and checks what the device received and kept. Simulated
// receivers are examined by querying their keys; block-keeping devices also expose the commands
// and image blocks they took in. A generator changes the device when the helper executes it, not
// when it is built. Cases that check a wait create the virtual clock before anything runs, so the
// elapsed time can be compared exactly.
const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();

// The flag has to match the profile used with the device: the cases here pair true with vlt_nano
// and false with hux_pb.
std::shared_ptr<device_shim::device_shim> simulated_receiver(bool compact) {
    return std::make_shared<device_shim_vltjc>("", std::istringstream("{}"), true, compact);
}

// The device is shared with the connection, so a test can go on inspecting it while the helper
// drives it.
connection_helper connect(const std::shared_ptr<device_shim::device_shim>& device) {
    return connection_helper(std::make_shared<device_shim::shim_connection>(device, device->descriptor(0)));
}

// The stored text of a key, read with a query.
std::string read_key(connection_helper& helper, const std::string& mnemonic) {
    basic_command_generator query;
    query.add_query(command_mode::getter, "read", mnemonic);
    EXPECT_TRUE(helper.execute_commands(&query)) << mnemonic;
    // The reply is copied into a string because the query that holds it ends with this function.
    // It is the value without the key: Z1POW gives "1".
    return std::string(query.commands[0].reply());
}

// Compares whole texts, not prefixes, so counting "IDS?" leaves out a longer command that starts
// the same way.
std::size_t count_of(const log_t& log, const std::string& text) {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), text));
}

TEST(vlt_gen3_road_device, entering_control_powers_up_an_off_device_and_waits_twenty_seconds) {
    testing::scoped_virtual_clock clock;
    testing::block_keeping_device off;
    auto helper = connect(off.device);
    auto enter = gen3_models::hux_pb.control_commands(true, true, nullptr);
    ASSERT_TRUE(helper.execute_commands(enter.get()));
    // A command is its key followed directly by its value, and a query is the key with a question
    // mark: CTRL01 sets CTRL0 to 1. The first Z1POW? finds the device off, so Z1POW1 and its
    // confirming query follow before control is taken.
    EXPECT_EQ(off.device->commands(),
              (log_t{"Z1POW?", "Z1POW1", "Z1POW?", "IDS?", "IDS?", "CTRL01", "CTRL0?"}));
    EXPECT_EQ(clock->elapsed(), 20s);
    EXPECT_EQ(off.device->value("CTRL0"), "1");
}

TEST(vlt_gen3_road_device, entering_control_of_a_device_already_on_only_settles) {
    testing::scoped_virtual_clock clock;
    // Z1POW starts at 1, so the power command is left out and the wait is 5 seconds instead of 20.
    testing::block_keeping_device on(false, {{"Z1POW", "1"}});
    auto helper = connect(on.device);
    auto enter = gen3_models::hux_pb.control_commands(true, false, nullptr);
    ASSERT_TRUE(helper.execute_commands(enter.get()));
    EXPECT_EQ(on.device->commands(), (log_t{"Z1POW?", "IDS?", "CTRL01", "CTRL0?"}));
    // Checked before leaving control, so the 5 seconds belong to entering alone.
    EXPECT_EQ(clock->elapsed(), 5s);
    auto leave = gen3_models::hux_pb.control_commands(false, false, nullptr);
    ASSERT_TRUE(helper.execute_commands(leave.get()));
    EXPECT_EQ(on.device->value("CTRL0"), "0");
}

TEST(vlt_gen3_road_device, an_old_host_build_fails_the_full_measurement_but_not_the_quick_one) {
    testing::scoped_virtual_clock clock;
    testing::block_keeping_device measured(false, {{"IDS", "2.4.66"}});
    auto full_helper = connect(measured.device);
    auto [full, context] = gen3_models::hux_pb.pre_measurement_commands();
    // The generator is built as usual; the old build shows up when the device answers the IDS
    // query, and execution then returns false.
    EXPECT_FALSE(full_helper.execute_commands(full.get()));
    // A second device, so nothing the failed run left behind can influence the quick one.
    testing::block_keeping_device quick_measured(false, {{"IDS", "2.4.66"}});
    auto quick_helper = connect(quick_measured.device);
    auto [quick, quick_context] = gen3_models::hux_pb.pre_quick_measurement_commands();
    EXPECT_TRUE(quick_helper.execute_commands(quick.get()));
}

TEST(vlt_gen3_road_device, the_simulated_nano_prepares_a_quick_measurement_and_switches_its_correction) {
    testing::scoped_virtual_clock clock;
    auto nano = simulated_receiver(true);
    auto helper = connect(nano);
    auto [queries, context] = gen3_models::vlt_nano.pre_quick_measurement_commands();
    ASSERT_TRUE(helper.execute_commands(queries.get()));
    // The cast to a reference throws if the profile returns another kind of context, which ends
    // the test here instead of going on with a null pointer.
    auto& quick = dynamic_cast<gen3_priv::vlt_gen3_quick_measurement_context&>(*context);
    EXPECT_FALSE(quick.profile_flag(profile_1));
    ASSERT_EQ(quick.calibration_levels.size(), 4u);
    for (const auto& [profile, level] : quick.calibration_levels)
        EXPECT_EQ(level, 0.0) << profile->name();
    EXPECT_EQ(quick.chirp_level_offset(profile_1, basic_speaker::front_left()), -6.0);
    EXPECT_EQ(quick.speaker_profiles().size(), 4u);
    EXPECT_FALSE(quick.speakers(basic_speaker_profile::profile_4()).empty());
    // The same 20 seconds as for a device found off; the two reads below show it is now on and
    // under control.
    EXPECT_EQ(clock->elapsed(), 20s);
    EXPECT_EQ(read_key(helper, "Z1POW"), "1");
    EXPECT_EQ(read_key(helper, "CTRL0"), "1");

    // Profile 3 is given on entering and leaving while the sweep below uses profile 1, so the
    // final checks can tell the two apart.
    auto enter = quick.enter_commands(true, basic_speaker_profile::profile_3());
    ASSERT_TRUE(helper.execute_commands(enter.get()));
    auto sweep = quick.chirp_commands(true, profile_1, basic_speaker::center());
    ASSERT_TRUE(helper.execute_commands(sweep.get()));
    EXPECT_EQ(read_key(helper, "Z1ZOVCRP"), "00000100");
    // No separate stop is sent before this, so the exit commands themselves have to end the
    // running sweep.
    auto exit = quick.exit_commands(true, basic_speaker_profile::profile_3());
    ASSERT_TRUE(helper.execute_commands(exit.get()));
    EXPECT_EQ(read_key(helper, "Z1ZOVCRP"), "00000000");
    // Profile 3, the one given to the exit commands, is selected again in both keys, not profile 1
    // that was swept.
    EXPECT_EQ(read_key(helper, "Z1ZOVMEN"), "3");
    EXPECT_EQ(read_key(helper, "Z1ZOVPRC"), "3");
}

TEST(vlt_gen3_road_device, a_full_image_arrives_whole_in_513_blocks_paced_by_26_queries) {
    testing::block_keeping_device processor;
    auto helper = connect(processor.device);
    const upload_document doc(3);
    auto upload = doc.upload(gen3_models::hux_pb);
    ASSERT_TRUE(helper.execute_commands(upload.get()));
    // The count fits blocks of 256 bytes: 512 of them carry 131072 bytes and one more carries the
    // last 4 of the 131076.
    EXPECT_EQ(processor.block_count(), 513u);
    const log_t log = processor.device->commands();
    // Queries are spread among the blocks, about one to twenty, so the sender does not run through
    // all 513 without hearing from the device.
    EXPECT_EQ(count_of(log, "IDS?"), 26u);
    const std::vector<uint8_t> image = processor.image();
    ASSERT_EQ(image.size(), 131076u);
    expect_full_slots(image);
    // The finish value is the image length and then its checksum, eight hexadecimal digits each.
    // 131076 is 0x00020004, and the checksum covers the whole image.
    EXPECT_EQ(processor.finish_value(),
              fmt::format("00020004{:08X}", reference_crc(image.data(), image.size())));
    EXPECT_EQ(processor.device->value("Z1ZOVVAL"), "1");
    EXPECT_EQ(processor.device->value("Z1ZOVNAM"), "Evening");
}

TEST(vlt_gen3_road_device, a_compact_image_arrives_in_197_blocks_with_its_checksum) {
    testing::block_keeping_device nano(true);
    auto helper = connect(nano.device);
    const upload_document doc(5);
    auto upload = doc.upload(gen3_models::vlt_nano);
    ASSERT_TRUE(helper.execute_commands(upload.get()));
    // 196 blocks of 256 bytes make 50176, and the remaining 228 of the 50404 bytes need one more.
    EXPECT_EQ(nano.block_count(), 197u);
    const std::vector<uint8_t> image = nano.image();
    ASSERT_EQ(image.size(), 50404u);
    // The compact image carries its own checksum in its last 4 bytes, taken over the 50400 before
    // them.
    EXPECT_EQ(read_u32(image, 50400), reference_crc(image.data(), 50400));
    // 50404 is 0xC4E4. This second checksum also covers the 4 bytes of the first, so a change to
    // the inner one changes both.
    EXPECT_EQ(nano.finish_value(), fmt::format("0000C4E4{:08X}", reference_crc(image.data(), image.size())));
}

TEST(vlt_gen3_road_device, the_simulated_processor_holds_a_valid_correction_until_it_is_erased) {
    auto processor = simulated_receiver(false);
    auto helper = connect(processor);
    const upload_document doc(3);
    auto upload = doc.upload(gen3_models::hux_pb);
    ASSERT_TRUE(helper.execute_commands(upload.get()));
    EXPECT_EQ(read_key(helper, "Z1ZOVVAL"), "1");

    bool uploaded = false;
    const auto* phase = gen3_models::hux_pb.get_auto_phase_manager();
    // The answer is written to the flag while the commands run, so the flag has to outlive the
    // generator and means nothing before execution.
    auto check = phase->check_uploaded_commands(doc.context, uploaded);
    ASSERT_TRUE(helper.execute_commands(check.get()));
    EXPECT_TRUE(uploaded);

    auto erase = gen3_models::hux_pb.erase_commands();
    ASSERT_TRUE(helper.execute_commands(erase.get()));
    EXPECT_EQ(read_key(helper, "Z1ZOVVAL"), "0");
    EXPECT_EQ(read_key(helper, "Z1ZOVNAM"), "");
    // Erasing takes control for itself and gives it back at the end.
    EXPECT_EQ(read_key(helper, "CTRL0"), "0");
    // The flag is still true from the first check, so a check that wrote nothing would be noticed.
    // The first one started from false for the same reason.
    check = phase->check_uploaded_commands(doc.context, uploaded);
    ASSERT_TRUE(helper.execute_commands(check.get()));
    EXPECT_FALSE(uploaded);
}

TEST(vlt_gen3_road_device, erase_sends_its_five_commands_inside_control) {
    // The device starts with a valid, named correction so that the erase has something to change.
    testing::block_keeping_device processor(false, {{"Z1ZOVVAL", "1"}, {"Z1ZOVNAM", "Evening"}});
    auto helper = connect(processor.device);
    auto erase = gen3_models::hux_pb.erase_commands();
    ASSERT_TRUE(helper.execute_commands(erase.get()));
    // Five set commands, each followed by its confirming query. The valid flag is cleared right
    // after control is taken, ahead of the other keys, and Z1ZOVNAM without a value empties the
    // name.
    EXPECT_EQ(processor.device->commands(),
              (log_t{"CTRL01", "CTRL0?", "Z1ZOVVAL0", "Z1ZOVVAL?", "Z1ZOVUPL", "Z1ZOVUPL?", "Z1ZOVNAM",
                     "Z1ZOVNAM?", "CTRL00", "CTRL0?"}));
    EXPECT_EQ(processor.device->value("Z1ZOVVAL"), "0");
}

// The first profile with two subwoofers, the fronts crossing over at 80 Hz.
target_customizations_map two_subwoofers_at_80_hz() {
    target_customizations_map customizations;
    customization_info c;
    c.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(),
                                                 speaker_info_t{freq_t{80}});
    c.subwoofer_combination_infos.insert_or_assign(basic_speaker_combination::subwoofer_1(),
                                                   subwoofer_info_t{});
    c.subwoofer_combination_infos.insert_or_assign(basic_speaker_combination::subwoofer_2(),
                                                   subwoofer_info_t{});
    customizations.insert_or_assign(profile_1, c);
    return customizations;
}

TEST(vlt_gen3_road_device, a_phase_measurement_sets_bass_management_and_sweeps) {
    testing::scoped_virtual_clock clock;
    testing::block_keeping_device processor;
    auto helper = connect(processor.device);
    // Trials receive this map by pointer, so it has to stay alive for as long as the trial's
    // generators use it.
    const target_customizations_map customizations = two_subwoofers_at_80_hz();
    const auto* phase = gen3_models::hux_pb.get_auto_phase_manager();
    auto start = phase->measurement_commands({profile_1,
                                              {basic_speaker::front_left(), basic_speaker::front_right()},
                                              basic_speaker::subwoofer_2(),
                                              60,
                                              nullptr,
                                              &customizations});
    ASSERT_TRUE(helper.execute_commands(start.get()));
    const log_t log = processor.device->commands();
    // Key and value run together: BMSP12080 is BMSP120 set to a crossover of 80, BMSP12160 is
    // BMSP121 set to a phase of 60, and BMSP1220 is BMSP122 set to polarity 0. The second digit
    // after BMSP is the subwoofer's number. SSSP112 sets SSSP11 to two subwoofers.
    for (const char* sent : {"SSSP112", "BMSP12080", "BMSP12160", "BMSP1220", "Z1ZOVMEN1", "Z1ZOVPRC1"})
        EXPECT_EQ(count_of(log, sent), 1u) << sent;
    // The sweep stays on until the stop below sets all eight digits to zero.
    EXPECT_EQ(processor.device->value("Z1ZOVCRP"), "00000032");
    EXPECT_EQ(clock->elapsed(), 3s);
    // No speakers and no subwoofer turn the same call into the stop command.
    auto stop = phase->measurement_commands(
        {profile_1, {basic_speaker::none()}, basic_speaker::none(), 60, nullptr, &customizations});
    ASSERT_TRUE(helper.execute_commands(stop.get()));
    EXPECT_EQ(processor.device->value("Z1ZOVCRP"), "00000000");
}

// Before a trial the number of subwoofers, the crossover, the phase and the polarity are read,
// phase and polarity apart, and then put back as read: 0 degrees inverted and 180 degrees normal
// are two settings, and the put-back sets only what was read.
TEST(vlt_gen3_road_device, a_trial_is_put_back_to_the_bass_management_read_before_it) {
    for (const testing::held_phase_case& h : testing::held_phase_cases()) {
        SCOPED_TRACE(std::string(h.phase) + " " + h.polarity);
        testing::scoped_virtual_clock clock;
        // A new receiver for each case, so a phase or polarity from the case before cannot pass
        // for one put back.
        auto helper = connect(simulated_receiver(false));
        basic_pcommand_generator set;
        // Only collects the settings; they reach the device when the whole set is executed below.
        const auto put = [&](const char* key, const char* value) {
            set.emplace_command(command_mode::getter, "set", key, value);
        };
        put("SSSP11", "2");
        // 95 differs from the 80 Hz in the customizations, so a crossover left over from the trial
        // cannot be mistaken for the one put back.
        put("BMSP110", "95");
        put("BMSP111", h.phase);
        put("BMSP112", h.polarity);
        ASSERT_TRUE(helper.execute_commands(&set));
        const target_customizations_map customizations = two_subwoofers_at_80_hz();
        const auto* phase = gen3_models::hux_pb.get_auto_phase_manager();
        // Subwoofer 1's trial sets the number of subwoofers to 1 for the moment.
        const auto t =
            testing::read_trial_put_back(helper, *phase,
                                         {profile_1,
                                          {basic_speaker::front_left(), basic_speaker::front_right()},
                                          basic_speaker::subwoofer_1(),
                                          90.0,
                                          nullptr,
                                          &customizations});
        // An unreadable phase makes the read report failure, yet the trial and the put-back must
        // still succeed with what was read.
        EXPECT_EQ(t.read_ok, h.phase_readable());
        EXPECT_TRUE(t.trial_ok);
        EXPECT_TRUE(t.put_back_ok);
        EXPECT_EQ(t.read, auto_phase::overlay(h.read, {.crossover_hz = 95, .subwoofers = 2}));
        // The 2 stands for the crossover and the number of subwoofers, put back in every case; the
        // case itself says how many of phase and polarity join them.
        EXPECT_EQ(t.put_back.size(), h.put_back + 2);
        EXPECT_TRUE(t.put_back_only_what_was_read());
        EXPECT_EQ(read_key(helper, "SSSP11"), "2");
        EXPECT_EQ(read_key(helper, "BMSP110"), "95");
        // A phase not read keeps the trial's.
        EXPECT_EQ(read_key(helper, "BMSP111"), h.phase_readable() ? h.phase : "90");
        EXPECT_EQ(read_key(helper, "BMSP112"), h.polarity);
    }
}

} // namespace
} // namespace zov::gen3_test
