// The generation-3 measurement context: its speakers, codes, plan and
// setup commands, and its JSON form.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"

namespace zov::gen3_priv {
namespace {

using spk = basic_speaker;
using comb = basic_speaker_combination;
using speakers_t = std::vector<const speaker*>;

// Profiles are compared and looked up by address, so the tests have to use these shared objects
// and not copies of them.
const speaker_profile* const p1 = basic_speaker_profile::profile_1();
const speaker_profile* const p2 = basic_speaker_profile::profile_2();
const speaker_profile* const p3 = basic_speaker_profile::profile_3();

TEST(vlt_gen3_context, new_contexts_have_the_types_profiles) {
    vlt_gen3_measurement_context four(0);
    ASSERT_EQ(four.values.profiles.size(), 4u);
    const char* names[] = {"Measurement A", "Measurement B", "Measurement C", "Measurement D"};
    int i = 0;
    // The map yields its profiles in table order, which is what allows a running index to be
    // matched with the names.
    for (const auto& [profile, layout] : four.values.profiles) {
        EXPECT_EQ(layout.name, names[i]);
        EXPECT_EQ(layout.enabled, i == 0);
        EXPECT_EQ(layout.num_pos, 5u);
        EXPECT_EQ(layout.subwoofers_count, SubwoofersCount::one);
        EXPECT_EQ(layout.ch1_type, ChannelType::unknown);
        ++i;
    }
    vlt_gen3_measurement_context amp(6);
    ASSERT_EQ(amp.values.profiles.size(), 1u);
    EXPECT_EQ(amp.profile_name(p1), "Measurement A");
    EXPECT_EQ(amp.speaker_profiles({}), (std::vector<const speaker_profile*>{p1}));
    EXPECT_EQ(four.default_speaker_profile(nullptr), p1);
    EXPECT_EQ(four.profile_value(), 1);
    // Type 6 has a single profile, so asking for the second one throws and does not fall back to
    // the first.
    EXPECT_THROW(amp.number_of_positions(p2), std::out_of_range);
}

TEST(vlt_gen3_context, profile_speakers_follow_the_layout) {
    vlt_gen3_measurement_context c(2);
    auto& l1 = c.values.profiles.at(p1);
    l1.subwoofers_count = SubwoofersCount::none;
    // The fronts come first, and other groups follow in a fixed order: subwoofers, then surrounds.
    // The comparison is exact, so a change of that order fails here.
    EXPECT_EQ(c.profile_speakers(p1), (speakers_t{spk::front_left(), spk::front_right()}));
    l1.subwoofers_count = SubwoofersCount::two;
    l1.surrounds = true;
    EXPECT_EQ(c.profile_speakers(p1),
              (speakers_t{spk::front_left(), spk::front_right(), spk::subwoofer_1(), spk::subwoofer_2(),
                          spk::surround_left(), spk::surround_right()}));
    // A disabled profile adds nothing to the merged list; an enabled one adds its groups.
    auto& l2 = c.values.profiles.at(p2);
    l2.backs = true;
    // A null profile asks for the speakers of the enabled profiles merged into one list. The count
    // has to be one or zero because a speaker shared by several profiles must not be repeated.
    auto merged = c.profile_speakers(nullptr);
    EXPECT_EQ(std::count(merged.begin(), merged.end(), spk::back_left()), 0);
    l2.enabled = true;
    merged = c.profile_speakers(nullptr);
    EXPECT_EQ(std::count(merged.begin(), merged.end(), spk::back_left()), 1);
    l1.enabled = false;
    // Profile 2 is still enabled at this point, yet the merged list is empty: with Profile 1
    // disabled nothing is merged.
    EXPECT_TRUE(c.profile_speakers(nullptr).empty());
    // A count the device reports without a label is cut at four.
    l2.subwoofers_count = SubwoofersCount::not_set;
    EXPECT_EQ(c.profile_speakers(p2)[2], spk::subwoofer_1());
    // Two fronts, four subwoofers after the cut and two backs make eight. The profile is named
    // directly here, so its own layout decides.
    EXPECT_EQ(c.profile_speakers(p2).size(), 2u + 4 + 2);
}

TEST(vlt_gen3_context, two_channel_amplifier_channels) {
    vlt_gen3_measurement_context c(6);
    auto& l = c.values.profiles.at(p1);
    EXPECT_TRUE(c.profile_speakers(p1).empty());
    // The upload has six fixed slots, and unused ones hold the none speaker so that the others
    // keep their index. A channel of unknown type is uploaded as a subwoofer, while the measured
    // speaker list stays empty.
    const speakers_t upload = c.upload_speakers(p1, false);
    EXPECT_EQ(upload, (speakers_t{spk::channel_1_sub(), spk::none(), spk::channel_2_sub(), spk::none(),
                                  spk::none(), spk::none()}));
    EXPECT_EQ(c.profile_setup(p1).reference_speaker, spk::channel_1_speaker());
    l.ch1_type = ChannelType::subwoofer;
    // Channel 2 counts only with its own flag set as well as its type, so both are given here.
    l.ch2 = true;
    l.ch2_type = ChannelType::speaker_2;
    // Speakers are listed before subwoofers whatever their channel number, so channel 2 leads. The
    // reference speaker still comes from channel 1, and the upload slots keep channel order.
    EXPECT_EQ(c.profile_speakers(p1), (speakers_t{spk::channel_2_speaker(), spk::channel_1_sub()}));
    EXPECT_EQ(c.profile_setup(p1).reference_speaker, spk::channel_1_sub());
    EXPECT_EQ(c.upload_speakers(p1, false)[2], spk::channel_2_speaker());
}

TEST(vlt_gen3_context, speaker_codes_and_regions) {
    vlt_gen3_measurement_context c(2);
    EXPECT_EQ(c.speaker_code(spk::surround_left(), nullptr), 8);
    EXPECT_EQ(c.speaker_code(spk::surround_right(), nullptr), 9);
    // With backs in the layout the surrounds change from codes 8 and 9 to 6 and 7. A null profile
    // picks this up from Profile 1, while Profile 2 has no backs and keeps 8.
    c.values.profiles.at(p1).backs = true;
    EXPECT_EQ(c.speaker_code(spk::surround_left(), nullptr), 6);
    EXPECT_EQ(c.speaker_code(spk::surround_left(), p2), 8);

    c.values.sound3DHeight1Selection = Sound3DHeight1Selection::middle_dolby;
    // The height selection decides the code for a pair, with the left speaker on the even number
    // and the right one on the next. The same selection gives a different code when Profile 2 is
    // passed.
    EXPECT_EQ(c.speaker_code(spk::height_1_left(), nullptr), 14);
    EXPECT_EQ(c.speaker_code(spk::height_1_right(), nullptr), 15);
    EXPECT_EQ(c.speaker_code(spk::height_1_left(), p2), 16);
    c.values.sound3DHeight1Selection = Sound3DHeight1Selection::off;
    // A height that is switched off has code 0, the value also given to speakers that have no code
    // of their own.
    EXPECT_EQ(c.speaker_code(spk::height_1_right(), nullptr), 0);
    c.values.sound3DHeight3Selection = Sound3DHeight3Selection::back_on_wall;
    EXPECT_EQ(c.speaker_code(spk::height_3_right(), nullptr), 29);

    // These codes depend on neither layout nor selection. The generic subwoofer gets 0 because
    // only the numbered ones and the channel subwoofers stand for an actual output.
    const std::pair<const speaker*, int> fixed[] = {
        {spk::center(), 1},      {spk::subwoofer_1(), 2}, {spk::channel_2_sub(), 3}, {spk::front_left(), 4},
        {spk::front_right(), 5}, {spk::back_right(), 11}, {spk::left_wide(), 30},    {spk::subwoofer_4(), 33},
        {spk::none(), 0},        {spk::subwoofer(), 0},
    };
    for (const auto& [who, code] : fixed)
        EXPECT_EQ(c.speaker_code(who, nullptr), code) << who->name();

    // The compact model's height pair follows its own selection.
    vlt_gen3_measurement_context nano(5);
    // The general selection is set to a different place on purpose: if it were read by mistake,
    // the code would not be 20.
    nano.values.sound3DHeight1Selection = Sound3DHeight1Selection::back_dolby;
    nano.values.sound3DHeightSelection_1H_nano = Sound3DHeightSelection_1H_NANO::front_in_ceiling;
    EXPECT_EQ(nano.speaker_code(spk::height_1_left(), nullptr), 20);
    EXPECT_EQ(nano.speaker_code(spk::height_1_right(), nullptr), 21);
    nano.values.sound3DHeightSelection_1H_nano = Sound3DHeightSelection_1H_NANO::surround;
    EXPECT_EQ(nano.speaker_code(spk::height_1_left(), nullptr), 0);

    EXPECT_EQ(c.room_region(p1, spk::surround_left()), region_of_room::BACK_LEFT);
    EXPECT_EQ(c.room_region(p1, spk::back_right()), region_of_room::BACK_RIGHT);
    EXPECT_EQ(c.room_region(p1, spk::height_2_right()), region_of_room::CEILING);
    EXPECT_EQ(c.room_region(p1, spk::height_3_left()), region_of_room::FRONT);
    EXPECT_EQ(c.room_region(p1, spk::subwoofer_1()), region_of_room::FRONT);
    // A profile built locally is not one of the shared objects, so the lookup must refuse it
    // although the speaker itself is valid.
    const basic_speaker_profile stranger("Profile 9");
    EXPECT_THROW(c.room_region(&stranger, spk::center()), std::invalid_argument);
}

TEST(vlt_gen3_context, up_firing_heights_lose_two_sections) {
    vlt_gen3_measurement_context c(2);
    c.values.sound3DHeight1Selection = Sound3DHeight1Selection::front_dolby;
    c.values.sound3DHeight2Selection = Sound3DHeight2Selection::back_in_ceiling;
    c.values.sound3DHeight3Selection = Sound3DHeight3Selection::back_dolby;
    EXPECT_TRUE(c.is_up_firing_height(spk::height_1_left()));
    EXPECT_FALSE(c.is_up_firing_height(spk::height_2_left()));
    EXPECT_TRUE(c.is_up_firing_height(spk::height_3_right()));
    EXPECT_FALSE(c.is_up_firing_height(spk::front_left()));
    const vlt_gen3_measurement_context plain(2);
    // The selections are read from the context passed as an argument, not from the object the
    // method is called on. That is why plain returns 15 - 2 = 13 when given c, and c returns the
    // full 15 when given plain.
    EXPECT_EQ(plain.adjust_count(p1, comb::heights_1(), c, 15), 13);
    EXPECT_EQ(plain.adjust_count(p1, comb::heights_2(), c, 15), 15);
    EXPECT_EQ(c.adjust_count(p1, comb::heights_1(), plain, 15), 15);
    vlt_gen3_measurement_context nano(5);
    // The compact model has to be judged by its own selection here as well, since the general one
    // is left unset.
    nano.values.sound3DHeightSelection_1H_nano = Sound3DHeightSelection_1H_NANO::front_dolby;
    EXPECT_TRUE(nano.is_up_firing_height(spk::height_1_right()));
}

TEST(vlt_gen3_context, crossovers_and_accepted_speakers) {
    vlt_gen3_measurement_context c(3);
    const crossover_options* fronts = c.speaker_info(p1, comb::fronts());
    const crossover_options* others = c.speaker_info(p1, comb::centers());
    EXPECT_TRUE(fronts->crossover_required);
    EXPECT_FALSE(others->crossover_required);
    EXPECT_EQ(fronts->frequency_choices.front(), 40u);
    EXPECT_EQ(fronts->frequency_choices.back(), 200u);
    // Seventeen choices from 40 to 200 fit steps of 10, as 160 / 10 + 1 is 17.
    EXPECT_EQ(fronts->frequency_choices.size(), 17u);
    EXPECT_EQ(others->alternate_frequency_choices.size(), 186u);
    EXPECT_EQ(others->default_frequency, 80u);
    EXPECT_EQ(vlt_gen3_measurement_context(6).speaker_info(p1, comb::fronts())->frequency_choices.back(),
              250u);
    EXPECT_TRUE(c.accepts_speaker(p1, comb::fronts()));
    // Subwoofers are not accepted as a speaker group for a target, even though they are part of
    // the layout and are measured.
    EXPECT_FALSE(c.accepts_speaker(p1, comb::subwoofer_1()));
}

TEST(vlt_gen3_context, plan_measures_each_profile_position_by_position) {
    vlt_gen3_measurement_context c(0);
    c.values.profiles.at(p1).subwoofers_count = SubwoofersCount::one;
    const auto plan = c.measurement_plan();
    // Two fronts and one subwoofer at five positions make 15 steps. All speakers are measured at
    // one position before the microphone moves, so step 3 opens position 2, and position numbers
    // start at 1.
    ASSERT_EQ(plan.size(), 15u);
    EXPECT_EQ(plan[0].speaker, spk::front_left());
    EXPECT_EQ(plan[1].speaker, spk::front_right());
    EXPECT_EQ(plan[2].speaker, spk::subwoofer_1());
    EXPECT_EQ(plan[3].position->index(), 2);
    EXPECT_EQ(plan[14].position->index(), 5);

    c.values.profiles.at(p2).enabled = true;
    c.values.profiles.at(p2).num_pos = 6;
    const auto two = c.measurement_plan();
    // The second profile adds 3 speakers at 6 positions, 18 steps, after the first one's 15. Its
    // block therefore begins at index 15, and the profiles are not interleaved.
    EXPECT_EQ(two.size(), 15u + 18);
    EXPECT_EQ(two[15].profile, p2);
    const auto speakers = c.speakers();
    EXPECT_EQ(speakers.keys(), (std::vector<const speaker_profile*>{p1, p2}));
}

TEST(vlt_gen3_context, upload_order_and_setup_commands) {
    vlt_gen3_measurement_context c(3);
    const auto full = c.upload_speakers(p1, false);
    // The order is part of the upload format: a speaker's place in this list decides where its
    // filter goes, so the indices are pinned one by one.
    ASSERT_EQ(full.size(), 19u);
    EXPECT_EQ(full[3], spk::right_wide());
    EXPECT_EQ(full[11], spk::height_2_right());
    EXPECT_EQ(full[18], spk::subwoofer_4());
    vlt_gen3_measurement_context nano(5);
    // On the compact model one slot is shared by two uses, and the flag alone decides whether slot
    // 3 is a surround or a height.
    EXPECT_EQ(nano.upload_speakers(p1, true)[3], spk::surround_right());
    EXPECT_EQ(nano.upload_speakers(p1, false)[3], spk::height_1_left());

    // Collects the setter texts of the commands while checking that they run in getter mode. The
    // type is passed separately from the context, so one context can be tried against several
    // types.
    const auto texts = [](const vlt_gen3_measurement_context& ctx, int type) {
        basic_command_generator g;
        ctx.append_speaker_setup_commands(type, g);
        std::vector<std::string> out;
        for (const auto& cmd : g.commands) {
            EXPECT_EQ(cmd.mode, command_mode::getter);
            out.push_back(cmd.set_text);
        }
        return out;
    };
    vlt_gen3_measurement_context t0(0);
    t0.values.sound3DHeightSelection_1H = Sound3DHeightSelection_1H::back_no_atmos;
    // Without Atmos the single command is enough. With it the height position matters too, so a
    // second command carrying the first height selection follows.
    EXPECT_EQ(texts(t0, 0), (std::vector<std::string>{"SS3DHL1;"}));
    t0.values.sound3DHeightSelection_1H = Sound3DHeightSelection_1H::height_atmos;
    t0.values.sound3DHeight1Selection = Sound3DHeight1Selection::back_on_wall;
    EXPECT_EQ(texts(t0, 0), (std::vector<std::string>{"SS3DHL0;", "SS3DH17;"}));
    // Values that are not set go back to the device unchanged.
    EXPECT_EQ(texts(c, 3), (std::vector<std::string>{"SS3DH19;", "SS3DH26;", "SS3DH34;"}));
    EXPECT_EQ(texts(c, 2).size(), 8u);
    EXPECT_EQ(texts(c, 2)[4], "SSAMH24;");
    EXPECT_EQ(texts(c, 1),
              (std::vector<std::string>{"SSAMF4;", "SSAMS3;", "SSAMB5;", "SS3DH19;", "SS3DH26;"}));
    nano.values.sound3DHeightSelection_1H_nano = Sound3DHeightSelection_1H_NANO::back_in_ceiling;
    EXPECT_EQ(texts(nano, 5), (std::vector<std::string>{"SSAMS6;"}));
    // Type 6 has no amplifier or height assignment to send, so nothing may be appended.
    EXPECT_TRUE(texts(c, 6).empty());
}

TEST(vlt_gen3_context, equality) {
    vlt_gen3_measurement_context a(2), b(2);
    EXPECT_TRUE(a.equals(b));
    // Offsets are compared with a tolerance: a difference of 1e-17 is taken as equal and one of
    // 1e-3 is not.
    b.set_chirp_level_offset(1e-17);
    EXPECT_TRUE(a.equals(b));
    b.set_chirp_level_offset(1e-3);
    EXPECT_FALSE(a.equals(b));
    // Copying a again clears the previous change, so each comparison below fails for one reason
    // alone.
    b = a;
    b.values.profiles.at(p3).fronts = false;
    EXPECT_FALSE(a.equals(b));
    b = a;
    b.values.height2AmpSelection_kc = Height2AmpSelection_kc::zone_2;
    EXPECT_FALSE(a.equals(b));
    b = a;
    b.values.profiles.erase(p3);
    // The comparison goes through the profiles of the object it is called on. The three left in b
    // are all found in a, but in the other direction the third has no partner.
    EXPECT_TRUE(b.equals(a)); // a subset compares equal in that direction only
    EXPECT_FALSE(a.equals(b));
    EXPECT_FALSE(a.equals(vlt_gen3_measurement_context(3)));
    EXPECT_TRUE(a.clone()->equals(a));
}

// JSON

nlohmann::json layout_json(bool enabled = true) {
    // The name, the fronts flag and the channel types are left out because they are optional when
    // reading. The subwoofer count is stored as a number, unlike the amplifier selections, which
    // are stored as labels.
    return {{"enabled", enabled}, {"num_pos", 7},         {"wides", false},     {"centers", true},
            {"surrounds", true},  {"backs", false},       {"heights_1", false}, {"heights_2", false},
            {"heights_3", false}, {"subwoofers_count", 2}};
}

nlohmann::json stored(int type, nlohmann::json profiles, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json values = {{"chirp_level_offset", -4.5}, {"profiles", std::move(profiles)}};
    // The extra keys are merged last, so they would also replace a value set above under the same
    // key.
    values.update(extra);
    return {{"version", 1}, {"type", type}, {"values", std::move(values)}};
}

TEST(vlt_gen3_json, round_trip_keeps_every_value) {
    vlt_gen3_measurement_context c(2);
    c.set_chirp_level_offset(-7.5);
    c.values.units = 0;
    c.values.frontAmpSelection_kc = FrontAmpSelection_kc::height_3;
    c.values.backAmpSelection_kc = BackAmpSelection_kc::front_bi_amp;
    c.values.sound3DHeight2Selection = Sound3DHeight2Selection::back_dolby;
    auto& l = c.values.profiles.at(p2);
    // The layout is filled by position, so the order has to match the fields of the struct. A
    // field added in the middle would shift the values behind it.
    l = {true,
         123.0,
         8,
         true,
         true,
         true,
         true,
         true,
         true,
         false,
         true,
         SubwoofersCount::two,
         true,
         ChannelType::speaker_2,
         ChannelType::subwoofer,
         "Evening"};
    const nlohmann::json j = c.to_json();
    EXPECT_EQ(j.at("version"), 1);
    EXPECT_EQ(j.at("type"), 2);
    EXPECT_EQ(j.at("values").at("frontAmpSelection_kc"), "Height 3");
    // A selection that is not set is left out of the file, and reading takes a missing key as not
    // set.
    EXPECT_FALSE(j.at("values").contains("sound3DHeight1Selection"));
    const nlohmann::json& first = j.at("values").at("profiles").at(0);
    EXPECT_EQ(first.at("key"), "Profile 1");
    EXPECT_FALSE(first.at("value").contains("fronts"));

    // Going through text and back shows that the values survive as a file would hold them, not
    // just as objects in memory.
    const vlt_gen3_measurement_context back(2, nlohmann::json::parse(j.dump()));
    // Both directions are checked because a context with fewer profiles would compare equal in one
    // of them.
    EXPECT_TRUE(back.equals(c));
    EXPECT_TRUE(c.equals(back));
    EXPECT_EQ(back.values.profiles.at(p2), l);

    // Through the profile's own slots.
    const auto& profile = gen3_models::vlt_kc;
    const auto loaded = profile.load_measurement_context(profile.save_measurement_context(c));
    EXPECT_TRUE(loaded->equals(c));
}

TEST(vlt_gen3_json, new_context_writes_no_selection_keys) {
    const nlohmann::json j = vlt_gen3_measurement_context(1).to_json();
    // Only selections that were made are written, so a new context adds no keys for them.
    EXPECT_EQ(j.at("values").size(), 3u); // chirp_level_offset, profiles, units
    EXPECT_EQ(j.at("values").at("units"), 1);
    EXPECT_EQ(j.at("values").at("profiles").size(), 4u);
}

TEST(vlt_gen3_json, another_model_type_is_refused) {
    try {
        // If the constructor does not throw, the failure macro records it and returns from the
        // test. It throws nothing itself by default, so the handler below cannot hide it.
        vlt_gen3_measurement_context(1, vlt_gen3_measurement_context(2).to_json());
        FAIL() << "a type 2 context loaded as type 1";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid vlt gen3 model type");
    }
}

TEST(vlt_gen3_json, labels_read_exactly_or_not_at_all) {
    const auto read = [](const char* label) {
        return vlt_gen3_measurement_context(
                   1, stored(1, nlohmann::json::array(), {{"backAmpSelection_kb", label}}))
            .values.backAmpSelection_kb;
    };
    EXPECT_EQ(read("Front (Bi-Amp)"), BackAmpSelection_kb::front_bi_amp);
    // A label must match in case and spacing. One that does not is read as not set without an
    // exception, whereas a value that is no string at all is an error.
    EXPECT_EQ(read("front (bi-amp)"), BackAmpSelection_kb::not_set);
    EXPECT_EQ(read("Zone 2 "), BackAmpSelection_kb::not_set);
    EXPECT_EQ(vlt_gen3_measurement_context(1, stored(1, nlohmann::json::array())).values.backAmpSelection_kb,
              BackAmpSelection_kb::not_set);
    EXPECT_THROW(
        vlt_gen3_measurement_context(1, stored(1, nlohmann::json::array(), {{"backAmpSelection_kb", 4}})),
        nlohmann::json::type_error);
}

TEST(vlt_gen3_json, profiles_read_first_wins_and_foreign_ones_are_dropped) {
    nlohmann::json twice = nlohmann::json::array();
    twice.push_back({{"key", "Profile 2"}, {"value", layout_json(true)}});
    auto second = layout_json(false);
    second["name"] = "later";
    twice.push_back({{"key", "Profile 2"}, {"value", second}});
    const vlt_gen3_measurement_context c(0, stored(0, twice));
    EXPECT_TRUE(c.values.profiles.at(p2).enabled);
    // The stored entry has no name, so the name is empty. The initial "Measurement" name is given
    // only to profiles that are missing altogether.
    EXPECT_EQ(c.values.profiles.at(p2).name, "");
    EXPECT_EQ(c.values.profiles.at(p2).num_pos, 7u);
    EXPECT_EQ(c.values.profiles.at(p2).ch1_type, ChannelType::unknown);
    EXPECT_EQ(c.chirp_level_offset(), -4.5);
    // Missing profiles come back with their initial layout, in table order.
    EXPECT_EQ(c.values.profiles.keys(),
              (std::vector<const speaker_profile*>{p2, p1, p3, basic_speaker_profile::profile_4()}));
    EXPECT_EQ(c.profile_name(p1), "Measurement A");

    const nlohmann::json foreign = nlohmann::json::array({{{"key", "Profile 3"}, {"value", layout_json()}}});
    const vlt_gen3_measurement_context amp(6, stored(6, foreign));
    // Profile 3 is a known profile that this type does not have, so it is dropped quietly and
    // Profile 1 is filled in with its initial layout.
    EXPECT_EQ(amp.values.profiles.keys(), (std::vector<const speaker_profile*>{p1}));

    const nlohmann::json unknown = nlohmann::json::array({{{"key", "Profile 9"}, {"value", layout_json()}}});
    // An unknown profile name is treated differently from a foreign one: it cannot be resolved to
    // any profile, so loading fails.
    EXPECT_THROW(vlt_gen3_measurement_context(0, stored(0, unknown)),
                 target_profile_serializer::lookup_error);
    auto missing_flag = layout_json();
    // The group flags are required, so a missing one throws instead of being read as false.
    missing_flag.erase("backs");
    EXPECT_THROW(vlt_gen3_measurement_context(
                     0, stored(0, nlohmann::json::array({{{"key", "Profile 1"}, {"value", missing_flag}}}))),
                 nlohmann::json::out_of_range);
}

TEST(vlt_gen3_json, version_0_gives_the_default_profiles) {
    nlohmann::json j = vlt_gen3_measurement_context(0).to_json();
    j["version"] = 0;
    // The values are replaced by a string that could not be read as an object. Loading succeeds
    // only because version 0 skips them and builds the default profiles.
    j["values"] = "ignored";
    const vlt_gen3_measurement_context c(0, j);
    EXPECT_TRUE(c.equals(vlt_gen3_measurement_context(0)));
    EXPECT_EQ(c.values.profiles.size(), 4u);
    // The defaults have to be usable as they are: three speakers at five positions in the one
    // enabled profile.
    EXPECT_EQ(c.measurement_plan().size(), 15u);
}

} // namespace
} // namespace zov::gen3_priv
