/*
 * Works out the per-user configuration folder from the environment and creates it on request; an
 * empty path means that neither variable held an absolute one.
 */
#include "file_management/configuration_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/file_paths.h"

namespace zov {

namespace {

constexpr const char* application_folder = "ZOV Solvane";

std::string absolute_variable(const char* name) {
    const char* value = std::getenv(name);
    // The XDG rules ignore relative paths.
    if (value == nullptr || value[0] != '/')
        return {};
    std::string path = value;
    // Stops at one character so that the root folder survives; "/a/b//" becomes "/a/b".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string configuration_folder() {
    std::string base = absolute_variable("XDG_CONFIG_HOME");
    if (base.empty()) {
        const std::string home = absolute_variable("HOME");
        if (home.empty())
            return {};
        base = home + "/.config";
    }
    return base == "/" ? base + application_folder : base + "/" + application_folder;
}

bool make_configuration_folder(const std::string& folder) {
    if (folder.empty() || !is_valid_utf8(folder))
        return false;
    std::error_code ec;
    const std::filesystem::path path(folder);
    std::filesystem::create_directories(path, ec);
    // Asks for the result instead of using the return value above, which is false when the folder
    // already existed.
    return std::filesystem::is_directory(path, ec);
}

} // namespace zov
