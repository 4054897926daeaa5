/*
 * Measures how far repeated sweep blocks are shifted against each other, how far an impulse
 * response stands above its noise, and whether two responses match. coarse_anchor picks the
 * position around which block_lag correlates, and both use the same correlation loop. The two snr
 * figures judge an impulse response, one in time and one over a band of its spectrum. No results
 * are kept between calls, but responses_agree converts its arguments in place.
 */
#include "dsp/sweep_quality.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/curve.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(sweep_quality_log, "CURVE");

namespace zov::fr_analysis {

namespace {
constexpr double ten_over_ln10 = 4.3429448190325175;
constexpr std::int64_t fine_segment = 64;
constexpr std::int64_t segments_per_group = 64;

double correlation(const double* x, const double* y, std::size_t n) {
    // Four running sums keep the multiply-adds independent.
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    const std::size_t whole = n - n % 4;
    std::size_t j = 0;
    for (; j < whole; j += 4) {
        s0 += x[j] * y[j];
        s1 += x[j + 1] * y[j + 1];
        s2 += x[j + 2] * y[j + 2];
        s3 += x[j + 3] * y[j + 3];
    }
    // The samples after the last whole four go into s0: n = 10 takes 8 in the loop above and 2
    // here.
    for (; j < n; ++j)
        s0 += x[j] * y[j];
    return (s0 + s1) + (s2 + s3);
}
} // namespace

std::int64_t coarse_anchor(const double* block, std::int64_t L) {
    const std::int64_t group = fine_segment * segments_per_group;
    const std::int64_t groups = L / group;
    double best = 0.0;
    std::int64_t at = 1;
    for (std::int64_t g = 0; g < groups; ++g) {
        double energy = 0.0;
        for (std::int64_t s = 0; s < segments_per_group; ++s) {
            const double* seg = block + g * group + s * fine_segment;
            energy += correlation(seg, seg, fine_segment);
        }
        // Group 0 cannot win, so the result is at least 64; on equal energy the earlier group is
        // kept.
        if (g >= 1 && energy > best) {
            best = energy;
            at = g;
        }
    }
    return fine_segment * at;
}

int block_lag(const double* x0, const double* xk, std::int64_t a) {
    double best = 0.0;
    int lag = lag_min;
    for (int d = lag_min; d <= lag_max; ++d) {
        const double c = correlation(x0 + a, xk + a + d, lag_window);
        if (c > best) {
            best = c;
            lag = d;
        }
    }
    return lag;
}

// Needs 0 < q < h.size(), as each part is divided by its length. A mean power of 1 before q and
// 0.001 after it gives 30 dB.
double time_snr_db(std::span<const double> h, std::size_t q) {
    double head = 0.0;
    double tail = 0.0;
    for (std::size_t i = 0; i < h.size(); ++i)
        (i < q ? head : tail) += h[i] * h[i];
    const double ratio = (head / static_cast<double>(q)) / (tail / static_cast<double>(h.size() - q));
    return ten_over_ln10 * std::log(ratio);
}

double band_snr_db(std::span<const double> h, std::size_t q, std::size_t half, std::uint32_t rate) {
    if (q > h.size() || half >= h.size()) {
        ZOV_ERROR(sweep_quality_log, "band snr: ranges {} and {} do not fit {} samples", q, half, h.size());
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double signal = CCurve::FromSamples(q, rate, h.data()).ToFrequencyDomain().RmsBetween(25.0, 350.0);
    const double noise = CCurve::FromSamples(h.size() - half, rate, h.data() + half)
                             .ToFrequencyDomain()
                             .RmsBetween(25.0, 350.0);
    double ratio = signal / noise;
    // Keeps the logarithm finite for a ratio of zero: the lowest figure is 20 * -40 = -800 dB.
    if (ratio < 1e-40)
        ratio = 1e-40;
    return 20.0 * std::log10(ratio);
}

bool responses_agree(CCurve& a, CCurve& b, bool subwoofer) {
    a.m_cvData.ToDecibels();
    b.m_cvData.ToDecibels();
    const double low = subwoofer ? 20.0 : 160.0;
    const double high = subwoofer ? 200.0 : 20000.0;
    const auto& fa = a.m_ivIndex.values;
    const auto& fb = b.m_ivIndex.values;
    const auto& da = a.m_cvData.RealVect;
    const auto& db = b.m_cvData.RealVect;
    if (fa.size() != fb.size() || da.size() != fa.size() || db.size() != fb.size())
        return false;

    const std::size_t lo = CCurve::find_x_index(a, low);
    const std::size_t hi = CCurve::find_x_index(a, high);
    if (lo > hi)
        throw std::runtime_error("unexpected index");
    double peak = -std::numeric_limits<double>::infinity();
    // The point at hi is left out of the peak. With lo == hi the peak stays at minus infinity and
    // no point is skipped as too quiet.
    for (std::size_t i = lo; i < hi; ++i)
        peak = std::max(peak, da[i]);

    for (std::size_t i = 0; i < fa.size(); ++i) {
        if (!(fa[i] >= low && fa[i] <= high))
            continue;
        if (fb[i] != fa[i])
            return false;
        // Both have to be quiet: with a peak of 0 dB, -25 against -21 dB is skipped, but -25
        // against -19 dB is compared and fails by 6 dB.
        if (da[i] < peak - 20.0 && db[i] < peak - 20.0)
            continue;
        if (std::fabs(da[i] - db[i]) > 3.0) {
            ZOV_INFO(sweep_quality_log, "responses differ at {:.1f} Hz: {:.1f} dB against {:.1f} dB", fa[i],
                     da[i], db[i]);
            return false;
        }
    }
    return true;
}

} // namespace zov::fr_analysis
