#pragma once
// Opening, testing and removing files by UTF-8 paths. Paths are used as bytes
// after a strict UTF-8 check; malformed paths never reach the file system.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/utf8.h"

namespace zov {

// Streams on a UTF-8 path; a malformed path gives a stream that is not open.
// The descriptors are close-on-exec.
std::ifstream open_ifstream_utf8(const std::string& path);
std::ifstream open_ifstream_utf8_mode(const std::string& path, std::ios_base::openmode mode);
// Truncates an existing file.
std::ofstream open_ofstream_utf8(const std::string& path);

namespace mini_pals {

// Throws std::system_error(std::errc::illegal_byte_sequence) for malformed UTF-8.
std::filesystem::path utf8_to_path(const std::string& text);

// Whether anything (file, folder, link) is at the path; false when the status
// cannot be read. Throws as utf8_to_path for malformed UTF-8.
bool file_exists(const std::string& path);

// Whether a file (not a folder) was removed; failures give false. Throws as
// utf8_to_path for malformed UTF-8.
bool remove_file(const std::string& path);

} // namespace mini_pals

} // namespace zov
