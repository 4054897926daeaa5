// The generation-1 and generation-2 measurement context: its defaults, the
// repair rules, the speaker lists and codes, the setup queries and the JSON
// form.

#include <gtest/gtest.h>

#include "profiles/vlt_gen2/vlt_gen2_base.h"
#include "profiles/vlt_gen2/vlt_gen2_measurement_context.h"
#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov::gen2_priv {
namespace {

using spk = basic_speaker;
using comb = basic_speaker_combination;
using strings = std::vector<std::string>;
using speakers_t = std::vector<const speaker*>;
using BA = Gen2BackAmpSelection;
using H2A = Gen2Height2AmpSelection;
using H1 = Gen2Height1Selection;
using H2 = Gen2Height2Selection;

const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();
const speaker_profile* const profile_2 = basic_speaker_profile::profile_2();

TEST(vlt_gen2_context, a_new_context_enables_only_the_first_of_the_model_types_profiles) {
    // Pairs a model type with the number of profiles a new context of that type holds.
    struct row {
        int32_t type;
        std::size_t profiles;
    };
    for (const row r : {row{5, 1}, row{9, 2}, row{2, 4}}) {
        SCOPED_TRACE(r.type);
        const vlt_measurement_context c(r.type);
        ASSERT_EQ(c.values.profiles.size(), r.profiles);
        const char* names[] = {"Measurement A", "Measurement B", "Measurement C", "Measurement D"};
        std::size_t i = 0;
        // The walk also fixes the order of the container: the profiles must come out as A to D,
        // and only the first one enabled.
        for (const auto& [profile, l] : c.values.profiles) {
            EXPECT_EQ(l.name, names[i]);
            EXPECT_EQ(l.enabled, i == 0);
            EXPECT_EQ(l.num_pos, 5u);
            ++i;
        }
        EXPECT_EQ(c.values.backAmpSelection, BA::not_set);
        EXPECT_EQ(c.values.height2Selection, H2::back_in_ceiling);
    }
}

TEST(vlt_gen2_context, speaker_lists_follow_the_flags_in_the_devices_order) {
    vlt_measurement_context c(1);
    // With no flag set the two fronts are still measured; they have no switch of their own here.
    EXPECT_EQ(c.profile_speakers(profile_1), (speakers_t{spk::front_left(), spk::front_right()}));
    auto& l = c.values.profiles.at(profile_1);
    // These flags stand in for device replies. l refers into the context, so later changes through
    // it act on c directly.
    l.subwoofers = l.surrounds = l.backs = true;
    // Surrounds and backs do not follow as pairs. The list runs surround right, back right, back
    // left, surround left, and the measurement plan depends on such an order.
    EXPECT_EQ(c.profile_speakers(profile_1),
              (speakers_t{spk::front_left(), spk::front_right(), spk::subwoofer(), spk::surround_right(),
                          spk::back_right(), spk::back_left(), spk::surround_left()}));
    // Enabled profiles are merged into the first; a disabled first gives nothing.
    auto& two = c.values.profiles.at(profile_2);
    // The second profile brings the fronts again and a new center. Speakers found in both count
    // once, so 7 + 1 = 8.
    two.enabled = two.centers = true;
    EXPECT_EQ(c.profile_speakers(nullptr).size(), 8u);
    // A null profile asks for the merged list. It hangs on the first profile: with that one
    // disabled the second is not used either, although it is enabled.
    l.enabled = false;
    EXPECT_TRUE(c.profile_speakers(nullptr).empty());
    // Type 8 has no third profile, and asking for one throws instead of giving an empty list.
    EXPECT_THROW(vlt_measurement_context(8).profile_speakers(basic_speaker_profile::profile_3()),
                 std::out_of_range);
}

TEST(vlt_gen2_context, the_plan_measures_every_speaker_at_each_position_in_turn) {
    vlt_measurement_context c(0);
    // Two fronts and a center at the default 5 positions make the 15 entries checked below.
    c.values.profiles.at(profile_1).centers = true;
    const auto plan = c.measurement_plan();
    ASSERT_EQ(plan.size(), 15u);
    EXPECT_EQ(plan[0].speaker, spk::front_left());
    EXPECT_EQ(plan[1].speaker, spk::center());
    // Three speakers per position, so entry 3 begins position 2 and entry 14 ends position 5. The
    // microphone is moved only after all speakers have played.
    EXPECT_EQ(plan[3].speaker, spk::front_left());
    EXPECT_EQ(plan[3].position->index(), 2);
    EXPECT_EQ(plan[14].position->index(), 5);
    EXPECT_EQ(c.speakers().size(), 1u);
}

TEST(vlt_gen2_context, normalize_repairs_selections_and_the_flags_that_hang_off_them) {
    // Input selections followed by the expected ones. Height 1 has no expected column, as these
    // rows are about what it does to the others.
    struct row {
        const char* what;
        int32_t type;
        BA back;
        H2A h2a;
        H1 h1;
        H2 h2;
        BA want_back;
        H2A want_h2a;
        H2 want_h2;
    };
    // When both amplifiers claim zone 2, the back amplifier keeps it and the height-2 one returns
    // to height 2. Height 2 must sit further back than height 1: middle then back is kept, while
    // two middle pairs, or a back pair in height 1, turn height 2 off.
    const row rows[] = {
        {"type 2 has no height-1 back amp", 2, BA::height_1, H2A::height_2, H1::front_dolby, H2::back_dolby,
         BA::main_back, H2A::height_2, H2::back_dolby},
        {"type 1 keeps it", 1, BA::height_1, H2A::zone_2, H1::front_dolby, H2::back_dolby, BA::height_1,
         H2A::zone_2, H2::back_dolby},
        {"an invalid back amp", 1, static_cast<BA>(7), static_cast<H2A>(-1), H1::front_dolby, H2::off,
         BA::main_back, H2A::height_2, H2::off},
        {"type 0 has no amp selections", 0, BA::main_back, H2A::zone_2, H1::front_dolby, H2::off, BA::not_set,
         H2A::not_set, H2::off},
        {"both zone outputs", 2, BA::zone_2, H2A::zone_2, H1::front_dolby, H2::off, BA::zone_2, H2A::height_2,
         H2::off},
        {"height 1 off", 3, BA::main_back, H2A::height_2, H1::off, H2::middle_dolby, BA::not_set,
         H2A::not_set, H2::off},
        {"two middle pairs", 3, BA::main_back, H2A::height_2, H1::middle_dolby, H2::middle_in_ceiling,
         BA::not_set, H2A::not_set, H2::off},
        {"middle then back", 3, BA::main_back, H2A::height_2, H1::middle_dolby, H2::back_on_wall, BA::not_set,
         H2A::not_set, H2::back_on_wall},
        {"a back height 1", 3, BA::main_back, H2A::height_2, H1::back_in_ceiling, H2::back_dolby, BA::not_set,
         H2A::not_set, H2::off},
        {"height 2 out of range", 3, BA::main_back, H2A::height_2, H1::front_dolby, static_cast<H2>(12),
         BA::not_set, H2A::not_set, H2::off},
    };
    // The fields are written directly, which lets invalid values in. normalize alone has to put
    // them right.
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        vlt_measurement_context c(r.type);
        c.values.backAmpSelection = r.back;
        c.values.height2AmpSelection = r.h2a;
        c.values.height1Selection = r.h1;
        c.values.height2Selection = r.h2;
        c.normalize();
        EXPECT_EQ(c.values.backAmpSelection, r.want_back);
        EXPECT_EQ(c.values.height2AmpSelection, r.want_h2a);
        EXPECT_EQ(c.values.height2Selection, r.want_h2);
    }
    vlt_measurement_context c(3);
    // An out-of-range height 1 becomes off instead of the nearest valid value. That takes height 2
    // with it, and then the flags of both pairs.
    c.values.height1Selection = static_cast<H1>(11);
    auto& l = c.values.profiles.at(profile_1);
    // Backs are set without surrounds, a combination that normalize does not keep. The reference l
    // is read again afterwards, so normalize has to repair the entries in place.
    l.backs = l.heights_1 = l.heights_2 = true;
    c.normalize();
    EXPECT_EQ(c.values.height1Selection, H1::off);
    EXPECT_EQ(c.values.height2Selection, H2::off);
    EXPECT_FALSE(l.backs || l.heights_1 || l.heights_2);
}

TEST(vlt_gen2_context, the_chirp_offset_needs_firmware_1_5_0_on_generation_2) {
    struct row {
        int32_t type;
        version_t version;
        double expected;
    };
    // Type 2 changes between 1.4.9 and 1.5.0. Type 6 gets no offset even with 2.0.0, and type 10
    // has it even at 0.0.0, so the version matters only for some types.
    const row rows[] = {{2, {1, 4, 9}, 0.0},
                        {2, {1, 5, 0}, -3.0},
                        {0, {2, 0, 0}, -3.0},
                        {6, {2, 0, 0}, 0.0},
                        {10, {0, 0, 0}, -3.0}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        vlt_measurement_context c(r.type);
        c.values.mcu_version = r.version;
        // Written past the setter, so that the getter is tested by itself: on unsupported firmware
        // it must answer 0.0 although -3.0 is stored.
        c.values.chirp_level_offset = -3.0;
        EXPECT_EQ(c.chirp_level_offset(), r.expected);
        // The setter applies the same condition. Where the offset is unsupported it stores 0.0, so
        // even the old -3.0 is gone.
        c.set_chirp_level_offset(-2.0);
        EXPECT_EQ(c.values.chirp_level_offset, r.expected == 0.0 ? 0.0 : -2.0);
    }
}

TEST(vlt_gen2_context, codes_regions_crossovers_and_section_counts) {
    vlt_measurement_context c(2);
    EXPECT_EQ(c.speaker_code(spk::surround_left(), nullptr), 8);
    // A surround's code depends on whether the profile also has backs: left is 8 without them and
    // 6 with them. The flag belongs to one profile, so profile 2 still answers 8.
    c.values.profiles.at(profile_1).backs = true;
    EXPECT_EQ(c.speaker_code(spk::surround_left(), nullptr), 6);
    EXPECT_EQ(c.speaker_code(spk::surround_right(), nullptr), 7);
    EXPECT_EQ(c.speaker_code(spk::surround_left(), profile_2), 8);
    // The height selection holds for the whole context, so both profiles use it. Codes of a pair
    // need not be neighbours: left is 14 and right is 17.
    c.values.height1Selection = H1::middle_dolby;
    EXPECT_EQ(c.speaker_code(spk::height_1_left(), nullptr), 14);
    EXPECT_EQ(c.speaker_code(spk::height_1_right(), profile_2), 17);
    // A selection that names no real position leaves the speaker without a code, which is reported
    // as 0. A speaker unknown to this family gets 0 as well.
    c.values.height1Selection = H1::error;
    EXPECT_EQ(c.speaker_code(spk::height_1_left(), nullptr), 0);
    c.values.height2Selection = H2::back_on_wall;
    EXPECT_EQ(c.speaker_code(spk::height_2_right(), nullptr), 29);
    EXPECT_EQ(c.speaker_code(spk::subwoofer(), nullptr), 2);
    EXPECT_EQ(c.speaker_code(spk::left_wide(), nullptr), 0);

    EXPECT_EQ(c.room_region(profile_1, spk::back_left()), region_of_room::BACK_LEFT);
    EXPECT_EQ(c.room_region(profile_1, spk::height_2_left()), region_of_room::CEILING);
    EXPECT_EQ(c.room_region(profile_1, spk::center()), region_of_room::FRONT);
    // Unlike speaker_code, this call does not accept a null profile.
    EXPECT_THROW(c.room_region(nullptr, spk::center()), std::invalid_argument);

    EXPECT_TRUE(c.speaker_info(profile_1, comb::fronts())->crossover_required);
    EXPECT_FALSE(c.speaker_info(profile_1, comb::centers())->crossover_required);
    EXPECT_EQ(c.speaker_info(profile_1, comb::centers())->frequency_choices.back(), 250u);
    // Type 4 requires a crossover even for the center, and its fronts offer the single choice of
    // 120.
    const vlt_measurement_context wireless(4);
    EXPECT_TRUE(wireless.speaker_info(profile_1, comb::centers())->crossover_required);
    EXPECT_EQ(wireless.speaker_info(profile_1, comb::fronts())->frequency_choices,
              std::vector<unsigned>{120});
    EXPECT_EQ(vlt_measurement_context(8).speaker_info(profile_1, comb::fronts())->frequency_choices.back(),
              160u);

    // Dolby height speakers get two sections fewer, 8 down to 6, and in-ceiling ones keep all 8.
    // The selection decides this, for height 1 and height 2 alike.
    c.values.height1Selection = H1::back_dolby;
    EXPECT_EQ(c.adjust_count(profile_1, comb::heights_1(), c, 8), 6);
    c.values.height1Selection = H1::back_in_ceiling;
    EXPECT_EQ(c.adjust_count(profile_1, comb::heights_1(), c, 8), 8);
    c.values.height2Selection = H2::middle_dolby;
    EXPECT_EQ(c.adjust_count(profile_1, comb::heights_2(), c, 8), 6);
    // A group is accepted only if the profile has it; centers were never switched on in this
    // context.
    EXPECT_TRUE(c.accepts_speaker(profile_1, comb::fronts()));
    EXPECT_FALSE(c.accepts_speaker(profile_1, comb::centers()));
}

TEST(vlt_gen2_context, setup_queries_per_model_type) {
    // The context is local to the call but stays alive while the texts are collected, which
    // matters because the queries write their replies into it.
    const auto texts = [](int32_t type) {
        vlt_measurement_context c(type);
        ref_command_generator gen(c.build_queries());
        return gen3_test::wire_texts(gen);
    };
    EXPECT_EQ(texts(5), (strings{"ZOVSES07x?;", "ZOVSES02x?;"}));
    const strings type_0 = texts(0);
    // Two general queries, then three speaker groups for each of the four profiles: 14 in all.
    ASSERT_EQ(type_0.size(), 2u + 3 * 4);
    EXPECT_EQ((strings{type_0.begin(), type_0.begin() + 5}),
              (strings{"IDS?;", "ZOVCLS0?;", "ZOVSES04?;", "ZOVSES01?;", "ZOVSES02?;"}));
    const strings type_3 = texts(3);
    // Four queries for the selections come between the general ones and the groups, and there are
    // six groups per profile: 2 + 4 + 24 = 30.
    ASSERT_EQ(type_3.size(), 2u + 4 + 6 * 4);
    EXPECT_EQ((strings{type_3.begin(), type_3.begin() + 12}),
              (strings{"IDS?;", "ZOVCLS0?;", "ZOVBAS?;", "ZOVH2A?;", "ZOVH1S?;", "ZOVH2S?;", "ZOVSES04?;",
                       "ZOVSES01?;", "ZOVSES02?;", "ZOVSES03?;", "ZOVSES05?;", "ZOVSES06?;"}));
    // Every profile asks for the first profile's groups.
    EXPECT_EQ(type_3.back(), "ZOVSES06?;");
    // Two profiles with four groups each, and no selection queries: 10 in all.
    EXPECT_EQ(texts(9).size(), 2u + 4 * 2);
}

TEST(vlt_gen2_context, wireless_queries_set_centers_and_read_the_device_groups) {
    vlt_measurement_context c(7);
    // Building the queries already changes the context: centers is set here, before any reply has
    // come in.
    auto queries = c.build_queries();
    EXPECT_TRUE(c.values.profiles.at(profile_1).centers);
    // The digit after the x is the answer. A 1 sets the flag that belongs to the query and a 0
    // clears it; checking the reply is also what stores it.
    EXPECT_EQ(queries[0]->verify_getter("ZOVSES07x1"), command::VGR::done);
    EXPECT_EQ(queries[1]->verify_getter("ZOVSES02x0"), command::VGR::done);
    EXPECT_TRUE(c.values.profiles.at(profile_1).subwoofers);
    EXPECT_FALSE(c.values.profiles.at(profile_1).surrounds);
}

TEST(vlt_gen2_context, a_selection_reply_at_its_bound_is_refused_and_leaves_the_value) {
    vlt_measurement_context c(3);
    auto queries = c.build_queries();
    // Index 2 is the back amplifier query and index 4 the height-1 query, following the order
    // checked for type 3 above. The pointers stay good only as long as the queries vector.
    command* back = queries[2].get();
    // The digit is checked before it is stored, so a refused reply leaves the old selection in
    // place.
    EXPECT_EQ(back->verify_getter("ZOVBAS4"), command::VGR::failed);
    EXPECT_EQ(c.values.backAmpSelection, BA::not_set);
    EXPECT_EQ(back->verify_getter("ZOVBAS2"), command::VGR::done);
    EXPECT_EQ(c.values.backAmpSelection, BA::height_1);
    command* height_1 = queries[4].get();
    // The digit is hexadecimal: A is 10, the last valid height-1 value, and B is 11, the first one
    // refused.
    EXPECT_EQ(height_1->verify_getter("ZOVH1SA"), command::VGR::done);
    EXPECT_EQ(c.values.height1Selection, H1::not_set);
    EXPECT_EQ(height_1->verify_getter("ZOVH1SB"), command::VGR::failed);
}

// Wraps values in the outer form of a saved context, so that a test can choose the version and
// type freely.
nlohmann::json envelope(int version, int32_t type, nlohmann::json values) {
    return {{"version", version}, {"type", type}, {"values", std::move(values)}};
}

TEST(vlt_gen2_json, a_round_trip_keeps_every_value) {
    vlt_measurement_context c(2);
    c.values.mcu_version = version_t(1, 6, 3);
    c.values.chirp_level_offset = -2.5;
    c.values.backAmpSelection = BA::zone_2;
    c.values.height2AmpSelection = H2A::height_2;
    c.values.height1Selection = H1::front_on_wall;
    c.values.height2Selection = H2::back_dolby;
    auto& l = c.values.profiles.at(profile_2);
    // Sets every flag and moves all other fields away from their defaults, so a field lost in
    // saving would show in the comparison at the end.
    l = {true, 9, true, true, true, true, true, true, true, "Den"};
    const nlohmann::json saved = gen2_models::vlt_jc.save_measurement_context(c);
    EXPECT_EQ(saved.at("version"), 2);
    EXPECT_EQ(saved.at("type"), 2);
    // The version is saved as text, while selections are saved as plain numbers. Renumbering those
    // enums would change the meaning of existing files.
    EXPECT_EQ(saved.at("values").at("mcu_version"), "1.6.3");
    EXPECT_EQ(saved.at("values").at("height1Selection"), 2);
    // The fronts are always present, so they are not written out.
    EXPECT_FALSE(saved.at("values").at("profiles").at(1).at("value").contains("fronts"));
    const auto loaded = gen2_models::vlt_jc.load_measurement_context(saved);
    const auto& back = dynamic_cast<const vlt_measurement_context&>(*loaded);
    EXPECT_TRUE(back.equals(c));
    // Compared one by one as well, so that the test does not depend on how much equals covers.
    EXPECT_EQ(back.values.mcu_version, c.values.mcu_version);
    EXPECT_EQ(back.values.profiles.at(profile_2), l);
}

TEST(vlt_gen2_json, reading_old_missing_and_malformed_contexts) {
    const vlt_measurement_context defaults(2);
    nlohmann::json values = to_json(defaults.values);
    // An offset other than the default makes it visible whether the values were read or ignored.
    values["chirp_level_offset"] = -1.0;

    // Version 1 holds nothing usable.
    const auto v1 = gen2_models::vlt_jc.load_measurement_context(envelope(1, 2, values));
    // Equal to the defaults although the values carried an offset of -1.0: for version 1 they are
    // skipped, not rejected.
    EXPECT_TRUE(v1->equals(defaults));

    // No version: 0.0.0; an empty name takes the default one.
    nlohmann::json no_version = values;
    no_version.erase("mcu_version");
    no_version["profiles"][0]["value"].erase("name");
    const auto read = gen2_models::vlt_jc.load_measurement_context(envelope(2, 2, no_version));
    const auto& c = dynamic_cast<const vlt_measurement_context&>(*read);
    EXPECT_EQ(c.values.mcu_version, version_t(0, 0, 0));
    // The field keeps -1.0 even though version 0.0.0 is below what type 2 needs for the offset.
    // Reading does not wipe it.
    EXPECT_EQ(c.values.chirp_level_offset, -1.0);
    EXPECT_EQ(c.values.profiles.at(profile_1).name, "Measurement A");

    nlohmann::json two_numbers = values;
    two_numbers["mcu_version"] = "1.5";
    // Caught by hand, because the message is checked along with the type. The line after the call
    // reports a failure if nothing was thrown.
    try {
        gen2_models::vlt_jc.load_measurement_context(envelope(2, 2, two_numbers));
        ADD_FAILURE() << "a two-number version was read";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "version strings must have format x.y.z");
    }
    try {
        // The type in the file must be that of the profile reading it: vlt_jc is type 2 and
        // refuses a type 1 context.
        gen2_models::vlt_jc.load_measurement_context(envelope(2, 1, values));
        ADD_FAILURE() << "another model type was read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid vlt gen2 model type");
    }
    nlohmann::json missing_profile = values;
    // Removes the fourth and last profile. Type 2 needs all four, and a missing one is not filled
    // in with defaults.
    missing_profile["profiles"].erase(3);
    EXPECT_THROW(gen2_models::vlt_jc.load_measurement_context(envelope(2, 2, missing_profile)),
                 std::out_of_range);
    nlohmann::json missing_flag = values;
    // Only the name and the firmware version may be absent. A missing flag or selection is an
    // error, since a guessed value would misdescribe the setup.
    missing_flag["profiles"][0]["value"].erase("backs");
    EXPECT_THROW(gen2_models::vlt_jc.load_measurement_context(envelope(2, 2, missing_flag)),
                 nlohmann::json::exception);
    nlohmann::json missing_selection = values;
    missing_selection.erase("height2Selection");
    EXPECT_THROW(gen2_models::vlt_jc.load_measurement_context(envelope(2, 2, missing_selection)),
                 nlohmann::json::exception);
}

TEST(vlt_gen2_json, old_files_and_unrepaired_contexts_are_saved_as_they_reopen) {
    for (int32_t type = 0; type <= 10; ++type) {
        SCOPED_TRACE(type);
        // An old file in its shortest form, with no values at all. It must open for every model
        // type.
        const nlohmann::json old = {{"type", type}, {"version", 1}};
        const vlt_measurement_context from_old(type, old);
        const nlohmann::json saved = from_old.to_json();
        // Goes through text and back, as a real file would, so that number types which change in
        // parsing are covered too.
        const vlt_measurement_context reopened(type, nlohmann::json::parse(saved.dump()));
        EXPECT_TRUE(reopened.equals(from_old));
        EXPECT_EQ(reopened.values.backAmpSelection, from_old.values.backAmpSelection);
        EXPECT_EQ(reopened.values.height2AmpSelection, from_old.values.height2AmpSelection);
        // Saving the reopened context must give the same JSON again. Otherwise a file would change
        // each time it is opened and saved.
        EXPECT_EQ(reopened.to_json(), saved);
    }
    // The amplifier pairs of type 1 default to their first use.
    const nlohmann::json saved = vlt_measurement_context(1, {{"type", 1}, {"version", 1}}).to_json();
    EXPECT_EQ(saved.at("values").at("backAmpSelection"), 0);
    EXPECT_EQ(saved.at("values").at("height2AmpSelection"), 0);

    // Backs without surrounds and a cleared name are saved as they will read.
    vlt_measurement_context c(2);
    auto& l = c.values.profiles.at(profile_1);
    l.backs = true;
    l.name.clear();
    // Surrounds are off by default, so the backs flag has nothing to rest on and is written as
    // false. The cleared name is replaced by the profile's default.
    const nlohmann::json layout = c.to_json().at("values").at("profiles").at(0).at("value");
    EXPECT_EQ(layout.at("backs"), false);
    EXPECT_EQ(layout.at("name"), "Measurement A");
    // This holds although c itself still has backs set and no name, so equals cannot be a plain
    // comparison of the raw fields.
    EXPECT_TRUE(vlt_measurement_context(2, c.to_json()).equals(c));
    // The context itself is left as it was read.
    EXPECT_TRUE(l.backs);
}

TEST(vlt_gen2_json, the_first_record_of_a_profile_wins) {
    vlt_measurement_context c(2);
    nlohmann::json values = to_json(c.values);
    // A copy of the first record with 9 positions is added at the end. The reader must keep the 5
    // it met first and not let the later record overwrite it.
    nlohmann::json twice = values["profiles"][0];
    twice["value"]["num_pos"] = 9;
    values["profiles"].push_back(twice);
    EXPECT_EQ(gen2_values_from_json(values).profiles.at(profile_1).num_pos, 5u);
}

TEST(vlt_gen2_json, a_loaded_context_is_normalised) {
    vlt_measurement_context c(2);
    c.values.backAmpSelection = BA::height_1; // type 1 only
    auto& l = c.values.profiles.at(profile_1);
    l.backs = true;
    // A selection that type 2 does not have, and backs without surrounds, must not survive saving
    // and loading. Code that receives a loaded context need not call normalize first.
    const auto loaded = gen2_models::vlt_jc.load_measurement_context(c.to_json());
    const auto& back = dynamic_cast<const vlt_measurement_context&>(*loaded);
    EXPECT_EQ(back.values.backAmpSelection, BA::main_back);
    EXPECT_FALSE(back.values.profiles.at(profile_1).backs);
}

} // namespace
} // namespace zov::gen2_priv
