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

// The application's and library's own version: four numbers, newer when the
// first differing field, major first, is greater.
struct app_version {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    uint32_t revision = 0;

    constexpr app_version() = default;
    constexpr app_version(uint32_t major_, uint32_t minor_, uint32_t build_, uint32_t revision_ = 0)
        : major{major_}, minor{minor_}, build{build_}, revision{revision_} {}

    // Reads up to four fields, each ended by "." or, failing that, by "-"; a
    // "-g..." suffix ends the text ("3.2-237-ga089612" is 3.2.237.0) and missing
    // fields are 0. Throws std::invalid_argument "version strings must have
    // format w.x.y.z", with ", got leftover: ..." when more than four fields follow.
    explicit app_version(std::string_view text);

    friend constexpr bool operator==(const app_version&, const app_version&) = default;
    friend constexpr std::strong_ordering operator<=>(const app_version&, const app_version&) = default;
};

// "{}.{}.{}" when the revision is 0, else "{}.{}.{}-{}".
std::string app_version_to_string(const app_version& version);

} // namespace zov
