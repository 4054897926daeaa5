#pragma once
// Whether a step's working copy still matches the document, so that leaving
// the step without a change applies nothing. Numbers of type double and
// frequencies count as equal within 2.220446049250313e-14; pointers, flags,
// orders and texts must be identical; lists must hold equal entries in the
// same order.

#include <cstddef>
#include <string>

#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "calculations/speaker_mapping.h"
#include "core/dictionary.h"
#include "core/distance_units.h"
#include "core/freq_t.h"

namespace zov3_qml_cpp::equality {

bool same(double a, double b);
bool same(zov::freq_t a, zov::freq_t b);
bool same(const zov::level_entry& a, const zov::level_entry& b);
bool same(const zov::room_curve_t& a, const zov::room_curve_t& b);
bool same(const zov::speaker_info_t& a, const zov::speaker_info_t& b);
bool same(const zov::subwoofer_info_t& a, const zov::subwoofer_info_t& b);

// Pointers, flags, whole numbers, enumerations and texts: identical.
template <class T> bool same(const T& a, const T& b) {
    return a == b;
}

template <class K, class V> bool same(const zov::dictionary<K, V>& a, const zov::dictionary<K, V>& b) {
    if (a.size() != b.size())
        return false;
    auto other = b.begin();
    for (const auto& [key, value] : a) {
        if (key != other->first || !same(value, other->second))
            return false;
        ++other;
    }
    return true;
}

bool same(const zov::speaker_mapping& a, const zov::speaker_mapping& b);
bool same(const zov::levels_t& a, const zov::levels_t& b);
bool same(const zov::customization_info& a, const zov::customization_info& b);

} // namespace zov3_qml_cpp::equality
