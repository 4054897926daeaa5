// The electrostatic speakers, single and paired: sweeps on either unit, erase,
// the two-unit upload and the firmware manager that updates both units.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/brand.h"
#include "device/commands/merged_command_generator.h"
#include "device/profile/target_profile_manager.h"
#include "profiles/registry_blocks.h"
#include "profiles/tests/coefficient_image_checks.h"
#include "profiles/wv_udh.h"
#include "profiles/wv_udh_synced_firmware_manager.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/device/firmware_file_builder.h"

namespace zov {
namespace {

using gen3_test::descriptions;
using gen3_test::wire_texts;
using spk = basic_speaker;
using texts = std::vector<std::string>;

// Row 0 must be the single unit and row 1 its pair, as the tests below set the two against each
// other; a reordered table would mix up their expected texts.
const wv_udh& single() {
    return wv_udh_models::all[0];
}
const wv_udh& pair() {
    return wv_udh_models::all[1];
}

// Cuts the last character of each text without looking at it, so each text must end in its
// semicolon and must not be empty: pop_back on an empty string is undefined.
texts without_semicolons(command_generator& gen) {
    texts out;
    for (std::string t : wire_texts(gen)) {
        t.pop_back();
        out.push_back(t);
    }
    return out;
}

TEST(wv_udh_catalogue, eight_rows_of_four_models_single_and_paired) {
    const target_profile_manager registry(0, registered_profile_blocks());
    int pairs = 0;
    for (const wv_udh& p : wv_udh_models::all) {
        SCOPED_TRACE(p.model_id());
        // Compares addresses, so the registry has to hand out the table's own object and not an
        // equal copy.
        EXPECT_EQ(registry.find(p.model_id()), &p);
        EXPECT_EQ(p.brand(), VELTRANE);
        // The two bools must agree both ways: a pair needs the "x2" ending and a single unit must
        // not have it.
        EXPECT_EQ(p.model_id().ends_with("x2"), p.is_pair());
        pairs += p.is_pair();
    }
    EXPECT_EQ(pairs, 4);
    // The cast is not checked at run time. It relies on a paired profile returning the synced
    // manager, whose two inner managers are then read directly.
    auto& fw = static_cast<wv_udh_synced_firmware_manager&>(*pair().fw_manager());
    EXPECT_EQ(fw.main_manager.file_name(), "WV ESL1 v0.0.0.upd");
    EXPECT_EQ(fw.paired_manager.file_name(), fw.main_manager.file_name());
    EXPECT_EQ(pair().model_name(), single().model_name());
}

TEST(wv_udh_commands, a_pair_stops_the_main_unit_first_and_addresses_the_right_woofer_through_f1) {
    const wv_udh_detail::measurement_context_implementation c(true);
    // A stop goes to both units, while each sweep below goes to one unit, with the F1 prefix
    // picking the partner.
    EXPECT_EQ(wire_texts(*pair().chirp_commands(c, spk::none(), false)), (texts{"ZOVCRP0;", "F1ZOVCRP0;"}));
    EXPECT_EQ(wire_texts(*pair().chirp_commands(c, spk::right_woofer(), false)), texts{"F1ZOVCRP1;"});
    EXPECT_EQ(wire_texts(*pair().chirp_commands(c, spk::left_woofer(), false)), texts{"ZOVCRP1;"});
    // The single profile also sends the right woofer through F1, so here the prefix follows the
    // speaker and not the kind of profile.
    EXPECT_EQ(wire_texts(*single().chirp_commands(c, spk::right_woofer(), false)), texts{"F1ZOVCRP1;"});
    EXPECT_EQ(wire_texts(*single().chirp_commands(c, spk::none(), false)), texts{"ZOVCRP0;"});
    EXPECT_EQ(wire_texts(*pair().control_commands(true, true, nullptr)), (texts{"ZOVREQ1;", "F1ZOVREQ1;"}));
    EXPECT_EQ(wire_texts(*single().control_commands(false, true, nullptr)), texts{"ZOVREQ0;"});
    // Both units are erased before either one resets, with the partner first in each round.
    EXPECT_EQ(wire_texts(*pair().erase_commands()), (texts{"F1PRGS11;", "PRGS11;", "F1RST;", "RST;"}));
    EXPECT_EQ(descriptions(*pair().erase_commands()),
              (texts{"Erasing ZOV", "Erasing ZOV", "Resetting speaker", "Resetting speaker"}));
    EXPECT_EQ(wire_texts(*single().erase_commands()), (texts{"PRGS11;", "RST;"}));

    auto [nothing, quick] = pair().pre_quick_measurement_commands();
    EXPECT_EQ(nothing->size(), 0u);
    // The partner comes first here, the reverse of control_commands above.
    EXPECT_EQ(wire_texts(*quick->enter_commands(true, nullptr)), (texts{"F1ZOVREQ1;", "ZOVREQ1;"}));
    // The sweeps stop on both units before control is released on either.
    EXPECT_EQ(wire_texts(*quick->exit_commands(true, nullptr)),
              (texts{"F1ZOVCRP0;", "ZOVCRP0;", "F1ZOVREQ0;", "ZOVREQ0;"}));
}

TEST(wv_udh_contexts, a_pair_measures_both_woofers_per_position) {
    auto [nothing, c] = pair().pre_measurement_commands();
    EXPECT_EQ(nothing->size(), 0u);
    // The JSON has no pair flag; the loading profile supplies it. That is why the same object
    // gives 14 entries here and 7 for the single unit.
    auto stored = pair().load_measurement_context({{"num_pos", 7}});
    const auto plan = stored->measurement_plan();
    ASSERT_EQ(plan.size(), 14u);
    EXPECT_EQ(plan[0].speaker, spk::left_woofer());
    EXPECT_EQ(plan[1].speaker, spk::right_woofer());
    // With left and right taking turns, entry 13 belongs to position 13 / 2 + 1 = 7.
    EXPECT_EQ(plan[13].position->name(), "Position 7");
    EXPECT_EQ(single().load_measurement_context({{"num_pos", 7}})->measurement_plan().size(), 7u);
    EXPECT_EQ(pair().save_measurement_context(*stored), (nlohmann::json{{"version", 1}, {"num_pos", 7}}));
    // A missing "num_pos" falls back to 5 positions instead of failing.
    EXPECT_EQ(single().load_measurement_context(nlohmann::json::object())->number_of_positions(nullptr), 5u);
    // Same number of positions, one a pair: not equal.
    EXPECT_FALSE(single().load_measurement_context({{"num_pos", 7}})->equals(*stored));
    EXPECT_TRUE(pair().load_measurement_context({{"num_pos", 7}})->equals(*stored));
    EXPECT_EQ(stored->speaker_code(spk::right_woofer(), nullptr), 5);
    EXPECT_EQ(stored->speaker_info(nullptr, nullptr)->frequency_choices, std::vector<unsigned>{500});
}

TEST(wv_udh_properties, the_pair_reads_both_versions_and_no_model_supports_the_mobile_app) {
    for (const wv_udh& p : wv_udh_models::all)
        EXPECT_EQ(p.lookup_property("supports_zov_mobile")->value(), property_value{false}) << p.model_id();
    // The version is asked of both devices, so the query goes out twice, partner first.
    EXPECT_EQ(wire_texts(*pair().lookup_property("firmware_version")->check_value()),
              (texts{"F1IDS?;", "IDS?;"}));
    EXPECT_EQ(wire_texts(*single().lookup_property("firmware_version")->check_value()), texts{"IDS?;"});
    EXPECT_EQ(pair().lookup_property("passcode"), nullptr);
}

struct woofer_upload : ::testing::Test {
    const speaker_profile* profile = basic_speaker_profile::profile_1();
    rate_filters_per_profile filters;
    profile_enables_t enables;

    // The entry must exist even when its value is false: an upload with an empty map throws
    // out_of_range.
    woofer_upload() { enables.insert_or_assign(profile, true); }

    // Reads the fixture's filters and enables at the time of the call, so a test can change them
    // between uploads. With no filters set, the upload still succeeds.
    texts sent(const wv_udh& p) {
        return without_semicolons(
            *p.upload_commands("x", nullptr, {}, distance_units::metric, {}, {}, {}, filters, enables, {}));
    }
};

TEST_F(woofer_upload, pair_programs_both_units_before_either_finishes) {
    // Different b0 values on the two sides let the payload checks below tell whether left and
    // right were swapped.
    biquad_set right(10), left(10);
    right.sections[0].b0 = 0.25;
    left.sections[0].b0 = 0.75;
    filters[profile][spk::right_woofer()].insert_or_assign(basic_sampling_frequency::fs_48k(), right);
    filters[profile][spk::left_woofer()].insert_or_assign(basic_sampling_frequency::fs_48k(), left);
    const texts s = sent(pair());
    std::size_t at = 0;
    // read_unit moves the cursor past the partner's texts, so the next call starts at the main
    // unit's. After both, just the two finish texts may remain.
    const auto paired = image_test::read_unit(s, at, "F1", 8);
    EXPECT_EQ(paired.data_blocks, 2u);
    // The text holds an eight-digit hex address and a four-digit length. The first block starts at
    // 8, behind the 8-byte header, and has 0x80 = 128 bytes; the next starts at 0x88 with 0x48 =
    // 72, which makes the 200 payload bytes.
    EXPECT_EQ(s[2].substr(0, 19), "F1PRGB1000000080080");
    EXPECT_EQ(s[3].substr(0, 19), "F1PRGB1000000880048");
    const auto main = image_test::read_unit(s, at, "", 8);
    ASSERT_EQ(at + 2, s.size());
    EXPECT_EQ(s[at], image_test::finish_text("F1", paired));
    EXPECT_EQ(s[at + 1], image_test::finish_text("", main));
    EXPECT_EQ(paired.payload.size(), 200u);
    // Full scale is 2^23 - 1 = 8388607, so 0.25 becomes 2097152 and 0.75 becomes 6291455.
    EXPECT_EQ(image_test::word(paired.payload, 0), std::lround(0.25 * 8388607.0));
    EXPECT_EQ(image_test::word(main.payload, 0), std::lround(0.75 * 8388607.0));
    EXPECT_TRUE(s[1].starts_with("F1PRGB1000000000008")) << s[1];
}

TEST_F(woofer_upload, a_disabled_profile_still_uploads_and_a_wrong_count_fails_first) {
    enables.insert_or_assign(profile, false);
    const texts s = sent(single());
    EXPECT_EQ(s.size(), 5u); // erase, header, two blocks, finish
    // Fifteen sections in place of the ten used above make the upload throw before it returns a
    // generator.
    filters[profile][spk::left_woofer()].insert_or_assign(basic_sampling_frequency::fs_48k(), biquad_set(15));
    EXPECT_THROW(sent(single()), std::runtime_error);
    enables.clear();
    // The 15-section filter is still stored, so out_of_range here shows that the enables lookup
    // comes before the section count check.
    EXPECT_THROW(sent(single()), std::out_of_range);
}

// The synced firmware manager.

texts drain(command_generator& gen) {
    texts out;
    // Takes the set texts in order without feeding back a reply, and keeps empty ones, so
    // positions in the result match positions in the command list.
    while (gen.has_next())
        out.emplace_back(gen.next()->setter().text);
    return out;
}

TEST(wv_udh_firmware, setup_enters_zov_mode_on_each_unit) {
    auto& single_fw = *single().fw_manager();
    auto [one, none, context] = single_fw.make_update();
    EXPECT_EQ(wire_texts(*one), texts{"ZOVREQ1;"});
    EXPECT_EQ(none, nullptr);
    EXPECT_NE(context, nullptr);
    auto [two, nothing, ctx] = pair().fw_manager()->make_update();
    EXPECT_EQ(wire_texts(*two), (texts{"ZOVREQ1;", "F1ZOVREQ1;"}));
}

TEST(wv_udh_firmware, a_pair_loads_the_same_file_into_both_units_in_smaller_blocks_for_the_partner) {
    testing::temp_folder folder("wv_udh");
    const std::string file =
        folder.write("update.upd", testing::firmware_file(2, 7, 1, testing::firmware_sub_payload(1, 200)));
    const property_value version{version_t(1, 0, 0)};
    uint32_t info = 0;
    auto single_gen = single().fw_manager()->file_update_commands(file, version, info, nullptr);
    ASSERT_NE(single_gen, nullptr);
    EXPECT_EQ(dynamic_cast<merged_command_generator*>(single_gen.get()), nullptr);
    const texts single_texts = drain(*single_gen);
    // The 7 given to the file builder comes back through the info argument.
    EXPECT_EQ(info, 7u);

    auto pair_gen = pair().fw_manager()->file_update_commands(file, version, info, nullptr);
    ASSERT_NE(pair_gen, nullptr);
    const texts pair_texts = drain(*pair_gen);
    // All of the main unit's commands but its last, the paired unit's, then the main unit's last.
    ASSERT_GT(pair_texts.size(), single_texts.size());
    // With n commands for the single unit, the first n - 1 must match exactly; the partner's slice
    // then starts at index n - 1.
    EXPECT_EQ(texts(pair_texts.begin(), pair_texts.begin() + static_cast<long>(single_texts.size()) - 1),
              texts(single_texts.begin(), single_texts.end() - 1));
    EXPECT_EQ(pair_texts.back(), single_texts.back());
    const texts partner(pair_texts.begin() + static_cast<long>(single_texts.size()) - 1,
                        pair_texts.end() - 1);
    // A command with nothing to send has an empty text and so cannot carry the prefix.
    for (const std::string& t : partner)
        EXPECT_TRUE(t.empty() || t.starts_with("F1")) << t;
    // 200 bytes: two blocks of 128 for the main unit, four of 64 for its partner.
    const auto blocks = [](const texts& ts, std::string_view head) {
        // The match is anchored at the start, so "PRGB" does not count the partner's "F1PRGB"
        // texts.
        return std::count_if(ts.begin(), ts.end(), [&](const std::string& t) { return t.starts_with(head); });
    };
    EXPECT_EQ(blocks(single_texts, "PRGB"), 2);
    EXPECT_EQ(blocks(partner, "F1PRGB"), 4);
}

} // namespace
} // namespace zov
