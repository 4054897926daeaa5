// The active speaker profile against a scripted unit through the connection
// helper: the quick measurement's set-up for a single unit and a pair, the
// pairing manager's reads, tone and rename with every wait on the virtual
// clock, the upload as the unit receives it, and the firmware update's start.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "calculations/basic_phase_filter.h"
#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "core/biquad_set.h"
#include "device/connection/connection_helper.h"
#include "device/demo/demo_connection.h"
#include "profiles/tarnels_t12.h"
#include "profiles/tarnels_t12/tt12_contexts.h"
#include "profiles/tarnels_t12/tt12_pairing_manager.h"
#include "profiles/tarnels_t12/tt12_synced_firmware_manager.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/multi_zone_device.h"
#include "tests/support/device/speaker_pair_device.h"

namespace zov::tarnels_t12_detail {
namespace {

using namespace std::chrono_literals;
using texts = std::vector<std::string>;

// Each test connects a scripted unit, runs the generators that the profile or its pairing manager
// hands out through the helper, and compares what the unit logged and stored with the expected
// texts. Most generators come with a context that the replies fill, so a context is checked only
// after its generator has run. Where a test cares about one stage, it notes the log length and the
// elapsed time beforehand and looks only at what came later.
const tarnels_t12& profile = tarnels_t12_models::trn12;

// The clock is the first member, so it is constructed before any device or helper and destroyed
// after both.
struct pair_device : ::testing::Test {
    testing::scoped_virtual_clock clock;
    std::shared_ptr<testing::scripted_device> device;
    std::unique_ptr<connection_helper> helper;

    // May be called repeatedly in one test: each call replaces device and helper, so the command
    // log starts afresh and a mark taken earlier no longer applies.
    void connect(testing::speaker_pair_setup setup = {}) {
        device = testing::make_speaker_pair_device(setup);
        helper = std::make_unique<connection_helper>(
            std::make_shared<device_shim::shim_connection>(device, device->descriptor(0)));
    }
    // The set texts received from the mark on, without the confirming queries.
    texts sets_since(std::size_t mark) {
        // The mark is clamped to the log's size: mark 5 on a log of 3 gives an empty list instead
        // of an iterator past the end.
        const auto all = device->commands();
        texts out(all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end());
        std::erase_if(out, [](const std::string& c) { return c.ends_with('?'); });
        return out;
    }
    // Runs the generator without a second attempt.
    bool run_once(command_generator& gen) {
        // The guard needs a name: a temporary would be destroyed at the end of this statement,
        // before the commands run.
        auto guard = helper->push_settings({nullptr, false, false});
        return helper->execute_commands(&gen);
    }
};

TEST_F(pair_device, quick_measurement_set_up_follows_the_reported_pairing) {
    struct pairing_case {
        const char* reply;
        bool pair;
        texts sets;
    };
    // An unpaired unit gets each set once without a prefix; a paired one gets it twice, first with
    // l and then with r. The order of the texts is part of the expectation.
    const pairing_case cases[] = {
        {"0", false, {"CTRL1", "Z1POW1"}},
        {"1", true, {"lCTRL1", "rCTRL1", "lZ1POW1", "rZ1POW1"}},
        // Paired by its value, but the skip checks compare the text: both forms go out.
        {"01", true, {"CTRL1", "lCTRL1", "rCTRL1", "Z1POW1", "lZ1POW1", "rZ1POW1"}},
    };
    for (const pairing_case& c : cases) {
        SCOPED_TRACE(c.reply);
        connect({.paired = c.reply, .zov_valid = "1"});
        auto [gen, made] = profile.pre_quick_measurement_commands();
        ASSERT_TRUE(helper->execute_commands(gen.get()));
        EXPECT_EQ(sets_since(0), c.sets);
        // The reference cast throws on a context of another type, so a wrong type fails the test
        // rather than being read as if it fitted.
        const auto& quick = dynamic_cast<const quick_measurement_context_implementation&>(*made);
        EXPECT_EQ(quick.pair, c.pair);
        EXPECT_TRUE(made->profile_flag(nullptr));
    }
}

TEST_F(pair_device, the_pre_measurement_check_fills_the_pairing_flag) {
    connect({.paired = "1"});
    auto [gen, made] = profile.pre_measurement_commands();
    ASSERT_TRUE(helper->execute_commands(gen.get()));
    // Even though the unit reports a pair, one unprefixed power set goes out and no CTRL; the
    // quick measurement addresses both units and takes control as well.
    EXPECT_EQ(sets_since(0), (texts{"Z1POW1"}));
    EXPECT_EQ(made->measurement_plan().size(), 10u);
}

TEST_F(pair_device, the_pairing_state_is_read_and_a_bad_role_is_refused) {
    connect({.paired = "1", .role = "R", .name = "   Study"});
    auto& manager = *profile.get_pairing_manager();
    auto [gen, context] = manager.pairing_state_commands();
    ASSERT_TRUE(helper->execute_commands(gen.get()));
    EXPECT_TRUE(manager.is_paired(*context));
    EXPECT_TRUE(manager.is_right(*context));
    // The padding in front of the name is stripped for display; renaming sends the name padded on
    // the left in the same way.
    EXPECT_EQ(manager.display_name(*context), "Study");

    connect({.role = "LR"});
    auto [again, fresh] = manager.pairing_state_commands();
    // Walks the generator to shorten each command's timeout. The cast is unchecked and relies on
    // the pairing state generator holding nothing but basic_command objects.
    again->rewind();
    while (again->has_next())
        static_cast<basic_command*>(again->next())->timeout = 300ms;
    EXPECT_FALSE(run_once(*again));
    EXPECT_FALSE(manager.is_right(*fresh));
    // 'L' is also the first letter of "LR", so it is the failed run above that shows the refusal;
    // this pins what the context holds afterwards.
    EXPECT_EQ(dynamic_cast<tt12_pairing_manager_context&>(*fresh).role, 'L');
}

TEST_F(pair_device, the_id_tone_plays_on_the_unit_of_the_role_for_a_second_and_a_half) {
    connect({.role = "R"});
    auto& manager = *profile.get_pairing_manager();
    auto [state, context] = manager.pairing_state_commands();
    ASSERT_TRUE(helper->execute_commands(state.get()));
    // Taken after the state has been read, so that only the tone's own commands and waiting time
    // are counted.
    const std::size_t mark = device->commands().size();
    const auto before = clock->elapsed();
    ASSERT_TRUE(helper->execute_commands(manager.play_id_tone(*context).get()));
    // Role R puts the r prefix on every set, including the power set that precedes the tone.
    EXPECT_EQ(sets_since(mark), (texts{"rZ1POW1", "rTSS1", "rTSS0"}));
    EXPECT_EQ(clock->elapsed() - before, 1500ms);
    EXPECT_EQ(device->value("rTSS"), "0");
}

TEST_F(pair_device, renaming_sets_role_and_name_unpairs_then_reads_again_after_three_seconds) {
    connect({.paired = "1"});
    auto& manager = *profile.get_pairing_manager();
    auto [state, context] = manager.pairing_state_commands();
    ASSERT_TRUE(helper->execute_commands(state.get()));
    const std::size_t mark = device->commands().size();
    auto steps = manager.set_name_and_type(*context, "Kitchn", 1);
    ASSERT_EQ(steps.size(), 4u);
    const bool reconnect[] = {true, true, true, false};
    const bool may_fail[] = {false, false, true, false};
    const auto before = clock->elapsed();
    // The loop only compares the reconnect and may_fail flags and does not act on them: all steps
    // run over the same helper, and each must succeed at its single attempt, even the one allowed
    // to fail.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].reconnect, reconnect[i]) << i;
        EXPECT_EQ(steps[i].may_fail, may_fail[i]) << i;
        ASSERT_TRUE(run_once(*steps[i].commands)) << i;
    }
    // Uses the raw log instead of sets_since because the closing queries belong to the
    // expectation. It also shows that the three sets go out without confirming queries.
    const texts all = device->commands();
    EXPECT_EQ(texts(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()),
              (texts{"CHANR", "IDF        Kitchn", "BTRST", "IDS?", "BTPAIR?", "CHAN?", "IDF?"}));
    EXPECT_EQ(clock->elapsed() - before, 3000ms);
    // The state read afterwards is the one just written.
    EXPECT_TRUE(manager.is_right(*context));
    EXPECT_EQ(manager.display_name(*context), "Kitchn");
}

TEST_F(pair_device, a_pair_receives_both_uploads_and_each_unit_its_blocks) {
    connect({.paired = "1"});
    tt12_measurement_context_implementation pair;
    // Set by hand, so the upload needs no pairing query first.
    pair.pair = true;
    auto gen = profile.upload_commands("x", &pair, {}, {}, {}, {}, {}, {}, {}, {});
    ASSERT_TRUE(helper->execute_commands(gen.get()));
    // Keeps the checks below from reading log and values before this command has reached the
    // device.
    ASSERT_TRUE(device->wait_for_command("rPRGF"));
    for (const std::string prefix : {"l", "r"}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(device->value(prefix + "PRGS1"), "1");
        std::vector<uint32_t> addresses;
        // Dropping the one-letter prefix leaves the text the decoder expects; blocks it cannot
        // decode are skipped.
        for (const std::string& c : device->commands())
            if (c.starts_with(prefix + "PRGB1"))
                if (auto block = testing::decode_block(c.substr(1), 1))
                    addresses.push_back(block->address);
        // The first block covers 12 addresses and the following ones start 128 apart: 12 + 128 =
        // 140, 140 + 128 = 268.
        EXPECT_EQ(addresses, (std::vector<uint32_t>{0, 12, 140, 268}));
        EXPECT_TRUE(device->value(prefix + "PRGF1").starts_with("100000138"));
    }
}

TEST_F(pair_device, the_firmware_start_reads_pairing_and_role_and_takes_control) {
    struct start_case {
        const char* paired;
        const char* role;
        texts sets;
    };
    for (const start_case& s :
         {start_case{"0", "L", {"CTRL1"}}, start_case{"1", "R", {"lCTRL1", "rCTRL1"}}}) {
        SCOPED_TRACE(s.paired);
        connect({.paired = s.paired, .role = s.role});
        auto [start, stop, context] = profile.fw_manager()->make_update();
        // There are no stop commands, so a caller has to test for null before running them.
        EXPECT_EQ(stop, nullptr);
        ASSERT_TRUE(helper->execute_commands(start.get()));
        // In a pair both units are put under control, whichever role the connected one reports.
        EXPECT_EQ(sets_since(0), s.sets);
        const auto& c = dynamic_cast<const tt12_firmware_update_context&>(*context);
        // The std::string makes this a comparison of text; two const char pointers would compare
        // addresses.
        EXPECT_EQ(c.pair, s.paired == std::string("1"));
        EXPECT_EQ(c.role, s.role[0]);
    }
}

} // namespace
} // namespace zov::tarnels_t12_detail
