// Building the whole correction upload of a generation-3 processor (type 3)
// from a populated document: every channel of every profile at every rate
// carries fifteen sections, so the image, its checksums and its 513 hex block
// commands are all made. Target: under 20 ms.

#include <benchmark/benchmark.h>

#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace {

using namespace zov;

gen3_test::upload_document populated_document() {
    gen3_test::upload_document doc(3);
    const auto speakers = gen3_speakers(3);
    int k = 0;
    for (const speaker_profile* profile : gen3_speaker_profiles(3)) {
        doc.enables.insert_or_assign(profile, true);
        auto& levels = doc.levels[profile];
        levels.reference_level = {76.0, 0.5};
        for (const speaker* who : speakers) {
            levels.speaker_level.insert_or_assign(who, level_entry{75.0, -1.5});
            doc.distances[profile].insert_or_assign(who, 300.0 + 10.0 * (k % 7));
            for (const sampling_frequency* rate : gen3_sampling_frequencies()) {
                biquad_set set(15);
                set.gain = 0.9;
                for (std::size_t i = 0; i < set.sections.size(); ++i) {
                    const double x = 0.001 * static_cast<double>((k + static_cast<int>(i)) % 97);
                    set.sections[i] = {1.0 + x, -1.9 + x, 0.91 - x, -1.8 + x, 0.85 - x};
                }
                doc.filters[profile][who].insert_or_assign(rate, std::move(set));
                ++k;
            }
        }
        auto& c = doc.customizations[profile];
        for (const speaker_combination* o : gen3_speaker_combinations(3)) {
            if (o->is_sub())
                c.subwoofer_combination_infos.insert_or_assign(o, subwoofer_info_t{freq_t{80}});
            else
                c.speaker_combination_infos.insert_or_assign(o, speaker_info_t{freq_t{90}});
        }
        doc.phase_filters[profile].insert_or_assign(basic_speaker_combination::subwoofer_1(),
                                                    basic_phase_filter{freq_t{80}, 45.0});
    }
    return doc;
}

void BM_Gen3FullUploadCommands(benchmark::State& state) {
    const gen3_test::upload_document doc = populated_document();
    for (auto _ : state) {
        auto commands = doc.upload(gen3_models::hux_pb);
        benchmark::DoNotOptimize(commands);
    }
}
BENCHMARK(BM_Gen3FullUploadCommands)->Unit(benchmark::kMillisecond);

} // namespace
