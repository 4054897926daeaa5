// Locates two consecutive sweep responses in a recording by the energy of a
// sliding window as long as the part of a sweep inside the analysis band.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "dsp/engine/dsp_engine.h"
#include "dsp/engine/engine_log.h"

namespace zov {
namespace {

constexpr std::string_view curve_logger = "CURVE";

// Searches from .. to - 1; the strict comparison keeps the earliest of equal values. An empty
// range returns from.
std::size_t first_largest(const std::vector<double>& e, std::size_t from, std::size_t to) {
    std::size_t best = from;
    for (std::size_t i = from + 1; i < to; ++i)
        if (e[i] > e[best])
            best = i;
    return best;
}

} // namespace

// Takes the highest energy peak, then the highest one at least sep samples away from it, and
// returns both in time order if their distance and the room around their midpoint fit two sweeps.
CDSPEngine::chirp_pair CDSPEngine::FindConsecutiveWindowedLogChirps(const double* samples, std::uint32_t n,
                                                                    std::uint32_t L, double sweep_start,
                                                                    double sweep_end, double band_lo,
                                                                    double band_hi) {
    // Widened to 64 bits so that 2 * len and mid + len cannot wrap.
    const std::uint64_t len = L;
    if (samples == nullptr || n == 0) {
        engine_log::error(curve_logger, "chirps are out of bounds of signal: 0 " + std::to_string(L) + " 0");
        return {};
    }
    std::vector<double> p(n);
    for (std::uint32_t i = 0; i < n; ++i)
        p[i] = samples[i] * samples[i];

    // Samples the sweep spends inside the band, made even.
    const double inside = std::floor(static_cast<double>(len) * std::log(band_hi / band_lo) /
                                     std::log(sweep_end / sweep_start));
    // A NaN, infinite or non-positive length fails the test below and leaves d at 0, so it never
    // reaches the integer cast.
    std::uint64_t d = 0;
    if (inside > 0.0 && inside < 1e15)
        d = static_cast<std::uint64_t>(inside) & ~std::uint64_t{1};
    // Half the window length. With L = 1003, a sweep from 20 to 20480 and a band from 40 to 10240,
    // inside is 802, d is 802 and v is 283.
    const auto v = static_cast<std::uint64_t>(std::floor(static_cast<double>(d / 2) * 0.7071067811865475));

    // E[i]: sum of p over i-v+1 .. i+v, clipped to the recording.
    std::vector<double> energy(n);
    // Starts with the clipped window of i = 0, which is p[0] .. p[v]; with v = 0 the window is
    // empty and the sum must stay 0.
    double sum = 0.0;
    if (v >= 1)
        for (std::uint64_t i = 0; i <= v && i < n; ++i)
            sum += p[i];
    energy[0] = sum;
    for (std::uint64_t i = 1; i < n; ++i) {
        if (i + v < n)
            sum += p[i + v];
        if (i >= v)
            sum -= p[i - v];
        energy[i] = sum;
    }

    const std::uint64_t i1 = first_largest(energy, 0, n);
    // Keeps the neighbourhood of the first peak out of the second search: for L = 1000 the other
    // peak must be at least 1414 samples away.
    const auto sep = static_cast<std::uint64_t>(std::floor(sqrt2 * static_cast<double>(len)));
    const bool has_before = i1 > sep;
    const bool has_after = i1 + sep < n;
    std::uint64_t other = 0;
    if (has_before && has_after) {
        const std::size_t before = first_largest(energy, 0, i1 - sep);
        const std::size_t after = first_largest(energy, i1 + sep, n);
        other = energy[after] > energy[before] ? after : before;
    } else if (has_before) {
        other = first_largest(energy, 0, i1 - sep);
    } else if (has_after) {
        other = first_largest(energy, i1 + sep, n);
    } else {
        // Here i1 is at most sep and other stays 0, so mid falls below len and the bounds check
        // further down returns not found.
        engine_log::error(curve_logger, "failed to find the second max energy point");
    }

    const std::uint64_t lo = std::min(i1, other);
    const std::uint64_t hi = std::max(i1, other);
    if (hi - lo > 2 * len) {
        engine_log::error(curve_logger, "distance exceeds 2 chirps");
        return {};
    }
    // A full sweep length must fit on both sides of the midpoint: peaks at 1500 and 3100 with L =
    // 1000 give mid = 2300 and need n >= 3300.
    const std::uint64_t mid = (lo + hi) / 2;
    if (mid < len || mid + len > n) {
        engine_log::error(curve_logger, "chirps are out of bounds of signal: " + std::to_string(mid) + " " +
                                            std::to_string(L) + " " + std::to_string(n));
        return {};
    }
    return {static_cast<std::uint32_t>(lo), static_cast<std::uint32_t>(hi), true};
}

} // namespace zov
