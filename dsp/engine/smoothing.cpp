// Fractional-octave smoothing onto a logarithmic grid. Input scans only move
// forward with the grid, so the cost is linear in the input size.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "dsp/engine/dsp_engine.h"

namespace zov {
namespace {

constexpr double two_pi = 6.283185307179586;
constexpr double ln_floor = -92.10340371976183; // ln(1e-40)
constexpr double lower_limit_hz = 5.0;
constexpr double upper_limit_hz = 24000.0;
constexpr std::size_t table_last = 1000;
// Checked before the grid is reserved, so a huge points_per_octave throws instead of asking for
// that much memory.
constexpr double max_grid_points = 16777216.0;

// Keeps pointers to the caller's x and y and copies neither, so both vectors must outlive the
// spline and stay unchanged while it is read.
struct spline {
    std::vector<double> b, c, d;
    const std::vector<double>* x = nullptr;
    const std::vector<double>* y = nullptr;
    int n = 0;

    spline(const std::vector<double>& xs, const std::vector<double>& ys, int count)
        : b(count), c(count), d(count), x(&xs), y(&ys), n(count) {
        CDSPEngine::spline_coefficients(xs.data(), ys.data(), b.data(), c.data(), d.data(), n);
    }

    // Same piece choice as CDSPEngine::spline_value, found by bisection.
    double operator()(double t) const {
        const auto& xs = *x;
        // lower_bound gives the first knot at or above t, and stepping back once gives the piece.
        // With knots 0, 1, 2, t = 1.5 finds index 2 and uses piece 1, while t = 1 still uses piece
        // 0. Below the first knot piece 0 extrapolates, above the last one piece n - 1 does.
        auto it = std::lower_bound(xs.begin(), xs.begin() + n, t);
        auto i = static_cast<std::size_t>(it - xs.begin());
        if (std::isnan(t))
            i = static_cast<std::size_t>(n); // no knot compares, as in the scan
        if (i > 0)
            --i;
        const double u = t - xs[i];
        return (*y)[i] + u * (b[i] + u * (c[i] + u * d[i]));
    }
};

} // namespace

// Replaces the three vectors with the smoothed spectrum and returns its number of points. The
// magnitude is the root of a weighted mean power, the phase a mean weighted by power. The
// invalid_argument checks come before the vectors are touched, so a refused call leaves them as
// they were.
std::size_t CDSPEngine::smooth_log_frequency(std::size_t n, std::vector<double>& freq,
                                             std::vector<double>& re, std::vector<double>& im, double width,
                                             double points_per_octave) {
    // Above about 0.8 octave the window's lower edge ratio turns negative and the
    // table fills with NaN.
    if (!(width > 0.0 && width < 0.8))
        throw std::invalid_argument("smoothing width must lie between 0 and 0.8 octave");
    // Written as a negated comparison so that NaN is refused too.
    if (!(points_per_octave > 0.0))
        throw std::invalid_argument("smoothing needs a positive number of points per octave");
    n = std::min({n, freq.size(), re.size(), im.size()});
    // A relative bin distance needs two points, and the spline routine takes its count as an int.
    if (n < 2 || n > static_cast<std::size_t>(INT32_MAX)) {
        freq.clear();
        re.clear();
        im.clear();
        return 0;
    }
    const auto& x = freq;

    // Window: ratios X and weights W.
    const double a = width;
    const double e = 0.2675 * (std::pow(2.0, a / 2.0) - std::pow(2.0, -a / 2.0));
    const double w = 6.6383 * e;
    std::vector<double> X(table_last + 1), W(table_last + 1);
    X[0] = 1.0 - w;
    // 999 equal ratio steps lead from 1 - w to 1 + w, so X[999] is the upper edge and X[1000] lies
    // one step beyond it.
    const double q = std::pow((1.0 + w) / (1.0 - w), 1.0 / 999.0);
    for (std::size_t j = 1; j <= table_last; ++j)
        X[j] = X[j - 1] * q;
    for (std::size_t j = 0; j <= table_last; ++j) {
        const double h = std::fabs(X[j] - 1.0) / e;
        // The weight is 1 at the centre and has fallen to about 0.01 at the edges, where h =
        // 6.6383.
        W[j] = (1.0 + h) * std::exp(-h);
    }

    // Power, reduced phase and their splines over frequency.
    std::vector<double> power(n), phase(n), ln_power(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double p = re[i] * re[i] + im[i] * im[i];
        double ph = p == 0.0 ? 0.0 : std::atan2(im[i], re[i]);
        ph = std::fmod(ph, two_pi);
        if (ph < 0.0)
            ph += two_pi;
        power[i] = p;
        phase[i] = ph;
        // Zero power has no finite logarithm and would spoil the whole spline, so it is set to the
        // floor, which reads back as magnitude 1e-20.
        ln_power[i] = p > 0.0 ? std::log(p) : ln_floor;
    }
    const int count = static_cast<int>(n);
    const spline s_ln_power(x, ln_power, count);
    const spline s_phase(x, phase, count);

    // Output grid.
    const double g_start = std::max(x[1], lower_limit_hz);
    const double g_end = std::min(x[n - 1], upper_limit_hz);
    // One octave at 25 points gives 2 + 25 = 27. If the last frequency is far below the start, or
    // the ratio has no logarithm, the limit fails the test for at least 1 and the grid stays
    // empty.
    const double k_limit = 2.0 + std::floor(points_per_octave * std::log2(g_end / g_start));
    if (k_limit > max_grid_points)
        throw std::invalid_argument("smoothing grid too dense");
    const double step = std::pow(2.0, 1.0 / points_per_octave);
    std::vector<double> grid;
    if (k_limit >= 1.0) {
        const auto limit = static_cast<std::size_t>(k_limit);
        grid.reserve(limit);
        double g = g_start;
        for (std::size_t k = 0; k < limit && g <= x[n - 1]; ++k, g *= step)
            grid.push_back(g);
    }

    std::vector<double> out_re(grid.size()), out_im(grid.size());
    std::size_t kc = 0; // first index with x >= g
    std::size_t lc = 0; // first index with x >= lower
    std::size_t uc = 0; // first index with x >= upper (n when none)
    for (std::size_t gi = 0; gi < grid.size(); ++gi) {
        const double g = grid[gi];
        while (kc < n - 1 && x[kc] < g)
            ++kc;
        const std::size_t i = std::max<std::size_t>(kc, 1);
        const double rel = (x[i] - x[i - 1]) / x[i];
        double magnitude = 0.0, ph = 0.0;
        // The bins here are further apart than the smoothing width, so there is nothing to
        // average. Bins at 5 and 10 Hz give rel = 0.5, which exceeds a width of 1/3.
        if (rel >= a) {
            magnitude = std::sqrt(std::exp(s_ln_power(g)));
            ph = s_phase(g);
        } else {
            const double lower = std::max(X[0] * g, x[0]);
            const double upper = std::min(X[table_last] * g, x[n - 1]);
            while (lc < n - 1 && x[lc] < lower)
                ++lc;
            while (uc < n && x[uc] < upper)
                ++uc;
            const std::size_t l = lc;
            // m is the last bin below the upper edge, but never less than l, so m - l cannot wrap
            // around.
            const std::size_t m = std::max(uc == 0 ? std::size_t{0} : uc - 1, l);
            double wsum = 0.0, sum = 0.0, phase_sum = 0.0;
            // Each phase is first turned towards the running mean. After a mean of 6.2 a phase of
            // 0.1 counts as 6.38, so values on both sides of the wrap don't average to a point
            // between them. While sum is 0 there is no mean yet and the phase is taken as it is.
            auto add = [&](double weight, double p, double point_phase) {
                wsum += weight;
                const double wp = weight * p;
                phase_sum +=
                    (sum == 0.0 ? point_phase : unwrap_phase_step(point_phase, phase_sum / sum)) * wp;
                sum += wp;
            };
            if (m - l >= 9) {
                // j carries on from bin to bin, because x[k] / g rises with k in ascending input.
                std::size_t j = 1;
                for (std::size_t k = l; k <= m; ++k) {
                    const double r = x[k] / g;
                    while (j < table_last && !(X[j] > r))
                        ++j;
                    add(W[j], power[k], phase[k]);
                }
            } else {
                // Steps of 111 from 1 to 1000 take ten samples across the window.
                for (std::size_t j = 1; j <= table_last; j += 111) {
                    const double f = X[j] * g;
                    add(W[j], std::max(std::exp(s_ln_power(f)), 0.0), s_phase(f));
                }
            }
            magnitude = std::sqrt(sum / (wsum > 0.0 ? wsum : 1.0));
            ph = sum != 0.0 ? phase_sum / sum : 0.0;
        }
        out_re[gi] = magnitude * std::cos(ph);
        out_im[gi] = magnitude * std::sin(ph);
    }

    // These moves must come last: x is an alias of freq, and both splines point into it.
    freq = std::move(grid);
    re = std::move(out_re);
    im = std::move(out_im);
    return freq.size();
}

} // namespace zov
