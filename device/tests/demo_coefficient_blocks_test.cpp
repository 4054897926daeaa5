// The coefficient memory of the simulated receivers, handler by handler.

#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "device/demo/demo_coefficient_blocks.h"

namespace zov::device_shim {
namespace {

// The sums are fixed numbers and not computed, so a change in the algorithm shows. The ramp has a
// different word at each place and so also reveals a changed word order, which blocks of equal
// words cannot.
TEST(coefficient_blocks, checksums_of_known_blocks) {
    coefficient_block zeros{}, ramp{}, ones{};
    for (uint32_t i = 0; i < block_words; ++i) {
        ramp[i] = i;
        ones[i] = 0xFFFFFFFFu;
    }
    EXPECT_EQ(block_checksum(zeros), 0x733EDAABu);
    EXPECT_EQ(block_checksum(ramp), 0xDFD75ADAu);
    EXPECT_EQ(block_checksum(ones), 0xABD8C8C7u);
}

// The state needs its single key because the commit handler is given an iterator to the entry that
// it updates.
struct store_fixture : ::testing::Test {
    coefficient_block_store store;
    nlohmann::json state = {{"ZOVBWR", ""}};
    std::vector<std::string> replies;

    // 32 words counting up from `first`, at the offset text.
    static std::string write(const std::string& offset, uint32_t first = 1) {
        // Four offset digits and 32 words of eight digits make 260 characters, the only length
        // accepted.
        std::string value = offset;
        for (uint32_t a = 0; a < words_per_write; ++a)
            value += fmt::format("{:08X}", first + a);
        return value;
    }
};

TEST_F(store_fixture, block_writes_fill_the_work_block) {
    // Offset 0x03E0 is 992, so the 32 words end exactly at 1023, the last word. From 0x03E1 only
    // 31 fit: 100 to 130 are stored and the last one is refused.
    EXPECT_TRUE(store.on_set_blk(write("03E0"), replies));
    EXPECT_EQ(store.work_block[992], 1u);
    EXPECT_EQ(store.work_block[1023], 32u);
    // Past the end: words up to the end stay stored, then the command is refused.
    EXPECT_FALSE(store.on_set_blk(write("03E1", 100), replies));
    EXPECT_EQ(store.work_block[993], 100u);
    EXPECT_EQ(store.work_block[1023], 130u);
    EXPECT_EQ(replies, std::vector<std::string>{";"});
}

TEST_F(store_fixture, malformed_block_writes_are_refused) {
    const std::string good = write("0000");
    // One character short, one too long, a bad offset and a bad first word; none may change the
    // block or produce a reply.
    for (const std::string& bad : {good.substr(0, 259), good + "0", "zz00" + good.substr(4),
                                   good.substr(0, 4) + "XYZ00000" + good.substr(12)})
        EXPECT_FALSE(store.on_set_blk(bad, replies)) << bad;
    EXPECT_TRUE(replies.empty());
    const coefficient_block untouched{};
    EXPECT_EQ(store.work_block, untouched);
    // A bad third group keeps the two words before it.
    EXPECT_FALSE(store.on_set_blk(good.substr(0, 20) + "-1x" + good.substr(23), replies));
    EXPECT_EQ(store.work_block[1], 2u);
    EXPECT_EQ(store.work_block[2], 0u);
}

TEST_F(store_fixture, commit_and_slot_checksum) {
    ASSERT_TRUE(store.on_set_blk(write("0000"), replies));
    // Slots are written as eight hex digits: 0x13 is 19, the last one, and 0x14 is out of range.
    EXPECT_FALSE(store.on_set_bwr(state.begin(), "00000014", replies)); // slot 20
    EXPECT_FALSE(store.on_set_bwr(state.begin(), "13", replies));
    EXPECT_TRUE(store.on_set_bwr(state.begin(), "00000013", replies));
    EXPECT_EQ(state["ZOVBWR"], "00000013");
    EXPECT_EQ(store.stored_blocks[19], store.work_block);

    replies.clear();
    const std::string sum = fmt::format("{:08X}", block_checksum(store.work_block));
    EXPECT_TRUE(store.on_get_fck("ZOVFCK", "00000013", replies));
    EXPECT_TRUE(store.on_get_bck("ZOVBCK", replies));
    // The two sums agree because the commit copied the work block into slot 19.
    EXPECT_EQ(replies, (std::vector<std::string>{"ZOVFCK00000013" + sum + ";", "ZOVBCK" + sum + ";"}));
    EXPECT_FALSE(store.on_get_fck("ZOVFCK", "13", replies));
    EXPECT_FALSE(store.on_get_fck("ZOVFCK", "00000014", replies));
}

} // namespace
} // namespace zov::device_shim
