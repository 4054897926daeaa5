// One two-sweep analysis of a three-sweep recording, from the samples to the
// response the recorder calibrates. Target: under 1 % of the recording's own
// duration (3 x 65536 samples at 48 kHz = 4.1 s), i.e. under 41 ms.

#include <benchmark/benchmark.h>

#include "dsp/sweep_analysis.h"
#include "tests/support/dsp/synthetic_recording.h"

namespace {

void BM_TwoSweepAnalysis(benchmark::State& state) {
    zov::test_support::synthetic_recording room;
    room.periods = 3;
    room.first_sample = -3000;
    room.response.delay_samples = 100;
    room.response.peaks.push_back({1000.0, 6.0, 2.0});
    room.noise_dbfs = -80.0;
    const std::vector<double> recording = room.make();
    const auto length = static_cast<std::int64_t>(recording.size());

    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> samples = recording;
        state.ResumeTiming();
        zov::fr_analysis::sweep_analysis analysis(12.451171875, 23121.826171875, std::move(samples), 65536,
                                                  length, 48000, false, true);
        zov::CCurve response = analysis.frequency_response();
        benchmark::DoNotOptimize(response);
    }
}
BENCHMARK(BM_TwoSweepAnalysis)->Unit(benchmark::kMillisecond);

} // namespace
