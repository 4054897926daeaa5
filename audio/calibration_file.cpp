/*
 * Brings a calibration file into memory, takes two identifiers from its name and undoes the cipher
 * on its body. The caller parses the name, reads the bytes, and passes both on for deciphering,
 * which works in place. Reading reports failures through its result and an optional reason,
 * without throwing. The content is not checked here; that is left to the code that interprets the
 * bytes.
 */
#include "audio/calibration_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "audio/calibration_key.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(calibration_file_log, "AUDIO_RECORDER");

namespace zov {
namespace {

// Writing byte by byte keeps the file's little-endian order whatever the host's own order is.
void store_le32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// Reads an unsigned number the way a stream extraction would: blanks skipped,
// digits up to the first non-digit, 0 when there are none.
uint32_t read_number(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        // Testing after each digit keeps value below 2^32 before the next multiplication, so the
        // 64-bit sum cannot wrap. "4294967296" therefore gives 4294967295.
        if (value > UINT32_MAX)
            return UINT32_MAX; // as a stream extraction that overflows
    }
    return static_cast<uint32_t>(value);
}

} // namespace

std::pair<bool, std::vector<uint8_t>> read_calibration_file(const std::string& path,
                                                            calibration_read_failure* why) {
    auto fail = [why](calibration_read_failure reason) {
        if (why)
            *why = reason;
        return std::pair<bool, std::vector<uint8_t>>{false, {}};
    };
    if (why)
        *why = calibration_read_failure::none;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(calibration_read_failure::unreadable);
    struct stat st {};
    // Only a regular file has a size that can be relied on for the limit and the buffer below;
    // directories and pipes are turned away.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return fail(calibration_read_failure::unreadable);
    }
    if (static_cast<uint64_t>(st.st_size) > calibration_file_size_limit) {
        ZOV_INFO(calibration_file_log, "calibration file refused: larger than {} bytes",
                 calibration_file_size_limit);
        ::close(fd);
        return fail(calibration_read_failure::too_large);
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // read() may deliver less than asked for or be interrupted by a signal, so it is repeated
    // until the buffer is full. A result of 0 means the file ended sooner than fstat reported.
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    // A file that shrank or failed midway counts as unreadable, so a partial body is never
    // returned.
    if (done != bytes.size())
        return fail(calibration_read_failure::unreadable);
    return {true, std::move(bytes)};
}

std::tuple<bool, uint32_t, uint32_t> parse_calibration_file_name(const std::string& name) {
    const size_t underscore = name.find('_');
    // "12345_678.cal" splits at position 5 into 12345 and 678; the second number ends at the first
    // dot, or at the end of the name if there is none.
    if (!name.empty() && underscore != std::string::npos && name.find("Corvith") == std::string::npos) {
        uint32_t first = read_number(name.substr(0, underscore));
        std::string rest = name.substr(underscore + 1);
        uint32_t second = read_number(rest.substr(0, rest.find('.')));
        return {true, first, second};
    }
    // Names of the other form carry one number in front of a marker word. It becomes the second
    // identifier and the first is 0; without leading digits both are 0.
    for (const char* word : {"Corvith", "Dalvren", "Veltrane", ".cal"}) {
        size_t p = name.find(word);
        if (p != std::string::npos)
            return {true, 0u, read_number(name.substr(0, p))};
    }
    return {false, 0u, 0u};
}

void decipher_calibration_body(uint8_t* data, size_t blocks, uint32_t id1, uint32_t id2) {
    const auto key = calibration_key::derive(id1, id2);
    for (size_t b = 0; b < blocks; ++b) {
        uint8_t* block = data + b * 8;
        uint32_t v0 = calibration_word(block);
        uint32_t v1 = calibration_word(block + 4);
        // Deciphering runs the rounds backwards, so sum starts at its final enciphering value, 32
        // * delta modulo 2^32 = 0xC6EF3720, and is back at 0 after the last cycle.
        uint32_t sum = calibration_key::delta * static_cast<uint32_t>(calibration_key::cycles);
        for (int i = 0; i < calibration_key::cycles; ++i) {
            // The order mirrors enciphering: v1 is undone first, with the later sum, and v0 then
            // needs the restored v1. The unsigned subtractions are meant to wrap.
            v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
            sum -= calibration_key::delta;
            v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
        }
        store_le32(block, v0);
        store_le32(block + 4, v1);
    }
}

} // namespace zov
