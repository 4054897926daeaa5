/*
 * Turns the nullable pointers a functor holds into references, falling back to a file-wide logger
 * but throwing where settings or context is missing.
 */
#include "calculations/calculator_base.h"

#include <stdexcept>

ZOV_DEFINE_LOGGER(calculation_log, "CALCULATION");

namespace zov::calculations {

named_logger& calculator_base::log() const {
    return logger ? *logger : calculation_log;
}

const measurement_settings& calculator_base::required_settings() const {
    if (settings == nullptr)
        throw std::logic_error("calculation without measurement settings");
    // Refers to the caller's object, not a copy, so it must outlive its use here.
    return *settings;
}

measurement_context& calculator_base::required_context() const {
    if (context == nullptr)
        throw std::logic_error("calculation without a measurement context");
    return *context;
}

double calculator_base::design_rate() const {
    // Null settings throw std::logic_error here before any frequency is looked up.
    return highest_sampling_frequency(required_settings())->value();
}

} // namespace zov::calculations
