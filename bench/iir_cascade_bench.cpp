// The correction filter design on a demonstration measurement and on seeded
// measured-like curves: one fit of 10 and of 15 sections on 611 points
// (targets: under 0.2 s and under 0.6 s on one core), the arrangement of 15
// sections (under 0.2 s) and retargeting to five rates. Beside each fit, a
// plain least-squares fit of as many shelf and peaking sections with the same
// pole Q limit (Eigen's Levenberg-Marquardt over frequency, gain and a bounded
// Q) on the same desired curve; the counters "error" and "plain_error"
// compare them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/demo_curves.h"
#include "calculations/iir_cascade.h"
#include "tests/support/calculations/fit_cases.h"
#include "tests/support/calculations/iir_cascade_test_access.h"

namespace {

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

void BM_FitSections(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<double> f;
    const zov::CCurve measured = demo_measurement(f);
    const zov::CCurve target = flat_target(measured);
    zov::biquad_set result;
    zov::testing::desired_points desired;
    for (auto _ : state) {
        zov::iir_cascade c(fs);
        c.reset(n);
        c.set_target(target);
        benchmark::DoNotOptimize(c.fit(measured, 30.0, 16000.0, {}));
        state.PauseTiming();
        result = c.get_filter();
        desired = zov::testing::desired_of(c, fs);
        state.ResumeTiming();
    }
    state.counters["error"] = zov::testing::cascade_error(result, desired, fs);
    state.counters["plain_error"] = zov::testing::limited_baseline_error(desired, fs, n, 30.0, 16000.0);
}
BENCHMARK(BM_FitSections)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

// Seeded speakers and subwoofers: four flat, four small, four subwoofers,
// each fitted with 10 and 15 sections, beside the plain limited fit.
void BM_FitSeededCurve(benchmark::State& state) {
    using zov::testing::fit_case_kind;
    const auto index = static_cast<unsigned>(state.range(0));
    const auto n = static_cast<std::size_t>(state.range(1));
    const fit_case_kind kinds[] = {fit_case_kind::flat, fit_case_kind::small, fit_case_kind::subwoofer};
    const zov::testing::fit_case fc = zov::testing::make_fit_case(kinds[index % 3], 100 + index, n);
    state.SetLabel(fc.name);
    zov::biquad_set result;
    zov::testing::desired_points desired;
    for (auto _ : state) {
        zov::iir_cascade c(fs);
        c.reset(n);
        c.set_target(fc.target);
        benchmark::DoNotOptimize(c.fit(fc.measured, fc.lo, fc.hi, fc.options));
        state.PauseTiming();
        result = c.get_filter();
        desired = zov::testing::desired_of(c, fs);
        state.ResumeTiming();
    }
    const double ours = zov::testing::cascade_error(result, desired, fs);
    const double plain = zov::testing::limited_baseline_error(desired, fs, n, fc.lo, fc.hi);
    state.counters["error"] = ours;
    state.counters["plain_error"] = plain;
    state.counters["ratio"] = ours / plain;
}
BENCHMARK(BM_FitSeededCurve)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 11, 1), {10, 15}})
    ->Unit(benchmark::kMillisecond);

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
