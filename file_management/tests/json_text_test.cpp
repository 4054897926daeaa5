/*
 * Holds parse_json_text and dump_json_text to the behaviour of nlohmann/json, which serves as the
 * reference. Listed texts must either give the same value and the same dump as the library's
 * parser or be refused with parse_error. Random edits of one valid document then look for texts on
 * which the two parsers disagree. The writer is compared byte for byte with the library's dump and
 * read back through the parser under test.
 */
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "file_management/json_text.h"

namespace zov {
namespace {

using nlohmann::json;

// Searches the value depth first. Iterating a scalar json yields that scalar itself, so the check
// on the element is what ends the recursion: an integer 5 visits itself once, is neither
// structured nor a float, and gives false.
bool has_non_finite(const json& j) {
    if (j.is_number_float())
        return !std::isfinite(j.get<double>());
    for (const auto& element : j)
        if ((element.is_structured() || element.is_number_float()) && has_non_finite(element))
            return true;
    return false;
}

// The same value as the JSON library's own parser gives, number kinds included.
void expect_like_library(const std::string& text) {
    const json ours = parse_json_text(text);
    const json theirs = json::parse(text);
    EXPECT_EQ(ours, theirs) << text;
    // json's == treats 1 and 1.0 as equal, so only the dumps, "1" against "1.0", reveal a number
    // read as the wrong kind.
    EXPECT_EQ(ours.dump(), theirs.dump()) << text;
}

TEST(JsonText, ReadsWhatTheLibraryReads) {
    // The integers sit on both sides of the 64-bit limits: 18446744073709551615 is the largest
    // unsigned value, and one more no longer fits. The object with "b" twice checks that duplicate
    // keys resolve as in the library.
    const char* const texts[] = {
        "0",
        "-0",
        "1",
        "-1",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "0.5",
        "-12.25e-3",
        "1E+2",
        "1e-320",
        "true",
        "false",
        "null",
        R"("")",
        R"("a\"b\\c\/d\b\f\n\r\t")",
        R"("\u00e9\u20AC\ud83d\ude00")",
        "\"\xc3\xa9\xe2\x82\xac\"",
        "[]",
        "{}",
        " \t\r\n[ 1 , 2.0 ,\"x\" ] ",
        R"({"b":1,"a":[{"c":null}],"b":2})",
        "\xEF\xBB\xBF{\"bom\":true}",
        R"([[[[[[]]]]]])",
    };
    for (const char* text : texts)
        expect_like_library(text);
}

TEST(JsonText, RefusesWhatIsNotStrictJson) {
    // Beside plain syntax errors, the strings cover lone surrogate escapes and raw bytes that are
    // not valid UTF-8, such as the overlong \xc0\xaf and the encoded surrogate \xed\xa0\x80.
    const char* const texts[] = {
        "",
        " ",
        "{",
        "[1,]",
        "[,1]",
        "{\"a\"}",
        "{\"a\":}",
        "{a:1}",
        "01",
        "1.",
        ".5",
        "1e",
        "+1",
        "-",
        "NaN",
        "Infinity",
        "1e999",
        "-1e999",
        "tru",
        "nul",
        "\"abc",
        "\"a\x01\"",
        R"("\x")",
        R"("\u12")",
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        "\"\xff\"",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "1 2",
        "[1] x",
        "{} {}",
        "// c\n1",
        "'a'",
    };
    for (const char* text : texts)
        EXPECT_THROW((void)parse_json_text(text), json::parse_error) << text;
    // The brackets balance, so nesting depth is the only ground for refusal.
    EXPECT_THROW((void)parse_json_text(std::string(600, '[') + std::string(600, ']')), json::parse_error);
}

TEST(JsonText, AgreesWithTheLibraryOnDamagedText) {
    const std::string base =
        R"({"a":[1,-2,3.5,1e10,"s\u00e9\n",true,false,null,{"k":[]}],"b":{"c":"d","e":0.125}})";
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 rng(7);
    const char pieces[] = "{}[],:\"\\-+.eE0123456789 tnrfalsu";
    for (int round = 0; round < 20000; ++round) {
        std::string text = base;
        const int edits = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int e = 0; e < edits; ++e) {
            const auto at = std::uniform_int_distribution<std::size_t>(0, text.size())(rng);
            // Both bounds are inclusive and sizeof counts the terminating zero, so sizeof - 2 is
            // the index of the last real character.
            const char c = pieces[std::uniform_int_distribution<std::size_t>(0, sizeof pieces - 2)(rng)];
            // at may equal text.size(), which is a valid place to insert but not to erase, so that
            // case falls through to the insertion.
            if (rng() % 2 == 0 && at < text.size())
                text.erase(at, 1);
            else
                text.insert(at, 1, c);
        }
        json theirs;
        bool they_read = true;
        try {
            theirs = json::parse(text);
        } catch (const json::exception&) {
            // The wider json::exception is caught because the library reports a number overflow as
            // out_of_range, not as parse_error.
            they_read = false;
        }
        try {
            const json ours = parse_json_text(text);
            ASSERT_TRUE(they_read) << text;
            ASSERT_EQ(ours.dump(), theirs.dump()) << text;
        } catch (const json::parse_error&) {
            // Only numbers beyond a double are refused where the library reads them.
            ASSERT_TRUE(!they_read || has_non_finite(theirs)) << text;
        }
    }
}

TEST(JsonText, WritesWhatTheLibraryWrites) {
    const json values[] = {
        json::parse(R"({"z":1,"a":[true,false,null],"m":{"y":"x","b":-3}})"),
        json(75.0),
        json(-0.0),
        json(0.1),
        json(1e-7),
        json(1e21),
        json(123456789.125),
        json(5e-324),
        json(1.7976931348623157e308),
        json(0.3333333333333333),
        json(-12345678901234567.0),
        json(1e16),
        json(1e15),
        json(999999999999999.9),
        json(0.0001),
        json(0.00001234),
        json(-1.5e-300),
        json(std::uint64_t{18446744073709551615u}),
        json(std::int64_t{-42}),
        json("quote\" backslash\\ nl\n tab\t bell\x07 del\x7f \xc3\xa9 \xf0\x9f\x98\x80"),
        json::array(),
        json::object(),
    };
    for (const auto& v : values) {
        EXPECT_EQ(dump_json_text(v), v.dump());
        EXPECT_EQ(parse_json_text(dump_json_text(v)), v);
    }
    // JSON has no form for NaN or infinity, so both are written as null.
    EXPECT_EQ(dump_json_text(json::array({NAN, INFINITY})), "[null,null]");
    EXPECT_THROW((void)dump_json_text(json("\xff")), json::type_error);
}

} // namespace
} // namespace zov
