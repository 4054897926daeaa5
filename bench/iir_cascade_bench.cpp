// The correction filter design on a demonstration measurement: one fit of 10
// and of 15 sections on 611 points (targets: under 0.3 s and under 1 s), the
// arrangement of 15 sections (under 0.2 s) and retargeting to five rates.
// Beside each fit, a plain least-squares fit of as many peaking sections
// (Eigen's Levenberg-Marquardt over frequency, gain and Q) on the same desired
// curve; the counters "error" and "plain_error" compare them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>

#include "audio/demo_curves.h"
#include "calculations/iir_cascade.h"
#include "tests/support/calculations/iir_cascade_test_access.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double fs = 48000.0;

// The first demonstration speaker on 611 points at 1/50 octave up to 24 kHz.
zov::CCurve demo_measurement(std::vector<double>& freq) {
    const auto& db = zov::demo_curves::speaker_sets[0][0];
    freq.resize(611);
    std::vector<double> mag(freq.size());
    for (std::size_t k = 0; k < freq.size(); ++k) {
        freq[k] = 24000.0 * std::exp2((static_cast<double>(k) - 610.0) / 50.0);
        const double pos = std::clamp(12.0 * std::log2(freq[k] / zov::demo_curves::frequency(0)), 0.0,
                                      static_cast<double>(zov::demo_curves::points - 1) - 1e-9);
        const auto i = static_cast<std::size_t>(pos);
        const double t = pos - static_cast<double>(i);
        mag[k] = std::pow(10.0, ((1.0 - t) * db[i] + t * db[i + 1]) / 20.0);
    }
    const std::vector<double> phase(freq.size(), 0.0);
    return zov::CCurve(freq.size(), 0, zov::CCurveValues::magnitude_phase_format, mag.data(), phase.data(),
                       freq.data());
}

// A flat target at the measurement's level around 1 kHz.
zov::CCurve flat_target(const zov::CCurve& measured) {
    zov::CCurve t = measured;
    const std::size_t i = zov::CCurve::find_x_index(t, 1000.0);
    const double level = t.m_cvData.RealVect[i];
    for (double& m : t.m_cvData.RealVect) {
        m = level;
    }
    return t;
}

// The desired curve of a fit as (f, magnitude) up to fs / 2.
struct desired_points {
    std::vector<double> f, d;
};

desired_points desired_of(const zov::iir_cascade& c) {
    desired_points out;
    const zov::CCurve& curve = c.desired();
    for (std::size_t i = 0; i < curve.size(); ++i) {
        if (curve.m_ivIndex.values[i] <= fs / 2.0) {
            out.f.push_back(curve.m_ivIndex.values[i]);
            out.d.push_back(std::pow(10.0, curve.m_cvData.RealVect[i] / 20.0));
        }
    }
    return out;
}

// Squared error with the least-squares gain, as the design measures it.
double gain_fitted_error(const std::vector<double>& m, const std::vector<double>& d) {
    double md = 0.0, mm = 0.0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        md += m[i] * d[i];
        mm += m[i] * m[i];
    }
    const double g = md / mm;
    double e = 0.0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        e += (g * m[i] - d[i]) * (g * m[i] - d[i]);
    }
    return e;
}

double cascade_error(const zov::biquad_set& s, const desired_points& p) {
    std::vector<double> m(p.f.size());
    for (std::size_t i = 0; i < m.size(); ++i) {
        const std::complex<double> z1 = std::polar(1.0, -2.0 * pi * p.f[i] / fs);
        std::complex<double> h = 1.0;
        for (const zov::biquad& q : s.sections) {
            h *= (q.b0 + q.b1 * z1 + q.b2 * z1 * z1) / (1.0 + q.a1 * z1 + q.a2 * z1 * z1);
        }
        m[i] = std::abs(h);
    }
    return gain_fitted_error(m, p.d);
}

// Residuals of n peaking sections, three parameters each: log f, gain in dB, log Q.
struct peaking_fit {
    using Scalar = double;
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

    const desired_points* p;
    int n;
    int inputs() const { return 3 * n; }
    int values() const { return static_cast<int>(p->f.size()); }

    std::vector<double> model(const Eigen::VectorXd& x) const {
        std::vector<double> m(p->f.size(), 1.0);
        for (int j = 0; j < n; ++j) {
            const double f0 = std::exp(x(3 * j)), a = std::pow(10.0, x(3 * j + 1) / 40.0);
            const double q = std::exp(x(3 * j + 2));
            const double w0 = 2.0 * pi * f0 / fs, alpha = std::sin(w0) / (2.0 * q), c = std::cos(w0);
            const double b0 = 1.0 + alpha * a, b1 = -2.0 * c, b2 = 1.0 - alpha * a;
            const double a0 = 1.0 + alpha / a, a2 = 1.0 - alpha / a;
            for (std::size_t i = 0; i < m.size(); ++i) {
                const std::complex<double> z1 = std::polar(1.0, -2.0 * pi * p->f[i] / fs);
                m[i] *= std::abs((b0 + b1 * z1 + b2 * z1 * z1) / (a0 + b1 * z1 + a2 * z1 * z1));
            }
        }
        return m;
    }

    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& r) const {
        const std::vector<double> m = model(x);
        double md = 0.0, mm = 0.0;
        for (std::size_t i = 0; i < m.size(); ++i) {
            md += m[i] * p->d[i];
            mm += m[i] * m[i];
        }
        const double g = md / mm;
        for (std::size_t i = 0; i < m.size(); ++i) {
            r(static_cast<Eigen::Index>(i)) = g * m[i] - p->d[i];
        }
        return 0;
    }
};

double plain_peaking_error(const desired_points& p, int n) {
    peaking_fit fit{&p, n};
    Eigen::VectorXd x(3 * n);
    for (int j = 0; j < n; ++j) {
        // Spread over 30 Hz .. 15 kHz, flat, moderately broad.
        x(3 * j) = std::log(30.0 * std::pow(500.0, (j + 0.5) / n));
        x(3 * j + 1) = 0.0;
        x(3 * j + 2) = std::log(2.0);
    }
    Eigen::NumericalDiff<peaking_fit> diff(fit);
    Eigen::LevenbergMarquardt<Eigen::NumericalDiff<peaking_fit>> lm(diff);
    lm.parameters.maxfev = 4000;
    lm.minimize(x);
    Eigen::VectorXd r(fit.values());
    fit(x, r);
    return r.squaredNorm();
}

void BM_FitSections(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<double> f;
    const zov::CCurve measured = demo_measurement(f);
    const zov::CCurve target = flat_target(measured);
    double error = 0.0;
    zov::biquad_set result;
    desired_points desired;
    for (auto _ : state) {
        zov::iir_cascade c(fs);
        c.reset(n);
        c.set_target(target);
        benchmark::DoNotOptimize(c.fit(measured, 30.0, 16000.0, {}));
        state.PauseTiming();
        result = c.get_filter();
        desired = desired_of(c);
        state.ResumeTiming();
    }
    error = cascade_error(result, desired);
    state.counters["error"] = error;
    state.counters["plain_error"] = plain_peaking_error(desired, static_cast<int>(n));
}
BENCHMARK(BM_FitSections)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

void fit_fifteen_sections(zov::iir_cascade& c) {
    std::vector<double> f;
    const zov::CCurve measured = demo_measurement(f);
    c.reset(15);
    c.set_target(flat_target(measured));
    c.fit(measured, 30.0, 16000.0, {});
}

// A fitted 15-section design, arranged again from its own parameters.
void BM_ArrangeFifteenSections(benchmark::State& state) {
    zov::iir_cascade c(fs);
    fit_fifteen_sections(c);
    for (auto _ : state) {
        zov::iir_cascade_test_access::arrange_again(c);
        benchmark::DoNotOptimize(c.get_filter());
    }
}
BENCHMARK(BM_ArrangeFifteenSections)->Unit(benchmark::kMillisecond);

void BM_RetargetToFiveRates(benchmark::State& state) {
    zov::iir_cascade c(fs);
    fit_fifteen_sections(c);
    const zov::biquad_set design = c.get_filter();
    for (auto _ : state) {
        for (double rate : {32000.0, 44100.0, 88200.0, 96000.0, 192000.0}) {
            c.set_sample_rate(fs);
            c.set_filter(design);
            c.retarget_sample_rate(rate);
            benchmark::DoNotOptimize(c.get_filter());
        }
    }
}
BENCHMARK(BM_RetargetToFiveRates)->Unit(benchmark::kMicrosecond);

} // namespace
