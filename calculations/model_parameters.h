#pragma once
// What a model curve of one speaker is built from besides its grid and gain:
// the profile's room curve and the target settings of the speaker's
// combination. Shared by the targets, the bass management and the optimisation.

#include "calculations/customization_info.h"
#include "core/speaker.h"

namespace zov::calculations {

template <class Info> struct model_parameters {
    room_curve_t room_curve;
    Info info;
    const speaker_combination* combination = nullptr;
};

using speaker_parameters = model_parameters<speaker_info_t>;
using subwoofer_parameters = model_parameters<subwoofer_info_t>;

// Calls on_sub with a subwoofer's parameters or on_speaker with a main
// speaker's; a combination without settings of its kind throws std::out_of_range.
template <class OnSpeaker, class OnSub>
decltype(auto) with_model_parameters(const speaker* who, const customization_info& customization,
                                     OnSpeaker&& on_speaker, OnSub&& on_sub) {
    const speaker_combination* combination = who->combination();
    if (who->is_sub())
        return on_sub(subwoofer_parameters{customization.room_curve,
                                           customization.subwoofer_combination_infos.at(combination),
                                           combination});
    return on_speaker(speaker_parameters{
        customization.room_curve, customization.speaker_combination_infos.at(combination), combination});
}

} // namespace zov::calculations
