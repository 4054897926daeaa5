// The active speaker's pairing manager and synced firmware manager without a
// device: the fresh state, the role choices, the stored name made safe, and
// the firmware streams of a single unit and of a pair built from one file.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/version_t.h"
#include "profiles/tarnels_t12.h"
#include "profiles/tarnels_t12/tt12_pairing_manager.h"
#include "profiles/tarnels_t12/tt12_synced_firmware_manager.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/device/firmware_file_builder.h"
#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov::tarnels_t12_detail {
namespace {

using texts = std::vector<std::string>;
using gen3_test::wire_texts;

// Taken from the model table by reference, so the tests work on the profile object that the
// program itself uses, not on a copy.
const tarnels_t12& profile = tarnels_t12_models::trn12;

// Dereferences the profile's pointer unchecked, so a profile without a pairing manager could not
// run these tests at all.
pairing_manager& pairing() {
    return *profile.get_pairing_manager();
}

TEST(tt12_pairing_manager, a_fresh_context_is_an_unpaired_left_unit_called_tt12) {
    // No reply is ever fed to these commands. The context therefore still holds its starting
    // values when the checks below read it.
    auto [gen, context] = pairing().pairing_state_commands();
    EXPECT_EQ(wire_texts(*gen), (texts{"BTPAIR?;", "CHAN?;", "IDF?;"}));
    EXPECT_FALSE(pairing().is_paired(*context));
    EXPECT_FALSE(pairing().is_right(*context));
    EXPECT_EQ(pairing().display_name(*context), "tt12");
    EXPECT_EQ(pairing().type_of(*context), 14);
    EXPECT_EQ(pairing().rooms(*context), (texts{"Left", "Right"}));
    // The left unit of a fresh context plays the tone.
    EXPECT_EQ(wire_texts(*pairing().play_id_tone(*context)),
              (texts{"lZ1POW1;", "lTSS1;", "IDS?;", "lTSS0;"}));

    // Rooms 0 and 1 are the two entries of the room list and give types 4 and 5. Room 2 lies past
    // the end of that list and still gets the left type instead of an error.
    const auto left = static_cast<Speaker_ID>(4);
    const auto right = static_cast<Speaker_ID>(5);
    EXPECT_EQ(pairing().allowed_types(0), std::vector<Speaker_ID>{left});
    EXPECT_EQ(pairing().allowed_types(1), std::vector<Speaker_ID>{right});
    EXPECT_EQ(pairing().allowed_types(2), std::vector<Speaker_ID>{left});
}

TEST(tt12_pairing_manager, the_name_is_padded_to_the_unit_field_and_never_carries_a_command) {
    struct name_case {
        const char* given;
        const char* stored;
    };
    // Padding goes on the left: "Den" has 3 characters and gets 11 spaces to fill 14. A separator
    // is dropped before the width is counted, so "x;PRGS11" shrinks from 8 characters to 7 and
    // gets 7 spaces.
    const name_case cases[] = {
        {"Den", "           Den"},
        {"Fourteen chars", "Fourteen chars"},
        // Longer names are cut to what the unit stores.
        {"Twenty characters!!!", "Twenty charact"},
        // A separator would end the command early and run the rest as a command of its own.
        {"x;PRGS11", "       xPRGS11"},
        {"", "              "},
    };
    for (const name_case& c : cases)
        EXPECT_EQ(padded_unit_name(c.given, 14), c.stored) << c.given;

    auto [gen, context] = pairing().pairing_state_commands();
    // Room 0 is the left unit, which is why the first step sends CHANL. The name goes in the
    // second step, already padded.
    auto steps = pairing().set_name_and_type(*context, "Den", 0);
    // Fatal on purpose, because the lines below index into the steps.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(wire_texts(*steps[0].commands), (texts{"CHANL;"}));
    EXPECT_EQ(wire_texts(*steps[1].commands), (texts{"IDF           Den;"}));
    // The steps are sent without awaiting any reply.
    steps[1].commands->rewind();
    // The text check above has already walked this generator to its end. Without the rewind, next
    // would not hand out the name command again.
    command* name = steps[1].commands->next();
    EXPECT_FALSE(name->setter().active);
    EXPECT_TRUE(name->getter().text.empty());
}

TEST(tt12_pairing_manager, another_managers_context_is_refused) {
    // A plain base context stands for one that another manager made. The manager has to notice the
    // wrong type and throw instead of reading fields that are not there.
    pairing_manager_context foreign;
    EXPECT_THROW(pairing().is_right(foreign), std::invalid_argument);
    EXPECT_THROW(pairing().set_name_and_type(foreign, "x", 0), std::invalid_argument);
}

// Members are initialised in the order they are declared: the folder must exist before the path is
// written into it, and it is destroyed after everything that uses the file.
struct tt12_firmware : ::testing::Test {
    testing::temp_folder folder{"zov_tt12_fw"};
    // 0x1234 is the number that stream() expects back through the info argument. The product id is
    // the profile's own.
    std::string path = folder.write(
        "TRN12 v0.0.0.upd", testing::firmware_file_multi(0x1234, profile.product_id(),
                                                         {testing::firmware_sub_payload(0x11, 200, 3)}));
    firmware_manager& manager = *profile.fw_manager();
    const property_value version{version_t(1, 0, 0)};

    // Builds the update for the given context and returns its wire texts. info starts at 0, so the
    // comparison with 0x1234 proves that the call filled it in from the file.
    texts stream(const tt12_firmware_update_context& context) {
        uint32_t info = 0;
        auto gen = manager.file_update_commands(path, version, info, &context);
        EXPECT_EQ(info, 0x1234u);
        return wire_texts(*gen);
    }
};

TEST_F(tt12_firmware, a_single_unit_gets_the_unprefixed_stream) {
    tt12_firmware_update_context single;
    const texts sent = stream(single);
    uint32_t info = 0;
    // A reference cast throws if the profile ever hands out another kind of manager, which fails
    // the test at this point.
    auto& tt12 = dynamic_cast<tt12_synced_firmware_manager&>(manager);
    // single() gives const access, and the cast makes the update call possible. This stream is the
    // yardstick: without a pair, the synced manager must send exactly what the plain one sends.
    auto own =
        const_cast<base_firmware_manager&>(tt12.single()).file_update_commands(path, version, info, &single);
    EXPECT_EQ(sent, wire_texts(*own));
    EXPECT_TRUE(sent.back().starts_with("PRGF01"));
    // Unit prefixes are lower-case l or r, so a text that begins with PRG or IDS cannot carry one.
    for (const std::string& t : sent)
        EXPECT_TRUE(t.starts_with("PRG") || t.starts_with("IDS")) << t;
}

TEST_F(tt12_firmware, a_pair_is_updated_in_one_stream_with_the_connected_unit_closing_last) {
    // Both roles run through the same checks, since the order depends on which unit is connected
    // and not on left or right.
    for (const char role : {'L', 'R'}) {
        SCOPED_TRACE(role);
        tt12_firmware_update_context pair;
        pair.pair = true;
        pair.role = role;
        const std::string own = role == 'R' ? "r" : "l";
        const std::string partner = role == 'R' ? "l" : "r";
        const texts sent = stream(pair);
        // Resume, erase and two blocks per unit, then each unit's finish.
        ASSERT_EQ(sent.size(), 10u);
        // For role L, texts 0 to 3 begin with l, 4 to 8 with r and 9 with l again. The connected
        // unit gets its data first but its finish only after the partner's.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(sent[i].starts_with(own)) << sent[i];
        for (std::size_t i = 4; i < 9; ++i)
            EXPECT_TRUE(sent[i].starts_with(partner)) << sent[i];
        // The prefix loop alone would not tell a block from a finish, so the last two places are
        // pinned down by their command as well.
        EXPECT_TRUE(sent[8].starts_with(partner + "PRGF01"));
        EXPECT_TRUE(sent[9].starts_with(own + "PRGF01"));
    }
}

TEST_F(tt12_firmware, nothing_is_offered_and_no_minimum_version_is_checked) {
    // Even version 0.0.0 gets no offer, so a file chosen by the user is the way to update that
    // this manager supports.
    EXPECT_FALSE(manager.update_offer(property_value{version_t(0, 0, 0)}).newer);
    EXPECT_FALSE(manager.update_offer(property_value{version_t(0, 2, 7267)}).newer);
    EXPECT_TRUE(manager.is_bundled_version(property_value{version_t(0, 0, 0)}));
    EXPECT_TRUE(manager.supports_file_update());
    EXPECT_FALSE(manager.has_minimum_version_check());
    bool fulfilled = true;
    // A null result means there is no check command to send, in line with
    // has_minimum_version_check being false.
    EXPECT_EQ(manager.minimum_version_check(fulfilled), nullptr);
    // A base context lacks the pair and role fields that decide the prefixes, so it is refused
    // with an exception.
    base_firmware_update_context foreign;
    uint32_t info = 0;
    EXPECT_THROW(manager.file_update_commands(path, version, info, &foreign), std::invalid_argument);
}

} // namespace
} // namespace zov::tarnels_t12_detail
