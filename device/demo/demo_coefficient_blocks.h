#pragma once
// The coefficient memory of a simulated receiver: a work block written in
// pieces of 32 words, committed to one of 20 slots, both verified by checksum
// queries. Not part of the saved state.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "device/demo/demo_device.h"

namespace zov::device_shim {

constexpr std::size_t block_words = 1024;
constexpr std::size_t block_slots = 20;
constexpr std::size_t words_per_write = 32;

using coefficient_block = std::array<uint32_t, block_words>;

// CRC-32 of the words, each least significant byte first, with the devices'
// final XOR 0x04C11DB7.
uint32_t block_checksum(const coefficient_block& block);

struct coefficient_block_store {
    coefficient_block work_block{};
    std::array<coefficient_block, block_slots> stored_blocks{};

    // "ZOVBLK": a 4-digit word offset and 32 words of 8 hex digits each.
    bool on_set_blk(std::string_view value, std::vector<std::string>& replies);
    // "ZOVBWR": copies the work block into the slot of 8 hex digits.
    bool on_set_bwr(state_iterator member, std::string_view value, std::vector<std::string>& replies);
    // "ZOVBCK": the work block's checksum; the rest is ignored.
    bool on_get_bck(std::string_view mnemonic, std::vector<std::string>& replies) const;
    // "ZOVFCK": the slot of 8 hex digits, then that slot's checksum.
    bool on_get_fck(std::string_view mnemonic, std::string_view rest,
                    std::vector<std::string>& replies) const;

    // Installs the four handlers, which refer to this store.
    void install(std::map<std::string, set_handler, std::less<>>& set_handlers,
                 std::map<std::string, get_handler, std::less<>>& get_handlers);
};

} // namespace zov::device_shim
