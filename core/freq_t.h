#pragma once
// A frequency in whole hertz. Kept distinct from plain unsigned so that
// bindings and selectors can tell frequencies from other counts.

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace zov {

struct freq_t {
    std::uint32_t hz = 0;

    constexpr freq_t() noexcept = default;
    constexpr freq_t(std::uint32_t v) noexcept : hz(v) {}
    constexpr operator std::uint32_t() const noexcept { return hz; }

    // The calculation's one rounding of a frequency: add 0.5 and truncate.
    // Values outside the 32-bit range (and NaN) are held at its ends (NaN at 0)
    // rather than converted out of range.
    static constexpr freq_t rounded(double hz) noexcept {
        if (!(hz > 0.0))
            return freq_t{0};
        if (hz >= 4294967295.0)
            return freq_t{4294967295u};
        return freq_t{static_cast<std::uint32_t>(hz + 0.5)};
    }

    // Equality of two frequencies as the selectors use it: the difference in
    // double precision is below one ulp of 1.0, i.e. the same whole number.
    static bool same(freq_t a, freq_t b) noexcept {
        return std::fabs(static_cast<double>(a.hz) - static_cast<double>(b.hz)) < 2.220446049250313e-14;
    }
};

} // namespace zov

template <> struct fmt::formatter<zov::freq_t> : fmt::formatter<std::uint32_t> {
    template <typename Ctx> auto format(zov::freq_t f, Ctx& ctx) const {
        return fmt::formatter<std::uint32_t>::format(f.hz, ctx);
    }
};
