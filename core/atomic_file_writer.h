#pragma once
// Writes that never leave a half-written file behind: the text goes to a
// temporary file beside the target, which then replaces it by a rename.

#include <string>
#include <string_view>

namespace zov {

// Replaces the file at the UTF-8 `path` with `contents`. False when anything
// failed; the previous file is then left as it was. A symbolic link at the
// path is replaced, never followed. A new file gets mode 0666 less the
// umask; a replaced file keeps its mode.
bool write_file_atomically(const std::string& path, std::string_view contents);

// Writes all of `contents` to `fd`, retrying after signals. False on an error
// or a write that makes no progress.
bool write_all(int fd, std::string_view contents);

} // namespace zov
