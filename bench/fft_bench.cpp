// The engine's FFT beside FFTW (split-array guru plan, FFTW_ESTIMATE) and
// KissFFT (header-only C++ template in double precision), plus the smoothing
// the measurement procedures run on every live curve.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <complex>
#include <random>
#include <vector>

#include "core/curve.h"
#include "dsp/engine/dsp_engine.h"

#ifdef ZOV_BENCH_FFTW
#include <fftw3.h>
#endif
#ifdef ZOV_BENCH_KISSFFT
#include <kissfft.hh>
#endif

namespace {

std::vector<double> random_values(std::size_t n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> v(n);
    for (double& x : v)
        x = dist(rng);
    return v;
}

// Every transform starts from the same input; the copy is not timed.
void BM_ZovFft(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto re0 = random_values(n, 1), im0 = random_values(n, 2);
    std::vector<double> re(n), im(n);
    zov::CDSPEngine::fft(static_cast<int>(n), 0, re.data(), im.data()); // table built before timing
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(re0.begin(), re0.end(), re.begin());
        std::copy(im0.begin(), im0.end(), im.begin());
        state.ResumeTiming();
        zov::CDSPEngine::fft(static_cast<int>(n), 0, re.data(), im.data());
        benchmark::DoNotOptimize(re.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_ZovFft)->Arg(1 << 12)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

#ifdef ZOV_BENCH_FFTW
void BM_FftwSplit(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto re0 = random_values(n, 1), im0 = random_values(n, 2);
    double* re = fftw_alloc_real(n);
    double* im = fftw_alloc_real(n);
    fftw_iodim dim{static_cast<int>(n), 1, 1};
    fftw_plan plan = fftw_plan_guru_split_dft(1, &dim, 0, nullptr, re, im, re, im, FFTW_ESTIMATE);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(re0.begin(), re0.end(), re);
        std::copy(im0.begin(), im0.end(), im);
        state.ResumeTiming();
        fftw_execute_split_dft(plan, re, im, re, im);
        benchmark::DoNotOptimize(re);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
    fftw_destroy_plan(plan);
    fftw_free(re);
    fftw_free(im);
}
BENCHMARK(BM_FftwSplit)->Arg(1 << 12)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
#endif

#ifdef ZOV_BENCH_KISSFFT
void BM_KissFft(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto re0 = random_values(n, 1), im0 = random_values(n, 2);
    std::vector<std::complex<double>> in(n), out(n);
    for (std::size_t i = 0; i < n; ++i)
        in[i] = {re0[i], im0[i]};
    const kissfft<double> plan(n, false);
    for (auto _ : state) {
        plan.transform(in.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_KissFft)->Arg(1 << 12)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
#endif

// Smooth(12, 100) of the 8193-point spectrum of a 16384-sample recording.
void BM_Smooth12_100(benchmark::State& state) {
    const auto s = random_values(16384, 3);
    const zov::CCurve spectrum = zov::CCurve::FromSamples(s.size(), 48000, s.data()).ToFrequencyDomain();
    for (auto _ : state) {
        zov::CCurve c = spectrum;
        c.Smooth(12, 100);
        benchmark::DoNotOptimize(c.m_cvData.RealVect.data());
    }
}
BENCHMARK(BM_Smooth12_100)->Unit(benchmark::kMicrosecond);

} // namespace
