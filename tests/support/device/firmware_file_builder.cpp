/*
 * Puts together firmware update files as byte strings, with little-endian words throughout. Sub
 * payloads are made first, then joined behind a count and size table, and the result goes behind
 * the common three-word header. Bodies are not checked, so a test can pass a damaged one.
 */
#include "tests/support/device/firmware_file_builder.h"

#include <stdexcept>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(firmware_file_builder_log, "firmware_file_builder");

namespace zov::testing {

// Lowest byte first: 0x01020304 becomes 04 03 02 01.
std::string le32_bytes(uint32_t value) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string firmware_sub_payload(uint32_t tag, uint32_t total, uint8_t seed) {
    if (total < 8)
        throw std::invalid_argument("a sub payload holds at least its tag and length");
    std::string out = le32_bytes(tag) + le32_bytes(total);
    // Starts at 8 because the tag and length word count towards the total; with seed 0 the first
    // pattern bytes are F8 and 17.
    for (uint32_t i = 8; i < total; ++i)
        out.push_back(static_cast<char>((i * 31 + seed) & 0xFF));
    return out;
}

std::string firmware_file(uint32_t variant, uint32_t info_word, uint32_t product, const std::string& body) {
    return le32_bytes(variant) + le32_bytes(info_word) + le32_bytes(product) + body;
}

std::string firmware_file_multi(uint32_t info_word, uint32_t product, const std::vector<std::string>& subs) {
    std::string body = le32_bytes(static_cast<uint32_t>(subs.size()));
    for (const auto& s : subs)
        body += le32_bytes(static_cast<uint32_t>(s.size()));
    for (const auto& s : subs)
        body += s;
    ZOV_DEBUG(firmware_file_builder_log, "variant-4 file with {} sub payloads", subs.size());
    return firmware_file(4, info_word, product, body);
}

} // namespace zov::testing
