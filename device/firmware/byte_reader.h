#pragma once
// Little-endian words out of byte buffers (firmware update files).

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace zov {

// Reads buffer[index .. index + 3] as an unsigned little-endian number into
// `out` and returns index + 4. Throws std::out_of_range past the end.
template <class Buffer> size_t read_u32_le(const Buffer& buffer, size_t index, uint32_t& out) {
    if (index > buffer.size() || buffer.size() - index < 4) {
        throw std::out_of_range("read past the end of the buffer");
    }
    uint32_t value = 0;
    for (size_t k = 0; k < 4; ++k) {
        value |= static_cast<uint32_t>(static_cast<uint8_t>(buffer[index + k])) << (8 * k);
    }
    out = value;
    return index + 4;
}

} // namespace zov
