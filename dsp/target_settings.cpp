#include "dsp/target_settings.h"

namespace zov {

freq_t speaker_info_t::lowest_eq_frequency() const {
    const int order = high_pass_order_ordinal;
    const double fx_hz = static_cast<double>(fx.hz);
    if (order == small)
        return freq_t::rounded(fx_hz * 0.7071067811865475);
    if (order == flat || order < 0)
        return freq_t{15};
    // Roll-off of order (order - 1): the divisor falls from sqrt(2) at the
    // second order towards 2^(1/4) at the sixth.
    return freq_t::rounded(fx_hz / (1.526716786 - (order - 1) * 0.056251612));
}

} // namespace zov
