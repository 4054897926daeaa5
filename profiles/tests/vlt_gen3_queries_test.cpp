// The speaker-setup queries of the generation-3 context: their order per
// model type, their parsers and the units conversion.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"

namespace zov::gen3_priv {
namespace {

using namespace std::chrono_literals;

// Profiles are told apart by address, and this pointer is the key under which the context keeps
// Profile 1's values.
const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();

// Only the texts are read and nothing is sent, so a list of queries can be compared without a
// connection.
std::vector<std::string> wire_queries(std::vector<std::shared_ptr<command>> queries) {
    std::vector<std::string> texts;
    for (const auto& q : queries)
        texts.emplace_back(q->getter().text);
    return texts;
}

// The profile number goes in after the fourth character: "LPSP5" becomes "LPSP15?;" for Profile 1
// and "LPSP25?;" for Profile 2. The profiles are the outer loop, so one profile's queries are
// finished before the next one starts.
std::vector<std::string> per_profile(const std::vector<std::string>& formats, int profiles) {
    std::vector<std::string> out;
    for (int n = 1; n <= profiles; ++n)
        for (const std::string& f : formats)
            out.push_back(f.substr(0, 4) + std::to_string(n) + f.substr(4) + "?;");
    return out;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(vlt_gen3_queries, type_0_asks_31_queries_in_order) {
    vlt_gen3_measurement_context c(0);
    const auto texts = wire_queries(c.build_queries());
    const auto expected =
        concat(concat({"SS3DHL?;", "SS3DH1?;"},
                      per_profile({"LPSP5", "SSSP1", "SSSP8", "SSSP6", "SSSP7", "SSSP9", "SSSPA"}, 4)),
               {"GCDU?;"});
    // Two height queries, seven for each of four profiles and the units make 2 + 28 + 1 = 31. The
    // units come last, after the distances they apply to.
    EXPECT_EQ(texts.size(), 31u);
    EXPECT_EQ(texts, expected);
}

TEST(vlt_gen3_queries, type_2_asks_45_queries_in_order) {
    vlt_gen3_measurement_context c(2);
    const auto queries = c.build_queries();
    const auto expected = concat(
        concat({"SSAMF?;", "SSAMS?;", "SSAMB?;", "SSAMH1?;", "SSAMH2?;", "SS3DH1?;", "SS3DH2?;", "SS3DH3?;"},
               per_profile({"LPSP5", "SSSP1", "SSSP8", "SSSP6", "SSSP7", "SSSP9", "SSSPA", "SSSPB", "SSSPC"},
                           4)),
        {"GCDU?;"});
    // Eight general queries, nine for each of four profiles and the units make 8 + 36 + 1 = 45.
    // Index 8 is therefore the first query of Profile 1, its front left distance.
    EXPECT_EQ(queries.size(), 45u);
    EXPECT_EQ(wire_queries(queries), expected);
    EXPECT_EQ(queries[4]->description(), "height 2 selection");
    EXPECT_EQ(queries[8]->description(), "front left distance check");
    EXPECT_EQ(queries.back()->description(), "Units");
}

TEST(vlt_gen3_queries, other_types) {
    vlt_gen3_measurement_context nano(5);
    const auto n = wire_queries(nano.build_queries());
    // Type 5 has a single general query, then seven for each profile and the units, 30 in all. It
    // does not ask for the Height 1 selection.
    EXPECT_EQ(n.size(), 1u + 4 * 7 + 1);
    EXPECT_EQ(n.front(), "SSAMS?;");
    EXPECT_EQ(std::count(n.begin(), n.end(), "SS3DH1?;"), 0);

    vlt_gen3_measurement_context amp(6);
    // Type 6 has one profile and asks its distance as LPSP11, where the other types ask LPSP15.
    EXPECT_EQ(wire_queries(amp.build_queries()),
              (std::vector<std::string>{"LPSP11?;", "Z1SPT1?;", "Z1SPT2?;", "GCDU?;"}));

    vlt_gen3_measurement_context kb(1);
    const auto b = wire_queries(kb.build_queries());
    EXPECT_EQ(std::vector<std::string>(b.begin(), b.begin() + 5),
              (std::vector<std::string>{"SSAMF?;", "SSAMS?;", "SSAMB?;", "SS3DH1?;", "SS3DH2?;"}));
    EXPECT_EQ(b.size(), 5u + 4 * 8 + 1);
}

TEST(vlt_gen3_queries, building_them_sets_the_chirp_offset) {
    vlt_gen3_measurement_context c(3);
    c.set_chirp_level_offset(3.5);
    // Building the queries also changes the context: the offset of 3.5 set before is replaced by
    // -6.0. A caller who wants another offset has to set it after this call.
    c.build_queries();
    EXPECT_EQ(c.chirp_level_offset(), -6.0);
}

TEST(vlt_gen3_queries, replies_are_parsed_into_the_context) {
    vlt_gen3_measurement_context c(1);
    auto queries = c.build_queries();
    // The mnemonic is the query's text without its last two characters "?;", and the payload is
    // joined to it as the device would do: "SSAMF?;" with "3" gives "SSAMF3".
    const auto answer = [&](size_t i, std::string_view payload) {
        queries[i]->getter();
        const std::string mnemonic(queries[i]->getter().text.substr(0, queries[i]->getter().text.size() - 2));
        return queries[i]->verify_getter(mnemonic + std::string(payload));
    };
    EXPECT_EQ(answer(0, "3"), command::VGR::done);
    EXPECT_EQ(c.values.frontAmpSelection_kb, FrontAmpSelection_kb::height_2);
    EXPECT_EQ(answer(0, "4"), command::VGR::done); // "not set" is accepted from the device
    EXPECT_EQ(c.values.frontAmpSelection_kb, FrontAmpSelection_kb::not_set);
    // A failed reply leaves the context as it was. 5 is one above the last accepted value and "G"
    // is no number, so the selection still reads not_set from the reply before.
    EXPECT_EQ(answer(0, "5"), command::VGR::failed);
    EXPECT_EQ(answer(0, "G"), command::VGR::failed);
    EXPECT_EQ(c.values.frontAmpSelection_kb, FrontAmpSelection_kb::not_set);
    // Profile 1: LPSP15, SSSP11, SSSP18 ...
    EXPECT_EQ(answer(5, "42.5"), command::VGR::done);
    EXPECT_EQ(c.values.profiles.at(profile_1).front_left_distance, 42.5);
    EXPECT_EQ(answer(6, "2"), command::VGR::done);
    EXPECT_EQ(c.values.profiles.at(profile_1).subwoofers_count, SubwoofersCount::two);
    // The surrounds reply is reduced to yes or no: "1F" switches them on and "0" off again, so an
    // earlier true does not stick.
    EXPECT_EQ(answer(7, "1F"), command::VGR::done);
    EXPECT_TRUE(c.values.profiles.at(profile_1).surrounds);
    EXPECT_EQ(answer(7, "0"), command::VGR::done);
    EXPECT_FALSE(c.values.profiles.at(profile_1).surrounds);
}

TEST(vlt_gen3_units, device_steps_become_the_chosen_unit) {
    vlt_gen3_measurement_context c(3);
    for (auto& [profile, layout] : c.values.profiles)
        layout.front_left_distance = 100;
    c.values.profiles.at(basic_speaker_profile::profile_2()).front_left_distance = 1000;
    c.values.profiles.at(basic_speaker_profile::profile_3()).front_left_distance = 0;

    // The copy is taken before the first conversion because the distances are changed in place.
    // Converting c a second time would start from 500 and not from the 100 steps the device
    // reported.
    vlt_gen3_measurement_context imperial(c);
    ASSERT_TRUE(c.apply_device_units("1"));
    EXPECT_EQ(c.values.units, 1);
    // Unit 1 has steps of 5 and a maximum of 900: 100 steps give 500, and 1000 steps would give
    // 5000 and are cut to 900. Unit 0 below has steps of 2, so the same 100 steps give 200.
    EXPECT_EQ(c.values.profiles.at(profile_1).front_left_distance, 500.0);
    EXPECT_EQ(c.values.profiles.at(basic_speaker_profile::profile_2()).front_left_distance, 900.0); // clamped
    EXPECT_EQ(c.values.profiles.at(basic_speaker_profile::profile_3()).front_left_distance, 0.0);

    ASSERT_TRUE(imperial.apply_device_units("0"));
    EXPECT_EQ(imperial.values.units, 0);
    EXPECT_EQ(imperial.values.profiles.at(profile_1).front_left_distance, 200.0);
}

TEST(vlt_gen3_units, a_unit_above_1_is_refused_and_nothing_changes) {
    // "2" and "-1" lie outside the two known units. "1x" and "1.0" start with a valid 1, so they
    // show that the whole payload has to match and not just its beginning.
    for (const char* payload : {"2", "1x", "-1", "1.0"}) {
        vlt_gen3_measurement_context c(0);
        c.values.units = 0;
        c.values.profiles.at(profile_1).front_left_distance = 100;
        EXPECT_FALSE(c.apply_device_units(payload)) << payload;
        EXPECT_EQ(c.values.units, 0);
        EXPECT_EQ(c.values.profiles.at(profile_1).front_left_distance, 100.0);
    }
}

} // namespace
} // namespace zov::gen3_priv
