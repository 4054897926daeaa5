#pragma once
// What a document records about its measurement: the device model, the owned
// measurement context, when it was attached and the microphone's band.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "device/profile/measurement_context.h"

namespace zov {

struct measurement_metadata {
    static constexpr std::pair<double, double> default_mic_eq_range{5.0, 20000.0};

    // Empty model name, no context, date 0, the default microphone band.
    measurement_metadata() = default;
    // A new measurement of that model: the date is now.
    measurement_metadata(std::string model, std::unique_ptr<zov::measurement_context> context);
    // The copy owns a clone of the context; a null context stays null.
    measurement_metadata(const measurement_metadata& other);
    measurement_metadata& operator=(const measurement_metadata& other);
    measurement_metadata(measurement_metadata&&) noexcept = default;
    measurement_metadata& operator=(measurement_metadata&&) noexcept = default;
    ~measurement_metadata() = default;

    // 100-nanosecond ticks of the system clock since 1970-01-01 00:00 UTC.
    static std::int64_t now_ticks();

    std::string model_name;
    std::unique_ptr<zov::measurement_context> measurement_context;
    std::int64_t measurement_date = 0;
    std::pair<double, double> mic_eq_range = default_mic_eq_range;

    // Contexts compare by their own equals (both null is equal).
    friend bool operator==(const measurement_metadata& a, const measurement_metadata& b);
};

} // namespace zov
