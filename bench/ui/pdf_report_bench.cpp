// The full PDF report (title page, charts, every settings section) of a
// document with two speaker profiles of 13 speakers each, written on the GUI
// thread to a temporary file. The document is the demonstration processor's
// finished one with its first speaker's curves, levels and targets given to
// 13 speakers of a 7.2.4 layout in two profiles. Target: under 3 s per report.

// The engine's headers use "slots" as a name: they come before Qt's.
#include "tests/support/lib/demo_document.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QUrl>

#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "qml_cpp/windows/pdf_controller.h"

namespace {

using namespace zov;

struct big_document {
    measurement_settings settings;
    persisted_file document;
};

std::unique_ptr<big_document> two_profiles_of_13_speakers() {
    const persisted_file& demo = integration::calculated_demo_document();
    auto big = std::make_unique<big_document>();
    big->document = demo;
    big->settings = *demo.settings;
    const std::vector<const speaker*> speakers = {
        basic_speaker::front_left(),    basic_speaker::front_right(),    basic_speaker::center(),
        basic_speaker::surround_left(), basic_speaker::surround_right(), basic_speaker::back_left(),
        basic_speaker::back_right(),    basic_speaker::height_1_left(),  basic_speaker::height_1_right(),
        basic_speaker::height_2_left(), basic_speaker::height_2_right(), basic_speaker::subwoofer_1(),
        basic_speaker::subwoofer_2()};
    big->settings.speakers = speakers;
    persisted_file& doc = big->document;
    doc.settings = &big->settings;
    const speaker_profile* source = demo.profile_progress.items.front().first;
    const speaker* model = demo.corrected_curves.at(source).items.front().first;
    const std::vector<const speaker_profile*> profiles = {basic_speaker_profile::profile_1(),
                                                          basic_speaker_profile::profile_2()};
    doc.profile_progress.clear();
    for (auto* curves : {&doc.corrected_curves, &doc.target_curves, &doc.balanced_curves})
        curves->clear();
    doc.levels.clear();
    doc.speaker_distances.clear();
    doc.target_customizations_map.clear();
    for (const speaker_profile* profile : profiles) {
        doc.profile_progress[profile] = demo.profile_progress.at(source);
        doc.speaker_mapping.profile_names[profile] = std::string(profile->name());
        doc.speaker_mapping.source_measurements[profile] = profile;
        doc.speaker_mapping.spkr_enables[profile] = demo.speaker_mapping.spkr_enables.at(source);
        doc.target_customizations_map[profile] = demo.target_customizations_map.at(source);
        levels_t levels = demo.levels.at(source);
        levels.speaker_level.clear();
        for (const speaker* s : speakers) {
            doc.corrected_curves[profile][s] = demo.corrected_curves.at(source).at(model);
            doc.target_curves[profile][s] = demo.target_curves.at(source).at(model);
            doc.balanced_curves[profile][s] = demo.balanced_curves.at(source).at(model);
            levels.speaker_level[s] = demo.levels.at(source).speaker_level.at(model);
            doc.speaker_distances[profile][s] = 3.2;
        }
        doc.levels[profile] = levels;
    }
    return big;
}

void BM_PdfFullReport(benchmark::State& state) {
    const auto big = two_profiles_of_13_speakers();
    calculations::calculator_base_args args{nullptr, nullptr, &big->settings,
                                            big->document.measurement_metadata.measurement_context.get()};
    QTemporaryDir folder;
    zov3_qml_cpp::pdf_controller controller;
    for (auto _ : state) {
        if (!controller.export_to_pdf(QUrl::fromLocalFile(folder.filePath("report.pdf")), big->document, {},
                                      args))
            state.SkipWithError("the report was not written");
    }
}
BENCHMARK(BM_PdfFullReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
