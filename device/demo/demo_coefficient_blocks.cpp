/*
 * Plays the device's side of coefficient uploads for a simulated device. The handlers put in place
 * by install gather words in one work block, commit that block to a numbered slot and answer with
 * checksums of either. A byte image takes a parallel path: blocks collect in work_image, and
 * start_image copies them to image. save_to keeps just the committed slots and the started image,
 * as hexadecimal text, and restore_from reads them back, leaving out what it cannot read.
 */
#include "device/demo/demo_coefficient_blocks.h"

#include <algorithm>
#include <iterator>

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

// The bound matters as much as the width: callers index stored_blocks with the slot straight away.
bool read_slot(std::string_view text, uint32_t& slot) {
    return text.size() == word_digits && read_field(text, slot) && slot < block_slots;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Hex pairs to bytes; false on an odd length or a character that is no digit.
bool read_bytes(std::string_view text, std::vector<uint8_t>& bytes) {
    if (text.size() % 2 != 0)
        return false;
    // Sized before decoding, so a bad digit leaves the vector partly filled; callers must drop it
    // when the result is false.
    bytes.resize(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = hex_digit(text[2 * i]), low = hex_digit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        // The first digit is the high half: "3F" gives 3 << 4 | 15 = 63.
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return true;
}

std::string hex_text(const std::vector<uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * bytes.size());
    for (const uint8_t b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

// One slot's words from its kept text; why not, when it cannot be read.
std::string read_kept_block(const nlohmann::json& value, coefficient_block& block) {
    if (!value.is_string())
        return "not a text";
    // get_ref throws on a value of another type, hence the is_string test before it.
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() != block_words * word_digits)
        return fmt::format("{} characters, not {}", text.size(), block_words * word_digits);
    // Each character is tested as a digit before read_field runs, so acceptance of a damaged word
    // does not hang on how lenient the number parser is.
    for (std::size_t i = 0; i < block_words; ++i)
        if (std::string_view field(text.data() + i * word_digits, word_digits);
            !std::all_of(field.begin(), field.end(), [](char c) { return hex_digit(c) >= 0; }) ||
            !read_field(field, block[i]))
            return fmt::format("word {} is no hexadecimal number", i);
    return {};
}

} // namespace

// Runs over the words in order from an all-ones start. The closing XOR is not the all-ones one of
// common CRC-32, so a stock routine gives a different result.
uint32_t block_checksum(const coefficient_block& block) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const uint32_t word : block)
        crc = crc32_step(word, crc);
    return crc ^ 0x04C11DB7u;
}

// The text is a four-digit offset, counted in words, then exactly words_per_write groups of eight
// digits. With offset "0010" the first group lands in work_block[16]. A false return adds no
// reply.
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
        // Tested for each word, since a write may begin inside the block and run over its end.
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
    // A copy: the work block keeps its words, so later writes build on them and the same block can
    // go to several slots.
    stored_blocks[slot] = work_block;
    // Without this mark save_to would leave the slot out.
    committed.set(slot);
    *member = std::string(value);
    replies.emplace_back(";");
    return true;
}

// Covers the work block as it stands, so an upload can be checked before it is committed.
bool coefficient_block_store::on_get_bck(std::string_view mnemonic, std::vector<std::string>& replies) const {
    replies.push_back(fmt::format("{}{:08X};", mnemonic, block_checksum(work_block)));
    return true;
}

// Repeats the slot ahead of the checksum: slot 3 answers with the mnemonic, "00000003" and eight
// checksum digits. Whether the slot was ever committed is not consulted.
bool coefficient_block_store::on_get_fck(std::string_view mnemonic, std::string_view rest,
                                         std::vector<std::string>& replies) const {
    uint32_t slot = 0;
    if (!read_slot(rest, slot))
        return false;
    replies.push_back(fmt::format("{}{:08X}{:08X};", mnemonic, slot, block_checksum(stored_blocks[slot])));
    return true;
}

// Here the offset has eight digits and counts bytes, and the byte count has four. "00000010",
// "0002", "ABCD" puts AB and CD at bytes 16 and 17. Everything is checked before work_image is
// touched, so a refused block changes nothing.
bool coefficient_block_store::write_image_block(std::string_view value) {
    uint32_t offset = 0, count = 0;
    if (value.size() < offset_digits + word_digits || !read_field(value.substr(0, word_digits), offset) ||
        !read_field(value.substr(word_digits, offset_digits), count))
        return false;
    std::vector<uint8_t> bytes;
    if (!read_bytes(value.substr(word_digits + offset_digits), bytes) || bytes.size() != count ||
        std::size_t{offset} + count > largest_image)
        return false;
    // Grows but never shrinks, so blocks may come in any order; a gap between them reads as zeros
    // until it is filled.
    if (work_image.size() < offset + bytes.size())
        work_image.resize(offset + bytes.size());
    std::copy(bytes.begin(), bytes.end(), work_image.begin() + offset);
    return true;
}

void coefficient_block_store::erase_image() {
    work_image.clear();
    image.clear();
}

// A readable length within the limit cuts the image or pads it with zeros. With a missing,
// unreadable or too large length, the gathered bytes are taken as they are.
void coefficient_block_store::start_image(std::string_view value) {
    uint32_t length = 0;
    if (value.size() >= word_digits && read_field(value.substr(0, word_digits), length) &&
        length <= largest_image)
        work_image.resize(length);
    // Copied, so blocks written afterwards stay out of the saved image until the next start.
    image = work_image;
}

void coefficient_block_store::save_to(nlohmann::json& saved) const {
    // Every value of the state file is a text: "<slot>=<words>" for each slot, split by ";".
    if (committed.any()) {
        std::string slots;
        for (std::size_t slot = 0; slot < block_slots; ++slot) {
            if (!committed[slot])
                continue;
            if (!slots.empty())
                slots.push_back(';');
            // Slot 3 begins "00000003=", the eight-digit form that read_slot demands on the way
            // back.
            fmt::format_to(std::back_inserter(slots), "{:08X}=", slot);
            for (const uint32_t word : stored_blocks[slot])
                fmt::format_to(std::back_inserter(slots), "{:08X}", word);
        }
        saved[kept_slots_key] = std::move(slots);
    }
    if (!image.empty())
        saved[kept_image_key] = hex_text(image);
}

void coefficient_block_store::restore_from(nlohmann::json& state, std::string_view device_name) {
    if (const auto slots = state.find(kept_slots_key); slots != state.end()) {
        // Earlier files kept the slots as an object of slot and words.
        std::vector<std::pair<std::string, nlohmann::json>> entries;
        if (slots->is_object()) {
            for (const auto& [key, value] : slots->items())
                entries.emplace_back(key, value);
        } else if (slots->is_string()) {
            std::string_view text = slots->get_ref<const std::string&>();
            while (!text.empty()) {
                const std::string_view entry = text.substr(0, text.find(';'));
                // The extra one skips the separator, and min covers the last entry, which has
                // none: "a;b" loses two characters, then one, and the loop ends.
                text.remove_prefix(std::min(text.size(), entry.size() + 1));
                const auto equals = entry.find('=');
                // An entry without "=" gets a null value, which read_kept_block then reports as
                // "not a text".
                entries.emplace_back(std::string(entry.substr(0, equals)),
                                     equals == std::string_view::npos
                                         ? nlohmann::json()
                                         : nlohmann::json(std::string(entry.substr(equals + 1))));
            }
        } else {
            ZOV_WARN(demo_coefficient_blocks_log,
                     "the kept coefficient slots of '{}' are unreadable: left empty", device_name);
        }
        for (const auto& [key, value] : entries) {
            uint32_t slot = 0;
            // Filled apart from the store, so a block that fails halfway never reaches
            // stored_blocks.
            coefficient_block block{};
            std::string fault = read_slot(key, slot) ? read_kept_block(value, block) : "no slot number";
            if (!fault.empty()) {
                ZOV_WARN(demo_coefficient_blocks_log,
                         "kept coefficient slot '{}' of '{}' is unreadable ({}): left empty", key,
                         device_name, fault);
                continue;
            }
            // When a slot is listed twice, the later readable entry wins.
            stored_blocks[slot] = block;
            committed.set(slot);
        }
        // Must follow the loops, because the text being split lives inside this value. The key
        // goes even when entries were unreadable.
        state.erase(slots);
    }
    if (const auto kept = state.find(kept_image_key); kept != state.end()) {
        std::vector<uint8_t> bytes;
        // The length is limited before decoding, at two characters a byte, so an oversized text is
        // never converted.
        if (kept->is_string() && kept->get_ref<const std::string&>().size() <= 2 * largest_image &&
            read_bytes(kept->get_ref<const std::string&>(), bytes))
            image = std::move(bytes);
        else
            ZOV_WARN(demo_coefficient_blocks_log,
                     "the kept coefficient image of '{}' is unreadable: left empty", device_name);
        state.erase(kept);
    }
}

// The handlers capture this, so the store must stay at its address for as long as either map can
// call them. Handlers already registered under these four names are replaced.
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
