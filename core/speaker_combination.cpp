/*
 * Creates the fixed speaker groups and finds them by name. Each group is one static object, built
 * when its accessor or the first lookup() asks for it, and speakers point to it rather than copy
 * it. Its subwoofer flag therefore reaches every speaker in the group.
 */
#include "core/speaker_combination.h"

#include <array>
#include <utility>

#include "core/name_lookup.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(speaker_combination_log, "SPEAKER_COMBINATION");

namespace zov {

// Returning the address of a local static gives the same pointer at each call, valid until the
// statics are destroyed at exit.
#define ZOV_COMBINATION(accessor, text, sub)                                                                 \
    const basic_speaker_combination* basic_speaker_combination::accessor() {                                 \
        static const basic_speaker_combination instance(text, sub);                                          \
        return &instance;                                                                                    \
    }

// The last argument also sets the defaults of speakers built without a band: false for fronts()
// gives Front Left 300 to 3000 Hz and kind 1, while true for subwoofers() gives Subwoofer 30 to
// 120 Hz and kind 0.
ZOV_COMBINATION(fronts, "Fronts", false)
ZOV_COMBINATION(wides, "Wides", false)
ZOV_COMBINATION(centers, "Centers", false)
ZOV_COMBINATION(surrounds, "Surrounds", false)
ZOV_COMBINATION(backs, "Backs", false)
ZOV_COMBINATION(heights_1, "Heights 1", false)
ZOV_COMBINATION(heights_2, "Heights 2", false)
ZOV_COMBINATION(heights_3, "Heights 3", false)
ZOV_COMBINATION(tarnels_t12, "Tarnel(s) T12", true)
ZOV_COMBINATION(subwoofers, "Subwoofers", true)
ZOV_COMBINATION(subwoofer_1, "Subwoofer 1", true)
ZOV_COMBINATION(subwoofer_2, "Subwoofer 2", true)
ZOV_COMBINATION(subwoofer_3, "Subwoofer 3", true)
ZOV_COMBINATION(subwoofer_4, "Subwoofer 4", true)
ZOV_COMBINATION(channel_1_speaker, "Channel 1 (Speaker)", false)
ZOV_COMBINATION(channel_2_speaker, "Channel 2 (Speaker)", false)
ZOV_COMBINATION(channel_1_sub, "Channel 1 (Sub)", true)
ZOV_COMBINATION(channel_2_sub, "Channel 2 (Sub)", true)
ZOV_COMBINATION(none, "None", false)

#undef ZOV_COMBINATION

const speaker_combination* basic_speaker_combination::lookup(std::string_view name) {
    using c = basic_speaker_combination;
    // The 19 rows cover 18 groups, as Subwoofer 1 has two spellings. A new group needs its
    // accessor, a row here and a higher count.
    static const std::array<std::pair<std::string_view, const speaker_combination*>, 19> table{{
        {"Fronts", c::fronts()},
        {"Channel 1 (Speaker)", c::channel_1_speaker()},
        {"Channel 2 (Speaker)", c::channel_2_speaker()},
        {"Channel 1 (Sub)", c::channel_1_sub()},
        {"Channel 2 (Sub)", c::channel_2_sub()},
        {"Wides", c::wides()},
        {"Centers", c::centers()},
        {"Surrounds", c::surrounds()},
        {"Backs", c::backs()},
        {"Heights 1", c::heights_1()},
        {"Heights 2", c::heights_2()},
        {"Heights 3", c::heights_3()},
        {"Subwoofers", c::subwoofers()},
        {"Subwoofer 1", c::subwoofer_1()},
        {"Subwoofer 1 ", c::subwoofer_1()},
        {"Subwoofer 2", c::subwoofer_2()},
        {"Subwoofer 3", c::subwoofer_3()},
        {"Subwoofer 4", c::subwoofer_4()},
        {"Tarnel(s) T12", c::tarnels_t12()},
    }};
    // The template argument is the interface, matching the table's pointer type.
    return detail::lookup_by_name<speaker_combination>(
        table, name, "Invalid name lookup in basic_speaker_combination::lookup");
}

} // namespace zov
