#pragma once
// Where in the room a speaker stands, shown with the microphone position prompt.

#include <cstdint>

namespace zov {

enum class region_of_room : int32_t {
    AUDIO_DEVICE = 0,
    FRONT = 1,
    CEILING = 2,
    BACK_LEFT = 3,
    BACK_RIGHT = 4,
    INVALID = 5,
};

} // namespace zov
