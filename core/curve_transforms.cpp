// Curve transforms and generators: smoothing, time/frequency transforms, the
// uniform resampling the backward transform needs, peak limiting and the flat
// reference curve.

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/curve.h"
#include "core/named_logger.h"
#include "dsp/engine/dsp_engine.h"

namespace zov {
namespace {

// Moves curves between time (domain 1) and frequency (domain 0), and smooths, limits and generates
// them. ToTimeDomain first calls MakeUniform, because the transform needs evenly spaced bins and a
// power-of-two length; MakeUniform gets them by multiplying a grid of ones by the curve, which
// resamples it. ToFrequencyDomain pads with zeros instead. Both refuse lengths above
// max_transform_size, and curves too short to have a step give an empty result.
ZOV_DEFINE_LOGGER(curve_transforms_log, "CURVE");

constexpr double uniform_tolerance = 1e-12;
constexpr std::size_t default_transform_size = 65536;
constexpr double default_rate = 48000.0;
constexpr double flat_start_hz = 15.0;
constexpr std::size_t max_transform_size = std::size_t{1} << 30;

void check_transform_size(std::size_t n) {
    // The limit also keeps the length within int, to which the callers cast it for the transform.
    if (n > max_transform_size) {
        ZOV_ERROR(curve_transforms_log, "transform of {} points refused", n);
        throw std::length_error("curve too long for the transform");
    }
}

} // namespace

void CCurve::Smooth(double fraction, double points_per_octave) {
    const std::size_t n = checked_size();
    m_cvData.ToComplex();
    // The engine gets the reciprocal, so fraction = 3 is passed as 1/3. It works on real and
    // imaginary parts, which keeps 2 pi phase jumps out of the smoothing.
    CDSPEngine::smooth_log_frequency(n, m_ivIndex.values, m_cvData.RealVect, m_cvData.ImagVect,
                                     1.0 / fraction, points_per_octave);
    m_cvData.ToMagnitudePhase();
    WrapPhase();
}

CCurve CCurve::ToFrequencyDomain() const {
    if (m_ivIndex.domain != 1)
        return *this;
    const std::size_t n = checked_size();
    if (n < 2)
        return CCurve(0, 0, CCurveValues::complex_format);
    check_transform_size(n);
    // Rounds up to a power of two, the rest staying zero: 1000 samples become N = 1024 and give
    // 513 bins.
    std::size_t N = 1;
    while (N < n)
        N *= 2;
    // The first two samples set the step for the whole curve, so the time axis must be even.
    const double dt = m_ivIndex.values[1] - m_ivIndex.values[0];
    std::vector<double> re(N, 0.0), im(N, 0.0);
    std::copy_n(m_cvData.RealVect.begin(), n, re.begin());
    std::copy_n(m_cvData.ImagVect.begin(), n, im.begin());
    CDSPEngine::fft(static_cast<int>(N), 0, re.data(), im.data());

    const std::size_t bins = N / 2 + 1;
    CCurve result(bins, 0, CCurveValues::complex_format);
    const double scale = 2.0 / static_cast<double>(N); // on every bin, DC and N/2 included
    const double df = 1.0 / (dt * static_cast<double>(N));
    for (std::size_t k = 0; k < bins; ++k) {
        result.m_ivIndex.values[k] = static_cast<double>(k) * df;
        result.m_cvData.RealVect[k] = scale * re[k];
        result.m_cvData.ImagVect[k] = scale * im[k];
    }
    return result;
}

CCurve CCurve::MakeUniform() {
    const std::size_t n = checked_size();
    if (n < 2)
        return CCurve(0, 0, CCurveValues::magnitude_phase_format);
    const auto& x = m_ivIndex.values;
    const double df = x[1] - x[0];
    bool uniform = true;
    // Tests the points from the third on against i * df with an absolute tolerance, so a grid
    // offset from 0 Hz fails once it has enough points to show it.
    for (std::size_t i = 2; i < n && uniform; ++i)
        uniform = std::fabs(x[i] - static_cast<double>(i) * df) <= uniform_tolerance;

    std::size_t B = default_transform_size;
    // An uneven curve goes on a fixed grid of 48000 / 65536 = 0.732 Hz, 32769 points up to 24000
    // Hz.
    double step = default_rate / static_cast<double>(default_transform_size);
    if (uniform) {
        // The transform length the top frequency asks for. Steps of 1 Hz up to 500 Hz give d =
        // 1000 and B = 1024, hence 513 points; 513 points up to 512 Hz already fit and are
        // returned as they are.
        const double d = x[n - 1] * 2.0 / df;
        if (d > static_cast<double>(max_transform_size)) {
            ZOV_ERROR(curve_transforms_log, "uniform spectrum of {} points up to {} Hz too long", n,
                      x[n - 1]);
            throw std::length_error("curve too long for the transform");
        }
        // Converting a negative or NaN double to an unsigned type is undefined, so such values
        // become 0 and lead to a one-point grid.
        const auto limit = d >= 1.0 ? static_cast<std::size_t>(d) : std::size_t{0};
        B = 1;
        while (B < limit)
            B *= 2;
        if (n == B / 2 + 1)
            return *this;
        step = df;
    }

    const std::size_t points = B / 2 + 1;
    CCurve grid(points, 0, CCurveValues::magnitude_phase_format);
    for (std::size_t i = 0; i < points; ++i) {
        grid.m_ivIndex.values[i] = static_cast<double>(i) * step;
        grid.m_cvData.RealVect[i] = 1.0;
    }
    // Multiplying ones leaves the resampled curve in grid. Resampling unwraps the phase of this
    // curve in place.
    grid.Multiply(*this);
    return grid;
}

CCurve CCurve::ToTimeDomain() {
    if (m_ivIndex.domain == 1)
        return *this;
    CCurve u = MakeUniform();
    const std::size_t nu = u.size();
    if (nu < 2)
        return CCurve(0, 1, CCurveValues::complex_format);
    const double df = u.m_ivIndex.values[1] - u.m_ivIndex.values[0];
    u.m_cvData.ToComplex();
    // Reverses bins = N / 2 + 1: 513 bins give 1024 samples. MakeUniform has made this a power of
    // two.
    const std::size_t N = 2 * nu - 2;
    check_transform_size(N);
    std::vector<double> re(N), im(N);
    std::copy_n(u.m_cvData.RealVect.begin(), nu, re.begin());
    std::copy_n(u.m_cvData.ImagVect.begin(), nu, im.begin());
    // Bins 0 and N / 2 have no partner and are not mirrored; with 513 bins, index 513 copies 511.
    for (std::size_t k = nu; k < N; ++k) { // conjugate-symmetric upper half
        re[k] = re[N - k];
        im[k] = -im[N - k];
    }
    if (CDSPEngine::fft(static_cast<int>(N), -1, re.data(), im.data()) != 0) {
        ZOV_ERROR(curve_transforms_log, "backward transform of {} points refused", N);
        // A refused transform is logged and gives an empty time curve, not an exception, so
        // callers must check the size.
        return CCurve(0, 1, CCurveValues::complex_format);
    }
    CCurve result(N, 1, CCurveValues::complex_format);
    // N / 2 cancels the 2 / N that ToFrequencyDomain puts on its bins.
    const double half = static_cast<double>(N) * 0.5;
    const double dt = 1.0 / (static_cast<double>(N) * df);
    for (std::size_t i = 0; i < N; ++i) {
        result.m_ivIndex.values[i] = static_cast<double>(i) * dt;
        result.m_cvData.RealVect[i] = half * re[i];
        result.m_cvData.ImagVect[i] = half * im[i];
    }
    return result;
}

void CCurve::LimitPeaks(double limit) {
    // Written as a negated comparison so that NaN is refused too. The limit must exceed 1 because
    // the walks below end at magnitudes of 1.
    if (!(limit > 1.0) || std::isinf(limit)) {
        ZOV_ERROR(curve_transforms_log, "peak limit {} refused", limit);
        throw std::invalid_argument("peak limit must be a finite magnitude above 1");
    }
    const std::size_t n = checked_size();
    m_cvData.ToMagnitudePhase();
    auto& m = m_cvData.RealVect;

    // Brings the highest point down to T, along with the hill around it, until nothing exceeds T.
    // A walk to each side finds the hill, with t as a running average in which the newest point
    // counts half.
    auto pass = [&](double T) {
        const double c = 0.8 * T + 0.2;
        const double o = (T + 1.0) / 2.0;
        // A NaN point ends a walk like a point at or below 1.
        auto stops = [&](double u, double t) { return !(u > 1.0) || (u > t && t < c) || (u < o && t < o); };
        for (;;) {
            // NaN magnitudes are never a peak, so every round pulls one point down.
            std::size_t j = n;
            for (std::size_t i = 0; i < n; ++i)
                if (!std::isnan(m[i]) && (j == n || m[i] > m[j]))
                    j = i;
            if (j == n || m[j] <= T)
                return;
            // Slightly above the real peak, so that the squeezed point lands just under T and the
            // round makes progress.
            const double peak = 1.001 * m[j];

            std::size_t left = j + 1; // left range: left .. j
            double t = peak;
            while (left > 0 && !stops(m[left - 1], t)) {
                t = (t + m[left - 1]) / 2.0;
                --left;
            }
            std::size_t right = j + 1; // right range: j + 1 .. right - 1
            t = peak;
            while (right < n && !stops(m[right], t)) {
                t = (t + m[right]) / 2.0;
                ++right;
            }
            auto squeeze = [&](std::size_t from, std::size_t to, double edge) {
                const double b = std::min(edge, T);
                // Maps peak to T and leaves b in place. With T = 2, peak = 4 and b = 1.5, r is 0.8
                // and 4 becomes 0.8 + 1.2 = 2.
                const double r = (T - peak) / (b - peak);
                for (std::size_t i = from; i < to; ++i)
                    m[i] = (1.0 - r) * m[i] + r * b;
            };
            if (left <= j)
                squeeze(left, j + 1, m[left]);
            if (right > j + 1)
                squeeze(j + 1, right, m[right - 1]);
            if (left > j && m[j] > T)
                m[j] = T; // a lone peak the walk could not enter
        }
    };

    constexpr double step_down = 0.9523809523809523; // 1 / 1.05
    // Lowers the ceiling in small steps to flatten peaks gradually: a limit of 2 runs 2.6, 2.476,
    // 2.358, 2.246, 2.139, 2.037 and then 2 itself.
    double T = 1.3 * limit;
    pass(T);
    for (T *= step_down; T > limit; T *= step_down)
        pass(T);
    pass(limit);
}

CCurve CCurve::MakeFlat(std::size_t n, double level, double top) {
    CCurve c(n, 0, CCurveValues::decibel_format);
    if (n == 0)
        return c;
    // Spaces the points by a constant ratio from 15 Hz; top must be positive for the logarithm.
    const double ratio = std::exp(std::log(top / flat_start_hz) / static_cast<double>(n));
    for (std::size_t i = 0; i < n; ++i) {
        c.m_ivIndex.values[i] = flat_start_hz * std::pow(ratio, static_cast<double>(i));
        c.m_cvData.RealVect[i] = level;
    }
    // The ratio uses n steps, not n - 1, so the last point is set to top by hand. For n = 3 and
    // top = 120 the points are 15, 30 and 120.
    c.m_ivIndex.values[n - 1] = top;
    return c;
}

// Drops blanks from the left only while the name is too long, and cuts it when none remain. "Left
// Front Hi" with a limit of 11 becomes "LeftFrontHi". Outer blanks go in any case, so the result
// can be empty.
std::string shorten_name(std::string name, std::size_t max_length) {
    while (name.size() > max_length) {
        const auto blank = name.find(' ');
        if (blank == std::string::npos) {
            name.resize(max_length);
            break;
        }
        name.erase(blank, 1);
    }
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

} // namespace zov
