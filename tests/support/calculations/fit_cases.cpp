/*
 * Draws repeatable loudspeaker-like curves from a seed and measures how closely a filter can
 * follow a desired magnitude. After a fit, desired_of turns the fit's decibel curve into linear
 * points, and both cascade_error and limited_baseline_error take those points. Both take the error
 * from baseline_model::residuals, which first applies the best overall gain, so the two numbers
 * compare directly. The baseline adds one section at a time and refines all the parameters so far
 * after each addition, with baseline_functor presenting the model to Eigen.
 */
#include "tests/support/calculations/fit_cases.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>

#include <Eigen/Core>
#include <unsupported/Eigen/NonLinearOptimization>

namespace zov::testing {

namespace {

constexpr double pi = 3.141592653589793;
using cplx = std::complex<double>;

// |H(j 2 pi f)| of an analog peaking section.
double peak(double f, double f0, double gain_db, double q) {
    // a is the square root of the linear gain. At f = f0 the terms s * s + 1 cancel and the ratio
    // is a * a: 12 dB gives a = 1.995 and a magnitude of 3.98.
    const double a = std::pow(10.0, gain_db / 40.0);
    const cplx s(0.0, f / f0);
    return std::abs((s * s + s * a / q + 1.0) / (s * s + s / (a * q) + 1.0));
}

// |H| of a second-order high-pass (high = true) or low-pass at f0.
double pass2(double f, double f0, double q, bool high) {
    // At f0 both shapes have magnitude q, so q = 0.7 puts the corner about 3 dB down.
    const cplx s(0.0, f / f0);
    const cplx den = s * s + s / q + 1.0;
    return std::abs((high ? s * s : cplx(1.0)) / den);
}

double house_curve(double f) {
    // The curve falls smoothly from 1.5 dB at the bottom: 0.5 dB at 4 kHz and -0.5 dB at 12 kHz.
    return std::pow(10.0, (1.5 - 1.0 * std::log2(1.0 + f / 4000.0)) / 20.0);
}

CCurve magnitude_curve(const std::vector<double>& f, const std::vector<double>& mag) {
    const std::vector<double> phase(f.size(), 0.0);
    return CCurve(f.size(), 0, CCurveValues::magnitude_phase_format, mag.data(), phase.data(), f.data());
}

double q_limit_at(double f) {
    // The pieces meet without a jump: the divisor is 4 up to 10 Hz, 2 at 20 Hz, and 1 from 40 Hz
    // upwards.
    const double divisor = f < 10.0 ? 4.0 : (f <= 40.0 ? 40.0 / f : 1.0);
    return iir_cascade::pole_q_limit / divisor;
}

// Maps an unbounded search parameter into 0..1, so the optimiser needs no constraints.
double logistic(double x) {
    return 1.0 / (1.0 + std::exp(-x));
}

// Sections with an index below `shelves` are shelves, the rest are peaks. z1 must be filled before
// section is called, while residuals needs only p. The points are borrowed and must outlive the
// model.
struct baseline_model {
    const desired_points* p;
    double fs;
    double f_lo, f_hi; // centre frequencies stay in here
    std::size_t shelves;
    std::vector<cplx> z1; // e^-jw of every point

    // Section j (three parameters at x) at every point: |H_j|.
    void section(const double* x, std::size_t j, std::vector<double>& out) const {
        // Interpolates on a logarithmic scale: x[0] = 0 gives the geometric mean of f_lo and f_hi,
        // 200 Hz for 20 and 2000.
        const double f0 = std::exp(std::log(f_lo) + std::log(f_hi / f_lo) * logistic(x[0]));
        // Close to x[1] itself while that is small, and held within 24 dB either way: 12 gives
        // about 11.1.
        const double gain_db = 24.0 * std::tanh(x[1] / 24.0);
        const double a = std::pow(10.0, gain_db / 40.0);
        // Bilinear (cookbook) sections; their pole pair's Q is held to the limit.
        const double w0 = 2.0 * pi * f0 / fs, c = std::cos(w0);
        double b[3], d[3];
        if (j < shelves) {
            // A low shelf's poles lie at f0 / sqrt(a), so the Q limit is read there. The low-shelf
            // form serves both shelves, because a high shelf differs from a low shelf of opposite
            // gain only by a constant, which the overall gain absorbs.
            const double q = 0.3 + (std::min(q_limit_at(f0 / std::sqrt(a)), 2.0) - 0.3) * logistic(x[2]);
            const double alpha = std::sin(w0) / (2.0 * q), ra = 2.0 * std::sqrt(a) * alpha;
            b[0] = a * ((a + 1.0) - (a - 1.0) * c + ra);
            b[1] = 2.0 * a * ((a - 1.0) - (a + 1.0) * c);
            b[2] = a * ((a + 1.0) - (a - 1.0) * c - ra);
            d[0] = (a + 1.0) + (a - 1.0) * c + ra;
            d[1] = -2.0 * ((a - 1.0) + (a + 1.0) * c);
            d[2] = (a + 1.0) + (a - 1.0) * c - ra;
        } else {
            // x[2] sets the Q of the poles, which for a peak is the section's Q times a. Dividing
            // by a below makes alpha / a equal sin(w0) / (2 * qp), so the gain cannot push the
            // poles past the limit.
            const double qp = 0.3 + (q_limit_at(f0) - 0.3) * logistic(x[2]);
            const double alpha = std::sin(w0) / (2.0 * qp / a);
            b[0] = 1.0 + alpha * a;
            b[1] = -2.0 * c;
            b[2] = 1.0 - alpha * a;
            d[0] = 1.0 + alpha / a;
            d[1] = -2.0 * c;
            d[2] = 1.0 - alpha / a;
        }
        out.resize(z1.size());
        for (std::size_t i = 0; i < z1.size(); ++i) {
            const cplx z = z1[i];
            out[i] = std::abs((b[0] + b[1] * z + b[2] * z * z) / (d[0] + d[1] * z + d[2] * z * z));
        }
    }

    // Writes g * m - d into r, which needs room for m.size() values, and returns the sum of
    // squares. g is the gain that minimises that sum: m = {1, 1} and d = {2, 4} give g = 3, r =
    // {-1 + 2, -1} and an error of 2.
    double residuals(const std::vector<double>& m, double* r) const {
        double md = 0.0, mm = 0.0;
        for (std::size_t i = 0; i < m.size(); ++i) {
            md += m[i] * p->d[i];
            mm += m[i] * m[i];
        }
        const double g = md / mm;
        double e = 0.0;
        for (std::size_t i = 0; i < m.size(); ++i) {
            r[i] = g * m[i] - p->d[i];
            e += r[i] * r[i];
        }
        return e;
    }
};

// Eigen's Levenberg-Marquardt over the first k sections, with a Jacobian
// by forward differences that recomputes only the section that moves.
struct baseline_functor {
    using Scalar = double;
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };
    const baseline_model* model;
    std::size_t k;
    int inputs() const { return static_cast<int>(3 * k); }
    int values() const { return static_cast<int>(model->z1.size()); }

    // With k = 0 the product stays at one everywhere, which the first round of
    // limited_baseline_error relies on. `parts`, when given, receives each section's own response
    // for df.
    std::vector<double> product(const Eigen::VectorXd& x, std::vector<std::vector<double>>* parts) const {
        std::vector<double> m(model->z1.size(), 1.0), s;
        for (std::size_t j = 0; j < k; ++j) {
            model->section(x.data() + 3 * j, j, s);
            for (std::size_t i = 0; i < m.size(); ++i) {
                m[i] *= s[i];
            }
            if (parts != nullptr) {
                parts->push_back(s);
            }
        }
        return m;
    }

    // The returned sum is dropped because Eigen squares the residuals itself. Zero tells it to go
    // on; a negative value would stop the search.
    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& r) const {
        model->residuals(product(x, nullptr), r.data());
        return 0;
    }

    int df(const Eigen::VectorXd& x, Eigen::MatrixXd& jac) const {
        std::vector<std::vector<double>> parts;
        const std::vector<double> m = product(x, &parts);
        std::vector<double> moved(m.size()), s;
        Eigen::VectorXd r0(values()), r1(values());
        for (std::size_t c = 0; c < 3 * k; ++c) {
            const std::size_t j = c / 3;
            const double step = 1e-6 * std::max(1.0, std::fabs(x(static_cast<Eigen::Index>(c))));
            // r0 is taken one step below x and r1 one step above, hence the division by two steps.
            // At x(c) = 5 the two positions lie 5e-6 either side.
            for (const double sign : {-1.0, 1.0}) {
                Eigen::VectorXd xs = x;
                xs(static_cast<Eigen::Index>(c)) += sign * step;
                model->section(xs.data() + 3 * j, j, s);
                for (std::size_t i = 0; i < m.size(); ++i) {
                    // Divides the section's old response out of the product and multiplies the new
                    // one in, so the other sections are not evaluated again.
                    moved[i] = parts[j][i] > 0.0 ? m[i] / parts[j][i] * s[i] : 0.0;
                }
                // The gain is solved again for the moved response, so the derivative includes its
                // change.
                model->residuals(moved, (sign < 0.0 ? r0 : r1).data());
            }
            jac.col(static_cast<Eigen::Index>(c)) = (r1 - r0) / (2.0 * step);
        }
        return 0;
    }
};

// Inverse of logistic. It is infinite at 0 and 1, so callers clamp to 1e-3 from either end, which
// keeps the result within about 6.9 of zero.
double logit(double s) {
    return std::log(s / (1.0 - s));
}

} // namespace

// All draws share one generator, so adding, removing or moving one changes the values drawn after
// it for the same seed. `sections` is only stored and put in the name; it does not affect the
// curves.
fit_case make_fit_case(fit_case_kind kind, unsigned seed, std::size_t sections) {
    std::mt19937 rng(seed);
    const auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(rng);
    };
    const auto log_uniform = [&](double a, double b) { return std::exp(uniform(std::log(a), std::log(b))); };
    const auto sign = [&] { return uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0; };

    std::vector<double> f(611);
    for (std::size_t k = 0; k < f.size(); ++k) {
        // The last point is exactly 24 kHz and 50 steps make an octave: k = 560 is 12 kHz, k = 0
        // about 5.1 Hz.
        f[k] = 24000.0 * std::exp2((static_cast<double>(k) - 610.0) / 50.0);
    }
    std::vector<double> measured(f.size(), 1.0), target(f.size(), 1.0);
    fit_case c;
    c.sections = sections;
    const bool sub = kind == fit_case_kind::subwoofer;
    const double fx = sub ? uniform(18.0, 28.0)
                          : (kind == fit_case_kind::small ? uniform(70.0, 110.0) : uniform(35.0, 50.0));
    const double lowpass = sub ? uniform(100.0, 180.0) : uniform(14000.0, 20000.0);
    struct mode {
        double f, gain, q;
    };
    std::vector<mode> modes;
    // The cast drops the fraction, so a speaker other than a subwoofer gets 4, 5 or 6 modes.
    const int mode_count = sub ? 5 : 4 + static_cast<int>(uniform(0.0, 3.0));
    for (int i = 0; i < mode_count; ++i) {
        modes.push_back(sub ? mode{log_uniform(25.0, 200.0), sign() * uniform(4.0, 12.0), uniform(4.0, 15.0)}
                            : mode{log_uniform(std::max(30.0, fx), 300.0), sign() * uniform(3.0, 10.0),
                                   uniform(3.0, 12.0)});
    }
    std::vector<mode> ripple;
    for (int i = 0; !sub && i < 4; ++i) {
        ripple.push_back({log_uniform(500.0, 10000.0), sign() * uniform(0.5, 2.5), uniform(0.7, 2.0)});
    }
    const double bounce = uniform(0.2, 0.45);
    const double delay = uniform(1.5e-3, 4e-3);
    for (std::size_t i = 0; i < f.size(); ++i) {
        double m = pass2(f[i], fx, 0.7, true) * pass2(f[i], lowpass, 0.6, false);
        // A second identical low-pass makes the subwoofer's upper slope fourth order.
        if (sub) {
            m *= pass2(f[i], lowpass, 0.6, false);
        }
        for (const mode& q : modes) {
            m *= peak(f[i], q.f, q.gain, q.q);
        }
        for (const mode& q : ripple) {
            m *= peak(f[i], q.f, q.gain, q.q);
        }
        // The floor reflection, faded where a smoothed measurement no longer shows it.
        const double a = bounce / (1.0 + std::pow(f[i] / 1500.0, 2.0));
        // Direct sound plus a delayed copy: with a 2 ms delay the copy arrives in opposite phase
        // at 250 Hz and makes the first dip there.
        m *= std::abs(1.0 + a * std::polar(1.0, -2.0 * pi * f[i] * delay));
        measured[i] = m;
        target[i] = sub ? 1.0 : house_curve(f[i]);
    }
    c.measured = magnitude_curve(f, measured);
    c.target = magnitude_curve(f, target);
    switch (kind) {
    case fit_case_kind::flat:
        c.name = "flat";
        c.lo = 25.0;
        c.hi = 20000.0;
        c.options = {false, false, true};
        break;
    case fit_case_kind::small:
        c.name = "small";
        // The band starts at the drawn roll-off, so it differs from seed to seed.
        c.lo = fx;
        c.hi = 20000.0;
        c.options = {true, false, false};
        break;
    case fit_case_kind::subwoofer:
        c.name = "subwoofer";
        c.lo = 16.0;
        c.hi = 226.0;
        c.options = {true, false, false};
        break;
    }
    c.name += "_" + std::to_string(seed) + "_" + std::to_string(sections);
    return c;
}

desired_points desired_of(const iir_cascade& fitted, double fs) {
    desired_points out;
    const CCurve& curve = fitted.desired();
    for (std::size_t i = 0; i < curve.size(); ++i) {
        // Points above half the sample rate are left out, since a digital filter has no distinct
        // response there: at 44100 Hz the last one kept is at or below 22050.
        if (curve.m_ivIndex.values[i] <= fs / 2.0) {
            out.f.push_back(curve.m_ivIndex.values[i]);
            out.d.push_back(std::pow(10.0, curve.m_cvData.RealVect[i] / 20.0));
        }
    }
    return out;
}

double cascade_error(const biquad_set& filter, const desired_points& p, double fs) {
    std::vector<double> m(p.f.size());
    for (std::size_t i = 0; i < m.size(); ++i) {
        const cplx z = std::polar(1.0, -2.0 * pi * p.f[i] / fs);
        cplx h = 1.0;
        for (const biquad& q : filter.sections) {
            h *= (q.b0 + q.b1 * z + q.b2 * z * z) / (1.0 + q.a1 * z + q.a2 * z * z);
        }
        m[i] = std::abs(h);
    }
    // residuals reads only p, so the band, the shelf count and the empty z1 have no effect here.
    baseline_model model{&p, fs, 1.0, 2.0, 0, {}};
    std::vector<double> r(m.size());
    return model.residuals(m, r.data());
}

double limited_baseline_error(const desired_points& p, double fs, std::size_t sections, double lo,
                              double hi) {
    // Centres may move half an octave beyond the band, but not above 20 kHz or 0.45 * fs: hi = 226
    // allows about 320 Hz, while hi = 20000 at fs = 44100 allows 19845.
    baseline_model model{&p,
                         fs,
                         lo / std::sqrt(2.0),
                         std::min({hi * std::sqrt(2.0), 20000.0, 0.45 * fs}),
                         std::min<std::size_t>(2, sections),
                         {}};
    for (double f : p.f) {
        model.z1.push_back(std::polar(1.0, -2.0 * pi * f / fs));
    }
    // Inverse of the frequency mapping in section, used to start a search at a chosen frequency.
    const auto position = [&](double f) {
        const double s = std::log(f / model.f_lo) / std::log(model.f_hi / model.f_lo);
        return logit(std::clamp(s, 1e-3, 1.0 - 1e-3));
    };
    // Inverse of the Q mapping in section. For a shelf it reads the limit at f itself, which
    // matches section because shelves start at 0 dB, where a = 1.
    const auto quality = [&](double q, double f, bool shelf) {
        const double top = shelf ? std::min(q_limit_at(f), 2.0) : q_limit_at(f);
        return logit(std::clamp((q - 0.3) / (top - 0.3), 1e-3, 1.0 - 1e-3));
    };
    Eigen::VectorXd x(static_cast<Eigen::Index>(3 * sections));
    std::vector<double> r(p.f.size());
    double e = 0.0;
    for (std::size_t k = 1; k <= sections; ++k) {
        baseline_functor fn{&model, k - 1};
        Eigen::VectorXd head = x.head(static_cast<Eigen::Index>(3 * (k - 1)));
        const std::vector<double> m = fn.product(head, nullptr);
        model.residuals(m, r.data());
        const std::size_t j = k - 1;
        double* s = x.data() + 3 * j;
        if (j < model.shelves) {
            // The shelves start an octave inside each end of the band: 32 and 113 Hz for 16 to
            // 226.
            const double f0 = j == 0 ? lo * 2.0 : std::min(hi, model.f_hi) / 2.0;
            s[0] = position(f0);
            // At 0 dB the section's response is one everywhere, so adding it leaves the error
            // unchanged before the search.
            s[1] = 0.0;
            s[2] = quality(0.7, f0, true);
        } else {
            // A peak where the residual is largest inside the band.
            std::size_t b = 0;
            for (std::size_t i = 0; i < p.f.size(); ++i) {
                if (p.f[i] >= lo && p.f[i] <= hi && std::fabs(r[i]) > std::fabs(r[b])) {
                    b = i;
                }
            }
            // d + r is the current fit with its gain, so the ratio is the correction still needed:
            // d = 2 and r = -1 give 2, about +6 dB. The floor avoids a division by zero.
            const double ratio = p.d[b] / std::max(p.d[b] + r[b], 1e-6);
            s[0] = position(p.f[b]);
            s[1] = std::clamp(20.0 * std::log10(ratio), -12.0, 12.0);
            s[2] = quality(2.0, p.f[b], false);
        }
        baseline_functor grown{&model, k};
        Eigen::VectorXd y = x.head(static_cast<Eigen::Index>(3 * k));
        Eigen::LevenbergMarquardt<baseline_functor> lm(grown);
        lm.parameters.maxfev = 3000;
        // Moves all k sections, not just the new one. The result is copied back into x as the
        // start of the next round.
        lm.minimize(y);
        x.head(static_cast<Eigen::Index>(3 * k)) = y;
        Eigen::VectorXd res(grown.values());
        grown(y, res);
        e = res.squaredNorm();
    }
    return e;
}

} // namespace zov::testing
