/*
 * Pins the CRC-32 routines to fixed values and to each other. The buffer function must equal a
 * register started at all ones, fed through the word or byte routine, and finally XORed with
 * 0x04C11DB7. The step and update functions return the bare register, so the tests apply that XOR
 * themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dsp/engine/crc32.h"

namespace {

TEST(Crc32, KnownValuesOfTheFinalXorVariant) {
    const struct {
        std::string text;
        std::uint32_t crc;
    } cases[] = {{"abc", 0x9FB2593Bu}, {"123456789", 0x07B7FB50u}, {"", 0xFB3EE248u}};
    for (const auto& c : cases)
        EXPECT_EQ(zov::crc32_buffer(c.text.data(), c.text.size()), c.crc) << c.text;
    EXPECT_EQ(zov::crc32_buffer(nullptr, 0), 0xFB3EE248u);
}

TEST(Crc32, StepFeedsWordsLeastSignificantByteFirst) {
    const std::uint32_t words[] = {0x04030201u, 0xDEADBEEFu, 0u};
    const unsigned char bytes[] = {1, 2, 3, 4, 0xEF, 0xBE, 0xAD, 0xDE, 0, 0, 0, 0};
    std::uint32_t crc = 0xFFFFFFFFu;
    for (auto w : words)
        crc = zov::crc32_step(w, crc);
    EXPECT_EQ(crc ^ 0x04C11DB7u, zov::crc32_buffer(bytes, sizeof bytes));
    // No initial value of its own: a zero word on a zero register stays zero.
    EXPECT_EQ(zov::crc32_step(0, 0), 0u);
    // Entry 1 of the table is the polynomial.
    EXPECT_EQ(zov::crc32_step(0x01000000u, 0), 0x04C11DB7u);
}

TEST(Crc32, UpdateContinuesTheRegisterAcrossBuffers) {
    const std::string text = "123456789";
    // Cuts at 0 and 9 are included, so an empty head and an empty tail must leave the register
    // unchanged.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        const std::uint32_t head = zov::crc32_update(0xFFFFFFFFu, text.data(), cut);
        EXPECT_EQ(zov::crc32_update(head, text.data() + cut, text.size() - cut) ^ 0x04C11DB7u, 0x07B7FB50u)
            << cut;
    }
}

} // namespace
