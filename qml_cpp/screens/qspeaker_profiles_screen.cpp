/*
 * Lets the pages edit a private copy of the whole speaker mapping. bind takes the copy and builds
 * the pages and the legend, unchanged compares the copy with the document, and make_apply hands
 * the mapping over in a single call.
 */
#include "qml_cpp/screens/qspeaker_profiles_screen.h"

#include "qml_cpp/binders/profile_mappings_binder.h"
#include "qml_cpp/screens/customization_equality.h"

namespace zov3_qml_cpp {

namespace {
ZOV_DEFINE_LOGGER(profiles_log, "qspeaker_profiles_screen");
} // namespace

qspeaker_profiles_screen::qspeaker_profiles_screen(back_end_base& owner, document_access document)
    : qcustomization_screen(owner, RUN_ZOV_STATE::SPEAKER_PROFILES, std::move(document), profiles_log) {}

void qspeaker_profiles_screen::show_help() {
    owner().prompt().show_ok(
        tr("Speaker Profile(s) Help"),
        tr("Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices "
           "that support multiple ZOV profiles. This allows you to create multiple ZOV correction scenarios. "
           "For example, Profile A can be configured for 7.1.4-channel surround sound playback with all "
           "speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel "
           "playback using the full range of the front speakers without a subwoofer."),
        [] {});
}

void qspeaker_profiles_screen::bind(const zov::persisted_file& document,
                                    zov::calculations::calculator_base_args& args) {
    // Replaced before binding, as the pages work on this copy; the curves still come from the
    // document itself.
    mapping_ = document.speaker_mapping;
    adopt_pages<QSettingsGraph>(
        bind_profile_mappings(args, this, document, document.combined_curves, mapping_, legend_));
}

bool qspeaker_profiles_screen::unchanged(const zov::persisted_file& document) const {
    return equality::same(mapping_, document.speaker_mapping);
}

qcustomization_screen::apply_step qspeaker_profiles_screen::make_apply() const {
    // Captures the mapping by value, so the step keeps the state of this moment whatever the pages
    // change later.
    return [mapping = mapping_](zov::persisted_file& document,
                                const zov::calculations::calculator_base_args& args) {
        document.set_speaker_profiles(args, mapping);
    };
}

// The legend belongs to the screen and is passed to every bind, so entries left in it would still
// be there when the next one starts.
void qspeaker_profiles_screen::release() {
    legend_.removeAll();
}

} // namespace zov3_qml_cpp
