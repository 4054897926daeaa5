// The checked integer reader of stored files: every value that does not fit
// the target is refused with one error, whatever its JSON form.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/json_numbers.h"

namespace zov {
namespace {

using json = nlohmann::json;

// The reader's answer as text: the value read, or the error's message.
template <class T> std::string read_as(const std::string& text) {
    // Turning both outcomes into text lets one table column hold values and refusals alike.
    // std::to_string promotes small types such as uint8_t to int, so they print as digits, not as
    // a character.
    try {
        return std::to_string(json_integer<T>(json::parse(text)));
    } catch (const json::exception& e) {
        return e.what();
    }
}

// The whole message is compared, so a refusal that is worded differently or has another error id
// fails the test.
const std::string refused = "[json.exception.out_of_range.406] number out of range";

TEST(json_integer, values_outside_the_target_are_refused_in_every_json_form) {
    struct row {
        const char* text;
        std::string as_int32, as_uint32, as_int64;
    };
    // Fractions are cut toward zero before the range check: 2147483647.5 still fits int32_t, and
    // -0.5 becomes 0 even for uint32_t, while -1 is refused rather than wrapped.
    // 9223372036854775808 is one above the int64_t maximum; the parser holds it as an unsigned
    // number, so a plain cast would turn it negative.
    const row rows[] = {
        {"5", "5", "5", "5"},
        {"5.9", "5", "5", "5"},
        {"-5.9", "-5", refused, "-5"},
        {"-1", "-1", refused, "-1"},
        {"-0.5", "0", "0", "0"},
        {"2147483647", "2147483647", "2147483647", "2147483647"},
        {"2147483648", refused, "2147483648", "2147483648"},
        {"-2147483648", "-2147483648", refused, "-2147483648"},
        {"-2147483649", refused, refused, "-2147483649"},
        {"4294967295", refused, "4294967295", "4294967295"},
        {"4294967296", refused, refused, "4294967296"},
        {"-4294967296", refused, refused, "-4294967296"},
        {"1e10", refused, refused, "10000000000"},
        {"2147483647.5", "2147483647", "2147483647", "2147483647"},
        {"4294967296.0", refused, refused, "4294967296"},
        {"9223372036854775807", refused, refused, "9223372036854775807"},
        {"9223372036854775808", refused, refused, refused},
        {"18446744073709551615", refused, refused, refused},
        {"1e300", refused, refused, refused},
        {"-1e300", refused, refused, refused},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(read_as<int32_t>(r.text), r.as_int32);
        EXPECT_EQ(read_as<uint32_t>(r.text), r.as_uint32);
        EXPECT_EQ(read_as<int64_t>(r.text), r.as_int64);
    }
    // Types narrower than int are checked against their own limits: 256 is one too many for
    // uint8_t, -32769 one too low for int16_t.
    EXPECT_EQ(read_as<uint8_t>("256"), refused);
    EXPECT_EQ(read_as<int16_t>("-32769"), refused);
    // Not a number at all: the library's type error.
    EXPECT_THROW(json_integer<int32_t>(json("5")), json::type_error);
}

TEST(json_integer, an_optional_member_falls_back_only_when_missing) {
    const json stored = json::parse(R"({"num_pos": 7, "bad": -1})");
    // The fallback 5u also sets the target type to unsigned, which is why the stored -1 below is
    // refused instead of being replaced by 5.
    EXPECT_EQ(json_integer_or(stored, "num_pos", 5u), 7u);
    EXPECT_EQ(json_integer_or(stored, "absent", 5u), 5u);
    EXPECT_THROW(json_integer_or(stored, "bad", 5u), json::out_of_range);
    // Looking for a member in something that is not an object is an error, not a missing member.
    EXPECT_THROW(json_integer_or(json::array(), "num_pos", 5u), json::type_error);
}

} // namespace
} // namespace zov
