/*
 * Runs the simulated processor through a whole session and keeps the finished document, so tests
 * share one costly measurement and calculation. Two documents are cached, one in the processor's
 * own layout and one in 7.2.4, and both pass through the same measure-and-calculate helper. The
 * other functions derive from a document: they reopen its calculation, build calculator arguments
 * for it or grow it by copying curves. Callers get the cached documents as const and must copy one
 * before changing it.
 */
#include "tests/support/lib/demo_document.h"

#include <stdexcept>

#include "core/progress_stage.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"
#include "tests/support/lib/engine_session.h"

namespace zov::integration {

namespace {

// Measures the opened processor's plan with the demonstration microphone and
// calculates it (quick fit); the finished document.
persisted_file measured_and_calculated(engine_session& session) {
    // No cancel callback is passed, so false means that the run failed. Throwing keeps a
    // half-measured document out of the caches.
    if (!session.measure(demonstration_microphone()))
        throw std::runtime_error("the demonstration session could not measure the processor");
    session.calculate(quick_fit_sections);
    // Copied out because the session, which owns its document, ends with the caller's scope.
    persisted_file calculated = session.document;
    session.disconnect();
    return calculated;
}

} // namespace

const persisted_file& calculated_demo_document() {
    // The lambda runs on the first call only, and other threads arriving meanwhile wait for it. If
    // it throws, nothing is stored and the next call tries again.
    static const persisted_file document = [] {
        engine_session session(true, simulated_devices_only());
        if (!session.open("HUX pb"))
            throw std::runtime_error("the demonstration processor could not be opened");
        return measured_and_calculated(session);
    }();
    return document;
}

// Measurements, levels, distances and target curves stay, so the calculation can run again without
// measuring.
void reopen_calculation(persisted_file& document) {
    for (auto& [profile, stage] : document.profile_progress)
        stage = progress_stage::calculate;
    document.rate_filters.clear();
    document.filter_curves.clear();
    document.corrected_curves.clear();
    document.optimizations.clear();
}

calculations::calculator_base_args document_args(const persisted_file& document) {
    // The context is lent as a raw pointer, so the document has to outlive the arguments.
    return {nullptr, nullptr, document.settings, document.measurement_metadata.measurement_context.get()};
}

std::unique_ptr<grown_document> two_profile_document() {
    const persisted_file& demo = calculated_demo_document();
    auto big = std::make_unique<grown_document>();
    big->document = demo;
    // The settings are copied so that the speaker list can be replaced without touching those of
    // the cached document.
    big->settings = *demo.settings;
    const std::vector<const speaker*> speakers = {
        basic_speaker::front_left(),    basic_speaker::front_right(),    basic_speaker::center(),
        basic_speaker::surround_left(), basic_speaker::surround_right(), basic_speaker::back_left(),
        basic_speaker::back_right(),    basic_speaker::height_1_left(),  basic_speaker::height_1_right(),
        basic_speaker::height_2_left(), basic_speaker::height_2_right(), basic_speaker::subwoofer_1(),
        basic_speaker::subwoofer_2()};
    big->settings.speakers = speakers;
    persisted_file& doc = big->document;
    // Points the document at the settings beside it in the same object. Copying or moving a
    // grown_document would leave this pointer on the old object, so it stays behind its
    // unique_ptr.
    doc.settings = &big->settings;
    // Source profile and model speaker are read from `demo`, not from the copy, whose maps are
    // emptied below.
    const speaker_profile* source = demo.profile_progress.items.front().first;
    const speaker* model = demo.corrected_curves.at(source).items.front().first;
    const std::vector<const speaker_profile*> profiles = {basic_speaker_profile::profile_1(),
                                                          basic_speaker_profile::profile_2()};
    // The demonstration's own profiles and speakers must go first, or they would remain next to
    // the two new profiles.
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
        // Keeps the profile's reference level and drops only the speaker entries, which the loop
        // refills for the 13 speakers.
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

std::unique_ptr<measurement_context> seven_two_four(const measurement_context& demonstration) {
    // Works on a clone, so the context passed in keeps its layout.
    std::unique_ptr<measurement_context> context = demonstration.clone();
    // Only this context type has the layout fields. Another processor's context gives null and
    // ends in the exception.
    auto* layouts = dynamic_cast<gen3_priv::vlt_gen3_measurement_context*>(context.get());
    if (layouts == nullptr)
        throw std::runtime_error("the demonstration processor has no speaker layouts");
    layouts->values.sound3DHeight1Selection = gen3_priv::Sound3DHeight1Selection::front_in_ceiling;
    layouts->values.sound3DHeight2Selection = gen3_priv::Sound3DHeight2Selection::back_in_ceiling;
    for (const speaker_profile* profile :
         {basic_speaker_profile::profile_1(), basic_speaker_profile::profile_2()}) {
        // at() throws if the context lacks one of the two profiles. The switches below add up to
        // 13 speakers: two fronts, a centre, two surrounds, two backs, four heights and two
        // subwoofers.
        gen3_priv::gen3_profile_layout& layout = layouts->values.profiles.at(profile);
        layout.enabled = layout.centers = layout.surrounds = layout.backs = true;
        layout.heights_1 = layout.heights_2 = true;
        layout.subwoofers_count = gen3_priv::SubwoofersCount::two;
    }
    return context;
}

const persisted_file& measured_13_speaker_document() {
    static const persisted_file document = [] {
        engine_session session(true, simulated_devices_only());
        if (!session.open("HUX pb"))
            throw std::runtime_error("the demonstration processor could not be opened");
        // The layout has to be in place before measuring, because the session measures the
        // profiles and speakers of the document's context. The context is cloned and altered
        // before the call replaces it.
        session.document.apply_configuration(
            {&session.pool, nullptr, session.document.settings, nullptr},
            seven_two_four(*session.document.measurement_metadata.measurement_context));
        return measured_and_calculated(session);
    }();
    return document;
}

} // namespace zov::integration
