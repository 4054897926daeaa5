// The calculator's full run (stages 3 to 7) on the document of a demonstration
// session: the processor "HUX pb" measured through the full measurement with
// the demonstration microphone, five positions. The argument is the highest
// sampling rate the filters are designed at (the device's rates up to it);
// the run goes on the machine's shared worker pool and on one sized for one
// hardware thread. Target: under 2 s with two workers. Only the calculation is
// timed. The small pool's maximum bounds the busy workers only when it starts
// one, so a burst of queued fits still starts a worker each: its wall time is
// not a two-worker figure. The counter "cpu_s" is the processor time per run;
// half of it is the least a run takes on two workers.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "tests/support/lib/engine_session.h"

namespace {

using namespace zov;
using clock_type = std::chrono::steady_clock;

// Measured once per process; every run calculates a copy.
const persisted_file& measured_document() {
    static const persisted_file document = [] {
        integration::engine_session session(true, integration::simulated_devices_only());
        if (!session.open("HUX pb") || !session.measure(integration::demonstration_microphone()))
            throw std::runtime_error("the demonstration session could not measure the processor");
        persisted_file measured = session.document;
        session.disconnect();
        return measured;
    }();
    return document;
}

void run_calculation(benchmark::State& state, worker_threadpool& pool) {
    const persisted_file& measured = measured_document();
    measurement_settings settings = *measured.settings;
    std::erase_if(settings.sampling_frequencies, [&state](const sampling_frequency* rate) {
        return rate->value() > static_cast<double>(state.range(0));
    });
    const calculations::calculator_base_args args{&pool, nullptr, &settings, nullptr};
    double cpu_seconds = 0.0;
    for (auto _ : state) {
        persisted_file document = measured;
        const auto start = clock_type::now();
        const std::clock_t cpu_start = std::clock();
        document.calculate(args);
        cpu_seconds += static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
        state.SetIterationTime(std::chrono::duration<double>(clock_type::now() - start).count());
        if (document.current_stage() != profile_stage::done)
            state.SkipWithError("the calculation did not reach its last stage");
        benchmark::DoNotOptimize(document.rate_filters);
    }
    state.counters["cpu_s"] = cpu_seconds / static_cast<double>(state.iterations());
}

void BM_CalculatorSharedPool(benchmark::State& state) {
    worker_threadpool pool;
    run_calculation(state, pool);
}

void BM_CalculatorTwoWorkers(benchmark::State& state) {
    // Sized as for one hardware thread: one worker, a second when work waits.
    worker_threadpool pool(1, std::chrono::seconds(30));
    run_calculation(state, pool);
}

void three_rates(benchmark::internal::Benchmark* b) {
    b->Arg(48000)->Arg(96000)->Arg(192000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
}
BENCHMARK(BM_CalculatorSharedPool)->Apply(three_rates);
BENCHMARK(BM_CalculatorTwoWorkers)->Apply(three_rates);

} // namespace
