/*
 * Creates a uniquely named folder for the lifetime of an object, writes files into it on request
 * and deletes it with its contents at the end.
 */
#include "tests/support/core/temp_folder.h"

#include <atomic>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "core/file_paths.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(temp_folder_log, "temp_folder");

namespace zov::testing {

namespace fs = std::filesystem;

temp_folder::temp_folder(std::string_view tag) {
    static std::atomic<unsigned> serial{0};
    // The process id separates concurrent test processes, the serial number separates folders
    // within one.
    const std::string name =
        std::string(tag) + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++);
    path_ = (fs::temp_directory_path() / name).string();
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

temp_folder::~temp_folder() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(path_, ec);
    if (ec)
        ZOV_WARN(temp_folder_log, "could not remove '{}': {}", path_, ec.message());
}

std::string temp_folder::write(std::string_view name, std::string_view bytes) const {
    const std::string full = prefix() + std::string(name);
    utf8_ofstream out = open_ofstream_utf8(full);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("could not write " + full);
    return full;
}

} // namespace zov::testing
