// The multi-zone amplifier profile against a scripted eight- and four-zone
// device through the connection helper: the zone queries, the customisation
// of what they read, exclusive control, the quick measurement and the phase
// sweep, with every fixed wait on the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "device/connection/connection_helper.h"
#include "device/demo/demo_connection.h"
#include "profiles/dwk/dwk.h"
#include "profiles/dwk/dwk_managers.h"
#include "profiles/dwk/dwk_measurement_context.h"
#include "profiles/dwk/dwk_quick_measurement_context.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/multi_zone_device.h"
#include "tests/support/profiles/phase_put_back.h"

namespace zov::dwk_internal {
namespace {

using namespace std::chrono_literals;
using spk = basic_speaker;
using texts = std::vector<std::string>;

// Runs the generators of the multi-zone models through a real connection helper and checks what
// the scripted device received and holds. A test fills in the zone setups, calls connect(), which
// builds the device and then the helper on top of it, and only then executes commands. Queries
// write their answers into a measurement context, and that context steers the control, sweep and
// phase commands that follow. The device's command log is shared by the whole test, so a test
// notes its length as a mark and later looks at the tail. The clock is the first member, so it is
// destroyed after the helper and the device.
struct zone_device : ::testing::Test {
    testing::scoped_virtual_clock clock;
    std::shared_ptr<testing::scripted_device> device;
    std::unique_ptr<connection_helper> helper;

    // Until this has run, device and helper are null. The loops over cases call it once per case,
    // so each case starts with a new device and an empty log. The device comes first because the
    // connection takes its descriptor.
    void connect(std::vector<testing::zone_setup> zones) {
        device = testing::make_multi_zone_device(std::move(zones));
        helper = std::make_unique<connection_helper>(
            std::make_shared<device_shim::shim_connection>(device, device->descriptor(0)));
    }
    // The commands received from the last mark on.
    texts since(std::size_t mark) {
        // The clamp keeps the start iterator inside the copy: a mark of 12 with 10 commands logged
        // gives an empty list.
        const auto all = device->commands();
        return texts(all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end());
    }
    // The set texts among them, without their confirming queries.
    texts sets_since(std::size_t mark) {
        texts out = since(mark);
        // A query is told by its last character, so Z3POW1 stays and Z3POW? goes.
        std::erase_if(out, [](const std::string& c) { return c.ends_with('?'); });
        return out;
    }
};

TEST_F(zone_device, eight_zones_are_queried_and_a_stereo_bridge_hides_its_partner) {
    // Vector indexes count from 0 and device zones from 1, so zones[2] is the zone addressed as
    // Z3.
    std::vector<testing::zone_setup> zones(8);
    zones[0].bridged = "1";
    zones[0].name = "Lounge";
    zones[2].mode = "m";
    zones[2].sub = "1";
    zones[2].bridged_sub = "1";
    zones[5].chirp_level = "-4.5";
    connect(zones);
    // The queries fill the context in `made` as their answers are parsed, so its fields mean
    // something only after the run below.
    auto [queries, made] = dwk_models::dwk_880.pre_measurement_commands();
    ASSERT_TRUE(helper->execute_commands(queries.get()));
    auto& c = dynamic_cast<measurement_context_implementation&>(*made);

    const texts received = device->commands();
    for (unsigned n = 1; n <= 8; ++n) {
        // Only the odd zones, the first of each pair, may be asked: Z1BSUB? must occur once and
        // Z2BSUB? not at all.
        const std::string bsub = "Z" + std::to_string(n) + "BSUB?";
        EXPECT_EQ(std::count(received.begin(), received.end(), bsub), n % 2 == 1 ? 1 : 0) << bsub;
    }
    ASSERT_EQ(c.zones.size(), 8u);
    EXPECT_TRUE(c.zones[0].bridged);
    EXPECT_EQ(c.zones[2].mode, audio_mode_t::mono);
    EXPECT_TRUE(c.zones[2].bridged_sub);
    // -4.5 is exact in binary, so the doubles can be compared for equality.
    EXPECT_EQ(c.zones[5].chirp_level_offset, -4.5);
    EXPECT_EQ(c.zones[7].name, "Zone 8");

    // Zone 3 is measured; customising hides zones 2 and 4 and keeps zone 3.
    c.measured_zone_index = 2;
    auto results = c.customize();
    EXPECT_EQ(c.zones.size(), 6u);
    // zone_index names the zone on the device, measured_zone_index its place in the list. Dropping
    // zone 2 from the list moves zone 3 from place 2 to place 1, while its zone_index stays 2.
    EXPECT_EQ(c.measured_zone().zone_index, 2u);
    EXPECT_EQ(c.measured_zone_index, 1u);
    auto& zone_choice = dynamic_cast<basic_ranged_type_erased_binding<unsigned>&>(*results.bindings[0]);
    EXPECT_EQ(zone_choice.labels.get(), (texts{"<NOTR>Lounge", "<NOTR>Zone 3", "<NOTR>Zone 5", "<NOTR>Zone 6",
                                               "<NOTR>Zone 7", "<NOTR>Zone 8"}));
    EXPECT_EQ(results.speakers->get(),
              (std::vector<const speaker*>{spk::left(), spk::right(), spk::subwoofer()}));

    // The measurement's exclusive control and a sweep go to zone 3.
    std::size_t mark = device->commands().size();
    ASSERT_TRUE(helper->execute_commands(dwk_models::dwk_880.control_commands(true, true, &c).get()));
    // The commands must use the device's number, zone_index + 1 = 3. Building them from the list
    // position would address zone 2.
    EXPECT_EQ(sets_since(mark), (texts{"Z3POW1", "CTRL31", "Z3ZOVMEN0", "Z3ZOVPRC0"}));
    mark = device->commands().size();
    ASSERT_TRUE(
        helper->execute_commands(dwk_models::dwk_880.chirp_commands(c, spk::subwoofer(), false).get()));
    EXPECT_EQ(device->value("Z3ZOVCRP"), "4");
    ASSERT_TRUE(helper->execute_commands(dwk_models::dwk_880.control_commands(false, true, &c).get()));
    // The mark was taken before the sweep, so the list covers both runs. Releasing control sends
    // CTRL30 alone and leaves the zone powered.
    EXPECT_EQ(sets_since(mark), (texts{"Z3ZOVCRP4", "CTRL30"}));
    EXPECT_EQ(device->value("CTRL3"), "0");
}

TEST_F(zone_device, control_without_a_context_powers_every_zone) {
    connect(std::vector<testing::zone_setup>(4));
    ASSERT_TRUE(helper->execute_commands(dwk_models::dwk_440.control_commands(true, true, nullptr).get()));
    // With no context there is no measured zone, so zone number 0 is used, and no ZOVMEN or ZOVPRC
    // follows.
    EXPECT_EQ(sets_since(0), (texts{"Z0POW1", "CTRL01"}));
    EXPECT_EQ(device->value("CTRL0"), "1");
}

TEST_F(zone_device, a_refused_input_mode_fails_the_queries) {
    std::vector<testing::zone_setup> zones(4);
    zones[1].mode = "x";
    connect(zones);
    auto [queries, made] = dwk_models::dwk_440.pre_measurement_commands();
    // Rewinding first makes the loop reach every query, so whichever one is refused gives up after
    // 300 ms.
    queries->rewind();
    while (queries->has_next())
        static_cast<basic_command*>(queries->next())->timeout = 300ms;
    EXPECT_FALSE(helper->execute_commands(queries.get()));
    // The refused answer leaves the zone's mode at stereo.
    EXPECT_EQ(dynamic_cast<measurement_context_implementation&>(*made).zones[1].mode, audio_mode_t::stereo);
}

TEST_F(zone_device, quick_measurement_offers_the_zones_left_and_waits_two_seconds_after_a_stop) {
    std::vector<testing::zone_setup> zones(4);
    // The bridge on zone 1 takes zone 2 away, so three profiles remain and profiles[1] is zone 3.
    zones[0].bridged = "1";
    zones[2].zov_valid = "1";
    zones[2].name = "Terrace";
    connect(zones);
    auto [queries, made] = dwk_models::dwk_440.pre_quick_measurement_commands();
    ASSERT_TRUE(helper->execute_commands(queries.get()));
    const auto profiles = made->speaker_profiles();
    ASSERT_EQ(profiles.size(), 3u);
    EXPECT_EQ(profiles[0]->name(), "Zone 1");
    EXPECT_EQ(profiles[1]->name(), "Terrace");
    EXPECT_EQ(profiles[2]->name(), "Zone 4");
    EXPECT_TRUE(made->profile_flag(profiles[1]));
    EXPECT_FALSE(made->profile_flag(profiles[2]));

    std::size_t mark = device->commands().size();
    // The exit commands are handed over together with the enter commands; end_session() below
    // takes no generator of its own.
    ASSERT_TRUE(helper->start_session(made->enter_commands(true, profiles[1]),
                                      made->exit_commands(true, profiles[1])));
    ASSERT_TRUE(helper->execute_commands(made->chirp_commands(true, profiles[1], spk::right()).get()));
    EXPECT_EQ(device->value("Z3ZOVCRP"), "2");
    const auto before = clock->elapsed();
    ASSERT_TRUE(helper->end_session());
    // The wait can be compared exactly because it passes on the virtual clock.
    EXPECT_EQ(clock->elapsed() - before, 2s);
    // Entering sends the first four, the sweep sends Z3ZOVCRP2, and the exit stops the sweep
    // before it releases control. Unlike the plain measurement above, ZOVMEN and ZOVPRC are set to
    // 1.
    EXPECT_EQ(sets_since(mark),
              (texts{"Z3POW1", "CTRL31", "Z3ZOVMEN1", "Z3ZOVPRC1", "Z3ZOVCRP2", "Z3ZOVCRP0", "CTRL30"}));
    const texts after = since(mark);
    // sets_since() drops queries, so the unfiltered list is needed to count this one.
    EXPECT_EQ(std::count(after.begin(), after.end(), std::string("IDS?")), 1);
}

// Before a trial the phase and polarity are read apart and then put back as read: 0 degrees
// inverted and 180 degrees normal are two settings, and the put-back sets only what was read.
TEST_F(zone_device, a_trial_is_put_back_to_the_phase_and_polarity_read_before_it) {
    for (const testing::held_phase_case& h : testing::held_phase_cases()) {
        SCOPED_TRACE(std::string(h.phase) + " " + h.polarity);
        std::vector<testing::zone_setup> zones(4);
        zones[1].sub = "1";
        connect(zones);
        // The held setting is put on the device by ordinary set commands before the trial, so the
        // trial has something to overwrite.
        basic_command_generator set;
        set.add_set(command_mode::both, "phase", "Z2SPH", h.phase);
        set.add_set(command_mode::both, "polarity", "Z2SPO", h.polarity);
        ASSERT_TRUE(helper->execute_commands(&set));
        // This context is not filled by queries, so the subwoofer flag set on the device above has
        // to be repeated in it by hand.
        measurement_context_implementation c(false);
        c.measured_zone_index = 1;
        c.zones[1].sub = true;
        const auto t = testing::read_trial_put_back(
            *helper, phase_manager(),
            {basic_speaker_profile::profile_1(), {spk::left()}, spk::subwoofer(), 90.0, &c, nullptr});
        // An unreadable phase makes the read report failure, yet the trial and the put-back must
        // still succeed.
        EXPECT_EQ(t.read_ok, h.phase_readable());
        ASSERT_TRUE(t.trial_ok && t.put_back_ok);
        EXPECT_EQ(t.read, h.read);
        texts put_back{fmt::format("Z2SPH{}", h.phase), fmt::format("Z2SPO{}", h.polarity)};
        // The phase text is the first element; without a phase reading only the polarity is
        // expected back.
        if (!h.phase_readable())
            put_back.erase(put_back.begin());
        EXPECT_EQ(t.put_back, put_back);
        EXPECT_TRUE(t.put_back_only_what_was_read());
        // A phase not read keeps the trial's.
        EXPECT_EQ(device->value("Z2SPH"), h.phase_readable() ? h.phase : "90");
        EXPECT_EQ(device->value("Z2SPO"), h.polarity);
    }
}

TEST_F(zone_device, a_trial_phase_is_set_as_the_upload_sets_that_phase) {
    for (const testing::trial_phase_case& t : testing::trial_phase_cases()) {
        SCOPED_TRACE(t.trial);
        std::vector<testing::zone_setup> zones(4);
        zones[1].sub = "1";
        connect(zones);
        measurement_context_implementation c(false);
        c.measured_zone_index = 1;
        c.zones[1].sub = true;
        const auto_phase::measurement m{
            basic_speaker_profile::profile_1(), {spk::left()}, spk::subwoofer(), t.trial, &c, nullptr};
        ASSERT_TRUE(helper->execute_commands(phase_manager().measurement_commands(m).get()));
        EXPECT_EQ(device->value("Z2SPH"), t.phase);
        EXPECT_EQ(device->value("Z2SPO"), t.polarity);
    }
}

TEST_F(zone_device, phase_sweep_and_level_commands_reach_the_measured_zone) {
    std::vector<testing::zone_setup> zones(4);
    zones[1].sub = "1";
    zones[1].chirp_level = "-6.0";
    connect(zones);
    measurement_context_implementation c(false);
    c.measured_zone_index = 1;
    c.zones[1].sub = true;
    auto_phase::measurement m;
    m.profile = basic_speaker_profile::profile_1();
    m.speakers = {spk::left()};
    m.speaker = spk::subwoofer();
    // The device gets 270 degrees as 90 degrees with the polarity inverted: 270 - 180 = 90, so
    // Z2SPH is 90 and Z2SPO is 1.
    m.phase = 270;
    m.context = &c;
    ASSERT_TRUE(helper->execute_commands(phase_manager().measurement_commands(m).get()));
    EXPECT_EQ(device->value("Z2SPH"), "90");
    EXPECT_EQ(device->value("Z2SPO"), "1");
    // The same generator also starts the sweep, after the phase has been chosen for it.
    EXPECT_EQ(device->value("Z2ZOVCRP"), "5");

    auto levels = dwk_models::dwk_440.make_auto_level_manager(c);
    double level = 0.0;
    // The check writes the device's answer into `level` when it runs, so the variable must outlive
    // the generator's execution.
    ASSERT_TRUE(helper->execute_commands(levels->chirp_level_check_commands(level).get()));
    EXPECT_EQ(level, -6.0);
    level = -9.0;
    ASSERT_TRUE(helper->execute_commands(levels->update_chirp_level_offset(level).get()));
    // The offset is sent with one decimal, so -9 arrives as -9.0.
    EXPECT_EQ(device->value("Z2COFF"), "-9.0");
}

} // namespace
} // namespace zov::dwk_internal
