// Curve operations: interpolation, resampling, phase handling, point-wise
// arithmetic, band measures, extremes and cutting.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/curve.h"
#include "core/curve_polar.h"
#include "core/named_logger.h"
#include "dsp/engine/dsp_engine.h"

namespace zov {
namespace {

// Edits and combines curves held as parallel arrays of x values and value pairs, with the pairs
// mostly handled as magnitude and phase. Two-curve operations go through aligned, which uses the
// other curve directly when the frequencies match and otherwise resamples it by way of
// ResampledTo, UnwrapPhase and InterpolateAt. Conversions happen in place, so an operand can come
// back in another format or with its phase unwrapped. The searches walk forward through x and need
// it ascending. A power sum runs as Square, then AccumulatePower for each further curve, then
// Sqrt.
ZOV_DEFINE_LOGGER(curve_operations_log, "CURVE");

constexpr double pi = 3.141592653589793;
constexpr double two_pi = 6.283185307179586;
constexpr double dc_ratio = 0.001;
constexpr double maximum_band_start_hz = 3000.0;

[[noreturn]] void too_short(const char* what, std::size_t n) {
    ZOV_ERROR(curve_operations_log, "{} on a curve of {} points", what, n);
    throw std::invalid_argument(std::string(what) + ": curve has too few points");
}

// Step 1 of the interpolation: from i, the first index whose x is at or above
// f, or the last index.
std::size_t advance_to(const std::vector<double>& x, std::size_t i, double f) {
    // With an empty x this would wrap round to a huge index, so callers check for points first.
    const std::size_t last = x.size() - 1;
    while (f > x[i] && i < last)
        ++i;
    return i;
}

// The first index whose x exceeds limit, or the last index.
std::size_t first_above(const std::vector<double>& x, double limit) {
    const std::size_t last = x.size() - 1;
    if (limit > x[last])
        return last;
    for (std::size_t i = 0; i <= last; ++i)
        if (x[i] > limit)
            return i;
    return last;
}

} // namespace

// Finds the segment around f, then takes the magnitude linearly over log frequency and the phase
// linearly over frequency. With magnitudes 1 at 100 Hz and 3 at 200 Hz, f = 141.4 gives 2. Past
// the last point the last segment is extended. start must not lie beyond the place of f, since the
// search cannot step back.
std::pair<double, double> CCurve::InterpolateAt(double f, std::size_t start) const {
    const std::size_t n = checked_size();
    const auto& x = m_ivIndex.values;
    if (n < 2 || (x[0] == 0.0 && n < 3))
        too_short("InterpolateAt", n);
    if (start >= n)
        start = n - 1;
    const std::size_t i = advance_to(x, start, f);
    std::size_t k = std::max<std::size_t>(i, 1);
    if (x[k - 1] == 0.0 && k + 1 < n)
        ++k; // never a segment from 0 Hz, whose logarithm does not exist

    const auto& re = m_cvData.RealVect;
    const auto& im = m_cvData.ImagVect;
    const std::int32_t format = m_cvData.format;
    // Complex points are converted one by one, so the curve itself keeps its format; decibel
    // values are interpolated as they stand.
    auto point = [&](std::size_t j, double& m, double& phase) {
        if (format == CCurveValues::complex_format) {
            curve_detail::to_polar(re[j], im[j], m, phase);
        } else {
            m = re[j];
            phase = im[j];
        }
    };
    double m_lo, p_lo, m_hi, p_hi;
    point(k - 1, m_lo, p_lo);
    point(k, m_hi, p_hi);
    const double x_lo = x[k - 1], x_hi = x[k];

    // The logarithm of 0 does not exist, so f = 0 extends the segment linearly instead.
    double m = f == 0.0 ? m_hi + (m_hi - m_lo) * (f - x_hi) / (x_hi - x_lo)
                        : m_hi + (m_hi - m_lo) * std::log(f / x_hi) / std::log(x_hi / x_lo);
    if (format != CCurveValues::decibel_format && m < floor_magnitude)
        m = floor_magnitude;
    double phase;
    // At or below the first point the phase shrinks in proportion to f and reaches 0 at 0 Hz,
    // while a positive magnitude is kept from rising above the segment's lower point.
    if (i == 0) {
        m = m > 0.0 ? std::min(m, m_lo) : std::max(m, m_lo);
        phase = p_lo * f / x_lo;
    } else {
        phase = p_hi + (p_hi - p_lo) * (f - x_hi) / (x_hi - x_lo);
    }
    // The pair goes back in the curve's own format, so complex curves get real and imaginary
    // parts.
    if (format == CCurveValues::complex_format)
        return {m * std::cos(phase), m * std::sin(phase)};
    return {m, phase};
}

bool CCurve::HasSameFrequencies(const CCurve& other) const {
    return m_ivIndex.values == other.m_ivIndex.values; // element-wise ==, so NaN never matches
}

// Unwraps this curve in place first, because interpolating across a 2 pi jump would give false
// phases. The target frequencies must ascend, as i carries over from one to the next.
CCurve CCurve::ResampledTo(const CCurve& other) {
    UnwrapPhase();
    const std::size_t n = checked_size();
    const auto& target = other.m_ivIndex.values;
    CCurve result(target.size(), 0, CCurveValues::magnitude_phase_format);
    if (target.empty())
        return result;
    if (n == 0)
        too_short("ResampledTo", n);
    const auto& x = m_ivIndex.values;
    std::size_t i = 0;
    for (std::size_t j = 0; j < target.size(); ++j) {
        const double f = target[j];
        result.m_ivIndex.values[j] = f;
        if (f > x[i])
            i = advance_to(x, i, f);
        // An exact hit copies the point, so a one-point curve also works here, where InterpolateAt
        // would throw.
        if (x[i] == f) {
            result.m_cvData.RealVect[j] = m_cvData.RealVect[i];
            result.m_cvData.ImagVect[j] = m_cvData.ImagVect[i];
        } else {
            const auto [m, phase] = InterpolateAt(f, i);
            result.m_cvData.RealVect[j] = m;
            result.m_cvData.ImagVect[j] = phase;
        }
    }
    return result;
}

void CCurve::UnwrapPhase() {
    WrapPhase();
    const std::size_t n = checked_size();
    if (n < 2)
        return;
    auto& p = m_cvData.ImagVect;
    const auto& x = m_ivIndex.values;

    // Jumps are found by the second difference of the phase.
    const double first = p[1] - p[0];
    // The second difference needs a neighbour on both sides, so the first step is judged by its
    // size alone.
    double offset = first > pi ? two_pi : first < -pi ? -two_pi : 0.0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double cur = p[i] - offset;
        const double next = p[i + 1] - offset;
        const double t = 2.0 * cur - p[i - 1] - next;
        if (t > pi)
            offset -= two_pi;
        else if (t < -pi)
            offset += two_pi;
        p[i] = cur;
    }
    // The loop stops one point early, leaving the last point to take the final offset here.
    p[n - 1] -= offset;

    // Re-anchor each point to the phase of a pure delay through the one before.
    auto shift = [&](std::size_t j, double predicted) {
        // Adds the whole turns that bring the phase nearest to the prediction: 1.0 with 7.0
        // predicted becomes 7.283.
        p[j] += two_pi * std::floor((predicted - p[j]) / two_pi + 0.5);
    };
    std::size_t from = 1;
    if (x[0] != 0.0) {
        // The slope is taken before either point moves, so both are predicted from the same line
        // through the origin.
        const double slope = (p[1] - p[0]) / (x[1] - x[0]);
        shift(0, slope * x[0]);
        shift(1, slope * x[1]);
        from = 0;
    }
    for (std::size_t i = from; i + 2 < n; ++i)
        shift(i + 2, p[i + 1] / x[i + 1] * x[i + 2]);
}

// Brings each phase above -pi and up to pi: 4.0 becomes -2.283, and -pi itself becomes pi. fmod
// keeps the sign, hence the correction on both sides.
void CCurve::WrapPhase() {
    m_cvData.ToMagnitudePhase();
    for (double& p : m_cvData.ImagVect) {
        double r = std::fmod(p, two_pi);
        if (r > pi)
            r -= two_pi;
        if (r <= -pi)
            r += two_pi;
        p = r;
    }
}

void CCurve::WrapPhasePositive() {
    m_cvData.ToMagnitudePhase();
    for (double& p : m_cvData.ImagVect) {
        double r = std::fmod(p, two_pi);
        if (r < 0.0)
            r += two_pi;
        p = r;
    }
}

void CCurve::Square() {
    m_cvData.ToMagnitudePhase();
    for (double& m : m_cvData.RealVect)
        m *= m;
}

void CCurve::Sqrt() {
    m_cvData.ToMagnitudePhase();
    for (double& m : m_cvData.RealVect)
        m = std::sqrt(m);
}

// Returns other itself, converted in place, or scratch filled with the resampled copy. The caller
// owns scratch and must keep it alive as long as it uses the reference.
CCurve& CCurve::aligned(CCurve& other, CCurve& scratch) {
    checked_size();
    other.checked_size();
    if (HasSameFrequencies(other)) {
        other.m_cvData.ToMagnitudePhase();
        return other;
    }
    scratch = other.ResampledTo(*this);
    return scratch;
}

// The magnitudes of this curve are already powers, while those of other are squared here: 9 here
// and 4 there give 25. The phase is the average of both, weighted by power.
void CCurve::AccumulatePower(CCurve& other) {
    CCurve scratch;
    CCurve& o = aligned(other, scratch);
    m_cvData.ToMagnitudePhase();
    WrapPhasePositive();
    o.WrapPhasePositive();
    auto& m = m_cvData.RealVect;
    auto& p = m_cvData.ImagVect;
    for (std::size_t i = 0; i < size(); ++i) {
        const double P = m[i];
        const double Q = o.m_cvData.RealVect[i] * o.m_cvData.RealVect[i];
        const double other_phase = CDSPEngine::unwrap_phase_step(o.m_cvData.ImagVect[i], p[i]);
        const double total = P + Q;
        m[i] = total;
        if (total != 0.0) // with no power at all the phase stays as it was
            p[i] = (other_phase * Q + p[i] * P) / total;
    }
}

void CCurve::Multiply(CCurve& other) {
    CCurve scratch;
    CCurve& o = aligned(other, scratch);
    m_cvData.ToMagnitudePhase();
    for (std::size_t i = 0; i < size(); ++i) {
        m_cvData.RealVect[i] *= o.m_cvData.RealVect[i];
        m_cvData.ImagVect[i] += o.m_cvData.ImagVect[i];
    }
}

void CCurve::Divide(CCurve& other) {
    CCurve scratch;
    CCurve& o = aligned(other, scratch);
    m_cvData.ToMagnitudePhase();
    auto& m = m_cvData.RealVect;
    auto& p = m_cvData.ImagVect;
    const auto& x = m_ivIndex.values;
    // A 0 Hz value of at most a thousandth of its neighbour counts as zero, so a tiny divisor
    // there cannot blow it up.
    if (size() > 1 && x[0] == 0.0 && m[0] <= dc_ratio * m[1]) {
        m[0] = 0.0;
        p[0] = 0.0;
    }
    for (std::size_t i = 0; i < size(); ++i) {
        const double mo = o.m_cvData.RealVect[i];
        const double po = o.m_cvData.ImagVect[i];
        // Divisors below the floor are not used: a numerator at or above it gets the cap 1 /
        // floor_magnitude, and two vanishing magnitudes give 0 with phase 0.
        if (mo >= floor_magnitude) {
            m[i] /= mo;
            p[i] -= po;
        } else if (m[i] >= floor_magnitude) {
            m[i] = 1.0 / floor_magnitude;
            p[i] -= po;
        } else {
            m[i] = 0.0;
            p[i] = 0.0;
        }
    }
}

void CCurve::Scale(double gain) {
    m_cvData.ToMagnitudePhase();
    const double factor = std::fabs(gain);
    // Magnitudes stay non-negative, so a negative gain is a half turn of phase: -2 doubles the
    // magnitude and adds pi.
    const double turn = gain < 0.0 ? pi : 0.0;
    for (double& m : m_cvData.RealVect)
        m *= factor;
    for (double& p : m_cvData.ImagVect)
        p += turn;
}

// Both band edges are included. Each point weighs the same whatever its spacing, so a denser part
// of the curve counts for more.
double CCurve::RmsBetween(double lo, double hi) {
    m_cvData.ToMagnitudePhase();
    const std::size_t n = checked_size();
    const auto& x = m_ivIndex.values;
    std::size_t start = 0;
    while (start < n && !(x[start] >= lo))
        ++start;
    std::size_t end = start;
    while (end < n && !(x[end] > hi))
        ++end;
    double sum = 0.0;
    for (std::size_t i = start; i < end; ++i)
        sum += m_cvData.RealVect[i] * m_cvData.RealVect[i];
    // An empty band gives 0/0: callers test for NaN.
    return std::sqrt(sum / static_cast<double>(end - start));
}

// Compares the points above lo up to and including the first one above hi. With x = 10, 20, 30,
// 40, lo = 10 and hi = 25, that is 20 and 30. The upper point wins ties, and is returned
// unsearched when the band holds nothing else.
std::size_t CCurve::extreme_index(double lo, double hi, bool maximum) const {
    const std::size_t n = checked_size();
    if (n == 0)
        too_short(maximum ? "IndexOfMaximum" : "IndexOfMinimum", n);
    if (n == 1)
        return 0;
    const auto& x = m_ivIndex.values;
    const auto& v = m_cvData.RealVect;
    const std::size_t u = first_above(x, hi);
    const std::size_t l = first_above(x, lo);
    std::size_t best = u;
    if (l >= u)
        return u;
    for (std::size_t i = l; i < u; ++i)
        if (maximum ? v[i] > v[best] : v[i] < v[best])
            best = i;
    return best;
}

std::size_t CCurve::IndexOfMinimum(double lo, double hi) const {
    return extreme_index(lo, hi, false);
}

// The band starts above 3000 Hz; with hi at or below that, the result is the first point above hi,
// or the last point.
std::size_t CCurve::IndexOfMaximum(double hi) const {
    return extreme_index(maximum_band_start_hz, hi, true);
}

std::pair<double, double> CCurve::ValueAtMinimum(double lo, double hi) const {
    const std::size_t i = IndexOfMinimum(lo, hi);
    return {m_cvData.RealVect[i], m_cvData.ImagVect[i]};
}

std::pair<double, double> CCurve::ValueAtMaximum(double hi) const {
    const std::size_t i = IndexOfMaximum(hi);
    return {m_cvData.RealVect[i], m_cvData.ImagVect[i]};
}

CCurve CCurve::Splice(std::int64_t index_start, std::int64_t index_count) const {
    const auto n = static_cast<std::int64_t>(checked_size());
    if (index_count <= 0)
        index_count = n - index_start; // to the end
    // Comparing with n - index_start avoids a sum that could overflow. For 10 points, start 4 and
    // count 0 take 6 points, and start 10 gives an empty curve.
    if (index_start < 0 || index_start > n || index_count < 0 || index_count > n - index_start) {
        ZOV_ERROR(curve_operations_log, "splice of {} points from {} out of {}", index_count, index_start, n);
        throw std::runtime_error(
            "Splice error: index_start + index_count is more than the number of points in the source curve");
    }
    const auto from = static_cast<std::size_t>(index_start);
    return CCurve(static_cast<std::size_t>(index_count), m_ivIndex.domain, m_cvData.format,
                  m_cvData.RealVect.data() + from, m_cvData.ImagVect.data() + from,
                  m_ivIndex.values.data() + from);
}

} // namespace zov
