#pragma once
// The unit in which distances are shown and edited.

#include <cstdint>

namespace zov {

enum class distance_units : int32_t {
    imperial = 0,
    metric = 1,
};

} // namespace zov
