// Curve model: construction, copying and moving, and the format conversions.

#include "core/curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/curve_polar.h"
#include "core/named_logger.h"

namespace zov {
namespace {

// Converts curve points between complex, magnitude/phase and decibel form, and builds, moves,
// resizes and checks curves. The three conversions share one loop that rewrites both value vectors
// in place, and the format tag tells it how to read them. Construction, moving and resizing treat
// the axis and the two value vectors as parallel arrays of one length, which checked_size enforces
// by throwing.
ZOV_DEFINE_LOGGER(curve_log, "CURVE");

[[noreturn]] void unknown_format(std::int32_t format) {
    ZOV_ERROR(curve_log, "unknown curve format {}", format);
    throw std::invalid_argument("unknown curve format " + std::to_string(format));
}

// 0.05 is 1/20, the amplitude rule: -20 dB gives 10^-1 = 0.1.
double from_db(double db) {
    return std::pow(10.0, db * 0.05);
}

} // namespace

namespace {

// Converts every point to target unless the values are already there.
template <typename Point> void convert(CCurveValues& v, std::int32_t target, Point point) {
    if (v.format == target)
        return;
    // Checked before the loop, so an unknown format throws with the values untouched.
    if (v.format != CCurveValues::complex_format && v.format != CCurveValues::magnitude_phase_format &&
        v.format != CCurveValues::decibel_format)
        unknown_format(v.format);
    const std::size_t n = std::min(v.RealVect.size(), v.ImagVect.size());
    for (std::size_t i = 0; i < n; ++i)
        point(v.format, v.RealVect[i], v.ImagVect[i]);
    // Set last, because the loop hands v.format to each point as the form it converts from.
    v.format = target;
}

} // namespace

void CCurveValues::ToMagnitudePhase() {
    convert(*this, magnitude_phase_format, [](std::int32_t from, double& first, double& second) {
        if (from == complex_format)
            curve_detail::to_polar(first, second, first, second);
        else
            first = from_db(first);
    });
}

void CCurveValues::ToComplex() {
    convert(*this, complex_format, [](std::int32_t from, double& first, double& second) {
        // Magnitude and phase are copied out first, since first and second are references that the
        // next lines overwrite.
        const double m = from == decibel_format ? from_db(first) : first;
        const double phase = second;
        first = m * std::cos(phase);
        second = m * std::sin(phase);
    });
}

void CCurveValues::ToDecibels() {
    convert(*this, decibel_format, [](std::int32_t from, double& first, double& second) {
        if (from == complex_format) {
            double m;
            curve_detail::to_polar(first, second, m, second);
            first = m != 0.0 ? 20.0 * std::log10(m) : CCurve::floor_db;
        } else {
            // The test is m > 0: zero, negative and NaN magnitudes all take the floor.
            first = first > 0.0 ? 20.0 * std::log10(first) : CCurve::floor_db;
        }
    });
}

CCurve::CCurve(std::size_t n, std::int32_t domain, std::int32_t format, const double* first,
               const double* second, const double* x) {
    m_ivIndex.domain = domain;
    m_cvData.format = format;
    // An empty curve still carries the requested domain and format, set above.
    if (n == 0)
        return;
    if (x)
        m_ivIndex.values.assign(x, x + n);
    else
        m_ivIndex.values.assign(n, 0.0);
    if (first) {
        m_cvData.RealVect.assign(first, first + n);
        if (second)
            m_cvData.ImagVect.assign(second, second + n);
        else
            m_cvData.ImagVect.assign(n, 0.0);
    } else {
        m_cvData.RealVect.assign(n, 0.0);
        m_cvData.ImagVect.assign(n, 0.0);
    }
}

CCurve::CCurve(CCurve&& other) noexcept {
    *this = std::move(other);
}

CCurve& CCurve::operator=(CCurve&& other) noexcept {
    // Without this test a self-move would reach the clears below and lose the data.
    if (this == &other)
        return *this;
    m_ivIndex.domain = other.m_ivIndex.domain;
    m_cvData.format = other.m_cvData.format;
    m_ivIndex.values = std::move(other.m_ivIndex.values);
    m_cvData.RealVect = std::move(other.m_cvData.RealVect);
    m_cvData.ImagVect = std::move(other.m_cvData.ImagVect);
    m_Text = std::move(other.m_Text);
    // A moved-from vector or string has unspecified content; clearing leaves the source a
    // consistent curve of size 0.
    other.m_ivIndex.values.clear();
    other.m_cvData.RealVect.clear();
    other.m_cvData.ImagVect.clear();
    other.m_Text.clear();
    return *this;
}

CCurve CCurve::FromSamples(std::size_t n, std::uint32_t rate, const double* samples) {
    // A zero rate is refused only when there are samples to place; otherwise the curve is empty
    // and the infinite step below goes unused.
    if (rate == 0 && n > 0 && samples) {
        ZOV_ERROR(curve_log, "recording of {} samples without a sample rate", n);
        throw std::invalid_argument("sample rate must be above 0");
    }
    CCurve c(samples ? n : 0, 1, CCurveValues::complex_format, samples);
    const double step = 1.0 / static_cast<double>(rate);
    // Multiplying the index avoids the rounding error that repeated adding would build up. At
    // 48000 Hz, sample 480 lands at 0.01 s.
    for (std::size_t i = 0; i < c.size(); ++i)
        c.m_ivIndex.values[i] = static_cast<double>(i) * step;
    return c;
}

// Added points are zeros whatever the format, so in decibel form they mean 0 dB, a magnitude of 1,
// not silence.
void CCurve::Resize(std::size_t n) {
    m_ivIndex.values.resize(n, 0.0);
    m_cvData.RealVect.resize(n, 0.0);
    m_cvData.ImagVect.resize(n, 0.0);
}

std::size_t CCurve::checked_size() const {
    const std::size_t n = m_ivIndex.values.size();
    if (m_cvData.RealVect.size() != n || m_cvData.ImagVect.size() != n) {
        ZOV_ERROR(curve_log, "curve '{}' has {} x values, {} and {} values", m_Text, n,
                  m_cvData.RealVect.size(), m_cvData.ImagVect.size());
        throw std::invalid_argument("curve arrays differ in length");
    }
    return n;
}

// Scans for the first x above value and steps back one. On the axis 10, 20, 30, value 25 stops at
// index 2 and gives 1; 5 gives 0 and 99 gives 2. An empty curve also gives 0, so callers must
// check the size before indexing.
std::size_t CCurve::find_x_index(const CCurve& curve, double value) {
    const auto& x = curve.m_ivIndex.values;
    if (x.empty())
        return 0;
    std::size_t i = 0;
    while (i < x.size() && !(x[i] > value))
        ++i;
    if (i == x.size())
        return x.size() - 1;
    return i == 0 ? 0 : i - 1;
}

} // namespace zov
