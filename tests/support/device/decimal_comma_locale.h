#pragma once
// A locale whose decimal point is "," put in force for LC_NUMERIC, the way the
// application's start-up takes the user's locale. Built into a temporary
// folder with localedef, since test machines rarely have one installed.

#include <filesystem>
#include <string>

namespace zov::testing {

class decimal_comma_locale {
public:
    // Tries to build and set de_DE.UTF-8; active() says whether that worked.
    decimal_comma_locale();
    // Restores the previous LC_NUMERIC and removes the folder.
    ~decimal_comma_locale();
    decimal_comma_locale(const decimal_comma_locale&) = delete;
    decimal_comma_locale& operator=(const decimal_comma_locale&) = delete;

    bool active() const { return active_; }

private:
    std::filesystem::path dir;
    std::string previous;
    bool active_ = false;
};

} // namespace zov::testing
