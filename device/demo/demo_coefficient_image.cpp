/*
 * Gathers an uploaded image in `written` and puts it into the device's state as hex text only at
 * the finish. The erase clears both places, blocks land at their own addresses, and the finish
 * empties the buffer for the next upload.
 */
#include "device/demo/demo_coefficient_image.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "core/text_to_number.h"

namespace zov::device_shim {

namespace {

constexpr std::size_t address_digits = 8, length_digits = 4, crc_digits = 8;

bool read_hex(std::string_view field, uint32_t& value) {
    return parse_hex32(field.data(), field.size(), value);
}

} // namespace

void coefficient_image_store::on_start(nlohmann::json& state, std::string_view value) {
    if (!value.starts_with('1'))
        return;
    written.clear();
    state.erase(image_key);
}

bool coefficient_image_store::on_block(std::string_view value) {
    uint32_t address = 0, length = 0;
    if (value.size() < address_digits + length_digits ||
        !read_hex(value.substr(0, address_digits), address) ||
        !read_hex(value.substr(address_digits, length_digits), length))
        return false;
    const std::string_view bytes = value.substr(address_digits + length_digits);
    // A length of "0002" needs 2 * 2 + 8 = 12 characters after the header.
    if (bytes.size() != 2 * std::size_t{length} + crc_digits || std::size_t{address} + length > most_bytes)
        return false;
    // Decoded apart first, so a bad hex pair leaves `written` untouched.
    std::vector<uint8_t> block(length);
    for (std::size_t i = 0; i < length; ++i) {
        uint32_t byte = 0;
        if (!read_hex(bytes.substr(2 * i, 2), byte))
            return false;
        block[i] = static_cast<uint8_t>(byte);
    }
    // Only grows: blocks may come in any order, gaps read as zero, and an overlapping block
    // overwrites.
    if (written.size() < std::size_t{address} + length)
        written.resize(std::size_t{address} + length);
    std::copy(block.begin(), block.end(), written.begin() + address);
    return true;
}

void coefficient_image_store::on_finish(nlohmann::json& state, std::string_view value) {
    uint32_t length = 0;
    if (!value.starts_with('1') || value.size() < 1 + address_digits ||
        !read_hex(value.substr(1, address_digits), length))
        return;
    std::string text;
    // The length comes from the command, so the bytes held bound the reservation.
    text.reserve(2 * std::min<std::size_t>(length, written.size()));
    for (std::size_t i = 0; i < written.size() && i < length; ++i)
        fmt::format_to(std::back_inserter(text), "{:02X}", written[i]);
    state[image_key] = std::move(text);
    written.clear();
}

} // namespace zov::device_shim
