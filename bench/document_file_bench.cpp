// Writing and reading a large ZOV document: 2 speaker profiles x 13 speakers x
// 8 positions, each a measured response smoothed to 100 points per octave.

#include <cmath>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "core/measurement_position.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "device/profile/target_profile_manager.h"
#include "file_management/document_json.h"
#include "file_management/json_file.h"
#include "file_management/json_text.h"
#include "profiles/registry_blocks.h"
#include "tests/support/core/temp_folder.h"

namespace {

using namespace zov;

// 2.93 Hz to 24 kHz at 100 points per octave, as the measurement stores it.
CCurve smoothed_response(double level, int seed) {
    const double first = 48000.0 / 16384.0;
    const auto n = static_cast<std::size_t>(std::ceil(100.0 * std::log2(24000.0 / first)));
    CCurve c(n, 0, CCurveValues::decibel_format);
    for (std::size_t i = 0; i < n; ++i) {
        const double f = first * std::exp2(static_cast<double>(i) / 100.0);
        c.m_ivIndex.values[i] = f;
        c.m_cvData.RealVect[i] = level + 3.0 * std::sin(0.013 * static_cast<double>(i) * seed);
        c.m_cvData.ImagVect[i] = std::remainder(0.001 * f * seed, 2 * M_PI);
    }
    c.m_Text = "response " + std::to_string(seed);
    return c;
}

file large_document() {
    install_profile_blocks();
    const target_profile* hux = target_profile_manager::lookup("HUX pb");
    file d;
    d.info = {"Cinema", "HUX pb", "VELTRANE", "SN-1"};
    d.measurement_metadata = measurement_metadata(
        "HUX pb", hux->load_measurement_context(nlohmann::json{{"version", 0}, {"type", 3}}));
    const speaker* speakers[] = {
        basic_speaker::front_left(),    basic_speaker::front_right(),    basic_speaker::center(),
        basic_speaker::surround_left(), basic_speaker::surround_right(), basic_speaker::back_left(),
        basic_speaker::back_right(),    basic_speaker::height_1_left(),  basic_speaker::height_1_right(),
        basic_speaker::height_2_left(), basic_speaker::height_2_right(), basic_speaker::subwoofer_1(),
        basic_speaker::subwoofer_2(),
    };
    int seed = 1;
    for (int p = 1; p <= 2; ++p) {
        const speaker_profile* profile = basic_speaker_profile::lookup("Profile " + std::to_string(p));
        for (const speaker* s : speakers)
            for (int pos = 1; pos <= 8; ++pos)
                d.measurements[profile][s]
                              [basic_measurement_position::lookup("Position " + std::to_string(pos))] =
                    smoothed_response(70.0 + pos, seed++);
        d.profile_progress[profile] = profile_stage::done;
    }
    return d;
}

void BM_WriteLargeDocument(benchmark::State& state) {
    const file d = large_document();
    testing::temp_folder folder{"bench"};
    const std::string path = folder.prefix() + "large.zov3";
    for (auto _ : state)
        benchmark::DoNotOptimize(write_document(d, path));
    std::string text;
    read_file_capped(path, max_document_file_size, text);
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_WriteLargeDocument)->Unit(benchmark::kMillisecond);

void BM_ReadLargeDocument(benchmark::State& state) {
    const file d = large_document();
    testing::temp_folder folder{"bench"};
    const std::string path = folder.prefix() + "large.zov3";
    write_document(d, path);
    for (auto _ : state) {
        auto back = read<file>(path);
        if (!back)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_ReadLargeDocument)->Unit(benchmark::kMillisecond);

} // namespace
