#include "device/profile/measurement_settings.h"

#include <stdexcept>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(logger, "MEASUREMENT_SETTINGS");

namespace zov {

const sampling_frequency* highest_sampling_frequency(const measurement_settings& settings) {
    const sampling_frequency* best = nullptr;
    for (const sampling_frequency* f : settings.sampling_frequencies)
        if (!best || f->value() > best->value())
            best = f;
    if (!best) {
        ZOV_ERROR(logger, "the device offers no sampling frequency");
        throw std::invalid_argument("no sampling frequencies");
    }
    return best;
}

} // namespace zov
