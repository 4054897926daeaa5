/*
 * Keeps one temporary folder for the whole process, created and handed to the logging setup on the
 * first request for it, and resolves file names inside it.
 */
#include "tests/support/core/test_data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "core/log_helper.h"

namespace zov::testing {

namespace {

struct temporary_folder {
    std::string path;
    temporary_folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zov-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so `pattern` holds the real path only after
        // this call.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path = pattern;
        logging_early_initialize(path);
    }
    ~temporary_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::string& test_data_folder() {
    // A function-local static is built once, even with concurrent first calls, and destroyed at
    // normal process exit.
    static temporary_folder folder;
    return folder.path;
}

std::string test_data_path(const std::string& name) {
    return test_data_folder() + "/" + name;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace zov::testing
