#pragma once
// A fresh folder under the system's temporary folder, removed with its contents.

#include <filesystem>
#include <string>
#include <string_view>

namespace zov::testing {

class temp_folder {
public:
    // `tag` becomes part of the folder's name (UTF-8).
    explicit temp_folder(std::string_view tag = "zov");
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    // The folder's UTF-8 path followed by "/".
    std::string prefix() const { return path_ + "/"; }
    const std::string& path() const { return path_; }
    // Writes `bytes` to the file `name` in the folder and returns its full path.
    std::string write(std::string_view name, std::string_view bytes) const;

private:
    std::string path_;
};

} // namespace zov::testing
