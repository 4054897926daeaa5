/*
 * Reads an update file front to back and returns its contents only if every size in it agrees. The
 * file size is checked first, then the header, then the sub payload sizes, and last the sub
 * payloads themselves. The reads rely on each one continuing where the previous one ended, so
 * their order is the file's layout. Any failed check throws, and no partial result gets out.
 */
#include "device/firmware/firmware_update_file.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "core/named_logger.h"
#include "device/firmware/byte_reader.h"

ZOV_DEFINE_LOGGER(firmware_update_file_log, "FIRMWARE_FILE");

namespace zov {
namespace {

constexpr uint64_t header_size = 12;

template <class Buffer> uint32_t le32(const Buffer& buffer, size_t index) {
    uint32_t value = 0;
    read_u32_le(buffer, index, value);
    return value;
}

// Keeps only a reference, so the file manager must outlive it; it can be made before the file is
// opened.
class reader {
public:
    explicit reader(mini_pals::pal_firmware_file_manager& f) : file(f) {}

    [[noreturn]] void bad_contents() {
        throw std::runtime_error(
            fmt::format("Firmware update stream ({}) - bad file contents", file.file_name()));
    }

    // Reads `length` bytes to `offset` bytes into `buffer`.
    void read(uint8_t* buffer, uint64_t length, uint64_t offset = 0) {
        // The narrowing casts lose nothing, because lengths and offsets stay within
        // max_firmware_file_size, far below the limit of int.
        if (!file.read(reinterpret_cast<char*>(buffer), static_cast<unsigned>(length),
                       static_cast<int>(offset)))
            bad_contents();
    }

    uint32_t read_word() {
        std::array<uint8_t, 4> word{};
        read(word.data(), word.size());
        return le32(word, 0);
    }

private:
    mini_pals::pal_firmware_file_manager& file;
};

} // namespace

firmware_update_file read_firmware_update_file(mini_pals::pal_firmware_file_manager& file, std::string name,
                                               uint32_t variant, uint32_t product) {
    reader in(file);
    const int opened = file.open(std::move(name));
    // Negative results stand for sizes beyond 32 bits (or 2 GiB); nothing that
    // large is read.
    if (opened < 0 || static_cast<uint64_t>(opened) <= header_size ||
        static_cast<uint64_t>(opened) > max_firmware_file_size) {
        ZOV_ERROR(firmware_update_file_log, "firmware file '{}' has an unusable size ({})", file.file_name(),
                  opened);
        in.bad_contents();
    }
    // From here the size is between 13 bytes and the maximum, so taking the header off cannot wrap
    // and leaves at least one byte of body.
    const uint64_t size = static_cast<uint64_t>(opened);

    std::array<uint8_t, header_size> header{};
    in.read(header.data(), header.size());
    firmware_update_file result;
    result.variant = le32(header, 0);
    result.info_word = le32(header, 4);
    const uint32_t file_product = le32(header, 8);
    // Product comes before variant, so a file that is wrong in both is reported as made for a
    // different product.
    if (file_product != product)
        throw firmware_file_mismatch(
            "Invalid firmware update file (the firmware update file is meant for a different product)");
    if (result.variant != variant)
        throw firmware_file_mismatch("Invalid firmware update file (the firmware update file is meant for a "
                                     "different product variant)");

    std::vector<uint64_t> sizes;
    uint64_t body = size - header_size;
    if (result.variant == multi_payload_variant) {
        // The limit below is what fits after the header and the count: a 40-byte file leaves 24
        // bytes, room for at most 6 table entries.
        const uint64_t count = in.read_word();
        // A size table longer than the file is a truncated file; it is refused
        // before anything is allocated for it.
        if (size < header_size + 4 || count > (size - header_size - 4) / 4)
            in.bad_contents();
        std::vector<uint8_t> table(count * 4);
        in.read(table.data(), table.size());
        // Summed in 64 bits, so large 32-bit entries cannot wrap round to a matching total.
        uint64_t total = 0;
        for (uint64_t i = 0; i < count; ++i) {
            sizes.push_back(le32(table, 4 * i));
            total += sizes.back();
        }
        // The count and the table are not part of the payload: a 60-byte file with 2 entries has
        // 48 - 12 = 36 bytes left, which sizes of 16 and 20 fill exactly. This match keeps every
        // read below inside the payload buffer.
        body -= 4 + 4 * count;
        if (total != body)
            throw std::invalid_argument("Invalid firmware update file (sub payload size missmatch)");
    } else {
        sizes.push_back(body);
    }

    // Sized once in advance, so that each sub payload is read straight into its final place.
    result.payload.resize(body);
    uint64_t at = 0;
    for (const uint64_t sub_size : sizes) {
        // A sub payload holds at least its tag and its length.
        if (sub_size < 8)
            throw std::invalid_argument("Invalid firmware update file");
        in.read(result.payload.data(), sub_size, at);
        const uint32_t tag = le32(result.payload, at);
        const uint32_t length = le32(result.payload, at + 4);
        // The stored length counts its own 8 bytes of tag and length, so 12 bytes of data carry a
        // length of 20. It must match the table entry, or the whole body when there is no table.
        if (length != sub_size)
            throw std::invalid_argument("Invalid firmware update file");
        result.sub_payloads.push_back({static_cast<uint32_t>(sub_size), tag});
        at += sub_size;
    }
    ZOV_INFO(firmware_update_file_log,
             "firmware file '{}': variant {}, info word {}, {} sub payloads, {} bytes", file.file_name(),
             result.variant, result.info_word, result.sub_payloads.size(), result.payload.size());
    return result;
}

std::string firmware_update_file_name(std::string_view base_name, const version_t& version) {
    // A base name of "demo" and version 1.2.3 give "demo v1.2.3.upd".
    return fmt::format("{} v{}.upd", base_name, version.to_string());
}

} // namespace zov
