#include "calculations/customization_info.h"

namespace zov {

namespace {

constexpr std::array<std::string_view, 17> slope_labels{
    "Flat", "1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",
    "9th",  "10th", "11th", "12th", "13th", "14th", "15th", "16th",
};

} // namespace

std::string_view order_label(speaker_info_t::order_t order) {
    const int value = order;
    if (value == speaker_info_t::small)
        return "Small";
    // 1 is "Flat", and 2 to 7 are "1st" to "6th": the slope labels from "Flat" on.
    if (value < 1 || value >= speaker_order_count)
        return {};
    return slope_labels[static_cast<size_t>(value - 1)];
}

std::string_view order_label(subwoofer_info_t::order_t order) {
    const int value = order;
    if (value < 0 || value >= subwoofer_order_count)
        return {};
    return slope_labels[static_cast<size_t>(value)];
}

} // namespace zov
