#pragma once
// The coefficient memory of a simulated receiver: a work block written in
// pieces of 32 words, committed to one of 20 slots, both verified by checksum
// queries; and the coefficient image of the generation-3 receivers, written in
// blocks after an erase and started by the finish command. The committed slots
// and the started image are kept with the receiver's state, as a real device
// keeps them across power cycles.

#include <array>
#include <bitset>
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
// Larger than either generation-3 image; a block beyond it is not stored.
constexpr std::size_t largest_image = std::size_t{1} << 18;

// The state members the memory is kept under: the committed slots by their slot text ("00000003"),
// each as its 1024 words of 8 hex digits; the started image as 2 hex digits a byte.
inline constexpr const char* kept_slots_key = "__coefficient_slots";
inline constexpr const char* kept_image_key = "__coefficient_image";

using coefficient_block = std::array<uint32_t, block_words>;

// CRC-32 of the words, each least significant byte first, with the devices'
// final XOR 0x04C11DB7.
uint32_t block_checksum(const coefficient_block& block);

struct coefficient_block_store {
    coefficient_block work_block{};
    std::array<coefficient_block, block_slots> stored_blocks{};
    std::bitset<block_slots> committed; // the slots a "ZOVBWR" wrote, now or before
    std::vector<uint8_t> work_image;    // the blocks written since the last erase
    std::vector<uint8_t> image;         // the image the last finish started

    // "ZOVBLK": a 4-digit word offset and 32 words of 8 hex digits each.
    bool on_set_blk(std::string_view value, std::vector<std::string>& replies);
    // "ZOVBWR": copies the work block into the slot of 8 hex digits.
    bool on_set_bwr(state_iterator member, std::string_view value, std::vector<std::string>& replies);
    // "ZOVBCK": the work block's checksum; the rest is ignored.
    bool on_get_bck(std::string_view mnemonic, std::vector<std::string>& replies) const;
    // "ZOVFCK": the slot of 8 hex digits, then that slot's checksum.
    bool on_get_fck(std::string_view mnemonic, std::string_view rest,
                    std::vector<std::string>& replies) const;

    // "PRGB0": an 8-digit byte offset, a 4-digit byte count and the bytes as hex pairs, written
    // into the work image; false when malformed or past the largest image (nothing stored).
    bool write_image_block(std::string_view value);
    // "PRGS0" with "1": the old coefficients are erased.
    void erase_image();
    // "PRGF0": the image written since the erase starts, cut to the length its first 8 hex digits
    // give when they do.
    void start_image(std::string_view value);

    // Adds the committed slots and the started image to a state about to be saved.
    void save_to(nlohmann::json& saved) const;
    // Takes them out of a state read from its file (they are no settings a command reaches). An
    // entry that cannot be read is logged and left empty.
    void restore_from(nlohmann::json& state, std::string_view device_name);

    // Installs the four handlers, which refer to this store.
    void install(std::map<std::string, set_handler, std::less<>>& set_handlers,
                 std::map<std::string, get_handler, std::less<>>& get_handlers);
};

} // namespace zov::device_shim
