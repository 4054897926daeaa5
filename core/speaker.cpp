/*
 * Creates the fixed set of speakers and finds them by name. Each accessor builds its one instance
 * on the first call, taking its group from basic_speaker_combination, and the group decides band
 * and kind unless the speaker brings its own. The table in lookup() holds the accessors' own
 * pointers, so a speaker can be compared by address however it was obtained. The first lookup
 * creates the listed speakers, whatever name is sought.
 */
#include "core/speaker.h"

#include <array>

#include "core/name_lookup.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(speaker_log, "SPEAKER");

namespace zov {

// The group is asked while the speaker is being built, so combination must not be null. The
// pointer is kept but not owned and must outlive the speaker, because is_sub() asks the group
// again at every call.
basic_speaker::basic_speaker(std::string name, const speaker_combination* combination)
    : name_(std::move(name)), combination_(combination),
      band_(combination->is_sub() ? std::pair{30.0, 120.0} : std::pair{300.0, 3000.0}),
      kind_(combination->is_sub() ? 0 : 1) {}

// The kind given here does not change the group's answer: Left Woofer has kind 2 and 200 to 400 Hz
// but belongs to subwoofers(), so its is_sub() is still true. The values are stored as given; the
// caller keeps low_hz below high_hz.
basic_speaker::basic_speaker(std::string name, const speaker_combination* combination, double low_hz,
                             double high_hz, int kind)
    : name_(std::move(name)), combination_(combination), band_(low_hz, high_hz), kind_(kind) {}

using combo = basic_speaker_combination;

// The arguments pick the constructor: two take band and kind from the group, five set them. The
// group's accessor runs as one of them, so the group is complete before the speaker and, as
// statics are destroyed in reverse order, outlives it. A local static is initialized once even if
// threads race to the first call.
#define ZOV_SPEAKER(accessor, ...)                                                                           \
    const basic_speaker* basic_speaker::accessor() {                                                         \
        static const basic_speaker instance(__VA_ARGS__);                                                    \
        return &instance;                                                                                    \
    }

// Speakers sharing a group are still separate objects: front_left() and left() both belong to
// fronts() but differ in name and address. The none accessor may call combo::none(), which is
// private, because basic_speaker is a friend of that class.
ZOV_SPEAKER(front_left, "Front Left", combo::fronts())
ZOV_SPEAKER(front_right, "Front Right", combo::fronts())
ZOV_SPEAKER(left_wide, "Left Wide", combo::wides())
ZOV_SPEAKER(right_wide, "Right Wide", combo::wides())
ZOV_SPEAKER(generic_speaker, "Speaker", combo::fronts())
ZOV_SPEAKER(center, "Center", combo::centers())
ZOV_SPEAKER(surround_left, "Surround Left", combo::surrounds())
ZOV_SPEAKER(surround_right, "Surround Right", combo::surrounds())
ZOV_SPEAKER(back_left, "Back Left", combo::backs())
ZOV_SPEAKER(back_right, "Back Right", combo::backs())
ZOV_SPEAKER(height_1_left, "Height 1 Left", combo::heights_1())
ZOV_SPEAKER(height_1_right, "Height 1 Right", combo::heights_1())
ZOV_SPEAKER(height_2_left, "Height 2 Left", combo::heights_2())
ZOV_SPEAKER(height_2_right, "Height 2 Right", combo::heights_2())
ZOV_SPEAKER(height_3_left, "Height 3 Left", combo::heights_3())
ZOV_SPEAKER(height_3_right, "Height 3 Right", combo::heights_3())
ZOV_SPEAKER(none, "None", combo::none())
ZOV_SPEAKER(subwoofer, "Subwoofer", combo::subwoofers())
ZOV_SPEAKER(subwoofer_1, "Subwoofer 1", combo::subwoofer_1())
ZOV_SPEAKER(subwoofer_2, "Subwoofer 2", combo::subwoofer_2())
ZOV_SPEAKER(subwoofer_3, "Subwoofer 3", combo::subwoofer_3())
ZOV_SPEAKER(subwoofer_4, "Subwoofer 4", combo::subwoofer_4())
ZOV_SPEAKER(subwoofer_left, "Subwoofer Left", combo::subwoofers())
ZOV_SPEAKER(subwoofer_right, "Subwoofer Right", combo::subwoofers())
ZOV_SPEAKER(left, "Left", combo::fronts())
ZOV_SPEAKER(right, "Right", combo::fronts())
ZOV_SPEAKER(channel_1_speaker, "Channel 1 (Speaker)", combo::channel_1_speaker())
ZOV_SPEAKER(channel_2_speaker, "Channel 2 (Speaker)", combo::channel_2_speaker())
ZOV_SPEAKER(channel_1_sub, "Channel 1 (Sub)", combo::channel_1_sub())
ZOV_SPEAKER(channel_2_sub, "Channel 2 (Sub)", combo::channel_2_sub())
ZOV_SPEAKER(left_woofer, "Left Woofer", combo::subwoofers(), 200.0, 400.0, 2)
ZOV_SPEAKER(right_woofer, "Right Woofer", combo::subwoofers(), 200.0, 400.0, 2)
ZOV_SPEAKER(quessa_r4, "Quessa R4", combo::subwoofers(), 50.0, 300.0, 2)
ZOV_SPEAKER(tarnel_t12, "Tarnel T12", combo::tarnels_t12(), 40.0, 150.0, 2)
ZOV_SPEAKER(tarnel_t12_left, "Tarnel T12 - Left", combo::tarnels_t12(), 40.0, 150.0, 2)
ZOV_SPEAKER(tarnel_t12_right, "Tarnel T12 - Right", combo::tarnels_t12(), 40.0, 150.0, 2)

#undef ZOV_SPEAKER

const speaker* basic_speaker::lookup(std::string_view name) {
    using s = basic_speaker;
    // There are 37 rows for 34 speakers, since the three Tarnel speakers also have a plural
    // spelling. "Tarnels T12" leads to tarnel_t12(), whose name() is "Tarnel T12", so an alias is
    // not given back as it was written. Change the count together with the rows: one too small
    // does not compile, one too large adds rows with an empty name and a null pointer.
    static const std::array<std::pair<std::string_view, const speaker*>, 37> table{{
        {"Front Left", s::front_left()},
        {"Front Right", s::front_right()},
        {"Channel 1 (Speaker)", s::channel_1_speaker()},
        {"Channel 2 (Speaker)", s::channel_2_speaker()},
        {"Channel 1 (Sub)", s::channel_1_sub()},
        {"Channel 2 (Sub)", s::channel_2_sub()},
        {"Left Wide", s::left_wide()},
        {"Right Wide", s::right_wide()},
        {"Subwoofer", s::subwoofer()},
        {"Subwoofer 1", s::subwoofer_1()},
        {"Subwoofer 2", s::subwoofer_2()},
        {"Subwoofer 3", s::subwoofer_3()},
        {"Subwoofer 4", s::subwoofer_4()},
        {"Subwoofer Left", s::subwoofer_left()},
        {"Subwoofer Right", s::subwoofer_right()},
        {"Left Woofer", s::left_woofer()},
        {"Right Woofer", s::right_woofer()},
        {"Center", s::center()},
        {"Surround Left", s::surround_left()},
        {"Surround Right", s::surround_right()},
        {"Back Left", s::back_left()},
        {"Back Right", s::back_right()},
        {"Height 1 Left", s::height_1_left()},
        {"Height 1 Right", s::height_1_right()},
        {"Height 2 Left", s::height_2_left()},
        {"Height 2 Right", s::height_2_right()},
        {"Height 3 Left", s::height_3_left()},
        {"Height 3 Right", s::height_3_right()},
        {"Left", s::left()},
        {"Right", s::right()},
        {"Quessa R4", s::quessa_r4()},
        {"Tarnel T12", s::tarnel_t12()},
        {"Tarnels T12", s::tarnel_t12()},
        {"Tarnel T12 - Left", s::tarnel_t12_left()},
        {"Tarnels T12 - Left", s::tarnel_t12_left()},
        {"Tarnel T12 - Right", s::tarnel_t12_right()},
        {"Tarnels T12 - Right", s::tarnel_t12_right()},
    }};
    // The message says which lookup failed; the name sought travels separately in the error.
    return detail::lookup_by_name<speaker>(table, name, "Invalid name lookup in basic_speaker::lookup");
}

} // namespace zov
