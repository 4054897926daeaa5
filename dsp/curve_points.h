#pragma once
// Point-wise access to a curve for the model builders.

#include <algorithm>
#include <cstddef>

#include "core/curve.h"

namespace zov::response_models {

// Calls f(x, first value, second value) for every point, the values by reference.
// A curve whose vectors disagree in length is walked over the shortest.
template <class F> void for_each_point(CCurve& curve, F&& f) {
    const auto& x = curve.m_ivIndex.values;
    auto& first = curve.m_cvData.RealVect;
    auto& second = curve.m_cvData.ImagVect;
    const std::size_t n = std::min({x.size(), first.size(), second.size()});
    for (std::size_t i = 0; i < n; ++i)
        f(x[i], first[i], second[i]);
}

} // namespace zov::response_models
