#pragma once
// One entry of the recent-files list as the launch screen presents it: the
// files layer's record, field for field, until that layer is linked here.

#include <cstdint>
#include <string>

#include "calculations/device_description.h"

namespace zov3_qml_cpp {

struct recent_file_entry {
    std::string file_name;        // display name: the last path part without ".zov3"
    std::string file_path;        // exactly as saved or opened
    std::int64_t last_access = 0; // 100-ns ticks since 1970-01-01 UTC
    zov::device_description info;

    friend bool operator==(const recent_file_entry&, const recent_file_entry&) = default;
};

} // namespace zov3_qml_cpp
