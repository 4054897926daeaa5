// The stereo line against the simulated integrated amplifier through the
// connection helper, in memory and over loopback TCP: the device reads before
// a measurement, an upload that marks the correction invalid until its end,
// and the automatic phase trials.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <sstream>
#include <string>

#include "calculations/persisted_file.h"
#include "device/commands/selection_parser.h"
#include "device/connection/connection_helper.h"
#include "device/demo/demo_connection.h"
#include "device/demo/demo_finder.h"
#include "device/demo/demo_stereo_amplifier.h"
#include "pals/linux/network_device_connection.h"
#include "profiles/stereo_amp_and_preamp.h"
#include "profiles/stereo_context.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/scripted_device.h"
#include "tests/support/pals/demo_device_server.h"
#include "tests/support/profiles/phase_put_back.h"

namespace zov::qln_amp_and_preamp {
namespace {

using sp = basic_speaker;
using prof = basic_speaker_profile;

// Exercises one amplifier model from end to end: its generators run through a connection helper
// against a simulated or scripted device, and the result is read back from that device.
// read_setup() runs the queries and hands over the context they filled, which later commands such
// as the upload are built from. The phase tests make their context directly from the model's
// settings and set the subwoofer layout themselves. query() and zov_valid() send small generators
// of their own over the same helper, so they see the state that the commands before them left
// behind.
const stereo_amp_and_preamp& amp = qln_models::integrated_amplifier;

std::shared_ptr<device_shim::device_shim> simulated_amplifier() {
    // The stream carries the starting state as JSON; the distance test below uses the same way to
    // preset single keys, while this one presets none.
    return std::make_shared<device_shim::device_shim_qln_ia>("", std::istringstream("{}"));
}

// The caller keeps its share of the device. The helper reaches it through a finder that knows only
// this one device.
connection_helper in_memory(const std::shared_ptr<device_shim::device_shim>& device) {
    return connection_helper(device_shim::shim_finder({device}).connect(device->descriptor(0), {}));
}

// The context is complete only once the queries have run, so they are executed here before it is
// handed out. EXPECT is used because ASSERT cannot return from a function with a result.
std::unique_ptr<measurement_context_implementation> read_setup(connection_helper& helper) {
    auto [queries, context] = amp.pre_measurement_commands();
    EXPECT_TRUE(helper.execute_commands(queries.get()));
    // The context changes owner and not place: it is released from the pointer to its base and
    // taken over under its concrete type.
    return std::unique_ptr<measurement_context_implementation>(
        dynamic_cast<measurement_context_implementation*>(context.release()));
}

void expect_defaults(const measurement_context_implementation& c) {
    EXPECT_EQ(c.units, 0);
    EXPECT_EQ(c.chirp_level_offset(), 0.0);
    // Every profile is checked and its name printed, so a failure tells which record is off.
    for (const auto& [profile, r] : c.profiles) {
        EXPECT_EQ(r.sub_state, sub_state::none) << profile->name();
        EXPECT_EQ(r.front_left_distance, 0.0) << profile->name();
    }
}

bool zov_valid(connection_helper& helper) {
    // The parser writes into this variable when the answer comes. Starting from false, a query
    // without an answer cannot pass for a valid correction.
    bool valid = false;
    basic_pcommand_generator check;
    check.add(std::make_unique<parsed_query_command>(command_mode::both, "valid", "ZOVVAL",
                                                     selection_parser(valid)));
    EXPECT_TRUE(helper.execute_commands(&check));
    return valid;
}

// Returns the answer as text without converting it, so 0000 and 0 stay different. If the query
// fails, the test is marked failed and the text is empty.
std::string query(connection_helper& helper, const char* mnemonic) {
    std::string value;
    basic_pcommand_generator gen;
    gen.add(std::make_unique<parsed_query_command>(command_mode::both, "read", mnemonic,
                                                   selection_parser(value)));
    EXPECT_TRUE(helper.execute_commands(&gen));
    return value;
}

TEST(qln_device, reads_the_simulated_amplifier_in_memory_and_over_loopback) {
    auto device = simulated_amplifier();
    auto helper = in_memory(device);
    expect_defaults(*read_setup(helper));

    // The server gets an amplifier of its own, so the reads over TCP owe nothing to the in-memory
    // device above.
    testing::demo_device_server server(simulated_amplifier());
    mini_pals::discovery_and_connection::hdevice_descriptor_t where;
    where.path = "127.0.0.1";
    where.transport_key = server.control_port();
    {
        // The inner scope closes this connection before the server is stopped below.
        connection_helper tcp(
            std::make_shared<mini_pals::discovery_and_connection::network_device_connection>(
                where, mini_pals::discovery_and_connection::device_connection_interruption_hook{}));
        expect_defaults(*read_setup(tcp));
    }
    server.stop();
}

TEST(qln_device, device_counts_become_display_distances_once_the_units_arrive) {
    struct row {
        const char* state;
        double expected;
    };
    // The distance needs both answers, because the units decide the step: 68 counts at units 0 are
    // 68 * 2 = 136, and 69 counts at units 1 are 69 * 5 = 345.
    for (const row& r : {row{R"({"ZOVSDS00": "68", "ZOVSUMS": "0"})", 136},
                         row{R"({"ZOVSDS00": "69", "ZOVSUMS": "1"})", 345}}) {
        auto device = std::make_shared<device_shim::device_shim_qln_ia>("", std::istringstream(r.state));
        auto helper = in_memory(device);
        EXPECT_EQ(read_setup(helper)->record(prof::profile_1()).front_left_distance, r.expected) << r.state;
    }
}

TEST(qln_device, an_unreadable_distance_is_asked_for_again) {
    struct row {
        std::vector<const char*> replies; // the device's answers in turn; the last one repeats
        std::size_t asks;                 // 0: the reading fails once the query times out
        double distance;
    };
    // An empty payload reads as 0.
    for (const row& r : {row{{"6x8", "68"}, 2, 136.0}, row{{"abc", "1e", "68"}, 3, 136.0},
                         row{{"", "68"}, 1, 0.0}, row{{"6x8"}, 0, 0.0}}) {
        // The virtual clock has to be in place before the helper is made, which takes the current
        // time source.
        zov::testing::scoped_virtual_clock clock;
        nlohmann::json state = device_shim::device_shim_qln_ia::make_default_state();
        state["ZOVSUMS"] = "0";
        auto device = std::make_shared<zov::testing::scripted_device>(state);
        // The counter is shared with the device's handler, which keeps its own reference; being
        // atomic, it can be read here while the handler counts elsewhere.
        auto asked = std::make_shared<std::atomic<std::size_t>>(0);
        device->on_get("ZOVSDS00", [r, asked](device_shim::state_iterator, std::string_view mnemonic,
                                              std::string_view, std::vector<std::string>& replies) {
            // The old count picks the reply and is then held at the last one: with two replies,
            // asks 0, 1 and 2 give replies 0, 1 and 1.
            const std::size_t n = std::min((*asked)++, r.replies.size() - 1);
            replies.push_back(fmt::format("{}{};", mnemonic, r.replies[n]));
            return true;
        });
        // The helper's time-outs run on the virtual clock too.
        connection_helper helper(
            std::make_shared<device_shim::shim_connection>(device, device->descriptor(0)),
            time_source::current());
        // With the helper's own retry off, the number of asks comes from the query alone.
        type_erased_guard no_retry = helper.push_settings({nullptr, false, false});
        auto [queries, context] = amp.pre_measurement_commands();
        const std::string shown = r.replies.front();
        if (r.asks == 0) {
            EXPECT_FALSE(helper.execute_commands(queries.get())) << shown;
            // More than two asks show that the query kept trying until its time-out and did not
            // fail on the first bad answer. The context is then skipped, since its reading never
            // finished.
            EXPECT_GT(asked->load(), 2u) << shown;
            continue;
        }
        ASSERT_TRUE(helper.execute_commands(queries.get())) << shown;
        // The count is exact: once an answer is accepted, the query must not be sent again.
        EXPECT_EQ(asked->load(), r.asks) << shown;
        const auto& c = dynamic_cast<const measurement_context_implementation&>(*context);
        EXPECT_EQ(c.record(prof::profile_1()).front_left_distance, r.distance) << shown;
    }
}

TEST(qln_device, quick_measurement_enters_with_the_profile_and_stops_on_exit) {
    // Put in place before the helper, so that the two-second wait on entering takes virtual time
    // only.
    zov::testing::scoped_virtual_clock clock;
    auto device = simulated_amplifier();
    auto helper = in_memory(device);
    auto [queries, quick] = amp.pre_quick_measurement_commands();
    ASSERT_TRUE(helper.execute_commands(queries.get()));
    EXPECT_EQ(quick->chirp_level_offset(prof::profile_1(), sp::front_left()), 0.0);
    const auto before = clock->elapsed();
    auto enter = quick->enter_commands(true, prof::profile_3());
    ASSERT_TRUE(helper.execute_commands(enter.get()));
    EXPECT_GE(clock->elapsed() - before, std::chrono::seconds(2));
    // The third profile was passed to the enter commands, and the device must hold its number.
    EXPECT_EQ(query(helper, "ZOVPRC"), "3");
    auto sweep = quick->chirp_commands(true, prof::profile_3(), sp::subwoofer());
    ASSERT_TRUE(helper.execute_commands(sweep.get()));
    auto exit = quick->exit_commands(true, prof::profile_3());
    ASSERT_TRUE(helper.execute_commands(exit.get()));
    // A sweep was started just before, so the exit has to stop it as well as give up control.
    EXPECT_EQ(query(helper, "ZOVCRP"), "0000");
    EXPECT_EQ(query(helper, "CTRL"), "0");
}

TEST(qln_device, an_upload_leaves_the_correction_invalid_until_its_end) {
    auto device = simulated_amplifier();
    auto helper = in_memory(device);
    auto context = read_setup(helper);
    profile_enables_t enables;
    profile_names_t names;
    target_customizations_map custom;
    // Every profile of the model gets an entry in all three maps, but only the first is enabled.
    // The bare custom[p] is enough to create a default entry.
    for (const auto* p : amp.measurement_settings()->speaker_profiles) {
        enables[p] = p == prof::profile_1();
        names[p] = std::string(p->name());
        custom[p];
    }
    auto upload =
        amp.upload_commands("Room", context.get(), {}, distance_units{0}, {}, {}, custom, {}, enables, names);
    // The concrete type gives access to the command list, which is needed to stop the upload
    // halfway.
    auto& all = dynamic_cast<basic_command_generator&>(*upload);
    // Up to the image's declaration, then the settings.
    const size_t declared = 41;
    basic_command_generator first, rest;
    // The first part takes the 40 commands at indexes 0 to 39, and the rest begins with the 41st.
    first.commands.assign(all.commands.begin(), all.commands.begin() + declared - 1);
    rest.commands.assign(all.commands.begin() + declared - 1, all.commands.end());
    // Guards the fixed split position: if the upload gains or loses a command before this one, the
    // test stops here, and the count above has to be adjusted.
    ASSERT_TRUE(rest.commands.front().set_text.starts_with("PRGF11"));

    EXPECT_TRUE(zov_valid(helper));
    ASSERT_TRUE(helper.execute_commands(&first));
    // The device is looked at between the two parts, as if the upload had been broken off there.
    // The correction was valid before it and must now read as invalid.
    EXPECT_FALSE(zov_valid(helper));
    ASSERT_TRUE(helper.execute_commands(&rest));
    EXPECT_TRUE(zov_valid(helper));
}

TEST(qln_device, automatic_phase_trials_run_on_the_simulated_amplifier) {
    auto device = simulated_amplifier();
    auto helper = in_memory(device);
    measurement_context_implementation context(amp.measurement_settings());
    // This layout is what gives the plan its two entries.
    context.record(prof::profile_1()).sub_state = sub_state::two_stereo;
    target_customizations_map custom;
    // Indexing creates the profile's default entry, so the plan finds customisations for it.
    custom[prof::profile_1()];
    auto* phase = amp.get_auto_phase_manager();
    const auto plan = phase->measurement_plan(context, custom);
    ASSERT_EQ(plan.size(), 2u);
    for (const auto& e : plan)
        for (double trial : {90.0, 270.0}) {
            // Each entry is tried on both sides of 180 degrees. EXPECT lets the other combinations
            // run when one fails.
            auto gen =
                phase->measurement_commands({e.profile, e.speakers, e.speaker, trial, &context, &custom});
            EXPECT_TRUE(helper.execute_commands(gen.get())) << e.speaker->name() << " " << trial;
        }
    bool uploaded = false;
    // The generator only stores where to put the answer; `uploaded` changes when it is executed.
    auto check = phase->check_uploaded_commands(context, uploaded);
    EXPECT_TRUE(helper.execute_commands(check.get()));
    EXPECT_TRUE(uploaded);
}

TEST(qln_device, a_trial_phase_is_set_as_the_upload_sets_that_phase) {
    for (const testing::trial_phase_case& c : testing::trial_phase_cases()) {
        SCOPED_TRACE(c.trial);
        auto device = simulated_amplifier();
        auto helper = in_memory(device);
        measurement_context_implementation context(amp.measurement_settings());
        context.record(prof::profile_1()).sub_state = sub_state::two_stereo;
        target_customizations_map custom;
        custom[prof::profile_1()];
        auto* phase = amp.get_auto_phase_manager();
        for (const auto& e : phase->measurement_plan(context, custom)) {
            auto gen =
                phase->measurement_commands({e.profile, e.speakers, e.speaker, c.trial, &context, &custom});
            ASSERT_TRUE(helper.execute_commands(gen.get()));
        }
        // Both keys are read after the whole plan has run, so the second entry's trial must also
        // have left the first one's setting alone.
        for (const char* key : {"ZOVSPH00", "ZOVSPH01"})
            EXPECT_EQ(query(helper, key), c.phase) << key;
        for (const char* key : {"ZOVSPO00", "ZOVSPO01"})
            EXPECT_EQ(query(helper, key), c.polarity) << key;
    }
}

// Before a trial the phase and polarity are read apart and then put back as read: 0 degrees
// inverted and 180 degrees normal are two settings, and the put-back sets only what was read.
TEST(qln_device, a_trial_is_put_back_to_the_phase_and_polarity_read_before_it) {
    for (const testing::held_phase_case& h : testing::held_phase_cases()) {
        SCOPED_TRACE(std::string(h.phase) + " " + h.polarity);
        auto device = simulated_amplifier();
        auto helper = in_memory(device);
        basic_command_generator set;
        // Both subwoofers are given the held setting before the first trial, so each has a known
        // state to return to.
        for (const char* key : {"ZOVSPH00", "ZOVSPH01"})
            set.add_set(command_mode::both, "phase", key, h.phase);
        for (const char* key : {"ZOVSPO00", "ZOVSPO01"})
            set.add_set(command_mode::both, "polarity", key, h.polarity);
        ASSERT_TRUE(helper.execute_commands(&set));
        measurement_context_implementation context(amp.measurement_settings());
        context.record(prof::profile_1()).sub_state = sub_state::two_stereo;
        target_customizations_map custom;
        custom[prof::profile_1()];
        auto* phase = amp.get_auto_phase_manager();
        for (const auto& e : phase->measurement_plan(context, custom)) {
            SCOPED_TRACE(std::string(e.speaker->name()));
            // The read, the 90-degree trial and the put-back are completed for one subwoofer
            // before the next begins.
            const auto t = testing::read_trial_put_back(
                helper, *phase, {e.profile, e.speakers, e.speaker, 90.0, &context, &custom});
            EXPECT_EQ(t.read_ok, h.phase_readable());
            // Both must succeed even where the phase could not be read. A failure ends the whole
            // test, since the checks below build on it.
            ASSERT_TRUE(t.trial_ok && t.put_back_ok);
            EXPECT_EQ(t.read, h.read);
            EXPECT_EQ(t.put_back.size(), h.put_back);
            EXPECT_TRUE(t.put_back_only_what_was_read());
        }
        // A phase not read keeps the trial's.
        for (const char* key : {"ZOVSPH00", "ZOVSPH01"})
            EXPECT_EQ(query(helper, key), h.phase_readable() ? h.phase : "90") << key;
        // The polarity is expected back in every case, including those where the phase could not
        // be read.
        for (const char* key : {"ZOVSPO00", "ZOVSPO01"})
            EXPECT_EQ(query(helper, key), h.polarity) << key;
    }
}

} // namespace
} // namespace zov::qln_amp_and_preamp
