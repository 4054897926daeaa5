/*
 * Works on sets of optional device settings for phase trials: splitting a set into single keys,
 * checking that one set covers another, merging two sets, and printing one. The first three walk
 * the keys through one shared helper, and a key without a value counts as unknown. A separate
 * function turns a trial angle into phase and polarity.
 */
#include "device/profile/auto_phase_manager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zov::auto_phase {

namespace {

constexpr double half_turn_deg = 180.0;

// Passes pointers to members, so one generic lambda can handle keys of different types. A key
// added to held_keys has to be listed here too, or the split, the coverage test and the merge will
// skip it.
template <class F> void for_each_key(F&& f) {
    f(&held_keys::subwoofers);
    f(&held_keys::crossover_hz);
    f(&held_keys::phase);
    f(&held_keys::inverted);
}

} // namespace

std::vector<held_keys> each_key(const held_keys& from, const held_keys& like) {
    std::vector<held_keys> keys;
    for_each_key([&](auto member) {
        if ((like.*member).has_value() && (from.*member).has_value()) {
            held_keys one;
            one.*member = from.*member;
            keys.push_back(one);
        }
    });
    return keys;
}

bool knows_all(const held_keys& have, const held_keys& wanted) {
    bool all = true;
    for_each_key(
        [&](auto member) { all = all && (!(wanted.*member).has_value() || (have.*member).has_value()); });
    return all;
}

held_keys overlay(held_keys base, const held_keys& over) {
    for_each_key([&](auto member) {
        // Tests for presence, not for the value: a polarity of false or a phase of 0 still
        // replaces what the base holds.
        if ((over.*member).has_value())
            base.*member = over.*member;
    });
    return base;
}

std::string to_text(const held_keys& keys) {
    std::vector<std::string> parts;
    if (keys.subwoofers)
        parts.push_back(fmt::format("{} subwoofers", *keys.subwoofers));
    if (keys.crossover_hz)
        parts.push_back(fmt::format("{} Hz", *keys.crossover_hz));
    if (keys.phase)
        parts.push_back(fmt::format("{}°", *keys.phase));
    if (keys.inverted)
        parts.push_back(*keys.inverted ? "inverted" : "normal");
    return parts.empty() ? "nothing" : fmt::format("{}", fmt::join(parts, ", "));
}

held_keys split_phase(double degrees) {
    held_keys keys;
    // As an upload sends a phase filter: past half a turn, the rest with the polarity inverted; half
    // a turn itself is 180 degrees normal.
    keys.inverted = degrees > half_turn_deg;
    // Input from 0 to 360 ends up within 0 to 180: 190 becomes 10 inverted, and 360 becomes 180
    // inverted.
    keys.phase = *keys.inverted ? degrees - half_turn_deg : degrees;
    return keys;
}

} // namespace zov::auto_phase
