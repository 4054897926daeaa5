#pragma once
// Sequential read access to a firmware update file.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/file_paths.h"

namespace zov {
namespace mini_pals {

class pal_firmware_file_manager {
public:
    virtual ~pal_firmware_file_manager() = default;
    // The full path of the opened file; empty before open().
    virtual std::string_view file_name() = 0;
    // Opens folder + name (no separator added) and returns its size in bytes:
    // -1 when the size does not fit 32 bits. Throws std::runtime_error
    // "Firmware update stream ({}) could not be opened".
    virtual int open(std::string name) = 0;
    // Reads the next `length` bytes of the file to `offset` bytes into `buffer`;
    // false after a short read.
    virtual bool read(char* buffer, unsigned length, int offset) = 0;
};

} // namespace mini_pals

namespace pal_firmware_file_manager_android {

class firmware_file_manager_cimpl final : public mini_pals::pal_firmware_file_manager {
public:
    explicit firmware_file_manager_cimpl(std::string_view folder) : folder_(folder) {}

    std::string_view file_name() override { return path_; }
    int open(std::string name) override;
    bool read(char* buffer, unsigned length, int offset) override;

private:
    std::string folder_;
    utf8_ifstream stream_;
    std::string path_;
    uint64_t size_ = 0;
};

std::unique_ptr<mini_pals::pal_firmware_file_manager> make_firmware_file_manager(std::string_view folder);

} // namespace pal_firmware_file_manager_android
} // namespace zov
