#pragma once
// The speaker-output choices of the generation-2 receivers and processor: the
// use of the back and height-2 amplifier pairs and the positions of the two
// height pairs. A choice's value is the device code itself; the value after
// the last label means "not applicable". They share the generation-3
// selection traits, so the device replies, labels and list controls work alike.

#include <cstdint>
#include <vector>

#include "profiles/vlt_gen3/vlt_gen3_selections.h"

namespace zov::gen2_priv {

enum class Gen2BackAmpSelection : int32_t { main_back, zone_2, height_1, not_set };
enum class Gen2Height2AmpSelection : int32_t { height_2, zone_2, not_set };
// "Error" is a state the device reports; it is never offered.
enum class Gen2Height1Selection : int32_t {
    front_in_ceiling,
    front_dolby,
    front_on_wall,
    middle_in_ceiling,
    middle_dolby,
    error,
    back_in_ceiling,
    back_dolby,
    back_on_wall,
    off,
    not_set
};
enum class Gen2Height2Selection : int32_t {
    middle_in_ceiling,
    middle_dolby,
    error,
    back_in_ceiling,
    back_dolby,
    back_on_wall,
    off,
    not_set
};

// Height 2's choices under a Height 1 value: below a middle pair (or "Error")
// only the back positions, below a back pair or "Off" only "Off", else every
// labelled position but "Error". "Off" is always the last.
std::vector<Gen2Height2Selection> gen2_height_2_choices(Gen2Height1Selection height_1);

} // namespace zov::gen2_priv

namespace zov::gen3_priv {

// The generation-3 traits macro, so both lines read and show their choices alike.
ZOV_GEN3_SELECTION(gen2_priv::Gen2BackAmpSelection, 3, "backAmpSelection", "ZOVBAS", "back amp selection",
                   "Back Amp", "Main Back", "Zone 2", "Height 1");
ZOV_GEN3_SELECTION(gen2_priv::Gen2Height2AmpSelection, 2, "height2AmpSelection", "ZOVH2A",
                   "height 2 amp selection", "Height 2 Amp", "Height 2 (amp sel)", "Zone 2");
ZOV_GEN3_SELECTION(gen2_priv::Gen2Height1Selection, 10, "height1Selection", "ZOVH1S", "height 1 selection",
                   "Height 1", "Front In-Ceiling", "Front Dolby", "Front On-Wall", "Middle In-Ceiling",
                   "Middle Dolby", "Error", "Back In-Ceiling", "Back Dolby", "Back On-Wall", "Off");
ZOV_GEN3_SELECTION(gen2_priv::Gen2Height2Selection, 7, "height2Selection", "ZOVH2S", "height 2 selection",
                   "Height 2", "Middle In-Ceiling", "Middle Dolby", "Error", "Back In-Ceiling", "Back Dolby",
                   "Back On-Wall", "Off");

} // namespace zov::gen3_priv
