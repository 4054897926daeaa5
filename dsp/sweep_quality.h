#pragma once
// The measures the sweep analysis judges a recording by: block alignment,
// signal-to-noise figures and the agreement of two responses.

#include <cstddef>
#include <cstdint>
#include <span>

namespace zov {
class CCurve;
}

namespace zov::fr_analysis {

// Anchor of the lag search in a block of L samples: 64 times the index of the
// loudest 4096-sample segment after the first (64 when all are silent).
std::int64_t coarse_anchor(const double* block, std::int64_t L);

// Lag range and correlation window of block_lag.
inline constexpr int lag_min = -256;
inline constexpr int lag_max = 255;
inline constexpr std::int64_t lag_window = 32768;

// The lag d in [lag_min, lag_max] that maximises sum_j x0[a + j] * xk[a + d + j]
// over lag_window samples (lag_min when no correlation exceeds 0). Reads
// xk[a + lag_min] up to xk[a + lag_max + lag_window - 1].
int block_lag(const double* x0, const double* xk, std::int64_t a);

// 10 log10 of the mean power of h[0, q) over the mean power of h[q, n).
double time_snr_db(std::span<const double> h, std::size_t q);

// 20 log10 of the 25-350 Hz RMS of the spectrum of h[0, q) over that of
// h[half, n), the ratio floored at 1e-40.
double band_snr_db(std::span<const double> h, std::size_t q, std::size_t half, std::uint32_t rate);

// Whether two responses agree within 3 dB over the band (20-200 Hz for a
// subwoofer, 160-20000 Hz otherwise), ignoring points where both lie more than
// 20 dB below the peak of a. Both curves are converted to decibels.
// Throws std::runtime_error "unexpected index" when the band indices cross.
bool responses_agree(CCurve& a, CCurve& b, bool subwoofer);

} // namespace zov::fr_analysis
