#pragma once
// Checks of a generation-3 coefficient image shared by the road tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov::gen3_test {

// Every slot of a full image: both markers, the payload CRC, the 1 after it
// and zeros to the slot's end.
inline void expect_full_slots(const std::vector<uint8_t>& image) {
    const uint8_t start[] = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11};
    const uint8_t end[] = {0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21};
    for (std::size_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const std::size_t base = slot * 32768;
        EXPECT_EQ(std::memcmp(&image[base], start, 8), 0);
        EXPECT_EQ(std::memcmp(&image[base + 32468], end, 8), 0);
        EXPECT_EQ(read_u32(image, base + 8), reference_crc(&image[base + 16], 32460));
        EXPECT_EQ(read_u32(image, base + 12), 1u);
        EXPECT_TRUE(std::all_of(image.begin() + static_cast<std::ptrdiff_t>(base + 32476),
                                image.begin() + static_cast<std::ptrdiff_t>(base + 32768),
                                [](uint8_t b) { return b == 0; }));
    }
}

} // namespace zov::gen3_test
