#pragma once
// The program's own files, which a document never replaces nor becomes: the
// auto-save, the recovered work set aside beside it, and a writer's temporary
// file. A document saved under one of their names would be deleted by the
// program later (by a save, a close, Discard or a clean-up), or offered back as
// recovered work.

#include <string>

#include "file_management/file_manager.h"

namespace zov3_qml_cpp {

enum class own_file { none, auto_save, recovered, temporary };

// What `path` is among the program's own files: by its place and name, whether
// or not the file exists yet, after its symbolic links, and by identity for
// another hard link to one. Recovered work is recognised only in the settings
// folder: "recovered_1.zov3" anywhere else is the user's.
own_file own_file_at(const zov::file_manager& files, const std::string& path);

} // namespace zov3_qml_cpp
