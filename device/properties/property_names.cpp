/*
 * Formats the indexed property names once and serves them in both directions. The forward
 * functions check the index and return a view into the table, while the find functions scan it for
 * an exact match. All four go through names(), which builds the table on first use.
 */
#include "device/properties/property_names.h"

#include <array>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace zov::property_names {
namespace {

// The order must follow input_field, whose values index this array: dvl is 2 and selects "dvl".
constexpr std::array<const char*, 5> input_endings = {"n", "dv", "dvl", "sp", "zoveq"};

struct indexed_names {
    std::array<std::array<std::string, input_endings.size()>, input_count> inputs;
    std::array<std::string, speaker_profile_count> profiles;

    indexed_names() {
        for (int i = 0; i < input_count; ++i)
            for (size_t f = 0; f < input_endings.size(); ++f)
                inputs[static_cast<size_t>(i)][f] = fmt::format("i{}{}", i, input_endings[f]);
        for (int p = 0; p < speaker_profile_count; ++p)
            profiles[static_cast<size_t>(p)] = fmt::format("sp{}n", p);
    }
};

// The static is built on the first call and never changed, so views into its strings stay valid.
const indexed_names& names() {
    static const indexed_names table;
    return table;
}

} // namespace

std::string_view input_property(int input, input_field field) {
    // Checked before the cast below, since a negative input would turn into a huge size_t.
    if (input < 0 || input >= input_count)
        throw std::out_of_range("input property index");
    return names().inputs[static_cast<size_t>(input)][static_cast<size_t>(field)];
}

std::string_view speaker_profile_property(int profile) {
    if (profile < 0 || profile >= speaker_profile_count)
        throw std::out_of_range("speaker profile property index");
    return names().profiles[static_cast<size_t>(profile)];
}

// Whole strings are compared, so "i0dv" does not match "i0dvl", and "i30n" finds nothing.
std::optional<input_property_ref> find_input_property(std::string_view name) {
    for (int i = 0; i < input_count; ++i)
        for (size_t f = 0; f < input_endings.size(); ++f)
            if (names().inputs[static_cast<size_t>(i)][f] == name)
                return input_property_ref{i, static_cast<input_field>(f)};
    return std::nullopt;
}

std::optional<int> find_speaker_profile_property(std::string_view name) {
    for (int p = 0; p < speaker_profile_count; ++p)
        if (names().profiles[static_cast<size_t>(p)] == name)
            return p;
    return std::nullopt;
}

} // namespace zov::property_names
