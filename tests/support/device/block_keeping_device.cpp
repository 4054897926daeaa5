/*
 * Turns the programming commands a simulated device receives into a byte image the test can read
 * back. The constructor builds a scripted device and hooks three commands: an erase that empties
 * the store, a block that is decoded into it, and a finish whose value is kept. The handlers fill
 * the store while the device runs, and the accessors copy from it under the store's own mutex.
 */
#include "tests/support/device/block_keeping_device.h"

#include <charconv>
#include <mutex>

#include "device/demo/demo_receiver.h"

namespace zov::testing {
namespace {

using device_shim::state_iterator;

// Succeeds only when the whole text is hex digits that fit T, so "1G" fails on the unread "G" and
// an empty text fails too.
template <class T> bool read_hex(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

struct block_keeping_device::kept_blocks {
    mutable std::mutex mutex;
    std::vector<uint8_t> bytes;
    std::size_t blocks = 0;
    std::string finish;

    // "PRGB0": an 8-digit offset, a 4-digit count and the bytes as hex pairs.
    bool keep(std::string_view value) {
        uint32_t offset = 0;
        uint32_t count = 0;
        if (value.size() < 12 || !read_hex(value.substr(0, 8), offset) ||
            !read_hex(value.substr(8, 4), count))
            return false;
        const std::string_view hex = value.substr(12);
        // Two digits per byte: a count of 0002 needs exactly four digits after the 12-digit
        // header.
        if (hex.size() != std::size_t{count} * 2)
            return false;
        std::lock_guard lock(mutex);
        // Grows the image but does not shrink it, so blocks may come in any order and gaps read as
        // zero. Offset 00000010 with count 0002 makes an empty image 18 bytes long and fills bytes
        // 16 and 17.
        if (bytes.size() < std::size_t{offset} + count)
            bytes.resize(std::size_t{offset} + count);
        for (uint32_t i = 0; i < count; ++i)
            if (!read_hex(hex.substr(2 * i, 2), bytes[offset + i]))
                return false;
        ++blocks;
        return true;
    }
};

namespace {

nlohmann::json receiver_state(bool compact, const nlohmann::json& keys) {
    nlohmann::json state = device_shim::device_shim_vltjc::make_default_state(true, compact);
    state.update(keys);
    return state;
}

} // namespace

block_keeping_device::block_keeping_device(bool compact, const nlohmann::json& keys)
    : device(std::make_shared<scripted_device>(receiver_state(compact, keys))),
      kept(std::make_shared<kept_blocks>()) {
    // The handlers hold the store itself rather than this object, so it stays valid if a caller
    // keeps the public device longer.
    const auto store = kept;
    device->on_set("PRGS0", [store](state_iterator member, std::string_view, std::string_view,
                                    std::string_view value, std::vector<std::string>& replies) {
        // Other values are stored and acknowledged without erasing; the finish value survives an
        // erase.
        if (value == "1") {
            std::lock_guard lock(store->mutex);
            store->bytes.clear();
            store->blocks = 0;
        }
        *member = std::string(value);
        replies.emplace_back(";");
        return true;
    });
    device->on_set("PRGB0", [store](state_iterator member, std::string_view, std::string_view,
                                    std::string_view value, std::vector<std::string>& replies) {
        if (!store->keep(value))
            return false;
        *member = std::string(value);
        replies.emplace_back(";");
        return true;
    });
    device->on_set("PRGF0", [store](state_iterator member, std::string_view, std::string_view,
                                    std::string_view value, std::vector<std::string>& replies) {
        {
            std::lock_guard lock(store->mutex);
            store->finish = std::string(value);
        }
        *member = "1";
        replies.emplace_back(";");
        return true;
    });
}

std::vector<uint8_t> block_keeping_device::image() const {
    std::lock_guard lock(kept->mutex);
    return kept->bytes;
}

std::size_t block_keeping_device::block_count() const {
    std::lock_guard lock(kept->mutex);
    return kept->blocks;
}

std::string block_keeping_device::finish_value() const {
    std::lock_guard lock(kept->mutex);
    return kept->finish;
}

} // namespace zov::testing
