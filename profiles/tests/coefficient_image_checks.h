#pragma once
// Reads the coefficient image back out of the commands an upload sent, and
// checks every block CRC and the payload CRC against a bitwise reference.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov::image_test {

struct block {
    std::size_t address = 0;
    std::vector<uint8_t> bytes;
};

// "PRGB1" + 8 hex digits address, 4 hex digits length, the bytes, 8 hex digits CRC
// (after `prefix`, without the ";"). Fails the test on a malformed or wrong block.
inline block read_block(std::string_view text, std::string_view prefix = "") {
    block b;
    const std::string head = std::string(prefix) + "PRGB1";
    EXPECT_TRUE(text.starts_with(head)) << text;
    text.remove_prefix(head.size());
    if (text.size() < 20)
        return b;
    b.address = std::stoul(std::string(text.substr(0, 8)), nullptr, 16);
    const std::size_t n = std::stoul(std::string(text.substr(8, 4)), nullptr, 16);
    EXPECT_EQ(text.size(), 12 + 2 * n + 8) << text;
    if (text.size() != 12 + 2 * n + 8)
        return b;
    for (std::size_t i = 0; i < n; ++i)
        b.bytes.push_back(
            static_cast<uint8_t>(std::stoul(std::string(text.substr(12 + 2 * i, 2)), nullptr, 16)));
    const uint32_t crc =
        static_cast<uint32_t>(std::stoul(std::string(text.substr(12 + 2 * n, 8)), nullptr, 16));
    EXPECT_EQ(crc, gen3_test::reference_crc(b.bytes.data(), n)) << "block at " << b.address;
    return b;
}

// What one unit's upload wrote: the header words and the payload.
struct unit_image {
    std::vector<uint8_t> header;
    std::vector<uint8_t> payload;
    std::size_t data_blocks = 0;
};

// Reads sent[first] = erase, then the header block, then data blocks until a
// text that is no block; checks addresses, lengths and both CRCs. `first` ends
// past the last data block.
inline unit_image read_unit(const std::vector<std::string>& sent, std::size_t& first, std::string_view prefix,
                            std::size_t header_length) {
    unit_image out;
    EXPECT_EQ(sent.at(first), std::string(prefix) + "PRGS11");
    const block header = read_block(sent.at(first + 1), prefix);
    EXPECT_EQ(header.address, 0u);
    EXPECT_EQ(header.bytes.size(), header_length);
    out.header = header.bytes;
    first += 2;
    const std::string head = std::string(prefix) + "PRGB1";
    while (first < sent.size() && sent[first].starts_with(head)) {
        const block b = read_block(sent[first], prefix);
        EXPECT_EQ(b.address, header_length + out.payload.size());
        EXPECT_LE(b.bytes.size(), 128u);
        out.payload.insert(out.payload.end(), b.bytes.begin(), b.bytes.end());
        ++out.data_blocks;
        ++first;
    }
    if (out.header.size() >= 8) {
        EXPECT_EQ(gen3_test::read_u32(out.header, 0),
                  gen3_test::reference_crc(out.payload.data(), out.payload.size()));
        EXPECT_EQ(gen3_test::read_u32(out.header, 4), header_length + out.payload.size());
    }
    if (out.header.size() == 12) {
        EXPECT_EQ(gen3_test::read_u32(out.header, 8), 2u);
    }
    return out;
}

// The finish text of a unit's image.
inline std::string finish_text(std::string_view prefix, const unit_image& image) {
    return fmt::format("{}PRGF11{:08X}{:08X}", prefix, image.header.size() + image.payload.size(),
                       gen3_test::reference_crc(image.payload.data(), image.payload.size()));
}

inline int32_t word(const std::vector<uint8_t>& bytes, std::size_t index) {
    return static_cast<int32_t>(gen3_test::read_u32(bytes, 4 * index));
}

} // namespace zov::image_test
