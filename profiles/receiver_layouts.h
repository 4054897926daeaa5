#pragma once
// What the receivers' measurement contexts share about their per-profile
// speaker layouts: the speakers of the enabled profiles, whether back
// speakers are present, and the speaker lists a customisation publishes with
// the callbacks that refresh them. Each context's layout record has at least
// `enabled` and `backs`.

#include <functional>
#include <memory>
#include <vector>

#include "core/dictionary.h"
#include "device/profile/measurement_context.h"

namespace zov {

// Where a receiver's speaker stands: surrounds and backs at the back on
// their side, the first two height pairs on the ceiling, the rest in front.
inline region_of_room receiver_room_region(const speaker* who) {
    using spk = basic_speaker;
    if (who == spk::surround_left() || who == spk::back_left())
        return region_of_room::BACK_LEFT;
    if (who == spk::surround_right() || who == spk::back_right())
        return region_of_room::BACK_RIGHT;
    if (who == spk::height_1_left() || who == spk::height_1_right() || who == spk::height_2_left() ||
        who == spk::height_2_right())
        return region_of_room::CEILING;
    return region_of_room::FRONT;
}

// The profile callbacks of a customisation, each refreshing its profile's
// speaker list and then the list of all profiles.
using speaker_list_callbacks = dictionary<const speaker_profile*, std::function<void()>>;

// speakers_of(profile) for every enabled profile, in order.
template <class Layouts, class SpeakersOf>
dictionary<const speaker_profile*, std::vector<const speaker*>>
enabled_profile_speakers(const Layouts& profiles, SpeakersOf speakers_of) {
    dictionary<const speaker_profile*, std::vector<const speaker*>> out;
    for (const auto& [profile, layout] : profiles)
        if (layout.enabled)
            out.insert_or_assign(profile, speakers_of(profile));
    return out;
}

// The given profile has back speakers, or with null any enabled one.
// Throws std::out_of_range for a given profile without a layout.
template <class Layouts> bool backs_present_in(const Layouts& profiles, const speaker_profile* profile) {
    if (profile)
        return profiles.at(profile).backs;
    for (const auto& [p, layout] : profiles)
        if (layout.enabled && layout.backs)
            return true;
    return false;
}

// Fills the speaker lists of `out` (all profiles, then one per profile, from
// speakers_of with null and with the profile) and returns the callbacks that
// refresh them. speakers_of must stay valid as long as the callbacks.
template <class Layouts, class SpeakersOf>
std::shared_ptr<speaker_list_callbacks> publish_speaker_lists(measurement_context::customize_results& out,
                                                              const Layouts& profiles,
                                                              SpeakersOf speakers_of) {
    out.speakers = std::make_unique<speaker_list_property>(speakers_of(nullptr));
    auto callbacks = std::make_shared<speaker_list_callbacks>();
    speaker_list_property* all = out.speakers.get();
    for (const auto& [profile, layout] : profiles) {
        speaker_list_property* mine =
            out.profile_speakers
                .insert_or_assign(profile, std::make_unique<speaker_list_property>(speakers_of(profile)))
                .get();
        callbacks->insert_or_assign(profile, [speakers_of, profile = profile, mine, all] {
            mine->assign(speakers_of(profile));
            all->assign(speakers_of(nullptr));
        });
    }
    return callbacks;
}

} // namespace zov
