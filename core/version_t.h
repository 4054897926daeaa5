#pragma once
// Three-number firmware and device versions and the four-number application version.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zov {

struct version_t {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;

    constexpr version_t() = default;
    // Braced members: glibc's <sys/sysmacros.h> defines major() and minor() as macros.
    constexpr version_t(uint32_t major_, uint32_t minor_, uint32_t build_)
        : major{major_}, minor{minor_}, build{build_} {}

    // From a literal such as "1.2.3": the whole array, its NUL included, goes to
    // the parser, which accepts a NUL ending the last field.
    template <std::size_t N>
    version_t(const char (&literal)[N]) : version_t(parse(std::string_view(literal, N))) {}

    // Reads "x.y.z"; throws std::invalid_argument "version strings must have format x.y.z".
    // Fields are decimal digits (leading zeros allowed), each may end with one NUL,
    // and one "." after the last field is consumed with it. No overflow check.
    static version_t parse(std::string_view text);

    std::string to_string() const;

    friend constexpr bool operator==(const version_t&, const version_t&) = default;
    friend constexpr std::strong_ordering operator<=>(const version_t&, const version_t&) = default;
};

// The application's and library's own version.
struct app_version {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    uint32_t revision = 0;
};

// "{}.{}.{}" when the revision is 0, else "{}.{}.{}-{}".
std::string app_version_to_string(const app_version& version);

} // namespace zov
