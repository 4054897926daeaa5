/*
 * Builds calibration files in memory for tests and writes them to disk. The points are stored
 * column by column between a header and two ids, then all but the first 8 bytes is enciphered with
 * a key derived from those ids. The checksum is taken last, over the enciphered bytes, so altered
 * content needs resealing before its checksum matches again.
 */
#include "tests/support/audio/calibration_file_maker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "audio/calibration_key.h"
#include "core/named_logger.h"
#include "dsp/engine/crc32.h"

ZOV_DEFINE_LOGGER(maker_log, "AUDIO_RECORDER");

namespace zov::test_support {
namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put_double(std::vector<uint8_t>& out, double d) {
    uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof d);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

uint32_t get32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void set32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void encipher(uint8_t* data, size_t blocks, uint32_t id1, uint32_t id2) {
    const auto key = calibration_key::derive(id1, id2);
    for (size_t b = 0; b < blocks; ++b) {
        uint8_t* block = data + b * 8;
        uint32_t v0 = get32(block), v1 = get32(block + 4), sum = 0;
        for (int i = 0; i < calibration_key::cycles; ++i) {
            v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
            sum += calibration_key::delta;
            // This half uses the new v0 and the advanced sum, so deciphering must undo the three
            // steps in reverse order.
            v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
        }
        set32(block, v0);
        set32(block + 4, v1);
    }
}

} // namespace

std::vector<uint8_t> make_calibration_file(uint32_t version, const std::vector<calibration_point>& points,
                                           uint32_t id1, uint32_t id2, int64_t point_count) {
    const size_t n = points.size();
    std::vector<uint8_t> file;
    put32(file, version);
    // Counts the whole file: 12 header bytes, 24 per point, 12 for ids and reserved word, 4 for
    // the checksum; two points give 76.
    put32(file, static_cast<uint32_t>(24 * n + 28));
    // A count of zero or more is written as given, even when it disagrees with the points; the
    // length above ignores it.
    put32(file, point_count >= 0 ? static_cast<uint32_t>(point_count) : static_cast<uint32_t>(n));
    for (const auto& p : points)
        put_double(file, p.frequency);
    for (const auto& p : points)
        put_double(file, p.re);
    for (const auto& p : points)
        put_double(file, p.im);
    put32(file, id1);
    put32(file, id2);
    put32(file, 0); // reserved
    // Spans 24n + 16 bytes, so whole blocks; the checksum slot is appended afterwards to stay in
    // clear.
    encipher(file.data() + 8, (file.size() - 8) / 8, id1, id2);
    put32(file, 0);
    reseal_calibration_file(file);
    return file;
}

void reseal_calibration_file(std::vector<uint8_t>& file) {
    // A shorter buffer would make size - 4 wrap around.
    if (file.size() < 4)
        return;
    set32(file.data() + file.size() - 4, crc32_buffer(file.data(), file.size() - 4));
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path);
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so the next one resumes at `done`.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write " + path);
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    ZOV_DEBUG(maker_log, "wrote {} bytes to {}", bytes.size(), path);
}

} // namespace zov::test_support
