/*
 * Builds a German locale in a folder named after the process id, switches number formatting to it,
 * and undoes both on destruction.
 */
#include "tests/support/device/decimal_comma_locale.h"

#include <clocale>
#include <cstdlib>

#include <unistd.h>

namespace zov::testing {

// The name setlocale returns may be overwritten by a later call, so it is copied before the
// switch.
decimal_comma_locale::decimal_comma_locale()
    : dir(std::filesystem::temp_directory_path() / ("zov_locale_" + std::to_string(::getpid()))),
      previous(std::setlocale(LC_NUMERIC, nullptr)) {
    std::filesystem::create_directories(dir);
    const std::string build =
        "localedef -c -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    ::setenv("LOCPATH", dir.c_str(), 1);
    active_ = std::system(build.c_str()) == 0 && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

decimal_comma_locale::~decimal_comma_locale() {
    std::setlocale(LC_NUMERIC, previous.c_str());
    ::unsetenv("LOCPATH");
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

} // namespace zov::testing
