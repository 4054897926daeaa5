/*
 * Opens one firmware file at a time as a binary stream, measures it by seeking to the end and
 * back, and then hands out its bytes in order. open() has to come before read(): both work on the
 * same stream, so a read continues where the previous one stopped.
 */
#include "device/firmware/pal_firmware_file_manager.h"

#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "core/file_paths.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(pal_firmware_file_manager_log, "FIRMWARE_FILE");

namespace zov::pal_firmware_file_manager_android {

int firmware_file_manager_cimpl::open(std::string name) {
    if (stream_.is_open())
        stream_.close();
    path_ = folder_ + name;
    size_ = 0;
    stream_ = open_ifstream_utf8_mode(path_, std::ios::in | std::ios::binary);
    if (!stream_.is_open())
        throw std::runtime_error(fmt::format("Firmware update stream ({}) could not be opened", path_));
    stream_.seekg(0, std::ios::end);
    const std::streamoff end = stream_.tellg();
    stream_.seekg(0, std::ios::beg);
    // A stream that cannot tell its size (a folder, a pipe) reads as too large.
    if (end < 0 || !stream_) {
        ZOV_WARN(pal_firmware_file_manager_log, "size of '{}' unknown", path_);
        stream_.clear();
        return -1;
    }
    size_ = static_cast<uint64_t>(end);
    ZOV_INFO(pal_firmware_file_manager_log, "opened '{}' ({} bytes)", path_, size_);
    if (size_ > std::numeric_limits<uint32_t>::max())
        return -1;
    // Sizes of 2 GiB and more wrap negative: 3000000000 bytes return as -1294967296, and a cast
    // back to uint32_t restores the value.
    return static_cast<int>(static_cast<uint32_t>(size_));
}

bool firmware_file_manager_cimpl::read(char* buffer, unsigned length, int offset) {
    stream_.read(buffer + offset, length);
    // A read ending exactly on the last byte still gives true, since the end-of-file flag is set
    // only when a byte is missing.
    return stream_.good();
}

std::unique_ptr<mini_pals::pal_firmware_file_manager> make_firmware_file_manager(std::string_view folder) {
    return std::make_unique<firmware_file_manager_cimpl>(folder);
}

} // namespace zov::pal_firmware_file_manager_android
