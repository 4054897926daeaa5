/*
 * Runs device_safe_text over a table of inputs and byte limits, comparing each result with the
 * exact expected bytes.
 */
#include "core/device_safe_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zov {
namespace {

TEST(DeviceSafeText, StripsSeparatorsAndCutsAtCharacterBoundaries) {
    struct row {
        std::string in;
        std::size_t max;
        std::string out;
    };
    // The limit counts bytes of the result, not characters: "a" plus a three-byte character needs
    // 4, so a limit of 3 leaves "a". The row with an embedded NUL passes its length, 10, because a
    // plain literal would end at the NUL.
    const std::vector<row> rows = {
        {"Living Room", 64, "Living Room"},
        {"x;PRGS11", 64, "xPRGS11"},
        {std::string("a\0b\r\nc\x1f"
                     "d\x7f"
                     "e",
                     10),
         64, "abcde"},
        {"abcdef", 3, "abc"},
        {"\xc3\xa9\xc3\xa9", 3, "\xc3\xa9"}, // two-byte characters
        {"a\xe2\x82\xac", 3, "a"},           // a three-byte character that does not fit
        {"a\xf0\x9f\x94\x8a"
         "b",
         5, "a\xf0\x9f\x94\x8a"},
        {"\xc3\xa9", 0, ""},
        {"caf\xc3\xa9", 64, "caf\xc3\xa9"}, // bytes above 0x7F are kept
    };
    for (const auto& r : rows)
        EXPECT_EQ(device_safe_text(r.in, r.max), r.out) << r.in;
}

} // namespace
} // namespace zov
