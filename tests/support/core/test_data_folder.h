#pragma once
// A data folder of the test process: a fresh temporary folder that is also the
// log folder, so files named by the log helper land there. Each test process
// gets its own, removed when the process ends.

#include <string>

namespace zov::testing {

// Made and installed as the log folder on first use.
const std::string& test_data_folder();

// The full path of `name` in that folder.
std::string test_data_path(const std::string& name);

// The whole content of a file; empty when it cannot be read.
std::string read_text(const std::string& path);

} // namespace zov::testing
