#include "device/demo/demo_coefficient_blocks.h"

#include <fmt/format.h>

#include "core/named_logger.h"
#include "core/text_to_number.h"
#include "dsp/engine/crc32.h"

ZOV_DEFINE_LOGGER(demo_coefficient_blocks_log, "SHIM");

namespace zov::device_shim {

namespace {

constexpr std::size_t offset_digits = 4, word_digits = 8;

// One number field of exactly its width, as "%08X" reads it with nothing after.
bool read_field(std::string_view field, uint32_t& value) {
    return parse_hex32(field.data(), field.size(), value);
}

bool read_slot(std::string_view text, uint32_t& slot) {
    return text.size() == word_digits && read_field(text, slot) && slot < block_slots;
}

} // namespace

uint32_t block_checksum(const coefficient_block& block) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const uint32_t word : block)
        crc = crc32_step(word, crc);
    return crc ^ 0x04C11DB7u;
}

bool coefficient_block_store::on_set_blk(std::string_view value, std::vector<std::string>& replies) {
    if (value.size() != offset_digits + words_per_write * word_digits)
        return false;
    uint32_t offset = 0;
    if (!read_field(value.substr(0, offset_digits), offset))
        return false;
    // Words before a bad or out-of-range group stay stored, as on the device.
    for (std::size_t a = 0; a < words_per_write; ++a) {
        uint32_t word = 0;
        if (!read_field(value.substr(offset_digits + a * word_digits, word_digits), word))
            return false;
        if (offset + a >= block_words) {
            ZOV_DEBUG(demo_coefficient_blocks_log, "coefficient write past the block at offset {}", offset);
            return false;
        }
        work_block[offset + a] = word;
    }
    replies.emplace_back(";");
    return true;
}

bool coefficient_block_store::on_set_bwr(state_iterator member, std::string_view value,
                                         std::vector<std::string>& replies) {
    uint32_t slot = 0;
    if (!read_slot(value, slot))
        return false;
    stored_blocks[slot] = work_block;
    *member = std::string(value);
    replies.emplace_back(";");
    return true;
}

bool coefficient_block_store::on_get_bck(std::string_view mnemonic, std::vector<std::string>& replies) const {
    replies.push_back(fmt::format("{}{:08X};", mnemonic, block_checksum(work_block)));
    return true;
}

bool coefficient_block_store::on_get_fck(std::string_view mnemonic, std::string_view rest,
                                         std::vector<std::string>& replies) const {
    uint32_t slot = 0;
    if (!read_slot(rest, slot))
        return false;
    replies.push_back(fmt::format("{}{:08X}{:08X};", mnemonic, slot, block_checksum(stored_blocks[slot])));
    return true;
}

void coefficient_block_store::install(std::map<std::string, set_handler, std::less<>>& set_handlers,
                                      std::map<std::string, get_handler, std::less<>>& get_handlers) {
    set_handlers["ZOVBLK"] = [this](state_iterator, std::string_view, std::string_view,
                                    std::string_view value,
                                    std::vector<std::string>& replies) { return on_set_blk(value, replies); };
    set_handlers["ZOVBWR"] = [this](state_iterator member, std::string_view, std::string_view,
                                    std::string_view value, std::vector<std::string>& replies) {
        return on_set_bwr(member, value, replies);
    };
    get_handlers["ZOVBCK"] = [this](state_iterator, std::string_view mnemonic, std::string_view,
                                    std::vector<std::string>& replies) {
        return on_get_bck(mnemonic, replies);
    };
    get_handlers["ZOVFCK"] = [this](state_iterator, std::string_view mnemonic, std::string_view rest,
                                    std::vector<std::string>& replies) {
        return on_get_fck(mnemonic, rest, replies);
    };
}

} // namespace zov::device_shim
