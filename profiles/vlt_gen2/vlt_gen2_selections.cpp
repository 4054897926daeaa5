/*
 * Maps a Height 1 value to the Height 2 choices that remain possible, with a single switch.
 */
#include "profiles/vlt_gen2/vlt_gen2_selections.h"

namespace zov::gen2_priv {

std::vector<Gen2Height2Selection> gen2_height_2_choices(Gen2Height1Selection height_1) {
    using H1 = Gen2Height1Selection;
    using H2 = Gen2Height2Selection;
    switch (height_1) {
    case H1::middle_in_ceiling:
    case H1::middle_dolby:
    case H1::error:
        return {H2::back_in_ceiling, H2::back_dolby, H2::back_on_wall, H2::off};
    case H1::back_in_ceiling:
    case H1::back_dolby:
    case H1::back_on_wall:
    case H1::off:
        return {H2::off};
    // The three front positions end up here, and so does not_set: an inapplicable Height 1
    // restricts nothing.
    default:
        return {H2::middle_in_ceiling, H2::middle_dolby, H2::back_in_ceiling,
                H2::back_dolby,        H2::back_on_wall, H2::off};
    }
}

} // namespace zov::gen2_priv
