#pragma once
// What a calculation needs besides its inputs: where it runs, whom it logs
// for, the device profile's measurement settings and the document's context.
// Passed by value to the calculator and by reference to the binders.

#include <atomic>
#include <stdexcept>

#include "core/named_logger.h"
#include "core/worker_threadpool.h"
#include "device/profile/measurement_context.h"
#include "device/profile/measurement_settings.h"

namespace zov::calculations {

struct calculator_base_args {
    worker_threadpool* pool = nullptr;
    // The calling screen's logger.
    named_logger* logger = nullptr;
    const measurement_settings* settings = nullptr;
    measurement_context* context = nullptr;
    // Set by the caller when it no longer wants the result: the calculation throws
    // calculation_stopped at its next check instead of running on for nothing.
    const std::atomic<bool>* stop = nullptr;
};

struct calculation_stopped : std::runtime_error {
    calculation_stopped() : std::runtime_error("the calculation was stopped") {}
};

} // namespace zov::calculations
