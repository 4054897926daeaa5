#pragma once
// The range of a numeric setting: minimum, maximum and the step of its grid.

#include <cmath>
#include <type_traits>

namespace zov {

template <class T> struct value_descriptor_t {
    T minimum{};
    T maximum{};
    T step{};

    friend bool operator==(const value_descriptor_t&, const value_descriptor_t&) = default;

    // Field-by-field conversion to a descriptor of another number type.
    template <class U> value_descriptor_t<U> as() const {
        return {static_cast<U>(minimum), static_cast<U>(maximum), static_cast<U>(step)};
    }

    // Brings v into [minimum, maximum] and down onto the grid minimum + k * step.
    // Above the maximum gives the maximum unsnapped; a step of 0 leaves v as it is.
    T clamp(T v) const {
        if (v > maximum)
            return maximum;
        if (v < minimum)
            return minimum;
        if (step == T{})
            return v;
        if constexpr (std::is_floating_point_v<T>) {
            // A value already on the grid must not drop a step through rounding.
            const double k = std::floor((v - minimum) / step + 1e-9);
            return static_cast<T>(minimum + step * k);
        } else {
            return static_cast<T>(minimum + step * ((v - minimum) / step));
        }
    }
};

} // namespace zov
