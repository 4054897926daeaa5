#pragma once
// One entry of the recent-files list as the launch screen presents it: the
// files layer's own record.

#include "file_management/recent_file_entry.h"

namespace zov3_qml_cpp {

using recent_file_entry = zov::recent_file_entry;

} // namespace zov3_qml_cpp
