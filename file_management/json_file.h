#pragma once
// Reading and writing the program's own JSON files: settings, recent-file
// lists, documents and the auto-save. Reads are all-or-nothing; writes replace
// the file atomically, so a failed write leaves the previous file as it was.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "file_management/app_settings.h"

namespace zov {

// Larger files are refused before they are read.
inline constexpr std::size_t max_settings_file_size = std::size_t{16} << 20;
inline constexpr std::size_t max_document_file_size = std::size_t{256} << 20;

// Queues a write of the settings on the program's writer (file_writer::shared());
// never waits. Failures are only logged ("APP_SETTINGS").
void write(const app_settings& settings, std::string_view path);
// The settings last written (still being written, or in the file), or `fallback`
// when the file is missing or any part of it cannot be read; failures are only logged.
app_settings read(std::string_view path, app_settings fallback);

// in_use: another program kept writing the file in place longer than a read waits for it.
enum class file_read_result { ok, not_opened, too_large, read_failed, in_use };

// The whole content of a regular file of at most `limit` bytes, read under a read_lock.
file_read_result read_file_capped(const std::string& path, std::size_t limit, std::string& content);

// Compact text: no whitespace, object keys in ascending byte order.
std::string dump_compact(const nlohmann::json& value);

// Serialises `value` and replaces the file with it. False when the file could
// not be written (`error` then says why); serialisation errors reach the
// caller before the file is touched.
bool write_json_file(const nlohmann::json& value, std::string_view path, std::error_code& error);
bool write_json_file(const nlohmann::json& value, std::string_view path);

namespace detail {
// Parses the document file at `path` and hands its value to `fill`; logs and
// returns false on any failure ("FILE_MANAGER"); `got` says how the file's read went.
bool read_document_json(std::string_view path, const std::function<void(const nlohmann::json&)>& fill,
                        file_read_result* got = nullptr);
} // namespace detail

// A document read from `path`, or nothing when any part of it fails. The
// document starts default-constructed and is returned only when complete.
// `got` says how reading the file went, whether or not the document was whole.
template <class T> std::optional<T> read(std::string_view path, file_read_result* got = nullptr) {
    std::optional<T> result;
    detail::read_document_json(
        path,
        [&result](const nlohmann::json& value) {
            T document;
            from_json(value, document);
            result.emplace(std::move(document));
        },
        got);
    return result;
}

} // namespace zov
