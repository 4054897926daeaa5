#pragma once
// The value of a device property and its fixed text form.

#include <string>
#include <variant>
#include <vector>

#include "core/version_t.h"

namespace zov {

// The device reported no valid value. Equals nothing, not even itself.
struct invalid_property {
    friend constexpr bool operator==(const invalid_property&, const invalid_property&) { return false; }
};

using property_value = std::variant<invalid_property, std::monostate, std::vector<std::string>,
                                    std::vector<int>, std::string, version_t, double, int, bool>;

// Empty for invalid and empty values; lists joined with ", "; doubles in the
// shortest form that reads back; bools "1"/"0". A valueless variant throws
// std::bad_variant_access.
std::string property_value_to_string(const property_value& value);

// Same alternative and equal contents; an invalid value and a NaN equal
// nothing. A valueless operand throws std::bad_variant_access.
bool property_values_equal(const property_value& a, const property_value& b);

} // namespace zov
