#pragma once
// One entry of a measurement plan: which speaker of which speaker profile is
// measured at which position. The pointers are the speaker model's constants.

namespace zov {

class speaker_profile;
class speaker;
class measurement_position;

struct measurement_info {
    const speaker_profile* profile = nullptr;
    const zov::speaker* speaker = nullptr;
    const measurement_position* position = nullptr;

    friend bool operator==(const measurement_info&, const measurement_info&) = default;
};

} // namespace zov
