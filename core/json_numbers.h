#pragma once
// Integer fields read from files: any JSON number is accepted and a fraction
// is truncated, as the JSON library does, but a value outside the target's
// range (or NaN) is refused instead of converted with undefined results,
// cut to the target's width or wrapped round.

#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace zov {

template <class T> T json_integer(const nlohmann::json& j) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    const auto refuse = [&j] { throw nlohmann::json::out_of_range::create(406, "number out of range", &j); };
    if (j.is_number_float()) {
        const double v = std::trunc(j.get<double>());
        // Both bounds are powers of two, so the comparisons are exact.
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (!(v >= low && v < limit))
            refuse();
        return static_cast<T>(v);
    }
    if (const auto* u = j.get_ptr<const nlohmann::json::number_unsigned_t*>()) {
        if (!std::in_range<T>(*u))
            refuse();
        return static_cast<T>(*u);
    }
    if (const auto* i = j.get_ptr<const nlohmann::json::number_integer_t*>()) {
        if (!std::in_range<T>(*i))
            refuse();
        return static_cast<T>(*i);
    }
    return j.get<T>();
}

// An optional integer member: `fallback` when `object` lacks `key`; the
// library's error when `object` is no object.
template <class T> T json_integer_or(const nlohmann::json& object, std::string_view key, T fallback) {
    return json_integer<T>(object.value(key, nlohmann::json(fallback)));
}

} // namespace zov
