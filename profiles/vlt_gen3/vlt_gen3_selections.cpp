/*
 * Decides which choices the setup lists may offer, by pure lookup without any state. Each height
 * layer is limited by the one above it, so that positions run from front to back, and the
 * subwoofer count is capped by model type. Each height list ends with "off", which the list
 * bindings rely on as their fallback.
 */
#include "profiles/vlt_gen3/vlt_gen3_selections.h"

namespace zov::gen3_priv {

std::vector<Sound3DHeight2Selection> height_2_choices(Sound3DHeight1Selection height_1) {
    using H2 = Sound3DHeight2Selection;
    // Front positions and "not set" reach the default and leave all six choices. A back position
    // or "off" leaves only "off", as nothing lies behind it.
    switch (height_1) {
    case Sound3DHeight1Selection::middle_in_ceiling:
    case Sound3DHeight1Selection::middle_dolby:
        // Below a middle pair only the back positions remain.
        return {H2::back_in_ceiling, H2::back_dolby, H2::back_on_wall, H2::off};
    case Sound3DHeight1Selection::back_in_ceiling:
    case Sound3DHeight1Selection::back_dolby:
    case Sound3DHeight1Selection::back_on_wall:
    case Sound3DHeight1Selection::off:
        return {H2::off};
    default:
        return {H2::middle_in_ceiling, H2::middle_dolby, H2::back_in_ceiling,
                H2::back_dolby,        H2::back_on_wall, H2::off};
    }
}

std::vector<Sound3DHeight3Selection> height_3_choices(Sound3DHeight2Selection height_2) {
    using H3 = Sound3DHeight3Selection;
    // "Not set" counts like a middle position here, so the back choices stay on offer until height
    // 2 is known. With height 2 at back or "off", only "off" remains.
    switch (height_2) {
    case Sound3DHeight2Selection::middle_in_ceiling:
    case Sound3DHeight2Selection::middle_dolby:
    case Sound3DHeight2Selection::not_set:
        return {H3::back_in_ceiling, H3::back_dolby, H3::back_on_wall, H3::off};
    default:
        return {H3::off};
    }
}

SubwoofersCount max_subwoofers_count(int32_t model_type) {
    switch (model_type) {
    case 4:
        return SubwoofersCount::four;
    case 2:
    case 3:
        return SubwoofersCount::two;
    default:
        return SubwoofersCount::one;
    }
}

} // namespace zov::gen3_priv
