// The generation-3 selections: device replies accepted and refused, in the
// C locale and in a decimal-comma locale, labels and the height choice chain.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "profiles/vlt_gen3/vlt_gen3_selections.h"
#include "tests/support/device/decimal_comma_locale.h"

namespace zov::gen3_priv {
namespace {

// Checks how device replies, which are hexadecimal text, become selection values, and how those
// values map to labels, JSON entries and follow-up choices. Each table binds a target type to its
// payloads; the shared checker runs them all and compares both the verdict and the value left in
// the target. Two tests call that same checker, one in the default locale and one under a
// decimal-comma locale, so a parser that depends on the locale shows up as a difference between
// them. The remaining tests call the label, JSON and choice functions directly.
struct parse_case {
    const char* what;
    std::string payload;
    bool accepted;
    int32_t stored; // the target afterwards; it starts at -7
};

// Runs one case through the parser of the target type.
template <class T> int32_t run(const parse_case& c, bool& accepted) {
    // The start value lies outside every accepted range, so a parser that stores first and
    // validates afterwards is caught: a refused reply must still leave -7 here.
    T target = static_cast<T>(-7);
    accepted = selection_parser(target)(c.payload);
    return static_cast<int32_t>(target);
}

using runner = std::function<int32_t(const parse_case&, bool&)>;

// The std::function hides the target type, which lets tables for different selection types sit in
// one vector.
struct parser_table {
    runner run;
    std::vector<parse_case> cases;
};

// The upper limit belongs to the type: "5" is refused for FrontAmpSelection_kb but accepted for
// SubwoofersCount. The oversized payloads guard against narrowing: "100000000" is 2^32, which cut
// to 32 bits would become 0 and pass as a valid selection.
std::vector<parser_table> tables() {
    return {
        {run<FrontAmpSelection_kb>,
         {{"a label", "3", true, 3},
          {"not set", "4", true, 4},
          {"above not set", "5", false, -7},
          {"no digit", "G", false, -7},
          {"empty", "", true, 0}, // strtoul of nothing is 0, and nothing is left over
          {"trailing text", "1;", false, -7},
          {"above 2^31", "80000000", false, -7},
          {"all bits", "FFFFFFFF", false, -7},
          {"too long", "100000000", false, -7},
          {"negative", "-1", false, -7},
          {"hex prefix", "0x2", true, 2},
          {"decimal point", "1.0", false, -7},
          {"decimal comma", "1,0", false, -7}}},
        {run<Sound3DHeight1Selection>,
         {{"off", "8", true, 8}, {"not set", "9", true, 9}, {"a hex digit", "A", false, -7}}},
        {run<Sound3DHeightSelection_1H_NANO>, {{"back on-wall", "07", true, 7}, {"above", "9", false, -7}}},
        {run<SubwoofersCount>,
         {{"four", "4", true, 4}, {"unlabelled five", "5", true, 5}, {"six", "6", false, -7}}},
        {run<ChannelType>, {{"sub", "1", true, 1}, {"four", "4", true, 4}, {"five", "5", false, -7}}},
    };
}

void check_tables() {
    for (const parser_table& t : tables()) {
        for (const parse_case& c : t.cases) {
            bool accepted = false;
            const int32_t stored = t.run(c, accepted);
            EXPECT_EQ(accepted, c.accepted) << c.what << " '" << c.payload << "'";
            EXPECT_EQ(stored, c.stored) << c.what << " '" << c.payload << "'";
        }
    }
    // The distances of the same queries are decimal numbers with a point.
    double distance = -1;
    EXPECT_TRUE(selection_parser(distance)("12.5"));
    EXPECT_EQ(distance, 12.5);
    // The refused text starts with 13 rather than 12, so a parser that stored the part before the
    // comma would change the distance and fail the next check.
    EXPECT_FALSE(selection_parser(distance)("13,5"));
    EXPECT_EQ(distance, 12.5);
    bool flag = false;
    // A flag is not limited to 0 and 1; this larger value is accepted and reads as true.
    EXPECT_TRUE(selection_parser(flag)("1F"));
    EXPECT_TRUE(flag);
}

TEST(vlt_gen3_selections, replies_parse_in_the_c_locale) {
    check_tables();
}

TEST(vlt_gen3_selections, replies_parse_the_same_in_a_decimal_comma_locale) {
    testing::decimal_comma_locale locale;
    if (!locale.active())
        GTEST_SKIP() << "cannot build a decimal-comma locale here";
    // In a point locale strtod stops at the comma and returns 2. The assertion ends the test in
    // that case, since the tables would then pass without proving anything about commas.
    ASSERT_EQ(std::strtod("2,5", nullptr), 2.5); // the locale is in force
    check_tables();
}

TEST(vlt_gen3_selections, labels_and_not_set) {
    EXPECT_STREQ(label_of(FrontAmpSelection_kb::zone_2), "Zone 2");
    EXPECT_STREQ(label_of(BackAmpSelection_kc::front_wide), "Front Wide");
    EXPECT_STREQ(label_of(Sound3DHeight3Selection::off), "Off");
    EXPECT_STREQ(label_of(SubwoofersCount::four), "Four");
    // A count of five parses but has no label, so asking for one must throw. The exact message is
    // compared, so rewording it breaks this test.
    try {
        label_of(SubwoofersCount::not_set);
        FAIL() << "a label for five subwoofers";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid array<T, N> subscript");
    }
    // Label lookup is case-sensitive, and a label that matches nothing yields not_set instead of
    // an error.
    EXPECT_EQ(selection_from_label<Sound3DHeight2Selection>("Back On-Wall"),
              Sound3DHeight2Selection::back_on_wall);
    EXPECT_EQ(selection_from_label<Sound3DHeight2Selection>("back on-wall"),
              Sound3DHeight2Selection::not_set);

    nlohmann::json values = nlohmann::json::object();
    // An unset selection is represented by a missing key: writing it adds nothing, and reading an
    // absent key below gives not_set back.
    write_selection(values, Sound3DHeight2Selection::not_set);
    EXPECT_TRUE(values.empty());
    write_selection(values, Height1AmpSelection_kc::front_bi_amp);
    EXPECT_EQ(values, (nlohmann::json{{"height1AmpSelection_kc", "Front (Bi-Amp)"}}));
    EXPECT_EQ(read_selection<Height1AmpSelection_kc>(values), Height1AmpSelection_kc::front_bi_amp);
    EXPECT_EQ(read_selection<Height2AmpSelection_kc>(values), Height2AmpSelection_kc::not_set);
}

TEST(vlt_gen3_selections, height_choice_chain) {
    using H1 = Sound3DHeight1Selection;
    using H2 = Sound3DHeight2Selection;
    using H3 = Sound3DHeight3Selection;
    // An unset first height restricts nothing, so it offers the same number of choices as a front
    // position.
    for (H1 h1 : {H1::front_in_ceiling, H1::front_dolby, H1::front_on_wall, H1::not_set})
        EXPECT_EQ(height_2_choices(h1).size(), 6u);
    EXPECT_EQ(height_2_choices(H1::middle_dolby),
              (std::vector<H2>{H2::back_in_ceiling, H2::back_dolby, H2::back_on_wall, H2::off}));
    // Once the first pair is at the back or off, no position remains for a second pair, leaving
    // off as the single choice.
    for (H1 h1 : {H1::back_in_ceiling, H1::back_dolby, H1::back_on_wall, H1::off})
        EXPECT_EQ(height_2_choices(h1), std::vector<H2>{H2::off});
    for (H2 h2 : {H2::middle_in_ceiling, H2::middle_dolby, H2::not_set})
        EXPECT_EQ(height_3_choices(h2).size(), 4u);
    for (H2 h2 : {H2::back_in_ceiling, H2::back_dolby, H2::back_on_wall, H2::off})
        EXPECT_EQ(height_3_choices(h2), std::vector<H3>{H3::off});
    // There is no step for three: a maximum of 3 gives two.
    EXPECT_EQ(max_subwoofers_count(4), SubwoofersCount::four);
    EXPECT_EQ(max_subwoofers_count(3), SubwoofersCount::two);
    EXPECT_EQ(max_subwoofers_count(1), SubwoofersCount::one);
}

} // namespace
} // namespace zov::gen3_priv
