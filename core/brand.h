#pragma once
// The brands under which the devices are sold.

#include <cstdint>
#include <string_view>

namespace zov {

enum BRAND : int32_t {
    ALL = 0, // no brand chosen, or every brand
    VELTRANE = 1,
    DALVREN = 2,
    CORVITH = 3,
};

// "All", "Veltrane", "Dalvren", "Corvith"; "unknown" for any other value.
// Constant: static profile objects call it before anything is set up.
constexpr std::string_view brand_name_of(int brand) {
    switch (brand) {
    case ALL:
        return "All";
    case VELTRANE:
        return "Veltrane";
    case DALVREN:
        return "Dalvren";
    case CORVITH:
        return "Corvith";
    default:
        return "unknown";
    }
}

} // namespace zov
