#pragma once
// Integer fields read from files: any JSON number is accepted and a fraction
// is truncated, as the JSON library does, but a floating value outside the
// target's range (or NaN) is refused instead of converted with undefined results.

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace zov {

template <class T> T json_integer(const nlohmann::json& j) {
    if (j.is_number_float()) {
        const double v = std::trunc(j.get<double>());
        // Both bounds are powers of two, so the comparisons are exact.
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (!(v >= low && v < limit))
            throw nlohmann::json::out_of_range::create(406, "number out of range", &j);
        return static_cast<T>(v);
    }
    return j.get<T>();
}

} // namespace zov
