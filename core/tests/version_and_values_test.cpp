/*
 * Checks small value types and the text readers and writers around them: two version formats,
 * property values, progress stages in JSON, distances in device units, and hexadecimal and decimal
 * numbers. Most parsers run over tables in which each row holds a text and either its expected
 * value or the mark that it is refused. The rows matter most at the edges, where the readers
 * differ from each other on empty text, signs, leading spaces, overflow and leftover characters.
 * Distances are worked out from one sample table built anew for each use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/distance_units_table.h"
#include "core/progress_stage.h"
#include "core/property_value.h"
#include "core/text_to_number.h"
#include "core/version_t.h"

using namespace std::string_literals;

namespace {

// When ok is false, expected is not looked at.
struct version_case {
    std::string text;
    bool ok;
    zov::version_t expected;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside the type; without it a
// failing case would be printed as raw bytes.
void PrintTo(const version_case& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
}

class VersionParse : public ::testing::TestWithParam<version_case> {};

TEST_P(VersionParse, ReadsOrRefuses) {
    const auto& c = GetParam();
    if (c.ok) {
        EXPECT_EQ(zov::version_t::parse(c.text), c.expected) << c.text;
    } else {
        // Written out instead of EXPECT_THROW so that the message can be compared too.
        try {
            (void)zov::version_t::parse(c.text);
            FAIL() << "accepted '" << c.text << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "version strings must have format x.y.z");
        }
    }
}

// The s suffix keeps the zero bytes, where a plain literal would end at the first one. A single
// trailing dot or zero byte is accepted, but two are refused. A field is reduced to 32 bits
// instead of being refused, so 4294967296 reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, VersionParse,
    ::testing::Values(version_case{"1.2.3", true, {1, 2, 3}}, version_case{"01.002.3", true, {1, 2, 3}},
                      version_case{"1.2.3.", true, {1, 2, 3}}, version_case{"1.2.3\0"s, true, {1, 2, 3}},
                      version_case{"1.2\0.3"s, true, {1, 2, 3}},
                      version_case{"4294967295.0.0", true, {4294967295u, 0, 0}},
                      version_case{"4294967296.0.0", true, {0, 0, 0}}, version_case{"", false, {}},
                      version_case{"1.2", false, {}}, version_case{"1.2.", false, {}},
                      version_case{"1.2.3.4", false, {}}, version_case{"1..3", false, {}},
                      version_case{"1.a.3", false, {}}, version_case{" 1.2.3", false, {}},
                      version_case{"-1.2.3", false, {}}, version_case{"1.2.3\0\0"s, false, {}},
                      version_case{"1.2.3..", false, {}}));

TEST(Version, TextsOrderAndLiterals) {
    EXPECT_EQ(zov::version_t(1, 2, 3).to_string(), "1.2.3");
    EXPECT_EQ(zov::app_version_to_string({3, 2, 237, 0}), "3.2.237");
    // The fourth field follows a dash, and is left out when it is 0.
    EXPECT_EQ(zov::app_version_to_string({3, 2, 237, 5}), "3.2.237-5");
    EXPECT_LT(zov::version_t(1, 9, 9), zov::version_t(2, 0, 0));
    EXPECT_LT(zov::version_t(2, 0, 9), zov::version_t(2, 1, 0));
    EXPECT_LT(zov::version_t(2, 1, 0), zov::version_t(2, 1, 1));
    EXPECT_NE(zov::version_t(2, 1, 0), zov::version_t(2, 1, 1));
    const zov::version_t literal = "2.4.0";
    EXPECT_EQ(literal, zov::version_t(2, 4, 0));
    EXPECT_EQ(zov::version_t("0.0.0"), zov::version_t());
}

TEST(PropertyValue, TextForms) {
    using zov::property_value;
    // An invalid property, an empty one and an empty list all give empty text, so the text alone
    // cannot tell them apart.
    EXPECT_EQ(zov::property_value_to_string(property_value{zov::invalid_property{}}), "");
    EXPECT_EQ(zov::property_value_to_string(property_value{std::monostate{}}), "");
    EXPECT_EQ(zov::property_value_to_string(property_value{std::vector<std::string>{"a", "b", "c"}}),
              "a, b, c");
    EXPECT_EQ(zov::property_value_to_string(property_value{std::vector<std::string>{}}), "");
    EXPECT_EQ(zov::property_value_to_string(property_value{std::vector<int>{1, -2, 30}}), "1, -2, 30");
    EXPECT_EQ(zov::property_value_to_string(property_value{"x y"s}), "x y");
    EXPECT_EQ(zov::property_value_to_string(property_value{zov::version_t(1, 2, 3)}), "1.2.3");
    EXPECT_EQ(zov::property_value_to_string(property_value{0.1}), "0.1");
    EXPECT_EQ(zov::property_value_to_string(property_value{-35.0}), "-35");
    EXPECT_EQ(zov::property_value_to_string(property_value{-7}), "-7");
    // Booleans are written as digits, not as words.
    EXPECT_EQ(zov::property_value_to_string(property_value{true}), "1");
    EXPECT_EQ(zov::property_value_to_string(property_value{false}), "0");
}

TEST(PropertyValue, InvalidEqualsNothingAndNanEqualsNothing) {
    using zov::property_value;
    const property_value invalid{zov::invalid_property{}};
    // An invalid value does not even equal itself, so a comparison with it always reports a
    // difference; the empty monostate below does equal itself.
    EXPECT_FALSE(zov::property_values_equal(invalid, invalid));
    EXPECT_FALSE(invalid == invalid);
    EXPECT_TRUE(
        zov::property_values_equal(property_value{std::monostate{}}, property_value{std::monostate{}}));
    const property_value nan{std::numeric_limits<double>::quiet_NaN()};
    EXPECT_FALSE(zov::property_values_equal(nan, nan));
    EXPECT_TRUE(zov::property_values_equal(property_value{1}, property_value{1}));
    // The held types must match as well as the numbers: an int 1 is not a double 1.0.
    EXPECT_FALSE(zov::property_values_equal(property_value{1}, property_value{1.0}));
    EXPECT_FALSE(zov::property_values_equal(property_value{std::vector<int>{1, 2}},
                                            property_value{std::vector<int>{1}}));
    EXPECT_TRUE(zov::property_values_equal(property_value{zov::version_t(1, 2, 3)},
                                           property_value{zov::version_t(1, 2, 3)}));
}

TEST(ProgressStage, Json) {
    EXPECT_EQ(nlohmann::json(zov::progress_stage::customizing_levels), "customizing_levels");
    // Stages are written by name, but can be read from a name or a number. A fraction or a boolean
    // counts as a number too.
    EXPECT_EQ(nlohmann::json(static_cast<zov::progress_stage>(12)), "customizing_context");
    EXPECT_EQ(nlohmann::json("done").get<zov::progress_stage>(), zov::progress_stage::done);
    EXPECT_EQ(nlohmann::json(4).get<zov::progress_stage>(), zov::progress_stage::customizing_levels);
    EXPECT_EQ(nlohmann::json(6.7).get<zov::progress_stage>(), zov::progress_stage::calculate);
    EXPECT_EQ(nlohmann::json(true).get<zov::progress_stage>(), zov::progress_stage::measuring);
    // Names are case-sensitive. An unknown name is treated like any other value that is not a
    // number, hence the message about the type.
    for (const auto& bad : {nlohmann::json("Done"), nlohmann::json::array(), nlohmann::json(nullptr)}) {
        try {
            (void)bad.get<zov::progress_stage>();
            FAIL() << bad.dump();
        } catch (const nlohmann::json::type_error& e) {
            EXPECT_EQ(e.id, 302);
            EXPECT_NE(std::string(e.what()).find("type must be number, but is "), std::string::npos);
        }
    }
    // A number that names no stage gets a different error from a wrong type. Values such as 1e300
    // and NaN have to be caught before the conversion, because casting a double that does not fit
    // an integer is undefined.
    for (const auto& bad :
         {nlohmann::json(8), nlohmann::json(-1), nlohmann::json(1e300), nlohmann::json(NAN)})
        EXPECT_THROW((void)bad.get<zov::progress_stage>(), nlohmann::json::out_of_range) << bad.dump();
}

// In each row the first number is the key, the third the maximum, the fourth the step and the
// fifth the units per millisecond. The last one tells how many small units make a large one: 12
// inches to a foot, 100 centimetres to a metre.
zov::distance_units_table device_table() {
    zov::distance_units_table t;
    t.add({2, 0.0, 177.0, 1.0, 6.75195, "{}", 1.0});
    t.add({3, 0.0, 180.0, 1.0, 6.86, "{}", 1.0});
    t.add({0, 0.0, 354.0, 2.0, 13.5, "{}' {}\"", 12.0});
    t.add({1, 0.0, 900.0, 5.0, 34.3, "{}.{:02} m", 100.0});
    return t;
}

struct distance_case {
    double value;
    int32_t key;
    std::string text;
};

void PrintTo(const distance_case& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::to_string(c.value) + " key " + std::to_string(c.key));
}

class FormatDistance : public ::testing::TestWithParam<distance_case> {};

// Splitting first would turn 11.6 inches into 0 feet 12; rounded first, it is 12 inches and gives
// 1' 0". In the same way 199.6 becomes 200 and prints as 2.00 m.
TEST_P(FormatDistance, RoundsBeforeSplitting) {
    const auto& c = GetParam();
    EXPECT_EQ(zov::format_distance(device_table(), c.value, c.key), c.text) << c.value;
}

// -0.4 rounds to zero and must not keep its minus sign. Key 7 is not in the table, and that row
// gives empty text, as NaN does.
INSTANTIATE_TEST_SUITE_P(Table, FormatDistance,
                         ::testing::Values(distance_case{100.0, 0, "8' 4\""},
                                           distance_case{11.6, 0, "1' 0\""},
                                           distance_case{250.0, 1, "2.50 m"},
                                           distance_case{199.6, 1, "2.00 m"}, distance_case{5.4, 1, "0.05 m"},
                                           distance_case{-250.0, 1, "-2.50 m"},
                                           distance_case{-0.4, 1, "0.00 m"}, distance_case{42.0, 3, "42"},
                                           distance_case{42.0, 7, ""},
                                           distance_case{std::numeric_limits<double>::quiet_NaN(), 1, ""}));

TEST(DistanceTable, ConversionsAndAbsentKeys) {
    const auto t = device_table();
    EXPECT_DOUBLE_EQ(t.round_to_step(1.0, 0), 14.0); // 13.5 / 2 = 6.75 -> 7 steps
    // 100 ms times 34.3 is 3430, far over the row's maximum of 900: round_to_step() does not limit
    // the result, while quantize_key() does.
    EXPECT_DOUBLE_EQ(t.round_to_step(100.0, 1), 3430.0);
    EXPECT_DOUBLE_EQ(t.quantize_key(100.0, 1), 900.0);
    EXPECT_DOUBLE_EQ(t.quantize(10.0, zov::distance_units::metric), 69.0);   // 68.6
    EXPECT_DOUBLE_EQ(t.quantize(10.0, zov::distance_units::imperial), 68.0); // 67.5195
    // An unknown unit uses the row with key 1: 34.3 / 5 = 6.86, rounded to 7 steps of 5.
    EXPECT_DOUBLE_EQ(t.quantize(1.0, static_cast<zov::distance_units>(9)), 35.0);
    // This goes the other way, from units to milliseconds: 343 / 34.3 = 10.
    EXPECT_DOUBLE_EQ(t.scale_value(343.0, 1), 10.0);
    const auto r = t.row(0);
    EXPECT_EQ(r.maximum, 354.0);
    EXPECT_EQ(r.step, 2.0);
    const auto ms = t.row_in_milliseconds(1);
    EXPECT_DOUBLE_EQ(ms.maximum, 900.0 / 34.3);
    EXPECT_DOUBLE_EQ(ms.step, 5.0 / 34.3);
    // Key 9 is absent, and each lookup answers with zeros instead of throwing.
    EXPECT_EQ(t.round_to_step(1.0, 9), 0.0);
    EXPECT_EQ(t.quantize_key(1.0, 9), 0.0);
    EXPECT_EQ(t.scale_value(1.0, 9), 0.0);
    EXPECT_EQ(t.row(9).maximum, 0.0);
    EXPECT_EQ(t.row_in_milliseconds(9).step, 0.0);

    zov::distance_units_table half;
    half.add({5, 0.0, 10.0, 0.5, 1.0, "{}", 1.0});
    // 1.25 / 0.5 is 2.5 steps. Halves round away from zero, to 3 steps here and to -3 below.
    EXPECT_DOUBLE_EQ(half.round_to_step(1.25, 5), 1.5);
    EXPECT_DOUBLE_EQ(half.round_to_step(-1.25, 5), -1.5);

    // Steps are stored apart from the keys. Key 5 is still known but its step is gone, so this
    // throws, unlike an absent key.
    zov::distance_units_table broken = half;
    broken.steps.clear();
    EXPECT_THROW((void)broken.row(5), std::out_of_range);
}

struct hex_case {
    std::string text;
    bool ok;
    uint32_t value;
};

void PrintTo(const hex_case& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
}

class ParseHex32 : public ::testing::TestWithParam<hex_case> {};

TEST_P(ParseHex32, ScanfWidthEightRules) {
    const auto& c = GetParam();
    // The starting value shows that a refused text leaves the output untouched.
    uint32_t v = 0xDEADBEEF;
    EXPECT_EQ(zov::parse_hex32(c.text.data(), c.text.size(), v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 0xDEADBEEF) << c.text;
}

// At most eight characters count: 123456789 loses its last digit and is accepted, while the Z in
// 1234567Z falls within the eight and refuses the text. Leading spaces, a sign and 0x are allowed,
// but 0x or a sign needs a digit after it, and a space at the end is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseHex32,
    ::testing::Values(hex_case{"0000001F", true, 31}, hex_case{"1F", true, 31}, hex_case{"1f", true, 31},
                      hex_case{"123456789", true, 0x12345678}, hex_case{"0x1F", true, 31},
                      hex_case{"  1F", true, 31}, hex_case{"+A", true, 10}, hex_case{"-1", true, 0xFFFFFFFF},
                      hex_case{"FFFFFFFF", true, 0xFFFFFFFF}, hex_case{"1234567Z", false, 0},
                      hex_case{"", false, 0}, hex_case{"1F ", false, 0}, hex_case{"0x", false, 0},
                      hex_case{"G", false, 0}, hex_case{"-", false, 0}, hex_case{"  ", false, 0}));

TEST(ParseHex32, LooksOnlyAtTheGivenLength) {
    uint32_t v = 0;
    // The length ends the text, not a zero byte, so the two letters behind it are not read.
    EXPECT_TRUE(zov::parse_hex32("1FZZ", 2, v));
    EXPECT_EQ(v, 0x1Fu);
    EXPECT_FALSE(zov::parse_hex32(nullptr, 0, v));
}

// The device framings' fields: bare digits only, unlike the scanf-style reader above.
TEST(ParseHexField, TakesBareDigitsOfTheWholeFieldOnly) {
    EXPECT_EQ(zov::parse_hex_field("1f"), 0x1Fu);
    EXPECT_EQ(zov::parse_hex_field("00A0"), 0xA0u);
    EXPECT_EQ(zov::parse_hex_field("FFFFFFFF"), 0xFFFFFFFFu);
    // Nine digits are refused here, where parse_hex32() would drop the ninth.
    for (const char* bad : {"", "123456789", "0x1F", " 1F", "+A", "-1", "1F ", "G"})
        EXPECT_EQ(zov::parse_hex_field(bad), std::nullopt) << bad;
}

struct unsigned_case {
    std::string text;
    std::optional<unsigned> expected;
};

void PrintTo(const unsigned_case& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
}

class ParseUnsigned : public ::testing::TestWithParam<unsigned_case> {};

TEST_P(ParseUnsigned, WholeTextOnly) {
    EXPECT_EQ(zov::parse_unsigned(GetParam().text), GetParam().expected) << GetParam().text;
}

// Empty text reads as 0, yet a lone space is refused. Both -1, which wraps round, and 99999999999,
// which is held at the limit, give 4294967295, so a caller cannot tell them from that number
// itself.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseUnsigned,
    ::testing::Values(unsigned_case{"120", 120u}, unsigned_case{"", 0u}, unsigned_case{"12a", std::nullopt},
                      unsigned_case{" 7", 7u}, unsigned_case{"+7", 7u}, unsigned_case{"-1", 4294967295u},
                      unsigned_case{"4294967295", 4294967295u}, unsigned_case{"99999999999", 4294967295u},
                      unsigned_case{"7 ", std::nullopt}, unsigned_case{" ", std::nullopt},
                      unsigned_case{"-", std::nullopt}, unsigned_case{"0x10", std::nullopt}));

} // namespace

// The message is compared only for refused texts, and expected only for accepted ones.
struct app_version_case {
    std::string text;
    bool valid;
    zov::app_version expected;
    std::string message;
};

void PrintTo(const app_version_case& c, std::ostream* os) {
    *os << '"';
    // A line break is shown as a backslash and an n, so that a case's name stays on one line.
    for (const char ch : std::string(c.text))
        *os << (ch == '\n' ? std::string("\\n") : std::string(1, ch));
    *os << '"';
}

class AppVersionParse : public ::testing::TestWithParam<app_version_case> {};

TEST_P(AppVersionParse, ReadsFourFieldsOrThrows) {
    const auto& c = GetParam();
    if (c.valid) {
        EXPECT_EQ(zov::app_version(c.text), c.expected) << c.text;
        return;
    }
    try {
        (void)zov::app_version(c.text);
        ADD_FAILURE() << "accepted " << c.text;
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(e.what(), c.message);
    }
}

// Refused texts give this message, with the remainder added when something is left after four
// fields.
const std::string bad_app_version = "version strings must have format w.x.y.z";

INSTANTIATE_TEST_SUITE_P(
    Table, AppVersionParse,
    ::testing::Values(app_version_case{"1.11.2", true, {1, 11, 2, 0}, ""},
                      app_version_case{"1.11.2.7", true, {1, 11, 2, 7}, ""},
                      app_version_case{"3.2-237-ga089612", true, {3, 2, 237, 0}, ""},
                      app_version_case{"1.11.3-gabc", true, {1, 11, 3, 0}, ""},
                      app_version_case{"1.11.3-4", true, {1, 11, 3, 4}, ""},
                      app_version_case{"", true, {0, 0, 0, 0}, ""},
                      app_version_case{"1.11.2.", true, {1, 11, 2, 0}, ""},
                      app_version_case{"1.11.3.4.5", false, {}, bad_app_version + ", got leftover: 5"},
                      app_version_case{"1.2.3.4-gabc", true, {1, 2, 3, 4}, ""},
                      app_version_case{"v1.12", false, {}, bad_app_version},
                      app_version_case{"1.x", false, {}, bad_app_version},
                      app_version_case{"1..2", false, {}, bad_app_version},
                      app_version_case{"1.12\n", false, {}, bad_app_version}));

TEST(AppVersion, NewerWhenTheFirstDifferingFieldIsGreater) {
    const zov::app_version current("1.11.2");
    EXPECT_GT(zov::app_version("1.11.10"), current); // numbers, not text
    EXPECT_GT(zov::app_version("1.11.2.1"), current);
    EXPECT_GT(zov::app_version("1.12.0"), current);
    // A missing fourth field equals 0, so these two are the same version.
    EXPECT_FALSE(zov::app_version("1.11.2.0") > current);
    // The second field decides, 10 against 11, and the large numbers behind it no longer count.
    EXPECT_LT(zov::app_version("1.10.99.99"), current);
    // Compared as signed numbers, the first field would be -1 and the order would turn round.
    EXPECT_GT(zov::app_version(4294967295u, 0, 0, 0), zov::app_version(1, 0, 0, 0)); // unsigned
}
