// The generation-3 measurement road without a device: host checks, sweep and
// control sequences, the quick context, the level and phase managers, and the
// upload's image and values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "device/connection/connection_helper.h"
#include "profiles/tests/vlt_gen3_image_checks.h"
#include "profiles/vlt_gen3/vlt_gen3_auto_level_manager.h"
#include "profiles/vlt_gen3/vlt_gen3_auto_phase_manager.h"
#include "profiles/vlt_gen3/vlt_gen3_commands.h"
#include "profiles/vlt_gen3/vlt_gen3_quick_measurement_context.h"
#include "profiles/vlt_gen3/vlt_gen3_upload.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov::gen3_test {
namespace {

using namespace std::chrono_literals;
using spk = basic_speaker;
using comb = basic_speaker_combination;
using command_list = std::vector<std::string>;

// Profiles are compared by address, and these pointers are the keys of the maps in the upload
// document and the customisations.
const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();
const speaker_profile* const profile_3 = basic_speaker_profile::profile_3();

bool contains(const command_list& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Host check

struct host_case {
    const char* payload;
    // The minimum also picks the check under test: 67 stands for the full host check, 56 for the
    // quick one.
    int minimum;
    bool passes;
    // The build is compared only when the check passes, so the 0 in the failing rows is a filler.
    int build;
};

TEST(vlt_gen3_host_check, reads_the_build_number_of_both_forms_against_its_minimum) {
    // The build is the last number of either form, 99 in "00.99" and 66 in "2.4.66". The limit
    // itself passes, as 2.4.67 does against 67, and 2.4.66 fails the full check but passes the
    // quick one. A letter after the digits or dashes for dots make the version invalid under any
    // minimum.
    const host_case cases[] = {
        {"00.99", 67, true, 99},  {"2.4.66", 67, false, 0}, {"2.4.66", 56, true, 66},
        {"2.4.67", 67, true, 67}, {"2.4.6a", 67, false, 0}, {"2.4.6a", 56, false, 0},
        {"1.2", 56, false, 0},    {"2-4-66", 56, false, 0},
    };
    for (const host_case& c : cases) {
        SCOPED_TRACE(std::string(c.payload) + " / " + std::to_string(c.minimum));
        // The two factories return different types, so the address of the build number is taken
        // before the command moves into the common pointer. Moving a unique_ptr does not move the
        // object, so that address stays valid.
        std::unique_ptr<basic_command> check;
        int* build = nullptr;
        if (c.minimum == 67) {
            auto full = make_gen3_full_host_check();
            build = &full->value;
            check = std::move(full);
        } else {
            auto quick = make_gen3_quick_host_check();
            build = &quick->value;
            check = std::move(quick);
        }
        EXPECT_EQ(check->getter().text, "IDS?;");
        EXPECT_EQ(check->description(), "checking host fw minimum");
        const auto result = check->verify_getter(std::string("IDS") + c.payload);
        EXPECT_EQ(result, c.passes ? command::VGR::done : command::VGR::failed);
        if (c.passes) {
            EXPECT_EQ(*build, c.build);
        }
    }
}

TEST(vlt_gen3_host_check, logs_an_invalid_and_an_old_version) {
    // The capture has to exist before the checks run. A version that cannot be read and one that
    // is too old both fail, so only the log text tells them apart.
    testing::log_capture log("VLTgen3");
    make_gen3_full_host_check()->verify_getter("IDS2.4.6a");
    make_gen3_full_host_check()->verify_getter("IDS2.4.66");
    EXPECT_TRUE(log.contains("gen3: version check failed. invalid version version: 2.4.6a, minimum: 67"));
    EXPECT_TRUE(log.contains("gen3: version check failed. version: 2.4.66 detected: 66, minimum: 67"));
}

TEST(vlt_gen3_host_check, with_an_outcome_flag_an_old_build_completes_and_reports_false) {
    bool outcome = true;
    // With a flag to write to, an old build is an answer and not a failure: the command completes
    // and the caller decides what to do. The flag is written on each reply here, so the second
    // one, build 99, turns it back to true.
    auto check = make_gen3_full_host_check(&outcome);
    EXPECT_EQ(check->verify_getter("IDS2.4.66"), command::VGR::done);
    EXPECT_FALSE(outcome);
    EXPECT_EQ(check->value, 66);
    EXPECT_EQ(check->verify_getter("IDS00.99"), command::VGR::done);
    EXPECT_TRUE(outcome);
}

TEST(vlt_gen3_host_check, only_full_models_check_before_a_measurement) {
    for (const vlt_gen3_base* profile :
         {&gen3_models::vlt_ka, &gen3_models::hux_pb, &gen3_models::vlt_nano, &gen3_models::dv_amp2}) {
        SCOPED_TRACE(profile->model_id());
        const bool full = gen3_is_full_model(profile->model_type());
        // Types 0 to 4 are full models, so VLT ka and HUX pb must have the check while the compact
        // and the two-channel model must not. Before a measurement it has to be the very first
        // command, before a quick one it only has to be present.
        auto [measure, context] = profile->pre_measurement_commands();
        const auto measure_descriptions = descriptions(*measure);
        EXPECT_EQ(measure_descriptions.front() == "checking host fw minimum", full);
        auto [quick, quick_context] = profile->pre_quick_measurement_commands();
        EXPECT_EQ(contains(descriptions(*quick), "checking host fw minimum"), full);
    }
}

// Sweep, control and keep-alive

TEST(vlt_gen3_sweep, starts_with_the_mask_then_waits_unless_stopping_or_told_not_to) {
    const vlt_gen3_base& p = gen3_models::hux_pb;
    const gen3_priv::vlt_gen3_measurement_context context(3);
    auto start = p.chirp_commands(context, spk::center(), false);
    // The centre's mask 0x100 is sent as eight hex digits. The version query behind it is there
    // for its waiting time, which gives the sweep time to start.
    EXPECT_EQ(wire_texts(*start), (command_list{"Z1ZOVCRP00000100;", "IDS?;"}));
    EXPECT_EQ(descriptions(*start), (command_list{"Start/Stop log chirp", "Wait for sweep start"}));
    // Speaker none has mask 0, which stops the sweep, so there is nothing to wait for. In the next
    // case the last argument drops the wait although a sweep does start.
    EXPECT_EQ(wire_texts(*p.chirp_commands(context, spk::none(), false)),
              (command_list{"Z1ZOVCRP00000000;"}));
    EXPECT_EQ(wire_texts(*p.chirp_commands(context, spk::height_3_right(), true)),
              (command_list{"Z1ZOVCRP00040000;"}));
    // left() has no entry in the mask table, so the call throws and no generator is made.
    EXPECT_THROW(p.chirp_commands(context, spk::left(), false), std::invalid_argument);
}

TEST(vlt_gen3_sweep, waits_1_7_seconds_on_the_installed_clock) {
    // The clock is installed first so that the 1.7 seconds pass in virtual time and the test does
    // not really wait.
    testing::scoped_virtual_clock clock;
    auto start =
        gen3_models::hux_pb.chirp_commands(gen3_priv::vlt_gen3_measurement_context(3), spk::center(), false);
    // The first command starts the sweep and is skipped here. The wait takes place while the reply
    // to the second one is verified, not when the command is fetched.
    start->next();
    command* wait = start->next();
    EXPECT_EQ(wait->verify_getter("IDS00.99"), command::VGR::done);
    EXPECT_EQ(clock->elapsed(), 1700ms);
}

TEST(vlt_gen3_control, enter_powers_up_and_exit_only_leaves) {
    const vlt_gen3_base& p = gen3_models::hux_pb;
    // The two version queries are separate waits: the first belongs to the power-on, the second
    // lets the device stabilise before CTRL01 takes control. Leaving sends CTRL00 alone and does
    // not switch the device off.
    EXPECT_EQ(wire_texts(*p.control_commands(true, true, nullptr)),
              (command_list{"Z1POW?;", "Z1POW1;", "IDS?;", "IDS?;", "CTRL01;"}));
    EXPECT_EQ(wire_texts(*p.control_commands(false, false, nullptr)), (command_list{"CTRL00;"}));
    EXPECT_EQ(wire_texts(*p.keep_alive_commands()), (command_list{"IDS?;"}));
    EXPECT_EQ(descriptions(*p.keep_alive_commands()), (command_list{"poke"}));
}

TEST(vlt_gen3_control, every_generator_has_commands_of_its_own) {
    const vlt_gen3_base& p = gen3_models::hux_pb;
    auto a = p.control_commands(true, false, nullptr);
    auto b = p.control_commands(true, false, nullptr);
    // Commands keep state from their replies, such as the build number of a host check. Two
    // generators sharing a command would see each other's results, so the pointers at each
    // position must differ.
    for (unsigned i = 0; i < a->size(); ++i)
        EXPECT_NE(a->next(), b->next());
}

TEST(vlt_gen3_control, a_device_already_on_skips_power_on_and_its_wait) {
    auto gen = gen3_models::hux_pb.control_commands(true, false, nullptr);
    command* check = gen->next();
    // The reply steers the generator, so it has to be verified before next() is called. An answer
    // of 1 jumps over the power-on and its wait straight to the stabilising step.
    EXPECT_EQ(check->verify_getter("Z1POW1"), command::VGR::done);
    EXPECT_EQ(gen->next()->description(), "Wait for target to stabilize");
    auto off = gen3_models::hux_pb.control_commands(true, false, nullptr);
    // An answer of 0 leaves the full order in place, so the power-on follows. A second generator
    // is needed because the first one has already moved on.
    EXPECT_EQ(off->next()->verify_getter("Z1POW0"), command::VGR::done);
    EXPECT_EQ(off->next()->description(), "power on");
}

// Quick measurement context

TEST(vlt_gen3_quick_context, switches_correction_on_for_the_profile_and_only_stops_on_exit) {
    gen3_priv::vlt_gen3_quick_measurement_context q(3);
    // The flag chooses between correction off, sent as 0, and the profile's own number, 3 for
    // Profile 3. Both the MEN and the PRC text carry the same number.
    EXPECT_EQ(wire_texts(*q.enter_commands(false, profile_3)), (command_list{"Z1ZOVMEN0;", "Z1ZOVPRC0;"}));
    EXPECT_EQ(wire_texts(*q.enter_commands(true, profile_3)), (command_list{"Z1ZOVMEN3;", "Z1ZOVPRC3;"}));
    // Leaving sends the stop mask and nothing else, so the correction chosen on entering stays
    // selected on the device.
    EXPECT_EQ(wire_texts(*q.exit_commands(true, profile_3)), (command_list{"Z1ZOVCRP00000000;"}));
    EXPECT_EQ(wire_texts(*q.chirp_commands(true, profile_1, spk::height_3_right())),
              (command_list{"Z1ZOVCRP00040000;"}));
    EXPECT_THROW(q.chirp_commands(true, profile_1, spk::subwoofer_left()), std::invalid_argument);
}

TEST(vlt_gen3_quick_context, asks_each_profile_level_then_validity) {
    // Type 6 has one profile, so the level query before the last is for Profile 1. On type 3 the
    // same place holds Profile 4.
    gen3_priv::vlt_gen3_quick_measurement_context amp(6);
    auto queries = amp.build_queries();
    // The size is checked first because the index size() - 2 would wrap around on a shorter list.
    ASSERT_GE(queries.size(), 2u);
    EXPECT_EQ(queries[queries.size() - 2]->getter().text, "LCSP10?;");
    EXPECT_EQ(queries.back()->getter().text, "Z1ZOVVAL?;");

    gen3_priv::vlt_gen3_quick_measurement_context q(3);
    queries = q.build_queries();
    const std::size_t n = queries.size();
    EXPECT_EQ(queries[n - 2]->getter().text, "LCSP40?;");
    // The levels are stored in profile order counted from 0, so Profile 4's reply of -2.5 lands at
    // index 3. A payload that is no number fails the query.
    EXPECT_EQ(queries[n - 2]->verify_getter("LCSP40-2.5"), command::VGR::done);
    EXPECT_EQ(q.calibration_levels[3].second, -2.5);
    EXPECT_EQ(queries[n - 2]->verify_getter("LCSP40x"), command::VGR::failed);
    // The device answers once for the whole correction, so one "1" sets the flag for the profiles,
    // as Profile 1 and Profile 3 show.
    EXPECT_EQ(queries.back()->verify_getter("Z1ZOVVAL1"), command::VGR::done);
    EXPECT_TRUE(q.profile_flag(profile_1));
    EXPECT_TRUE(q.profile_flag(profile_3));
    EXPECT_EQ(q.calibration_levels.size(), 4u);
}

// Level manager

TEST(vlt_gen3_level_manager, sends_the_offset_shifted_and_clamped_for_full_models) {
    struct level_case {
        int32_t type;
        double level;
        const char* sent;
        double kept;
    };
    // Full models send the level lowered by 31.5 and limited to -50: -6 goes out as -37.5, and -20
    // would be -51.5 and goes out as -50.0. The level kept is the one that matches what was sent,
    // -50 + 31.5 = -18.5. The value -18.5 meets the limit exactly and stays as it is. Types 5 and
    // 6 send the level unchanged.
    for (const level_case c : {level_case{2, -6.0, "Z1ZOVCLO-37.5;", -6.0},
                               {1, -20.0, "Z1ZOVCLO-50.0;", -18.5},
                               {0, -18.5, "Z1ZOVCLO-50.0;", -18.5},
                               {5, -20.0, "Z1ZOVCLO-20.0;", -20.0},
                               {6, -3.0, "Z1ZOVCLO-3.0;", -3.0}}) {
        SCOPED_TRACE(c.type);
        gen3_priv::vlt_gen3_auto_level_manager manager(c.type);
        // The manager takes the level by reference and writes the limited value back, so it needs
        // a variable of its own and not the constant table entry.
        double level = c.level;
        auto gen = manager.update_chirp_level_offset(level);
        EXPECT_EQ(wire_texts(*gen), (command_list{c.sent}));
        EXPECT_EQ(level, c.kept);
    }
}

TEST(vlt_gen3_level_manager, reads_the_device_level_back_on_every_type) {
    for (const int32_t type : {0, 5}) {
        gen3_priv::vlt_gen3_auto_level_manager manager(type);
        double level = 1.0;
        auto gen = manager.chirp_level_check_commands(level);
        command* query = gen->next();
        EXPECT_EQ(query->getter().text, "Z1ZOVCLO?;");
        // The replies -40 and -10.0 are stored 31.5 lower, as -71.5 and -41.5, while -9.5 is
        // stored as -6.0. Types 0 and 5 give the same results, so the model type plays no part in
        // reading, unlike in sending.
        EXPECT_EQ(query->verify_getter("Z1ZOVCLO-9.5"), command::VGR::done);
        EXPECT_EQ(level, -6.0);
        EXPECT_EQ(query->verify_getter("Z1ZOVCLO-40"), command::VGR::done);
        EXPECT_EQ(level, -71.5);
        EXPECT_EQ(query->verify_getter("Z1ZOVCLO-10.0"), command::VGR::done);
        EXPECT_EQ(level, -41.5);
        // Text after the number makes the reply invalid, and the level keeps the value of the last
        // good reply.
        EXPECT_EQ(query->verify_getter("Z1ZOVCLO12dB"), command::VGR::failed);
        EXPECT_EQ(level, -41.5);
    }
    EXPECT_NE(
        dynamic_cast<gen3_priv::vlt_gen3_auto_level_manager*>(
            gen3_models::vlt_nano.make_auto_level_manager(gen3_priv::vlt_gen3_measurement_context(5)).get()),
        nullptr);
}

// Phase manager

customization_info phase_customization(unsigned fronts_fx, int subwoofers) {
    // A fronts crossover of 0 stands for a profile without one. A count of 5 adds the combined
    // subwoofers() entry after the four single ones, which the plan has to leave out.
    customization_info c;
    c.speaker_combination_infos.insert_or_assign(comb::fronts(), speaker_info_t{freq_t{fronts_fx}});
    const speaker_combination* subs[] = {comb::subwoofer_1(), comb::subwoofer_2(), comb::subwoofer_3(),
                                         comb::subwoofer_4(), comb::subwoofers()};
    for (int i = 0; i < subwoofers; ++i)
        c.subwoofer_combination_infos.insert_or_assign(subs[i], subwoofer_info_t{freq_t{80}});
    return c;
}

TEST(vlt_gen3_phase_manager, plans_one_entry_per_subwoofer_of_profiles_with_a_fronts_crossover) {
    const auto* manager = gen3_models::hux_pc.get_auto_phase_manager();
    ASSERT_NE(manager, nullptr);
    // Profile 1 adds three entries and Profile 2 none, having no subwoofer. Profile 3 is skipped
    // because its fronts crossover is 0. Profile 4 adds four, since its fifth entry is the
    // combined one. Together that is 3 + 0 + 0 + 4 = 7.
    target_customizations_map customizations;
    customizations.insert_or_assign(profile_1, phase_customization(100, 3));
    customizations.insert_or_assign(basic_speaker_profile::profile_2(), phase_customization(100, 0));
    customizations.insert_or_assign(profile_3, phase_customization(0, 2));
    customizations.insert_or_assign(basic_speaker_profile::profile_4(), phase_customization(90, 5));
    const auto plan = manager->measurement_plan(gen3_priv::vlt_gen3_measurement_context(4), customizations);
    ASSERT_EQ(plan.size(), 7u);
    const speaker* subs[] = {spk::subwoofer_1(), spk::subwoofer_2(), spk::subwoofer_3(), spk::subwoofer_4()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plan[i].profile, profile_1);
        EXPECT_EQ(plan[i].speakers, (std::vector<const speaker*>{spk::front_left(), spk::front_right()}));
        EXPECT_EQ(plan[i].speaker, subs[i]);
        EXPECT_EQ(plan[i].resolution, 1.0);
        EXPECT_EQ(plan[i].frequency, 100.0);
    }
    // Index 6 is the last entry, Subwoofer 4 of Profile 4. Its frequency of 90 shows that each
    // entry takes the fronts crossover of its own profile and not the subwoofer's 80.
    EXPECT_EQ(plan[6].speaker, spk::subwoofer_4());
    EXPECT_EQ(plan[6].frequency, 90.0);
}

auto_phase::measurement phase_measurement(const target_customizations_map& customizations,
                                          const speaker* subwoofer, double phase) {
    // The measurement holds a pointer to the customisations, so the map has to outlive it. The
    // tests therefore keep the map in a variable or use the measurement within the same
    // expression.
    return {profile_1, {spk::front_left(), spk::front_right()}, subwoofer, phase, nullptr, &customizations};
}

TEST(vlt_gen3_phase_manager, configures_bass_management_then_sweeps_fronts_with_the_subwoofer) {
    const auto* manager = gen3_models::hux_pb.get_auto_phase_manager();
    target_customizations_map customizations;
    customizations.insert_or_assign(profile_1, phase_customization(80, 2));
    auto gen = manager->measurement_commands(phase_measurement(customizations, spk::subwoofer_2(), 60));
    // Correction is switched off before the bass management is changed and back on for Profile 1
    // afterwards, just before the sweep. In between go the subwoofer count 2, the crossover 80
    // (BMSP120), the phase 60 (BMSP121) and the polarity 0 (BMSP122). The mask 0x32 joins Front
    // Left 0x10, Front Right 0x20 and Subwoofer 2's 0x02, so the three play together.
    EXPECT_EQ(wire_texts(*gen),
              (command_list{"Z1ZOVMEN0;", "Z1ZOVPRC0;", "SSSP112;", "BMSP12080;", "BMSP12160;", "BMSP1220;",
                            "Z1ZOVMEN1;", "Z1ZOVPRC1;", "Z1ZOVCRP00000032;", "IDS?;"}));
    const auto texts = descriptions(*gen);
    EXPECT_EQ(texts[2], "Setting num subs to 2");
    EXPECT_EQ(texts[8], "Starting the ZOV sweep for 'Profile 1', speaker 'Front Left'");
    EXPECT_EQ(texts[9], "Wait for sweep start");

    // Speaker none makes this a stop: just the zero mask is sent, without bass management and
    // without a wait.
    auto stop =
        manager->measurement_commands({profile_1, {spk::none()}, spk::none(), 60, nullptr, &customizations});
    EXPECT_EQ(wire_texts(*stop), (command_list{"Z1ZOVCRP00000000;"}));
    EXPECT_EQ(descriptions(*stop), (command_list{""}));
}

TEST(vlt_gen3_phase_manager, clamps_the_crossover_and_marks_a_temporary_subwoofer_count) {
    const auto* manager = gen3_models::hux_pc.get_auto_phase_manager();
    target_customizations_map low, high, one;
    // The crossover is limited to 40 to 120: 30 is sent as 40 and 150 as 120. The phase keeps its
    // fraction, so 22.5 goes out as written.
    low.insert_or_assign(profile_1, phase_customization(30, 3));
    high.insert_or_assign(profile_1, phase_customization(150, 3));
    one.insert_or_assign(profile_1, phase_customization(80, 1));
    auto first = manager->measurement_commands(phase_measurement(low, spk::subwoofer_1(), 22.5));
    const auto first_texts = wire_texts(*first);
    // The count is set to the number of the subwoofer under test. For Subwoofer 1 of three that is
    // fewer than the profile has, so the text says "Temp"; for Subwoofer 3 it is the real count.
    EXPECT_EQ(first_texts[2], "SSSP111;");
    EXPECT_EQ(descriptions(*first)[2], "Temp Setting num subs to 1");
    EXPECT_EQ(first_texts[3], "BMSP11040;");
    EXPECT_EQ(first_texts[4], "BMSP11122.5;");
    EXPECT_EQ(first_texts[8], "Z1ZOVCRP00000030;");
    auto third = manager->measurement_commands(phase_measurement(high, spk::subwoofer_3(), 0));
    EXPECT_EQ(wire_texts(*third)[2], "SSSP113;");
    EXPECT_EQ(descriptions(*third)[2], "Setting num subs to 3");
    EXPECT_EQ(wire_texts(*third)[3], "BMSP130120;");
    auto single = manager->measurement_commands(phase_measurement(one, spk::subwoofer_1(), 0));
    // With a single subwoofer no count is sent, so the crossover moves up to index 2.
    EXPECT_EQ(wire_texts(*single)[2], "BMSP11080;");
    // The profile has to be in the customisations. Without it the call throws before any command
    // exists.
    EXPECT_THROW(
        manager->measurement_commands(phase_measurement(target_customizations_map{}, spk::subwoofer_1(), 0)),
        std::out_of_range);
}

// After trials the device gets back each key it held, as read, and only those: the crossover
// unclamped, the phase and polarity apart (0 degrees inverted is not 180 degrees normal), no sweep.
TEST(vlt_gen3_phase_manager, puts_back_each_key_read_without_a_sweep) {
    const auto* manager = gen3_models::hux_pc.get_auto_phase_manager();
    target_customizations_map three;
    three.insert_or_assign(profile_1, phase_customization(80, 3));
    const auto m = phase_measurement(three, spk::subwoofer_1(), 270);
    // Keys that are not named in the braces stay unset and send nothing. Each text is a key
    // followed by its value: BMSP1110 is BMSP111 with phase 0, and BMSP1121 is BMSP112 with the
    // polarity inverted. The crossover stays at 30 here, although a trial would raise it to 40.
    EXPECT_EQ(wire_texts(*manager->restore_commands(
                  m, {.crossover_hz = 30, .phase = 0.0, .inverted = true, .subwoofers = 3})),
              (command_list{"SSSP113;", "BMSP11030;", "BMSP1110;", "BMSP1121;"}));
    EXPECT_EQ(wire_texts(*manager->restore_commands(m, {.phase = 180.0, .inverted = false})),
              (command_list{"BMSP111180;", "BMSP1120;"}));
    EXPECT_EQ(wire_texts(*manager->restore_commands(m, {.crossover_hz = 95})), (command_list{"BMSP11095;"}));
}

// What a trial changes: the subwoofer count only with more than one, the clamped crossover, and
// the phase as the upload sends a phase filter, past half a turn the rest with the polarity inverted.
TEST(vlt_gen3_phase_manager, names_the_keys_a_trial_changes) {
    const auto* manager = gen3_models::hux_pc.get_auto_phase_manager();
    target_customizations_map three, one;
    three.insert_or_assign(profile_1, phase_customization(30, 3));
    one.insert_or_assign(profile_1, phase_customization(80, 1));
    // 270 degrees is more than half a turn, so it becomes 270 - 180 = 90 with the polarity
    // inverted. Exactly 180 stays as it is, as the next case shows. With one subwoofer the count
    // is left unset because a trial does not change it.
    EXPECT_EQ(manager->trial_keys(phase_measurement(three, spk::subwoofer_2(), 270)),
              (auto_phase::held_keys{.crossover_hz = 40, .phase = 90.0, .inverted = true, .subwoofers = 2}));
    EXPECT_EQ(manager->trial_keys(phase_measurement(one, spk::subwoofer_1(), 180)),
              (auto_phase::held_keys{.crossover_hz = 80, .phase = 180.0, .inverted = false}));
    // The keys named and the commands sent have to agree, otherwise a restore would miss a changed
    // value. BMSP12190 is BMSP121 with phase 90, and BMSP1221 is BMSP122 with the polarity
    // inverted.
    auto sweep = manager->measurement_commands(phase_measurement(three, spk::subwoofer_2(), 270));
    const auto texts = wire_texts(*sweep);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "BMSP12190;"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "BMSP1221;"), texts.end());
}

TEST(vlt_gen3_phase_manager, checks_validity_into_the_callers_flag) {
    // The flag is the caller's own variable and is written when the reply is verified, so it has
    // to live as long as the command. A reply that cannot be read fails and leaves the flag at its
    // last value.
    bool uploaded = false;
    auto gen = gen3_models::hux_pb.get_auto_phase_manager()->check_uploaded_commands(
        gen3_priv::vlt_gen3_measurement_context(3), uploaded);
    command* query = gen->next();
    EXPECT_EQ(query->getter().text, "Z1ZOVVAL?;");
    EXPECT_EQ(query->description(), "Check if ZOV has been uploaded");
    EXPECT_EQ(query->verify_getter("Z1ZOVVAL1"), command::VGR::done);
    EXPECT_TRUE(uploaded);
    EXPECT_EQ(query->verify_getter("Z1ZOVVALx"), command::VGR::failed);
    EXPECT_TRUE(uploaded);
}

// Upload: image

TEST(vlt_gen3_image, a_pass_through_full_image_has_markers_and_checksums_in_every_slot) {
    const upload_document doc(3);
    const auto image = gen3_priv::build_gen3_coefficient_image(3, doc.context, doc.filters, doc.enables, 15);
    // Four slots of 32768 bytes and 4 more bytes make 131076. The size has to hold first, because
    // the slot checks read at fixed offsets up to the end of the fourth slot.
    ASSERT_EQ(image.size(), 131076u);
    expect_full_slots(image);
    // Gain 1.0, then the first unity section: 0, 0, -0, -0.
    const std::vector<uint8_t> first(image.begin() + 16, image.begin() + 36);
    EXPECT_EQ(first, (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F, 0,    0,    0,    0,    0,    0,
                                           0,    0,    0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80}));
}

TEST(vlt_gen3_image, a_compact_image_ends_in_its_checksum) {
    const upload_document doc(5);
    const auto image = gen3_priv::build_gen3_coefficient_image(5, doc.context, doc.filters, doc.enables, 15);
    // 50400 bytes of coefficients are followed by their 4-byte checksum, which covers everything
    // before it. There are no slots or markers in this form.
    ASSERT_EQ(image.size(), 50404u);
    EXPECT_EQ(read_u32(image, 50400), reference_crc(image.data(), 50400));
    // A unity compact section: 1, 0, 0, -0, -0.
    const std::vector<uint8_t> first(image.begin(), image.begin() + 20);
    EXPECT_EQ(first, (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F, 0,    0,    0,    0,    0,    0,
                                           0,    0,    0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80}));
}

// A plain encoder of one full channel record, for comparison.
std::vector<uint8_t> reference_full_record(const biquad_set& set) {
    // A record is one gain and four values for each of the 15 sections: 4 + 15 * 16 = 244 bytes.
    std::vector<uint8_t> out;
    const auto put = [&](double v) {
        // The value is computed in double and narrowed to float only here. Rounding earlier could
        // change the last bits, and the test compares the bytes exactly.
        const float f = static_cast<float>(v);
        uint8_t bytes[4];
        std::memcpy(bytes, &f, 4);
        out.insert(out.end(), bytes, bytes + 4);
    };
    // Dividing a section's b values by its b0 would change the loudness. Multiplying the gain by
    // the same b0 makes up for that, so the whole filter behaves as before.
    double gain = set.gain;
    for (const biquad& s : set.sections)
        gain *= s.b0;
    put(gain);
    for (const biquad& s : set.sections) {
        put(s.b1 / s.b0);
        put(s.b2 / s.b0);
        put(-s.a1);
        put(-s.a2);
    }
    return out;
}

TEST(vlt_gen3_image, full_records_fold_each_b0_into_the_gain) {
    upload_document doc(3);
    biquad_set set(15);
    set.gain = 0.75;
    for (std::size_t i = 0; i < set.sections.size(); ++i) {
        // The values differ from section to section and b0 is never 1, so swapped sections or a b0
        // left out of the gain would change the bytes.
        const double k = static_cast<double>(i + 1);
        set.sections[i] = {1.0 + 0.01 * k, -1.9 + 0.003 * k, 0.91 - 0.002 * k, -1.8 + 0.004 * k,
                           0.85 - 0.001 * k};
    }
    // Center at 44.1 kHz: the second rate, the second channel.
    doc.filters[profile_1][spk::center()].insert_or_assign(basic_sampling_frequency::fs_44k1(), set);
    const auto image = gen3_priv::build_gen3_coefficient_image(3, doc.context, doc.filters, doc.enables, 15);
    // Rate and channel count from 0. The second rate skips the 19 channel records of the first and
    // the second channel skips one more, so the record starts at 16 + 20 * 244 = 4896.
    const std::size_t at = 16 + (19 + 1) * 244;
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + at, image.begin() + at + 244), reference_full_record(set));
}

TEST(vlt_gen3_image, up_firing_heights_take_two_fixed_sections_and_others_must_have_fifteen) {
    upload_document doc(3);
    // This selection makes Height 1 an up-firing pair. Its channels get the two fixed sections
    // added, so a filter of 13 sections fills the 15 places.
    doc.context.values.sound3DHeight1Selection = gen3_priv::Sound3DHeight1Selection::front_dolby;
    doc.filters[profile_1][spk::height_1_left()].insert_or_assign(basic_sampling_frequency::fs_48k(),
                                                                  biquad_set(13));
    EXPECT_NO_THROW(gen3_priv::build_gen3_coefficient_image(3, doc.context, doc.filters, doc.enables, 15));
    // Front Left gets no fixed sections, so 14 is one short. The mismatch is found while the
    // upload is being built, before anything could be sent.
    doc.filters[profile_1][spk::front_left()].insert_or_assign(basic_sampling_frequency::fs_48k(),
                                                               biquad_set(14));
    try {
        doc.upload(gen3_models::hux_pb);
        FAIL() << "a 14-section set was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
    }
}

// Upload: commands

TEST(vlt_gen3_upload, sends_image_blocks_paced_by_status_queries_then_the_finish) {
    const upload_document doc(3);
    auto gen = doc.upload(gen3_models::hux_pb);
    const auto texts = wire_texts(*gen);
    const auto notes = descriptions(*gen);
    // The correction is marked invalid first and valid last, so an upload that breaks off in
    // between leaves it marked invalid.
    EXPECT_EQ(texts[0], "Z1ZOVVAL0;");
    EXPECT_EQ(texts[1], "PRGS01;");
    const auto blocks = std::count_if(texts.begin(), texts.end(),
                                      [](const std::string& t) { return t.starts_with("PRGB0"); });
    const auto paces = std::count(notes.begin(), notes.end(), "check stats");
    // The 131076 bytes go out in blocks of 256: 512 full ones and one with the last 4 bytes.
    EXPECT_EQ(blocks, 513);
    // Block 1 is at index 2 and Block 21 at index 23, so one status query lies among the 20 blocks
    // before it. One query per 20 blocks, counting the started group at the end, gives 26 for 513
    // blocks.
    EXPECT_EQ(paces, 26);
    // The block's head is PRGB0, an offset of eight hex digits and a length of four, together 17
    // characters. 0x0100 is 256 bytes, which take 512 hex digits, and the semicolon ends the text.
    EXPECT_EQ(texts[2].substr(0, 17), "PRGB0000000000100");
    EXPECT_EQ(texts[2].size(), 17u + 512 + 1);
    EXPECT_EQ(notes[2], "Programming block 1");
    EXPECT_EQ(notes[4], "");
    EXPECT_EQ(notes[2 + 20 + 1], "Programming block 21");
    // The search runs from the back to find the last block. Its offset 0x00020000 is 131072, the
    // end of the fourth slot, and its length is the remaining 4 bytes.
    const auto last_block = std::find_if(texts.rbegin(), texts.rend(),
                                         [](const std::string& t) { return t.starts_with("PRGB0"); });
    EXPECT_EQ(*last_block, "PRGB000020000000400000000;");
    const auto finish =
        std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("PRGF0"); });
    ASSERT_NE(finish, texts.end());
    const auto image = gen3_priv::build_gen3_coefficient_image(3, doc.context, doc.filters, doc.enables, 15);
    // The finish carries the image size, 0x00020004 = 131076, and a checksum over the whole image,
    // including the bytes after the last slot.
    EXPECT_EQ(*finish, fmt::format("PRGF000020004{:08X};", reference_crc(image.data(), image.size())));
    EXPECT_EQ(texts.back(), "Z1ZOVVAL1;");
    EXPECT_EQ(notes.back(), "Marking zov as valid...");
}

TEST(vlt_gen3_upload, sends_bass_management_levels_distances_and_calibration_values) {
    upload_document doc(3);
    doc.customizations.at(profile_1).speaker_combination_infos.insert_or_assign(
        comb::centers(), speaker_info_t{freq_t{90}, speaker_info_t::flat});
    doc.customizations.at(profile_1).subwoofer_combination_infos.insert_or_assign(
        comb::subwoofer_2(), subwoofer_info_t{freq_t{80}});
    doc.customizations.at(profile_1).room_curve.room_gain_level = 3.0;
    // The filter frequency and not the subwoofer's 80 sets the crossover, limited to 40 to 120: 30
    // is sent as 40 and 150 as 120. A phase of 200 goes out as 20 with the polarity inverted,
    // while 180 is not past half a turn and stays.
    doc.phase_filters[profile_1].insert_or_assign(comb::subwoofer_1(), basic_phase_filter{freq_t{30}, 200.0});
    doc.phase_filters[profile_1].insert_or_assign(comb::subwoofer_2(),
                                                  basic_phase_filter{freq_t{150}, 180.0});
    doc.levels[profile_1].reference_level = {75.0, 2.0};
    // Levels go out in half-decibel steps, so -2.26 is rounded to -2.5.
    doc.levels[profile_1].speaker_level.insert_or_assign(spk::front_left(), level_entry{80.0, -2.26});
    doc.levels[basic_speaker_profile::profile_2()].reference_level = {73.0, 0.0};
    // Distances go out as device steps. GCDU1 selects the unit with steps of 5, so 500 becomes 100
    // in LPSP15100.
    doc.distances[profile_1].insert_or_assign(spk::front_left(), 500.0);
    // An enabled profile needs a customisation of its own, which is why a copy of Profile 1's is
    // added on the next line. Without it building the upload would throw.
    doc.enables.insert_or_assign(basic_speaker_profile::profile_2(), true);
    doc.customizations.insert_or_assign(basic_speaker_profile::profile_2(), doc.customizations.at(profile_1));
    auto gen = doc.upload(gen3_models::hux_pb);
    const auto texts = wire_texts(*gen);
    for (const char* expected :
         {"BMSP11040;", "BMSP11120;", "BMSP1121;", "BMSP120120;", "BMSP121180;", "BMSP1220;", "GCDU1;",
          "LCSP15-2.5;", "LPSP15100;", "LCSP10-2.0;", "LCSP200.0;", "SSSP112;", "BMSP10120;", "SSSP171;",
          "BMSP1730;", "BMSP1580;", "SSSP180;", "SSSP10Home 1;", "SSSP40Home 4;",
          // Subwoofers: room gain 3 less two thirds of the two-subwoofer allowance 6.
          "LCSP11-1.0;", "LCSP12-1.0;"})
        EXPECT_TRUE(contains(texts, expected)) << expected;
    // Fronts are always on: no enable is sent for them.
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(),
                             [](const std::string& t) { return t.starts_with("SSSP15"); }));
}

TEST(vlt_gen3_upload, compact_and_two_channel_models_encode_names_and_type_6_sends_no_setup_counts) {
    upload_document nano(5);
    // The name holds a semicolon and a text that looks like a command on purpose. The semicolon is
    // dropped and the rest is sent as two hex digits per character, so the device cannot take part
    // of a name for a command.
    nano.names.insert_or_assign(profile_1, "Den;PRGS01");
    const auto nano_texts = wire_texts(*nano.upload(gen3_models::vlt_nano));
    // 50404 bytes are 196 full blocks of 256 and one of 228, together 197.
    EXPECT_EQ(std::count_if(nano_texts.begin(), nano_texts.end(),
                            [](const std::string& t) { return t.starts_with("PRGB0"); }),
              197);
    // "DenPRGS01" hex-encoded: the separator never reaches the device, not even encoded.
    EXPECT_TRUE(contains(nano_texts, "SSSP1044656E505247533031;"));

    upload_document amp(6);
    const auto amp_texts = wire_texts(*amp.upload(gen3_models::dv_amp2));
    for (const std::string& t : amp_texts) {
        EXPECT_FALSE(t.starts_with("SSSP")) << t;
    }
    // Sent alone, "Z1ZOVNAM;" clears the name, as the erase commands do. The upload therefore has
    // to send the mnemonic with something behind it.
    EXPECT_TRUE(std::any_of(amp_texts.begin(), amp_texts.end(), [](const std::string& t) {
        return t.starts_with("Z1ZOVNAM") && t != "Z1ZOVNAM;";
    }));
}

TEST(vlt_gen3_upload, a_profile_without_levels_sends_a_calibration_level_of_zero) {
    struct row {
        int32_t type;
        const vlt_gen3_base& profile;
        std::vector<const char*> expected;
    };
    for (const row& r :
         {row{3, gen3_models::hux_pb, {"LCSP100.0;", "LCSP200.0;", "LCSP300.0;", "LCSP400.0;"}},
          row{6, gen3_models::dv_amp2, {"LCSP100.0;"}}}) {
        // The document has no levels here. A zero is still sent for each profile of the model,
        // four on type 3 and one on type 6, so a level from an earlier upload does not stay on the
        // device.
        const upload_document doc(r.type);
        const auto texts = wire_texts(*doc.upload(r.profile));
        for (const char* expected : r.expected)
            EXPECT_TRUE(contains(texts, expected)) << r.type << " " << expected;
    }
}

TEST(vlt_gen3_upload, a_profile_without_customisation_or_name_fails_before_sending) {
    // Disabled profiles carry no customisation of their own and repeat Profile 1's.
    const auto texts = wire_texts(*upload_document(3).upload(gen3_models::hux_pb));
    // Only the profile number changes: Profile 1's subwoofer count 1 goes out as SSSP211, SSSP311
    // and SSSP411. The name is the exception, since each profile has to bring its own.
    for (const char* expected : {"SSSP211;", "SSSP311;", "SSSP411;", "BMSP40120;", "SSSP40Home 4;"})
        EXPECT_TRUE(contains(texts, expected)) << expected;

    struct row {
        const char* what;
        int32_t type;
        const vlt_gen3_base& profile;
        // Each row spoils one thing in an otherwise complete document, so the exception can only
        // come from that change.
        void (*change)(upload_document&);
    };
    const row rows[] = {
        {"Profile 1, the source of the disabled ones, without customisation", 3, gen3_models::hux_pb,
         [](upload_document& d) { d.customizations.erase(profile_1); }},
        {"an enabled Profile 3 without customisation", 3, gen3_models::hux_pb,
         [](upload_document& d) { d.enables.insert_or_assign(profile_3, true); }},
        {"the one profile of type 6 without customisation", 6, gen3_models::dv_amp2,
         [](upload_document& d) { d.customizations.erase(profile_1); }},
        {"a disabled Profile 4 without name", 3, gen3_models::hux_pb,
         [](upload_document& d) { d.names.erase(basic_speaker_profile::profile_4()); }},
        {"the one profile of type 6 without name", 6, gen3_models::dv_amp2,
         [](upload_document& d) { d.names.erase(profile_1); }},
    };
    for (const row& r : rows) {
        // The document is new for each row, because the change removes or adds entries for good.
        upload_document doc(r.type);
        r.change(doc);
        try {
            // The exception comes while the generator is being built, before there is a command to
            // send. A device is therefore never left with half an upload for want of a name or a
            // customisation.
            doc.upload(r.profile);
            ADD_FAILURE() << r.what << ": built";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "container does not have an element with the specified key") << r.what;
        }
    }
    upload_document no_context(3);
    // A missing context is a wrong argument and not a missing entry, so it throws another
    // exception type than the rows above.
    EXPECT_THROW(gen3_models::hux_pb.upload_commands("x", nullptr, no_context.levels, no_context.units,
                                                     no_context.distances, no_context.phase_filters,
                                                     no_context.customizations, no_context.filters,
                                                     no_context.enables, no_context.names),
                 std::invalid_argument);
}

// A processor that echoes every set text, as the command rules allow, and
// answers a query with the latest set text it kept of that mnemonic; the
// finish's status with "PRGF01" (image accepted) or "PRGF00" (refused).
struct echoing_processor {
    // This decides the status given to the finish query. The finish itself is echoed either way,
    // so the echo says nothing about whether the image was accepted.
    bool accept_image = true;
    std::string not_kept; // a set text it echoes but does not keep
    // Texts stay in the order they arrived, and a query is answered from the back so that the
    // latest value wins.
    std::vector<std::string> kept;

    std::vector<std::string> operator()(std::string_view sent) {
        const std::string text(sent.substr(0, sent.size() - 1));
        // Text without a question mark at its end is a set. It is echoed even when it is not kept,
        // which is what makes a lost value visible only through a later query.
        if (!text.ends_with('?')) {
            if (text != not_kept)
                kept.push_back(text);
            return {text + ";"};
        }
        const std::string mnemonic = text.substr(0, text.size() - 1);
        // This has to come before the search in the kept texts. The finish is among them and
        // starts with PRGF0 too, so the search would return its echo instead of the status.
        if (mnemonic == "PRGF0")
            return {accept_image ? "PRGF01;" : "PRGF00;"};
        if (mnemonic == "IDS")
            return {"IDS2.4.70;"};
        // The search matches by beginning and starts with the newest text. Z1ZOVVAL? therefore
        // finds the last Z1ZOVVAL1; when that one was not kept, it finds the Z1ZOVVAL0 from the
        // start of the upload, and the check fails.
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            if (it->starts_with(mnemonic))
                return {*it + ";"};
        // A mnemonic that was never set gets the query back with an exclamation mark in front,
        // which does not begin like a proper reply.
        return {"!" + text + ";"};
    }
};

TEST(vlt_gen3_upload, over_a_device_that_echoes_its_sets_each_value_is_judged_by_its_query_reply) {
    // A centre filter whose gain makes the image checksum end in "1": then the
    // finish's echo looks like the device's "accepted" reply.
    upload_document doc(3);
    std::string finish;
    // The last checksum digit stands just before the semicolon, hence size() - 2; the test for an
    // empty text comes first so that this index is valid. Each round changes the gain by 0.001,
    // and the bound of 400 keeps the search from running for ever. The filter found stays in the
    // document, so the uploads below send the same finish.
    for (int k = 0; finish.empty() || finish[finish.size() - 2] != '1'; ++k) {
        ASSERT_LT(k, 400);
        biquad_set set(15);
        set.gain = 0.5 + 0.001 * k;
        doc.filters[profile_1][spk::center()].insert_or_assign(basic_sampling_frequency::fs_48k(), set);
        const auto texts = wire_texts(*doc.upload(gen3_models::hux_pb));
        finish = *std::find_if(texts.begin(), texts.end(),
                               [](const std::string& t) { return t.starts_with("PRGF0"); });
    }
    struct echo_case {
        const char* name;
        echoing_processor device;
        bool ok;
    };
    // In the third case the device echoes Z1ZOVVAL1 and forgets it. The upload has to fail there
    // although every set was echoed.
    const echo_case cases[] = {
        {"a refused image fails the upload", {false, {}, {}}, false},
        {"an accepted image completes it", {true, {}, {}}, true},
        {"a value echoed but not kept fails it", {true, "Z1ZOVVAL1", {}}, false},
    };
    for (const echo_case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::scoped_virtual_clock clock;
        // The connection gets its own copy of the device, so the kept texts of one case do not
        // carry over into the next.
        auto conn = std::make_shared<testing::scripted_connection>(c.device);
        // The connection and the helper use the same virtual clock, so waiting for a reply that
        // does not come costs no real time.
        conn->silence_clock = clock.shared();
        connection_helper helper{conn, clock.shared()};
        // The guard keeps these settings in force until the commands have run, so a failed command
        // is not tried again and the refused finish stays the last thing sent.
        auto no_retry = helper.push_settings({nullptr, false, false});
        auto gen = doc.upload(gen3_models::hux_pb);
        EXPECT_EQ(helper.execute_commands(gen.get()), c.ok);
        EXPECT_TRUE(contains(conn->sent, finish));
        if (!c.device.accept_image) {
            EXPECT_EQ(conn->sent.back(), "PRGF0?;"); // nothing after the refused finish
        }
    }
}

TEST(vlt_gen3_erase, marks_invalid_and_clears_date_and_name_inside_control) {
    auto gen = gen3_models::hux_pb.erase_commands();
    // Control is entered first and left last. The correction is marked invalid before its date and
    // name are cleared, so it does not count as valid while they are already gone. Both are
    // cleared by sending their mnemonic with nothing behind it, which is why the description of
    // the name ends in a space.
    EXPECT_EQ(wire_texts(*gen), (command_list{"CTRL01;", "Z1ZOVVAL0;", "Z1ZOVUPL;", "Z1ZOVNAM;", "CTRL00;"}));
    EXPECT_EQ(descriptions(*gen), (command_list{"enter ZOV mode", "Marking zov as invalid...", "Upload Date",
                                                "Setting the ZOV name to ", "exit ZOV mode"}));
}

} // namespace
} // namespace zov::gen3_test
