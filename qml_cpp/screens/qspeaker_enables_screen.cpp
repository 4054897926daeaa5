/*
 * Gives the room pages a private copy of the speaker enables and writes back only the profiles
 * that need it. bind fills the copy and builds the pages on it, unchanged compares it with the
 * document, and make_apply packs it into a step that needs nothing more from the screen.
 */
#include "qml_cpp/screens/qspeaker_enables_screen.h"

#include <vector>

#include "qml_cpp/screens/customization_equality.h"

namespace zov3_qml_cpp {

namespace {
ZOV_DEFINE_LOGGER(enables_log, "qspeaker_enables_screen");
} // namespace

qspeaker_enables_screen::qspeaker_enables_screen(back_end_base& owner, document_access document)
    : qcustomization_screen(owner, RUN_ZOV_STATE::SPEAKER_ENABLES, std::move(document), enables_log) {}

void qspeaker_enables_screen::show_help() {
    owner().prompt().show_ok(
        tr("Speaker Selection Help"),
        tr("Speaker Selection allows you to specify which speakers to use in each of the profiles setup in "
           "the "
           "previous step. For example, Profile A can be configured for 7.1.4-channel surround sound "
           "playback "
           "with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for "
           "2-channel playback using the full range of the front speakers without a subwoofer."),
        [] {});
}

void qspeaker_enables_screen::bind(const zov::persisted_file& document,
                                   zov::calculations::calculator_base_args& args) {
    // Refilled before the pages are built, because they edit this copy and not the document.
    enables_ = document.speaker_mapping.spkr_enables;
    adopt_pages<qsettings_room_3d>(bind_speaker_enables(args, this, document, enables_));
}

bool qspeaker_enables_screen::unchanged(const zov::persisted_file& document) const {
    return equality::same(enables_, document.speaker_mapping.spkr_enables);
}

qcustomization_screen::apply_step qspeaker_enables_screen::make_apply() const {
    // The enables are captured by value, so edits made after this point do not reach a step
    // already handed out.
    return [enables = enables_](zov::persisted_file& document,
                                const zov::calculations::calculator_base_args& args) {
        // Listed first: each change replaces the document's lists.
        std::vector<const zov::speaker_profile*> profiles;
        for (const auto& entry : document.profile_progress)
            profiles.push_back(entry.first);
        for (const zov::speaker_profile* profile : profiles) {
            const zov::combination_enables_t& wanted = enables.at(profile);
            // A profile is skipped only if it has a source entry and its enables are the same. If
            // only profile B was edited, A is passed over, but an A without a source entry is set
            // even with equal enables.
            if (zov::find_source_entry(document.combined_curves, document.speaker_mapping, profile) &&
                equality::same(wanted, document.speaker_mapping.spkr_enables.at(profile)))
                continue;
            document.set_speaker_enables(args, profile, wanted);
        }
    };
}

} // namespace zov3_qml_cpp
