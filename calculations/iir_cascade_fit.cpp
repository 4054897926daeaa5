// The fit of the correction cascade: the desired response and its grid, the
// error and its derivatives, section placement, Levenberg-Marquardt and BFGS
// refinement, and the repairs between passes.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <Eigen/Cholesky>

#include "calculations/iir_cascade.h"
#include "calculations/iir_cascade_detail.h"
#include "calculations/iir_cascade_lanes.h"
#include "calculations/iir_cascade_lanes_avx2.h"
#include "core/named_logger.h"

// Fits a cascade of second-order sections so that its magnitude, times one gain, follows target
// over measured. fit() has prepare_desired lay out the frequencies w_ and wanted magnitudes d_,
// adds sections one at a time from the largest remaining error, then refines all of them in passes
// with repairs in between. error() leaves the model in m_, the residuals in r_ and the gain in
// fit_gain_; jacobian, normal_equations and place_section read these, so they depend on the latest
// evaluation. Rows of p_ hold two zero coefficients, then two pole coefficients; both optimisers
// replace the poles by bounded free numbers.
ZOV_DEFINE_LOGGER(iir_cascade_fit_log, "OPTIMIZER");

namespace zov {

using namespace iir_cascade_detail;
namespace lanes = iir_cascade_lanes;

namespace {

constexpr double sqrt2 = 1.4142135623730951;
constexpr double inv_sqrt2 = 0.7071067811865475;
constexpr double inf = std::numeric_limits<double>::infinity();
// Limits of a pass's relative improvement and of a section's first change.
constexpr double pass_improvement = 1e-8;
// As a factor, 12 dB is about 3.98, so a new section starts with a centre gain between roughly
// 0.25 and 3.98.
constexpr double max_first_change_db = 12.0;
// Clean passes over which the best error must fall by more than this share.
constexpr std::size_t stall_passes = 5;
constexpr double stall_improvement = 1e-3;

// Throws before any grid is built, because one NaN would spread through every sum of the fit. An
// empty curve passes the first test, as all_of over nothing is true, and is stopped by the size
// test.
void require_numbers(const CCurve& c, const char* what) {
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!std::all_of(c.m_ivIndex.values.begin(), c.m_ivIndex.values.end(), finite) ||
        !std::all_of(c.m_cvData.RealVect.begin(), c.m_cvData.RealVect.end(), finite) ||
        !std::all_of(c.m_cvData.ImagVect.begin(), c.m_cvData.ImagVect.end(), finite)) {
        ZOV_ERROR(iir_cascade_fit_log, "{} curve holds values that are not numbers", what);
        throw std::invalid_argument(std::string(what) + " curve holds values that are not numbers");
    }
    if (c.size() < 3) {
        ZOV_ERROR(iir_cascade_fit_log, "{} curve has {} points", what, c.size());
        throw std::invalid_argument(std::string(what) + " curve is too short to fit");
    }
}

// Dot product of two columns of the Jacobian.
double column_dot(const double* x, const double* y, std::size_t n) {
    // The maps view the Jacobian's storage without copying; a column is n consecutive doubles.
    const auto size = static_cast<Eigen::Index>(n);
    return Eigen::Map<const Eigen::VectorXd>(x, size).dot(Eigen::Map<const Eigen::VectorXd>(y, size));
}

// The change a section would have to make at point i.
double needed_ratio(double d, double r) {
    // r is model minus desired, so d + r is the scaled model and the result is desired over model:
    // d = 0.5 and r = 0.5 give 0.5, a cut of 6 dB. Where the model is nearly zero the quotient
    // would explode, so a plain factor of 2 stands in.
    return std::fabs(d + r) > 1e-5 ? d / (d + r) : 2.0;
}

// Blend weight of a raised-cosine transition: 1 at from, 0 at to.
double transition_weight(double f, double from, double to) {
    // Callers keep f between the two ends; halfway the weight is 0.5, a quarter of the way about
    // 0.854.
    return (1.0 + std::cos(pi * (f - from) / (to - from))) / 2.0;
}

// Whether Eigen sums dot products the way the lanes' ordered_dot does.
constexpr bool two_wide_dot =
    Eigen::internal::packet_traits<double>::Vectorizable && Eigen::internal::packet_traits<double>::size == 2;

using lanes::grid_tables;
using point_pair = double __attribute__((vector_size(16)));

// Only pointers are handed over, so the result must not outlive t or a reassignment of it.
grid_tables grid_of(const iir_cascade::unit_circle_tables& t) {
    return {t.cos1.data(), t.cos2.data(), t.msin1.data(), t.msin2.data(), t.cos1.size()};
}

// Whether this build has the AVX2 loops and the processor runs them: they
// give the same bits as the baseline loops, only faster.
bool avx2_loops() {
#if ZOV_FIT_AVX2
    // The static asks the processor once; later calls, one or more per trial point, read the
    // stored answer.
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return yes;
#else
    return false;
#endif
}

// Maps any real number into 0 to 1 and undoes free_of_share. Its derivative is y * (1 - y) for the
// result y, which from_free relies on.
double logistic(double x) {
    return 1.0 / (1.0 + std::exp(-x));
}

// The free numbers stay this far from the ends of their ranges, so that
// neither the Jacobian nor a pole ever reaches a limit exactly.
constexpr double free_margin = 1e-4;
// ln(0.9999 / 0.0001) is about 9.21, the free number whose share is 0.9999; the range is symmetric
// around 0.
const double free_bound = std::log((1.0 - free_margin) / free_margin);

// A share at or beyond 0 or 1 is first pulled inside, so the logarithm stays finite: 0 gives
// -9.21, 0.5 gives 0.
double free_of_share(double share) {
    const double s = std::clamp(share, free_margin, 1.0 - free_margin);
    return std::log(s / (1.0 - s));
}

// Poles of analog frequency a (radians per sample) and quality q, matched z:
// p2 = e^(-2h), p1 = -2 e^(-h) cos(sqrt(a^2 - h^2)) with h = a / 2q; past
// q = 0.5 the cosine turns hyperbolic and the roots real. s is sin(t) / t of
// the same root, what the derivative by a^2 - h^2 needs.
struct pole_pair {
    // p1 and p2 are the z^-1 and z^-2 coefficients. e is e^(-h); with y = a^2 - h^2 the derivative
    // of p1 by y is e * s, on both the trigonometric and the hyperbolic side.
    double p1, p2, e, s;
};

pole_pair pole_pair_of(double a, double h) {
    const double y = a * a - h * h;
    // At y = 0, a double real root, both values stay at their limit of 1 and no 0 / 0 arises.
    double c = 1.0;
    double s = 1.0;
    if (y > 0.0) {
        const double t = std::sqrt(y);
        c = std::cos(t);
        s = std::sin(t) / t;
    } else if (y < 0.0) {
        // The roots are e^(-h + t) and e^(-h - t). With a = 0.1 and q = 0.25, h is 0.2 and t about
        // 0.173, giving roots near 0.974 and 0.689; t stays below h, so both lie inside the unit
        // circle.
        const double t = std::sqrt(-y);
        c = std::cosh(t);
        s = std::sinh(t) / t;
    }
    const double e = std::exp(-h);
    return {-2.0 * e * c, e * e, e, s};
}

} // namespace

// Turns the two curves into the grid the optimisers work on. Unusable input throws
// invalid_argument, while a band that leaves nothing to fit throws empty_band, so a caller can
// tell the two apart. It must run before any call of error(), since it sizes the work arrays.
void iir_cascade::prepare_desired(const CCurve& measured, double lo, double hi, fit_options options) {
    if (!has_target_) {
        throw std::invalid_argument("no target curve for the filter design");
    }
    require_numbers(target_, "target");
    require_numbers(measured, "measured");
    // Written as a negated comparison so that a NaN rate is refused too; the band test below does
    // the same.
    if (!(fs_ > 0.0) || !std::isfinite(fs_)) {
        throw std::invalid_argument("invalid sample rate for the filter design");
    }
    if (!(lo > 0.0) || !(hi > lo) || !std::isfinite(hi)) {
        throw empty_band("empty correction band");
    }

    // Working copies keep target_ and the caller's curve unchanged; the wanted correction is
    // target over measured.
    CCurve c = target_;
    CCurve m = measured;
    c.Divide(m);
    // These are references into c, usable only until c is moved into desired_ at the end.
    const auto& x = c.m_ivIndex.values;
    auto& mag = c.m_cvData.RealVect;
    auto& phase = c.m_cvData.ImagVect;
    const double nyquist = fs_ / 2.0;

    if (lo >= nyquist) {
        throw empty_band("correction band lies above half the sample rate");
    }
    // The lower transition runs from lo / sqrt2 to lo * sqrt2, or ends at lo itself with
    // keep_low_edge. For lo = 100 Hz that is 70.7 to 141.4 Hz, or 70.7 to 100 Hz.
    const double lo_p = lo * inv_sqrt2;
    if (!options.keep_low_edge) {
        lo *= sqrt2;
    }
    const std::size_t i_lo = CCurve::find_x_index(c, lo_p);
    std::size_t i_hi = CCurve::find_x_index(c, std::min(nyquist, hi));
    hi = std::min(hi, nyquist);
    // The shorter upper transition of wide bands; kept at or below hi so a
    // very high band cannot make the root negative.
    const double hi_p =
        hi > 5000.0 ? hi / std::sqrt(std::max(1.0, 2.0 - (hi - 5000.0) * 3.3333333333333335e-5)) : hi / sqrt2;
    // End of the upper transition. A band up to 1000 Hz blends from 707 to 1414 Hz; one up to
    // 20000 Hz, with half the sample rate above that, blends from 20000 / sqrt(1.5), about 16330
    // Hz, to 20000 Hz.
    const double hi2 = std::min({hi * sqrt2, nyquist, 20000.0});
    const std::size_t k = CCurve::find_x_index(c, nyquist);
    // Besides an overlap with the curve, the code below needs k of at least 2, because it compares
    // mag[0] with mag[1] and mag[k] with mag[k - 1].
    if (lo_p >= x.back() || hi < x.front() || i_hi <= i_lo || k < 2) {
        throw empty_band("correction band lies outside the measured curve");
    }

    // Below the band the response is filled with 1, no correction, or with the edge's own value
    // when asked for. Only a cut is carried on like this; a boost at the edge is not extended.
    const double c_lo = mag[i_lo];
    const double v_lo = options.low_fill_from_edge && c_lo < 1.0 ? c_lo : 1.0;
    const double c_hi = mag[CCurve::find_x_index(c, hi)];
    double v_hi = 1.0;
    std::size_t extra = 0;
    if (options.high_fill_from_edge && c_hi < 1.0) {
        v_hi = c_hi;
    } else if (hi >= 5000.0) {
        // Half of the edge's deviation per octave above 5 kHz.
        v_hi = 1.0 + (c_hi - 1.0) * 0.7213475204444817 * std::log(hi * 0.0002);
        // The factor 0.7213 is 1 / (2 ln 2). With hi = 10000 Hz and an edge value of 0.8, v_hi
        // becomes 1 - 0.2 * 0.5 = 0.9. Two extra grid points then hold the level past the end of
        // the curve.
        extra = 2;
    }
    // The two tests are independent on purpose: in a narrow band the transitions overlap, and the
    // upper one then blends what the lower one has already changed. For 100 to 150 Hz the lower
    // ends at 141 Hz and the upper starts at 106 Hz.
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double f = x[i];
        if (f < lo_p) {
            mag[i] = v_lo;
            phase[i] = 0.0;
        } else if (f < lo) {
            const double w = transition_weight(f, lo_p, lo);
            mag[i] = (1.0 - w) * mag[i] + w * v_lo;
            phase[i] = 0.0;
        }
        if (f >= hi2) {
            mag[i] = v_hi;
            phase[i] = 0.0;
        } else if (f >= hi_p) {
            const double w = transition_weight(f, hi_p, hi2);
            // The weight is 1 at hi_p, so here it belongs to the curve, while in the lower
            // transition it belongs to the fill value. This way both blends join the untouched
            // part without a jump.
            mag[i] = (1.0 - w) * v_hi + w * mag[i];
            phase[i] = 0.0;
        }
    }

    // When the curve falls at its start, one point is put in front and all grid indices shift by
    // one against the curve's.
    const std::size_t first = mag[0] > mag[1] ? 1 : 0;
    if (mag[k] > mag[k - 1]) {
        ++extra;
    }
    // Points 0 to k of the curve plus the added ones: k = 100 with a falling start, a rising end
    // and a band edge above 5 kHz without edge fill gives 3 + 1 + 100 + 1 = 105.
    const std::size_t n = extra + 1 + k + first;
    c.LimitPeaks(peak_limit);

    w_.assign(n, 0.0);
    d_.assign(n, 0.0);
    for (std::size_t i = 0; i <= k; ++i) {
        d_[first + i] = mag[i];
        // Hertz to radians per sample: 1000 Hz at a rate of 48000 is about 0.131, and half the
        // rate is pi.
        w_[first + i] = 2.0 * pi * x[i] / fs_;
    }
    if (first == 1) {
        // A falling start gets a point of its own below the first one.
        d_[1] = (d_[1] + d_[2]) / 2.0;
        // Uses the value averaged just before, so the order matters: magnitudes 4 and 2 at the
        // start become 1.5, 3, 2.
        d_[0] = d_[1] / 2.0;
        w_[0] = w_[1] / 2.0;
    }
    // Each appended point repeats the last magnitude at the geometric mean of the previous
    // frequency and pi. From 2.0 they go to 2.507 and 2.806, closing in on pi without reaching it.
    for (std::size_t i = first + k + 1; i < n; ++i) {
        d_[i] = d_[i - 1];
        w_[i] = std::sqrt(w_[i - 1] * pi);
    }
    grid_ = unit_circle_tables(w_);
    // The loops write through raw pointers, so these arrays must have the grid's length before the
    // first evaluation.
    m_.assign(n, 1.0);
    r_.assign(n, 0.0);
    slope_.assign(n, 0.0);
    // Band limits become grid indices. Capping at k keeps the upper one on a point of the curve,
    // not on an appended one, so sections are placed by measured data.
    band_.i_lo = i_lo + first;
    band_.i_hi = std::min(i_hi, k) + first;
    // desired_ keeps the shaped curve without the added points; this ends the use of x, mag and
    // phase.
    desired_ = std::move(c);
}

// Sum of squared residuals of the first k sections at p, which holds k rows of four consecutive
// numbers. Overwrites m_, r_ and fit_gain_, so whoever needs the values of an earlier point must
// copy them first.
double iir_cascade::error(const double* p, std::size_t k) {
    // This runs for every trial point of both optimisers.
    const grid_tables g = grid_of(grid_);
    if (avx2_loops()) {
        iir_cascade_avx2::squared_model(p, k, g, m_.data());
    } else {
        lanes::squared_model<point_pair>(p, k, g, m_.data());
    }
    return finish_error();
}

// Expects squared magnitudes in m_ and replaces them by their roots, so it may run only once per
// model evaluation.
double iir_cascade::finish_error() {
    const std::size_t n = w_.size();
    double* m = m_.data();
    const double* d = d_.data();
    double md = 0.0;
    double mm = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        m[i] = std::sqrt(m[i]);
        md += m[i] * d[i];
        mm += m[i] * m[i];
    }
    // The gain that minimises the sum of (g m - d)^2. For m = (1, 2) and d = (2, 4) it is 10 / 5 =
    // 2 and the residuals vanish. A model of all zeros gives 0 / 0, which ends as inf at the
    // return.
    const double g = md / mm;
    fit_gain_ = g;
    double* r = r_.data();
    double e = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        r[i] = g * m[i] - d[i];
        e += r[i] * r[i];
    }
    // A broken model is worse than any real one.
    return std::isfinite(e) ? e : inf;
}

// Fills the first 4k columns of jac_, derivatives by the section coefficients. m_ and fit_gain_
// must come from an error() call at the same p. fit sizes jac_ for n_ sections, so k may not
// exceed that.
void iir_cascade::jacobian(const double* p, std::size_t k) {
    const grid_tables g = grid_of(grid_);
    if (avx2_loops()) {
        iir_cascade_avx2::jacobian_columns(p, k, g, m_.data(), fit_gain_, jac_.data());
    } else {
        lanes::jacobian_columns<point_pair>(p, k, g, m_.data(), fit_gain_, jac_.data());
    }
}

// Gradient of the error by the coefficients, not by the free numbers. It evaluates error() first
// because the Jacobian needs that model and gain; value may be null when the error itself is not
// wanted.
Eigen::VectorXd iir_cascade::gradient(const double* p, std::size_t k, double* value) {
    const double e = error(p, k);
    if (value != nullptr) {
        *value = e;
    }
    jacobian(p, k);
    const std::size_t n = w_.size();
    Eigen::VectorXd g(static_cast<Eigen::Index>(4 * k));
    // The gain is the least-squares optimum, so its own change drops out.
    for (Eigen::Index c = 0; c < g.size(); ++c) {
        // The derivative of a sum of r^2 is twice the sum of r times the change of r.
        g(c) = 2.0 * column_dot(jac_.data() + static_cast<std::size_t>(c) * n, r_.data(), n);
    }
    return g;
}

// dir is a change of the coefficients, not of the free numbers; line_minimum converts it
// beforehand. The error at p goes out through value.
double iir_cascade::slope_along(const double* p, std::size_t k, const double* dir, double& value) {
    // One pass for the model and its change along dir: the line search's every step.
    const std::size_t n = w_.size();
    const grid_tables g = grid_of(grid_);
    double* m = m_.data();
    if (avx2_loops()) {
        iir_cascade_avx2::model_and_slope(p, k, dir, g, m, slope_.data());
    } else {
        lanes::model_and_slope<point_pair>(p, k, dir, g, m, slope_.data());
    }
    const double* t = slope_.data();
    // Must come before the sum: it turns m into plain magnitudes and sets the residuals and the
    // gain the sum uses.
    value = finish_error();
    const double* r = r_.data();
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // t is the relative change of the model, so m * t is its absolute change. The gain's own
        // change adds nothing, because at the best gain the sum of r * m is zero.
        sum += r[i] * m[i] * t[i];
    }
    const double d = 2.0 * fit_gain_ * sum;
    // A broken model yields a slope of 0 here, while its error is already inf and loses every
    // comparison.
    return std::isfinite(d) ? d : 0.0;
}

// Builds a = J^T J and b = -J^T r, so that solving a * step = b gives the Gauss-Newton step
// downhill. jac_ and r_ must belong to the same point.
void iir_cascade::normal_equations(std::size_t k, Eigen::MatrixXd& a, Eigen::VectorXd& b) const {
    const std::size_t n = w_.size();
    const auto np = static_cast<Eigen::Index>(4 * k);
    a.resize(np, np);
    b.resize(np);
    if constexpr (two_wide_dot) {
        // The same sums as the column dot products below, many at once.
        if (avx2_loops()) {
            iir_cascade_avx2::column_products(jac_.data(), n, 4 * k, a.data());
        } else {
            lanes::column_products<point_pair, 2, 2>(jac_.data(), n, 4 * k, a.data());
        }
    }
    for (Eigen::Index c = 0; c < np; ++c) {
        const double* col = jac_.data() + static_cast<std::size_t>(c) * n;
        b(c) = -column_dot(col, r_.data(), n);
        if constexpr (!two_wide_dot) {
            // The matrix is symmetric, so each product is computed once and stored in both halves.
            for (Eigen::Index d = 0; d <= c; ++d) {
                a(c, d) = a(d, c) = column_dot(col, jac_.data() + static_cast<std::size_t>(d) * n, n);
            }
        }
    }
}

// Seeds row k - 1 as one peak or dip where the first k - 1 sections miss the desired curve most.
// The pole range pole_ln_lo_ and pole_ln_span_ must be set, or the start frequency is clamped to
// the wrong place.
void iir_cascade::place_section(std::size_t k) {
    error(p_.data(), k - 1);
    const std::size_t n = w_.size();
    std::size_t s = band_.i_lo;
    // A point at 0 Hz is skipped, as its logarithm and the frequency ratios below would not be
    // finite.
    if (w_[s] == 0.0 && s + 1 < n) {
        ++s;
    }
    const std::size_t e = std::max(band_.i_hi, s);

    // The run of one-signed residuals with the most energy, and its largest point.
    std::size_t b = s;
    // Starts below zero so that the first run found wins; with no nonzero residual b stays at s.
    // Energy counts, not height: residuals 0.1, 0.3, 0.1 sum to 0.11 and lose to -0.25, -0.25 with
    // 0.125.
    double best_sum = -1.0;
    for (std::size_t i = s; i < e;) {
        if (r_[i] == 0.0) {
            ++i;
            continue;
        }
        const bool positive = r_[i] > 0.0;
        double sum = 0.0;
        std::size_t peak = i;
        for (; i < e && r_[i] != 0.0 && (r_[i] > 0.0) == positive; ++i) {
            sum += r_[i] * r_[i];
            if (std::fabs(r_[i]) > std::fabs(r_[peak])) {
                peak = i;
            }
        }
        if (sum > best_sum) {
            best_sum = sum;
            b = peak;
        }
    }

    double rho = needed_ratio(d_[b], r_[b]);
    double g_db = 20.0 * std::log10(rho);
    // A negative ratio has no logarithm and gives 0 dB; a ratio of zero gives minus infinity and
    // is clamped to -12 dB. rho is then recomputed so that it agrees with the clamped gain.
    g_db = std::isnan(g_db) ? 0.0 : std::clamp(g_db, -max_first_change_db, max_first_change_db);
    rho = std::pow(10.0, g_db / 20.0);
    // The gain at half the decibels, where the width of the peak is measured: for 6 dB it is about
    // 1.41.
    const double half = std::pow(10.0, g_db / 40.0);
    const bool boost = half >= 1.0;
    const auto inside = [&](std::size_t i) {
        const double v = needed_ratio(d_[i], r_[i]);
        return boost ? v >= half : v <= half;
    };
    std::size_t lower = b;
    while (lower > s && inside(lower - 1)) {
        --lower;
    }
    std::size_t upper = b;
    while (upper < e && inside(upper + 1)) {
        ++upper;
    }
    // A single point has no width, so the neighbours serve as edges where the grid has them.
    if (lower == upper) {
        lower = lower > 0 ? lower - 1 : lower;
        upper = upper + 1 < n ? upper + 1 : upper;
    }
    const double o = w_[b], u = w_[lower], t = w_[upper];
    // Takes the edge nearer to the centre by ratio and mirrors it to the other side, which gives Q
    // = 1 / (t/o - o/t). With o = 1, u = 0.8 and t = 1.1 the upper edge is nearer, and Q is 1.1 /
    // 0.21, about 5.2.
    double qb = o / u > t / o ? t * o / (t * t - o * o) : u * o / (o * o - u * u);
    if (!(qb > 0.0)) {
        qb = inf; // no measurable width: the Q limit decides
    }
    // Poles the optimisers can reach: inside the band, just under the Q limit.
    const double edge = pole_ln_span_ * free_margin;
    // Clamps the logarithm by the same margin as free_of_share, so to_free can represent the start
    // without moving it. The result is in Hz.
    const double fb =
        std::exp(std::clamp(std::log(o), pole_ln_lo_ + edge, pole_ln_lo_ + pole_ln_span_ - edge)) * fs_ /
        (2.0 * pi);
    const double q_max = pole_q_limit / q_divisor(fb) * (1.0 - free_margin);
    double qp = 0.0;
    double qz = 0.0;
    if (boost) {
        // Stronger sections get a higher Q for the same measured width. The two pieces meet at 6
        // dB with a factor of 1.37, and at 12 dB it reaches 2; cuts mirror this.
        const double q = g_db < 6.0 ? qb * (1.0 + 0.06166666666666666 * g_db)
                                    : qb * (1.37 + 0.10499999999999998 * (g_db - 6.0));
        qp = std::min(q, q_max);
        // At its centre a section's gain is about qp / qz, so a boost of 6 dB with qp = 2.74 gets
        // qz near 1.37. A cut swaps the roles: the zeros are sharp and the poles are broader.
        qz = qp / rho;
    } else {
        const double q = g_db > -6.0 ? qb * (1.0 - 0.06166666666666666 * g_db)
                                     : qb * (0.7400000000000002 - 0.10499999999999998 * g_db);
        qz = std::min(q_max, q);
        qp = qz * rho;
    }
    // Below 0.5 the roots would split into two real ones; the floor starts every section at a pair
    // or a double root, even if the gain then differs from rho.
    qp = std::max(qp, 0.5);
    qz = std::max(qz, 0.5);
    const auto row = static_cast<Eigen::Index>(k - 1);
    matched_pair(fb, qz, fs_, p_(row, 0), p_(row, 1));
    matched_pair(fb, qp, fs_, p_(row, 2), p_(row, 3));
}

// Expresses p in the free numbers: zeros as they are, poles as their share of the logarithmic
// frequency range and of the Q limit. Shares outside the range are clamped, so poles may move;
// from_free on the result gives the coefficients actually used.
void iir_cascade::to_free(const double* p, std::size_t k, double* x) const {
    for (std::size_t j = 0; j < k; ++j) {
        const double* row = p + 4 * j;
        double* free = x + 4 * j;
        free[0] = row[0];
        free[1] = row[1];
        const double p1 = row[2], p2 = row[3];
        double a = 0.0;
        double q = 0.0;
        if (is_complex_pair(p1, p2)) {
            const root_polar pole = quadratic_polar(p1, p2);
            // The cap treats a pair on or outside the unit circle as one that barely decays, which
            // keeps q positive and finite.
            const double l = std::min(std::log(pole.radius), -1e-12);
            a = std::sqrt(l * l + pole.angle * pole.angle);
            // Radius 0.99 and angle 0.1 give l = -0.01005, a = 0.1005 and q = 5.
            q = a / (-2.0 * l);
        } else {
            // Real roots as two decaying exponentials; roots at or below zero
            // have none and are moved just above it.
            const double d = std::sqrt(std::max(p1 * p1 - 4.0 * p2, 0.0));
            // For real roots the logarithms are -h + t and -h - t: their product is a^2 and their
            // sum -2h. Roots 0.9 and 0.5 give a about 0.270 and q about 0.338.
            const double r1 = std::clamp((-p1 + d) / 2.0, 1e-12, 1.0 - 1e-12);
            const double r2 = std::clamp((-p1 - d) / 2.0, 1e-12, 1.0 - 1e-12);
            const double s1 = std::log(r1), s2 = std::log(r2);
            a = std::sqrt(s1 * s2);
            q = a / -(s1 + s2);
        }
        // With an empty range any share means the same frequency, and 0.5 avoids the division by
        // zero.
        const double place =
            pole_ln_span_ > 0.0 ? (std::log(std::max(a, 1e-300)) - pole_ln_lo_) / pole_ln_span_ : 0.5;
        free[2] = free_of_share(place);
        // The Q limit depends on the frequency, so it is taken at the frequency after clamping,
        // the one from_free will compute. With the original a the same share could mean another Q.
        const double a_kept = std::exp(pole_ln_lo_ + pole_ln_span_ * logistic(free[2]));
        const double q_max = pole_q_limit / q_divisor(a_kept * fs_ / (2.0 * pi));
        free[3] = free_of_share(q / q_max);
    }
}

// Turns free numbers into coefficients and writes four derivatives per section to dp: p1 by
// free[2], p1 by free[3], then p2 by the same two. The zero coefficients pass through unchanged,
// so dp holds nothing for them.
void iir_cascade::from_free(const double* x, std::size_t k, double* p, double* dp) const {
    for (std::size_t j = 0; j < k; ++j) {
        const double* free = x + 4 * j;
        double* row = p + 4 * j;
        row[0] = free[0];
        row[1] = free[1];
        // Both shares lie between 0 and 1, so the poles keep their frequency range and Q limit
        // whatever step an optimiser tries.
        const double su = logistic(free[2]);
        const double sv = logistic(free[3]);
        const double a = std::exp(pole_ln_lo_ + pole_ln_span_ * su);
        const double f = a * fs_ / (2.0 * pi);
        const double q = pole_q_limit / q_divisor(f) * sv;
        const pole_pair pp = pole_pair_of(a, a / (2.0 * q));
        row[2] = pp.p1;
        row[3] = pp.p2;
        // Between 10 and 40 Hz the limit grows with the frequency, and the Q with it.
        const double grows = f >= 10.0 && f <= 40.0 ? 1.0 : 0.0;
        const double da = pole_ln_span_ * su * (1.0 - su); // d ln a / du
        const double h = a / (2.0 * q);
        // h is a / 2q. Where the Q limit rises in proportion to the frequency the two changes
        // cancel and h stands still; elsewhere h grows in proportion to a.
        const double dh_du = h * da * (1.0 - grows);
        // q is proportional to sv, whose relative change is 1 - sv, and h falls as q rises.
        const double dh_dv = -h * (1.0 - sv);
        const double dy_du = 2.0 * a * a * da - 2.0 * h * dh_du;
        const double dy_dv = -2.0 * h * dh_dv;
        double* d = dp + 4 * j;
        // Product rule on p1 = -2 e^(-h) c: the first term is the change of the decay, the second
        // that of the angle through y. p2 = e^(-2h) has only the decay term.
        d[0] = -pp.p1 * dh_du + pp.e * pp.s * dy_du;
        d[1] = -pp.p1 * dh_dv + pp.e * pp.s * dy_dv;
        d[2] = -2.0 * pp.p2 * dh_du;
        d[3] = -2.0 * pp.p2 * dh_dv;
    }
}

// Converts the pole columns of jac_ in place from derivatives by p1 and p2 to derivatives by the
// free numbers. It must follow each jacobian() exactly once, with the dp of the same point, or the
// chain rule is missing or applied twice.
void iir_cascade::free_jacobian(std::size_t k, const double* dp) {
    const std::size_t n = w_.size();
    for (std::size_t j = 0; j < k; ++j) {
        double* c1 = jac_.data() + (4 * j + 2) * n;
        double* c2 = c1 + n;
        const double* d = dp + 4 * j;
        for (std::size_t i = 0; i < n; ++i) {
            // Both old values are read before either column is overwritten, since each new one
            // needs both.
            const double a = c1[i], b = c2[i];
            c1[i] = a * d[0] + b * d[2];
            c2[i] = a * d[1] + b * d[3];
        }
    }
}

// Poles are left out because from_free already gives decaying ones; the zeros move freely during
// the optimisation.
bool iir_cascade::stabilise_numerators(params_t& p, std::size_t k) {
    bool changed = false;
    for (std::size_t j = 0; j < k; ++j) {
        const auto row = static_cast<Eigen::Index>(j);
        changed |= stabilise_quadratic(p(row, 0), p(row, 1));
    }
    return changed;
}

// Levenberg-Marquardt on the first k sections, starting from p_ and writing the best point back
// there. Failed trials also count towards maxit. It returns the iterations used, or
// singular_report when the equations cannot be solved; fit adds either to its iteration total.
int iir_cascade::levenberg_marquardt(std::size_t k, int maxit, double tol) {
    if (k == 0) {
        return 0;
    }
    constexpr int singular_report = 50;
    const auto np = static_cast<Eigen::Index>(4 * k);
    Eigen::VectorXd x(np), trial_x(np), dp(np), trial_dp(np), held(np);
    to_free(p_.data(), k, x.data());
    // Writes the poles back as the free numbers represent them, so error, Jacobian and p_ describe
    // the same point even if to_free had to clamp.
    from_free(x.data(), k, p_.data(), dp.data());
    // Used on each exit after the start: trial evaluations leave m_ and r_ at another point, and
    // changed zeros need a fresh evaluation anyway.
    const auto finish = [&] {
        stabilise_numerators(p_, k);
        error(p_.data(), k);
    };
    double s = error(p_.data(), k);
    jacobian(p_.data(), k);
    free_jacobian(k, dp.data());
    Eigen::MatrixXd normal;
    Eigen::VectorXd rhs;
    normal_equations(k, normal, rhs);
    Eigen::MatrixXd damped(np, np);
    Eigen::VectorXd scale(np);
    Eigen::LDLT<Eigen::MatrixXd> solver(np);
    params_t trial = p_;
    double lambda = 0.001;
    // A failed step: more damping, from the start again once it stops counting.
    const auto damp_more = [&lambda] {
        lambda *= 20.0;
        // Near 1e16 adding 1 no longer changes a double. From there more damping only shortens a
        // step that is already negligible, so the search begins again at 0.001.
        if (lambda + 1.0 == lambda) {
            lambda = 0.001;
        }
    };
    // The residuals and gain where the Jacobian was formed.
    const auto rows = static_cast<Eigen::Index>(w_.size());
    const Eigen::Map<const Eigen::MatrixXd> jac(jac_.data(), rows, np);
    Eigen::VectorXd r0 = Eigen::Map<const Eigen::VectorXd>(r_.data(), rows);
    // Copies are needed because each trial evaluation overwrites r_ and fit_gain_.
    double g0 = fit_gain_;
    Eigen::VectorXd step(np), accel(np), curve(rows);
    Eigen::Array<bool, Eigen::Dynamic, 1> frozen(np);
    int it = 0;
    for (; it < maxit; ++it) {
        // The undamped matrix is kept, so a failed step can be retried with more damping without
        // forming the Jacobian again.
        damped = normal;
        damped.diagonal() *= 1.0 + lambda;
        held = rhs;
        frozen.setConstant(false);
        // A pole number at the end of its range that the step would push
        // further stays where it is; the others move without it.
        for (std::size_t j = 0; j < k; ++j) {
            for (Eigen::Index c = 4 * static_cast<Eigen::Index>(j) + 2;
                 c < 4 * static_cast<Eigen::Index>(j) + 4; ++c) {
                // rhs is the downhill direction: positive at the upper end or negative at the
                // lower end would leave the range. Replacing the row and column by those of the
                // identity with a zero right side makes that step exactly 0.
                if ((x(c) >= free_bound - 1e-9 && rhs(c) > 0.0) ||
                    (x(c) <= -free_bound + 1e-9 && rhs(c) < 0.0)) {
                    damped.row(c).setZero();
                    damped.col(c).setZero();
                    damped(c, c) = 1.0;
                    held(c) = 0.0;
                    frozen(c) = true;
                }
            }
        }
        for (Eigen::Index j = 0; j < np; ++j) {
            const double dj = damped(j, j);
            // A zero or broken diagonal keeps the scale 1 instead of dividing by zero.
            scale(j) = dj > 0.0 && std::isfinite(dj) ? 1.0 / std::sqrt(dj) : 1.0;
        }
        // Scaled to a unit diagonal on both sides: symmetric, so a pivoted
        // Cholesky factorisation solves it and shows when it is singular.
        damped = scale.asDiagonal() * damped * scale.asDiagonal();
        solver.compute(damped);
        const auto pivots = solver.vectorD().array();
        // The negated comparison also catches pivots that are NaN.
        if (solver.info() != Eigen::Success || !(pivots.minCoeff() > 1e-13 * pivots.maxCoeff())) {
            finish();
            return singular_report;
        }
        step = scale.asDiagonal() * solver.solve(scale.asDiagonal() * held);
        // Geodesic acceleration: the second-order change of the residuals
        // along the step, read off one model evaluation a tenth of the way,
        // bends the step along the narrow curved valleys this fit has, where
        // plain steps only crawl. A correction as large as the step itself
        // means the step is too long: it counts as a failed one.
        constexpr double probe = 0.1;
        trial_x = x + probe * step;
        // The probe point is used only to measure curvature and is never accepted itself.
        from_free(trial_x.data(), k, trial.data(), trial_dp.data());
        error(trial.data(), k);
        for (Eigen::Index i = 0; i < rows; ++i) {
            const auto u = static_cast<std::size_t>(i);
            // The gain stays at g0, the one the Jacobian was formed with, not the one error() just
            // found for the probe.
            curve(i) = g0 * m_[u] - d_[u];
        }
        // Second derivative from r(h) = r0 + h J v + h^2 / 2 r''. For a residual t^2 at t = 0, the
        // probe at 0.1 reads 0.01, and 20 * (0.01 / 0.1 - 0) gives the exact 2.
        curve = (2.0 / probe) * ((curve - r0) / probe - jac * step);
        accel.noalias() = -(jac.transpose() * curve);
        // Frozen pole numbers must not be moved by the correction either.
        accel = frozen.select(0.0, accel);
        // Reuses the factorisation of the step; the half is the Taylor factor of the second-order
        // term.
        accel = 0.5 * (scale.asDiagonal() * solver.solve(scale.asDiagonal() * accel));
        const Eigen::VectorXd weight = normal.diagonal().cwiseMax(0.0).cwiseSqrt();
        // Lengths are weighted by the Jacobian's column norms, so numbers of different sensitivity
        // compare fairly. The correction may reach 0.375 of the step; the negation makes a NaN
        // count as a failure.
        if (!(2.0 * weight.cwiseProduct(accel).norm() <= 0.75 * weight.cwiseProduct(step).norm())) {
            damp_more();
            continue;
        }
        trial_x = x + step + accel;
        // The correction can carry a pole number past its range, so the bounds are applied once
        // more; zero coefficients have none.
        for (std::size_t j = 0; j < k; ++j) {
            for (std::size_t c = 2; c < 4; ++c) {
                double& v = trial_x(static_cast<Eigen::Index>(4 * j + c));
                v = std::clamp(v, -free_bound, free_bound);
            }
        }
        from_free(trial_x.data(), k, trial.data(), trial_dp.data());
        const double s_new = error(trial.data(), k);
        // Strictly less, so a broken model, whose error is inf, is never taken.
        if (s_new < s) {
            p_.topRows(k) = trial.topRows(k);
            x = trial_x;
            dp = trial_dp;
            lambda *= 0.05;
            // At least six iterations run before a small gain may end the search. This needs the
            // old s, so s is replaced afterwards.
            const bool settled = it + 1 > 5 && 2.0 * std::fabs(s - s_new) <= tol * (s_new + s + 1e-12);
            s = s_new;
            r0 = Eigen::Map<const Eigen::VectorXd>(r_.data(), rows);
            g0 = fit_gain_;
            if (settled) {
                finish();
                return it + 1;
            }
            // No new error() call is needed: the trial just evaluated is now p_, so m_ and
            // fit_gain_ already fit.
            jacobian(p_.data(), k);
            free_jacobian(k, dp.data());
            // Repeated shrinking can underflow to 0, and damp_more could never raise it again by
            // multiplying.
            if (lambda == 0.0) {
                lambda = 1e-12;
            }
            normal_equations(k, normal, rhs);
        } else {
            damp_more();
        }
    }
    finish();
    return it;
}

// Minimises the error along x + t * dir and moves x there, returning the error reached. fx0 must
// be the error at x. The work arrays are left at the last trial point, so the caller has to
// evaluate again before using them.
double iir_cascade::line_minimum(Eigen::VectorXd& x, const Eigen::VectorXd& dir, std::size_t k, double fx0) {
    constexpr double gold = 1.618034;
    constexpr double grow_limit = 100.0;
    constexpr double tiny = 1e-20;
    constexpr int max_bracket = 200;
    constexpr int max_brent = 100;
    constexpr double tolerance = 1e-5;
    constexpr double zeps = 1e-15;

    Eigen::VectorXd at(x.size()), p(x.size()), dp(x.size()), dir_p(x.size());
    const auto value = [&](double t) {
        at = x + t * dir;
        from_free(at.data(), k, p.data(), dp.data());
        return error(p.data(), k);
    };
    const auto slope = [&](double t, double& f) {
        at = x + t * dir;
        from_free(at.data(), k, p.data(), dp.data());
        // The change of the coefficients along dir at this point.
        for (std::size_t j = 0; j < k; ++j) {
            const auto c = static_cast<Eigen::Index>(4 * j);
            dir_p(c) = dir(c);
            dir_p(c + 1) = dir(c + 1);
            dir_p(c + 2) = dp(c) * dir(c + 2) + dp(c + 1) * dir(c + 3);
            dir_p(c + 3) = dp(c + 2) * dir(c + 2) + dp(c + 3) * dir(c + 3);
        }
        return slope_along(p.data(), k, dir_p.data(), f);
    };

    // Bracket the minimum, starting from the steps 0 and 1.
    double a = 0.0, b = 1.0;
    double fa = fx0, fb = value(b);
    // After the swap, going from a to b leads downhill, and the search continues in that
    // direction, with negative t if necessary.
    if (fb > fa) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    double c = b + gold * (b - a);
    double fc = value(c);
    // Continues while the error still falls at c; a c with error inf also closes the bracket. The
    // guard ends a search along a line that never turns up.
    for (int guard = 0; fb > fc && guard < max_bracket; ++guard) {
        // u becomes the lowest point of the parabola through a, b and c. For f = (t - 3)^2 with a
        // = 0, b = 1 and c = 2.618 it comes out as exactly 3. den keeps the divisor away from
        // zero, with its sign restored.
        const double r = (b - a) * (fb - fc);
        const double q = (b - c) * (fb - fa);
        const double den = std::max(std::fabs(q - r), tiny);
        double u = b - ((b - c) * q - (b - a) * r) / (2.0 * std::copysign(den, q - r));
        const double ulim = b + grow_limit * (c - b);
        double fu = 0.0;
        if ((b - u) * (u - c) > 0.0) {
            fu = value(u);
            // u lies between b and c: if lower than c, the minimum is between b and c; if higher
            // than b, it is between a and u. Otherwise the parabola was no help and a golden step
            // goes beyond c.
            if (fu < fc) {
                a = b;
                fa = fb;
                b = u;
                fb = fu;
                break;
            }
            if (fu > fb) {
                c = u;
                fc = fu;
                break;
            }
            u = c + gold * (c - b);
            fu = value(u);
        } else if ((c - u) * (u - ulim) > 0.0) {
            fu = value(u);
            // Still falling at u, so the points move on and one more golden step is tried past it.
            if (fu < fc) {
                b = c;
                c = u;
                u = c + gold * (c - b);
                fb = fc;
                fc = fu;
                fu = value(u);
            }
        } else if ((u - ulim) * (ulim - c) >= 0.0) {
            u = ulim;
            fu = value(u);
        } else {
            u = c + gold * (c - b);
            fu = value(u);
        }
        // Leaves before the shift, so the bracket keeps its last finite points.
        if (!std::isfinite(u)) {
            break;
        }
        // Drops the oldest point so that a, b, c remain consecutive along the line.
        a = b;
        b = c;
        c = u;
        fa = fb;
        fb = fc;
        fc = fu;
    }

    // Brent's method with derivatives inside the bracket: x the best point so
    // far, w the second best, v the one before.
    struct probe {
        // Position along the line, error and slope there.
        double t, f, d;
    };
    double lo = std::min(a, c), hi = std::max(a, c);
    probe x0{b, 0.0, 0.0};
    x0.d = slope(b, x0.f);
    probe best = x0, w = x0, v = x0;
    // d is the latest step and e the one before it; a secant step must shrink against e to be
    // taken.
    double d = 0.0, e = 0.0;
    for (int iter = 0; iter < max_brent; ++iter) {
        const double xm = 0.5 * (lo + hi);
        // The absolute part zeps lets the loop end even when the minimum lies at t = 0.
        const double tol1 = tolerance * std::fabs(best.t) + zeps;
        const double tol2 = 2.0 * tol1;
        if (std::fabs(best.t - xm) <= tol2 - 0.5 * (hi - lo)) {
            break;
        }
        bool bisect = true;
        if (std::fabs(e) > tol1) {
            // Secant steps on the derivative from w and from v.
            double d1 = 2.0 * (hi - lo), d2 = d1;
            // With equal slopes there is no secant; the initial value, twice the bracket, then
            // points outside and is rejected below.
            if (w.d != best.d) {
                d1 = (w.t - best.t) * best.d / (best.d - w.d);
            }
            if (v.d != best.d) {
                d2 = (v.t - best.t) * best.d / (best.d - v.d);
            }
            const double u1 = best.t + d1, u2 = best.t + d2;
            // A secant step counts only if it lands inside the bracket and goes down the slope at
            // the best point.
            const bool ok1 = (lo - u1) * (u1 - hi) > 0.0 && best.d * d1 <= 0.0;
            const bool ok2 = (lo - u2) * (u2 - hi) > 0.0 && best.d * d2 <= 0.0;
            const double olde = e;
            e = d;
            if (ok1 || ok2) {
                d = ok1 && ok2 ? (std::fabs(d1) < std::fabs(d2) ? d1 : d2) : (ok1 ? d1 : d2);
                if (std::fabs(d) <= std::fabs(0.5 * olde)) {
                    bisect = false;
                    const double u = best.t + d;
                    // Too close to an end of the bracket, so the smallest useful step towards the
                    // middle is taken instead.
                    if (u - lo < tol2 || hi - u < tol2) {
                        d = std::copysign(tol1, xm - best.t);
                    }
                }
            }
        }
        if (bisect) {
            // The sign of the slope tells which side holds the minimum: a rising error sends the
            // halving towards lo, a falling one towards hi.
            e = best.d >= 0.0 ? lo - best.t : hi - best.t;
            d = 0.5 * e;
        }
        // Steps below tol1 are stretched to tol1, as closer points cannot be told apart. If even
        // that goes up, the best point is the minimum.
        const bool tiny_step = std::fabs(d) < tol1;
        probe u{best.t + (tiny_step ? std::copysign(tol1, d) : d), 0.0, 0.0};
        u.d = slope(u.t, u.f);
        if (tiny_step && u.f > best.f) {
            break;
        }
        if (u.f <= best.f) {
            (u.t >= best.t ? lo : hi) = best.t;
            v = w;
            w = best;
            best = u;
        } else {
            (u.t < best.t ? lo : hi) = u.t;
            // A point that is not the best still replaces w or v if it is good enough, since the
            // next secants are drawn through them.
            if (u.f <= w.f || w.t == best.t) {
                v = w;
                w = u;
            } else if (u.f <= v.f || v.t == best.t || v.t == w.t) {
                v = u;
            }
        }
    }
    const double fxb = best.f;
    const double xb = best.t;
    // Negated so that a NaN error also leaves x where it was. quasi_newton then sees no gain and
    // stops.
    if (!(fxb <= fx0)) {
        return fx0; // nothing better along this line: stay
    }
    x += xb * dir;
    return fxb;
}

// BFGS on the first k sections: h approximates the inverse second derivative in the free numbers,
// and each iteration is one line search. All exits for k above 0 go through store(), so p_ and the
// work arrays agree afterwards.
int iir_cascade::quasi_newton(std::size_t k, int maxit, double tol) {
    if (k == 0) {
        return 0;
    }
    const auto np = static_cast<Eigen::Index>(4 * k);
    Eigen::VectorXd x(np), p(np), dp(np);
    to_free(p_.data(), k, x.data());
    // The gradient by the free numbers, through the chain rule at the poles.
    const auto free_gradient = [&](const Eigen::VectorXd& at, double* value) {
        from_free(at.data(), k, p.data(), dp.data());
        Eigen::VectorXd g = gradient(p.data(), k, value);
        for (std::size_t j = 0; j < k; ++j) {
            const auto c = static_cast<Eigen::Index>(4 * j);
            const double g1 = g(c + 2), g2 = g(c + 3);
            // The transpose of the mapping in line_minimum: here one free number collects its
            // effect through p1 and p2, so entries 0 and 2 of dp belong together, not 0 and 1.
            g(c + 2) = g1 * dp(c) + g2 * dp(c + 2);
            g(c + 3) = g1 * dp(c + 1) + g2 * dp(c + 3);
        }
        return g;
    };
    double f = 0.0;
    Eigen::VectorXd g = free_gradient(x, &f);
    // With the identity the first direction is plain steepest descent.
    Eigen::MatrixXd h = Eigen::MatrixXd::Identity(np, np);
    Eigen::VectorXd dir = -g;
    Eigen::VectorXd hy(np);
    const auto store = [&] {
        from_free(x.data(), k, p_.data(), dp.data());
        stabilise_numerators(p_, k);
        error(p_.data(), k);
    };
    for (int it = 0; it < maxit; ++it) {
        if (!dir.allFinite() || dir.isZero(0.0)) {
            store();
            return it + 1; // flat: nothing to go down
        }
        const Eigen::VectorXd before = x;
        const double f_new = line_minimum(x, dir, k, f);
        // Relative change of the error; the 1e-15 lets a fit with zero error stop as well.
        if (2.0 * std::fabs(f_new - f) <= tol * (std::fabs(f_new) + std::fabs(f) + 1e-15)) {
            store();
            return it + 1;
        }
        f = f_new;
        const Eigen::VectorXd g_new = free_gradient(x, nullptr);
        const Eigen::VectorXd s = x - before;
        const Eigen::VectorXd y = g_new - g;
        hy.noalias() = h * y;
        const double ys = y.dot(s);
        const double yhy = y.dot(hy);
        // Skip the update when the curvature along the step is not clearly positive.
        if (ys > std::sqrt(std::numeric_limits<double>::epsilon() * y.squaredNorm() * s.squaredNorm()) &&
            yhy > 0.0) {
            // Both divisors are positive here by the test above, which also keeps h positive
            // definite.
            const Eigen::VectorXd u = s / ys - hy / yhy;
            // After the update h * y equals s, so h reproduces the step just made from its change
            // of gradient.
            h += s * s.transpose() / ys - hy * hy.transpose() / yhy + yhy * u * u.transpose();
        }
        g = g_new;
        dir.noalias() = -(h * g);
        // A NaN also fails this test and resets h.
        if (!(dir.dot(g) < 0.0)) {
            h.setIdentity(); // lost its way uphill: start over from steepest descent
            dir = -g;
        }
    }
    store();
    return maxit;
}

// The compound assignment evaluates its right side regardless of changed, so a change in one
// section does not skip the others.
bool iir_cascade::stabilise_sections(params_t& p, std::size_t k) {
    bool changed = false;
    for (std::size_t j = 0; j < k; ++j) {
        const auto row = static_cast<Eigen::Index>(j);
        changed |= stabilise_quadratic(p(row, 0), p(row, 1));
        changed |= stabilise_quadratic(p(row, 2), p(row, 3));
    }
    return changed;
}

// Lowers the Q of pole pairs above the limit and keeps their frequency. Real poles are skipped, as
// their Q is at most 0.5. The logarithm of the radius is a divisor, so fit runs stabilise_sections
// first.
bool iir_cascade::limit_pole_q(params_t& p, std::size_t k) const {
    // Limits are met exactly after a change; rounding must not count as a breach.
    constexpr double slack = 1.0 + 1e-9;
    bool changed = false;
    for (std::size_t j = 0; j < k; ++j) {
        const auto row = static_cast<Eigen::Index>(j);
        const double c1 = p(row, 2), c2 = p(row, 3);
        if (!is_complex_pair(c1, c2)) {
            continue;
        }
        const root_polar pole = quadratic_polar(c1, c2);
        const double l = std::log(pole.radius);
        const double fn = std::sqrt(l * l + pole.angle * pole.angle) * fs_ / (2.0 * pi);
        const double ratio = pole.angle / l;
        // The same Q as in to_free, written with the ratio: radius 0.99 and angle 0.1 give sqrt(99
        // + 1) / 2 = 5.
        const double q = std::sqrt(ratio * ratio + 1.0) / 2.0;
        const double q_max = pole_q_limit / q_divisor(fn);
        if (q > q_max * slack) {
            matched_pair(fn, q_max, fs_, p(row, 2), p(row, 3));
            changed = true;
        }
    }
    return changed;
}

// Removes sections among the first m whose complex poles lie outside lo_w to hi_w and returns how
// many remain. Going from last to first means that closing a gap moves only rows already checked.
std::size_t iir_cascade::prune_sections(std::size_t m, double lo_w, double hi_w) {
    for (std::size_t i = m; i-- > 0;) {
        const auto row = static_cast<Eigen::Index>(i);
        if (!is_complex_pair(p_(row, 2), p_(row, 3))) {
            continue;
        }
        const double v = complex_pair_frequency(p_(row, 2), p_(row, 3));
        if (v >= lo_w && v <= hi_w) {
            continue;
        }
        // Keep the zeros that belong with these poles: they go with a section that stays.
        Eigen::Index nearest = -1;
        double distance = 2.0 * pi;
        for (std::size_t j = 0; j < m; ++j) {
            const auto other = static_cast<Eigen::Index>(j);
            if (!is_complex_pair(p_(other, 0), p_(other, 1))) {
                continue;
            }
            const double dj = std::fabs(complex_pair_frequency(p_(other, 0), p_(other, 1)) - v);
            if (dj < distance) {
                distance = dj;
                nearest = other;
            }
        }
        if (nearest >= 0) {
            // The departing row takes the zeros closest to its poles, and the section they came
            // from receives the row's own. If the row already holds the closest ones, the swap
            // changes nothing.
            std::swap(p_(row, 0), p_(nearest, 0));
            std::swap(p_(row, 1), p_(nearest, 1));
        }
        for (std::size_t j = i; j + 1 < m; ++j) {
            p_.row(static_cast<Eigen::Index>(j)) = p_.row(static_cast<Eigen::Index>(j + 1));
        }
        --m;
        // A freed row of zeros means 1 over 1, a section without effect, until place_section fills
        // it again.
        p_.row(static_cast<Eigen::Index>(m)).setZero();
    }
    return m;
}

// Runs the whole fit for n_ sections. The order at the start matters: the grid gives the sizes of
// jac_ and the pole range, and the pole range must exist before place_section or an optimiser
// runs.
iir_cascade::fit_result iir_cascade::fit(const CCurve& measured, double lo, double hi, fit_options options) {
    prepare_desired(measured, lo, hi, options);
    const std::size_t n = n_;
    p_ = params_t::Zero(static_cast<Eigen::Index>(n), 4);
    jac_.resize(static_cast<Eigen::Index>(w_.size()), static_cast<Eigen::Index>(4 * n));

    // i_lo already marks about lo / sqrt2, so poles may go down to roughly half of lo, 50 Hz for a
    // band from 100 Hz. Upwards they may pass the band's end by a factor of sqrt2, but not 20 kHz.
    const double lo_w = w_[band_.i_lo] * inv_sqrt2;
    const double hi_w = std::min(2.0 * pi * 20000.0 / fs_, w_[band_.i_hi] * sqrt2);
    // A band from 0 Hz: the poles start at 1 Hz.
    pole_ln_lo_ = std::log(std::max(lo_w, 2.0 * pi / fs_));
    // Never negative, so a band whose ends cross leaves one allowed frequency; to_free handles
    // that case.
    pole_ln_span_ = std::max(std::log(hi_w) - pole_ln_lo_, 0.0);

    fit_result result;
    // With no sections only the gain is fitted, which gives the error to compare the result with.
    result.initial_error = error(p_.data(), 0);
    // Each new section is seeded from what the earlier ones leave over, and then all placed so far
    // are refined together.
    for (std::size_t k = 1; k <= n; ++k) {
        place_section(k);
        levenberg_marquardt(k, 50, 1e-6);
        stabilise_sections(p_, k);
    }
    best_ = p_;
    double best = error(p_.data(), n);

    int total = 0;
    int passes = 0;
    std::size_t clean_run = 0;
    std::array<double, stall_passes> recent{};
    while (n > 0) {
        ++passes;
        bool clean = true;
        total += quasi_newton(n, 5, 1e-10);
        // Taken after quasi_newton, so the improvement tested below is that of levenberg_marquardt
        // alone.
        const double before = error(p_.data(), n);
        total += levenberg_marquardt(n, 50, 1e-10);
        // Stabilising comes before the Q limit, which needs radii below 1. A repair that changes
        // something makes the pass unclean, and its result is not considered for best_.
        clean &= !stabilise_sections(p_, n);
        clean &= !limit_pole_q(p_, n);
        // For each section removed, the remaining ones are refined first, so the new one is placed
        // by their true residuals. It is refined together with the rest in the next pass.
        for (std::size_t m = prune_sections(n, lo_w, hi_w); m < n; ++m) {
            clean = false;
            total += quasi_newton(m, 50, 1e-6);
            total += levenberg_marquardt(m, 50, 1e-6);
            stabilise_sections(p_, m);
            limit_pole_q(p_, m);
            place_section(m + 1);
        }
        if (clean) {
            const double e = error(p_.data(), n);
            if (e < best) {
                best_ = p_;
                best = e;
            }
            if (before - e <= pass_improvement * e) {
                break;
            }
            // The best error a window of clean passes ago: a refinement that
            // gains less than a small share over the window has stalled.
            const double window_start = recent[clean_run % stall_passes];
            // The slot is read before it is overwritten, so on the sixth clean pass in a row
            // window_start is the best error after the first. Until then the slots hold no earlier
            // value, hence the test on clean_run.
            recent[clean_run % stall_passes] = best;
            ++clean_run;
            if (clean_run > stall_passes && window_start - best <= stall_improvement * best) {
                break;
            }
        } else {
            // A repair changes the sections, so the stall window starts again.
            clean_run = 0;
        }
        // Ends fits in which repairs keep coming back and no pass is ever clean.
        if (total >= iteration_budget) {
            break;
        }
    }
    // Every candidate already keeps the limits, so the delivered cascade is the best one as found.
    result.final_error = error(best_.data(), n);
    ZOV_DEBUG(iir_cascade_fit_log, "fit of {} sections: error {} -> {} after {} passes, {} iterations", n,
              result.initial_error, result.final_error, passes, total);
    // The error() call above was made on best_, so fit_gain_ and the model belong to the delivered
    // cascade, not to the last pass. d_ keeps its own linear magnitudes and is unaffected by the
    // conversion.
    desired_.m_cvData.ToDecibels();
    arrange_sections();
    return result;
}

} // namespace zov
