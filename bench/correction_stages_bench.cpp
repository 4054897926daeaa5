// The calculation of one profile from the demonstration curves: 11 speakers
// and 2 subwoofers at 5 positions combined, balanced, bass-managed, given
// their targets and optimised (10 sections), then converted to three rates,
// on a pool sized for one hardware thread. Target: under 2 s on two workers.
// The pool's maximum bounds the busy workers only when it starts one, so the
// burst of speaker fits starts a worker each (the counter "workers", the
// pool's size after the last run, shows it) and the wall time is not a
// two-worker figure: "two_worker_s" is, the time outside the optimisation
// stage plus half that stage's processor time (both workers busy
// throughout). "fit_share" is the part of the wall time spent in the
// optimisation stage, "fit_cpus" that stage's processor time over its wall
// time, "fit_cpu_s" that processor time per run.
// Beside it, the auto-detection of the same profile's customization from its
// balanced curves (target: under 100 ms).

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <vector>

#include "audio/demo_curves.h"
#include "calculations/auto_detect.h"
#include "calculations/make_targets.h"
#include "calculations/optimize.h"
#include "calculations/speaker_curve_stages.h"
#include "tests/support/device/test_profile.h"

namespace {

using namespace zov;
using namespace zov::calculations;
using clock_type = std::chrono::steady_clock;

CCurve demo_curve(const double* db) {
    std::vector<double> x(demo_curves::points), phase(demo_curves::points, 0.0);
    for (std::size_t k = 0; k < demo_curves::points; ++k)
        x[k] = demo_curves::frequency(k);
    return CCurve(demo_curves::points, 0, CCurveValues::decibel_format, db, phase.data(), x.data());
}

// Crossover choices in 10 Hz steps, roll-off choices from 15 Hz.
class demo_context : public testing::test_measurement_context {
public:
    const crossover_options* speaker_info(const speaker_profile*,
                                          const speaker_combination* c) const override {
        static const crossover_options main{
            false, {40, 50, 60, 70, 80, 90, 100, 110, 120, 150}, {15, 20, 25, 30, 40, 50, 60}, 80};
        static const crossover_options sub{false, {40, 50, 60, 70, 80, 90, 100, 110, 120, 150, 200}, {}, 80};
        return c->is_sub() ? &sub : &main;
    }
};

struct demo_profile {
    speaker_measurements measured;
    customization_info customization;
    levels_t levels;
    measurement_settings settings;
    demo_context context;

    demo_profile() {
        using s = basic_speaker;
        using c = basic_speaker_combination;
        const speaker* const mains[] = {s::front_left(),    s::front_right(),    s::center(),
                                        s::surround_left(), s::surround_right(), s::back_left(),
                                        s::back_right(),    s::height_1_left(),  s::height_1_right(),
                                        s::left_wide(),     s::right_wide()};
        for (std::size_t i = 0; i < std::size(mains); ++i) {
            for (std::size_t p = 0; p < demo_curves::positions; ++p) {
                measured[mains[i]].insert_or_assign(
                    basic_measurement_position::position(static_cast<int>(p) + 1),
                    demo_curve(demo_curves::speaker_sets[i][p]));
            }
        }
        for (const speaker* sub : {s::subwoofer_1(), s::subwoofer_2()}) {
            for (std::size_t p = 0; p < demo_curves::positions; ++p) {
                measured[sub].insert_or_assign(basic_measurement_position::position(static_cast<int>(p) + 1),
                                               demo_curve(demo_curves::subwoofer_set[p]));
            }
        }
        for (const auto& [who, positions] : measured)
            levels.speaker_level.insert_or_assign(who, level_entry{75.0, 0.0});
        levels.reference_level = {75.0, 0.0};

        customization.room_curve = {freq_t{50}, 0.0, freq_t{200}, 3.0, freq_t{100}, 0.0};
        customization.speaker_combination_infos.insert_or_assign(
            c::fronts(), speaker_info_t{80, speaker_info_t::flat, 0.73, 20000});
        for (const speaker_combination* small :
             {c::centers(), c::surrounds(), c::backs(), c::heights_1(), c::wides()})
            customization.speaker_combination_infos.insert_or_assign(
                small, speaker_info_t{80, speaker_info_t::small, 0.73, 20000});
        for (const speaker_combination* sub : {c::subwoofer_1(), c::subwoofer_2()})
            customization.subwoofer_combination_infos.insert_or_assign(
                sub, subwoofer_info_t{80, subwoofer_info_t::flat, 20, 20});

        settings.sampling_frequencies = {basic_sampling_frequency::fs_48k(),
                                         basic_sampling_frequency::fs_44k1(),
                                         basic_sampling_frequency::fs_32k()};
        settings.correction_min_hz = 15.0;
        settings.correction_max_hz = 20000.0;
        settings.max_filters = 10;
    }
};

void BM_ProfileCalculation(benchmark::State& state) {
    demo_profile demo;
    // One initial worker, growing to two when work waits.
    worker_threadpool pool(1, std::chrono::seconds(30));
    const calculator_base_args args{&pool, nullptr, &demo.settings, &demo.context};
    const speaker_profile* const profile = basic_speaker_profile::profile_1();
    double fit_seconds = 0.0;
    double fit_cpu_seconds = 0.0;
    double total_seconds = 0.0;
    for (auto _ : state) {
        const auto start = clock_type::now();
        speaker_curves combined, balanced, managed, targets, responses, corrected;
        {
            combine_all combine(args);
            combine(combined, demo.measured, profile);
        }
        {
            balance_all balance(args);
            balance(balanced, combined, demo.levels, profile);
        }
        {
            make_bass_managed manage(args);
            manage(managed, balanced, demo.customization, demo.levels);
        }
        {
            make_targets make(args);
            make(targets, balanced, demo.customization, demo.levels);
        }
        optimization_results results;
        const auto fit_start = clock_type::now();
        const std::clock_t fit_cpu_start = std::clock();
        {
            optimize run(args);
            run(results, balanced, {5.0, 20000.0}, demo.levels.reference_level, demo.customization, profile);
        }
        const auto fit_end = clock_type::now();
        fit_cpu_seconds += static_cast<double>(std::clock() - fit_cpu_start) / CLOCKS_PER_SEC;
        rate_filters per_rate;
        filters_per_rate(demo.settings, per_rate, results);
        filter_responses(demo.settings, responses, results);
        corrected_curves(demo.settings, corrected, managed, results);
        benchmark::DoNotOptimize(corrected);
        const auto end = clock_type::now();
        fit_seconds += std::chrono::duration<double>(fit_end - fit_start).count();
        total_seconds += std::chrono::duration<double>(end - start).count();
    }
    state.counters["fit_share"] = total_seconds > 0.0 ? fit_seconds / total_seconds : 0.0;
    state.counters["fit_cpus"] = fit_seconds > 0.0 ? fit_cpu_seconds / fit_seconds : 0.0;
    const auto runs = static_cast<double>(state.iterations());
    state.counters["fit_cpu_s"] = fit_cpu_seconds / runs;
    state.counters["two_worker_s"] = (total_seconds - fit_seconds + fit_cpu_seconds / 2.0) / runs;
    state.counters["workers"] = static_cast<double>(pool.worker_count());
}
BENCHMARK(BM_ProfileCalculation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

namespace {

void BM_AutoDetection(benchmark::State& state) {
    demo_profile demo;
    worker_threadpool pool(1, std::chrono::seconds(30));
    const calculator_base_args args{&pool, nullptr, &demo.settings, &demo.context};
    const speaker_profile* const profile = basic_speaker_profile::profile_1();
    speaker_curves combined, balanced;
    combine_all combine(args);
    combine(combined, demo.measured, profile);
    balance_all balance(args);
    balance(balanced, combined, demo.levels, profile);
    for (auto _ : state) {
        customization_info out;
        auto_detect detect(args);
        detect(out, balanced, demo.levels.reference_level, profile);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_AutoDetection)->Unit(benchmark::kMillisecond);

} // namespace
