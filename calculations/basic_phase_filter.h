#pragma once
// The phase adjustment of one subwoofer combination.

#include "core/freq_t.h"

namespace zov {

struct basic_phase_filter {
    freq_t freq{};
    double phase = 0.0; // degrees

    friend bool operator==(const basic_phase_filter&, const basic_phase_filter&) = default;
};

} // namespace zov
