#pragma once
// The speaker-setup choices of the generation-3 devices: amplifier
// assignments, height-speaker positions, subwoofer counts and channel types.
// A choice's value is the device code itself and the index of its label; the
// value one past the last label means "not set" (`selection_traits<E>::count`).

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/commands/selection_parser.h"

namespace zov::gen3_priv {

enum class FrontAmpSelection_kb : int32_t { front, zone_2, height_1, height_2, not_set };
enum class SurroundAmpSelection_kb : int32_t { surround, zone_2, height_2, not_set };
enum class BackAmpSelection_kb : int32_t { back, zone_2, zone_2_on_demand, height_1, front_bi_amp, not_set };
enum class FrontAmpSelection_kc : int32_t { front, zone_2, front_wide, height_3, not_set };
enum class SurroundAmpSelection_kc : int32_t { surround, zone_2, height_3, not_set };
enum class BackAmpSelection_kc : int32_t {
    back,
    zone_2,
    zone_2_on_demand,
    front_wide,
    front_bi_amp,
    not_set
};
enum class Height1AmpSelection_kc : int32_t { height_1, zone_2, front_bi_amp, not_set };
enum class Height2AmpSelection_kc : int32_t { height_2, zone_2, front_wide, front_bi_amp, not_set };
enum class Sound3DHeightSelection_1H : int32_t { height_atmos, back_no_atmos, not_set };
enum class Sound3DHeightSelection_1H_NANO : int32_t {
    surround,
    front_bi_amp,
    front_in_ceiling,
    front_dolby,
    front_on_wall,
    middle_in_ceiling,
    back_in_ceiling,
    back_on_wall,
    not_set
};
enum class Sound3DHeight1Selection : int32_t {
    front_in_ceiling,
    front_dolby,
    front_on_wall,
    middle_in_ceiling,
    middle_dolby,
    back_in_ceiling,
    back_dolby,
    back_on_wall,
    off,
    not_set
};
enum class Sound3DHeight2Selection : int32_t {
    middle_in_ceiling,
    middle_dolby,
    back_in_ceiling,
    back_dolby,
    back_on_wall,
    off,
    not_set
};
enum class Sound3DHeight3Selection : int32_t { back_in_ceiling, back_dolby, back_on_wall, off, not_set };
// 5 is accepted from the device and has no label.
enum class SubwoofersCount : int32_t { none, one, two, three, four, not_set };
// 0 and 2: the channel drives a speaker, 1: a subwoofer; 3 is "unknown"; no labels.
enum class ChannelType : int32_t { speaker, subwoofer, speaker_2, unknown, not_set };

// count: the "not set" value; labels: one per value below it, in value order
// (none for ChannelType). Record selections also carry their file key,
// device mnemonic, command description and control caption.
template <class E> struct selection_traits;

#define ZOV_GEN3_SELECTION(E, N, KEY, MNEMONIC, DESCRIPTION, CAPTION, ...)                                   \
    template <> struct selection_traits<E> {                                                                 \
        static constexpr int32_t count = N;                                                                  \
        static constexpr std::array<const char*, N> labels = {__VA_ARGS__};                                  \
        static constexpr const char* key = KEY;                                                              \
        static constexpr const char* mnemonic = MNEMONIC;                                                    \
        static constexpr const char* description = DESCRIPTION;                                              \
        static constexpr const char* caption = CAPTION;                                                      \
    }

ZOV_GEN3_SELECTION(FrontAmpSelection_kb, 4, "frontAmpSelection_kb", "SSAMF", "front amp selection",
                   "Front Amp", "Front", "Zone 2", "Height 1", "Height 2");
ZOV_GEN3_SELECTION(SurroundAmpSelection_kb, 3, "surroundAmpSelection_kb", "SSAMS", "surround amp selection",
                   "Surround Amp", "Surround", "Zone 2", "Height 2");
ZOV_GEN3_SELECTION(BackAmpSelection_kb, 5, "backAmpSelection_kb", "SSAMB", "back amp selection", "Back Amp",
                   "Back", "Zone 2", "Zone 2 On Demand", "Height 1", "Front (Bi-Amp)");
ZOV_GEN3_SELECTION(FrontAmpSelection_kc, 4, "frontAmpSelection_kc", "SSAMF", "front amp selection",
                   "Front Amp", "Front", "Zone 2", "Front Wide", "Height 3");
ZOV_GEN3_SELECTION(SurroundAmpSelection_kc, 3, "surroundAmpSelection_kc", "SSAMS", "surround amp selection",
                   "Surround Amp", "Surround", "Zone 2", "Height 3");
ZOV_GEN3_SELECTION(BackAmpSelection_kc, 5, "backAmpSelection_kc", "SSAMB", "back amp selection", "Back Amp",
                   "Back", "Zone 2", "Zone 2 On Demand", "Front Wide", "Front (Bi-Amp)");
ZOV_GEN3_SELECTION(Height1AmpSelection_kc, 3, "height1AmpSelection_kc", "SSAMH1", "height 1 amp selection",
                   "Height 1 Amp", "Height 1", "Zone 2", "Front (Bi-Amp)");
ZOV_GEN3_SELECTION(Height2AmpSelection_kc, 4, "height2AmpSelection_kc", "SSAMH2", "height 2 selection",
                   "Height 2 Amp", "Height 2", "Zone 2", "Front Wide", "Front (Bi-Amp)");
ZOV_GEN3_SELECTION(Sound3DHeightSelection_1H, 2, "sound3DHeightSelection_1H", "SS3DHL", "height selection",
                   "Height", "Height (Atmos)", "Back (No Atmos)");
ZOV_GEN3_SELECTION(Sound3DHeightSelection_1H_NANO, 8, "sound3DHeightSelection_1H_nano", "SSAMS",
                   "surround amp selection", "Surround", "Surround", "Front (Bi-Amp)", "Front In-Ceiling",
                   "Front Dolby", "Front On-Wall", "Middle In-Ceiling", "Back In-Ceiling", "Back On-Wall");
ZOV_GEN3_SELECTION(Sound3DHeight1Selection, 9, "sound3DHeight1Selection", "SS3DH1", "height 1 selection",
                   "Height 1", "Front In-Ceiling", "Front Dolby", "Front On-Wall", "Middle In-Ceiling",
                   "Middle Dolby", "Back In-Ceiling", "Back Dolby", "Back On-Wall", "Off");
ZOV_GEN3_SELECTION(Sound3DHeight2Selection, 6, "sound3DHeight2Selection", "SS3DH2", "height 2 selection",
                   "Height 2", "Middle In-Ceiling", "Middle Dolby", "Back In-Ceiling", "Back Dolby",
                   "Back On-Wall", "Off");
ZOV_GEN3_SELECTION(Sound3DHeight3Selection, 4, "sound3DHeight3Selection", "SS3DH3", "height 3 selection",
                   "Height 3", "Back In-Ceiling", "Back Dolby", "Back On-Wall", "Off");
ZOV_GEN3_SELECTION(SubwoofersCount, 5, "subwoofers_count", "", "subwoofers_count speaker check", "Subwoofers",
                   "None", "One", "Two", "Three", "Four");

template <> struct selection_traits<ChannelType> { static constexpr int32_t count = 4; };

template <class E>
concept gen3_selection = std::is_enum_v<E> && requires {
    selection_traits<E>::count;
};

template <class E> constexpr E not_set_value() {
    return static_cast<E>(selection_traits<E>::count);
}

template <class E> constexpr bool is_set(E value) {
    const auto v = static_cast<int32_t>(value);
    return v >= 0 && v < selection_traits<E>::count;
}

// The label of a labelled value; other values throw std::out_of_range
// "invalid array<T, N> subscript".
template <class E> const char* label_of(E value) {
    if (!is_set(value))
        throw std::out_of_range("invalid array<T, N> subscript");
    return selection_traits<E>::labels[static_cast<size_t>(value)];
}

// The label of a labelled value, else empty.
template <class E> std::string_view label_or_empty(E value) {
    return is_set(value) ? std::string_view(label_of(value)) : std::string_view();
}

// The value of the first label equal to `text` byte for byte, else "not set".
template <class E> E selection_from_label(std::string_view text) {
    const auto& labels = selection_traits<E>::labels;
    for (size_t i = 0; i < labels.size(); ++i)
        if (text == labels[i])
            return static_cast<E>(i);
    return not_set_value<E>();
}

// A device reply: the whole payload as a hexadecimal number up to "not set".
template <class E> std::optional<E> read_device_selection(std::string_view payload) {
    return read_hex_selection<E>(payload, static_cast<unsigned>(selection_traits<E>::count) + 1);
}

// File form: a set value is written as its label; "not set" is left out.
template <class E> void write_selection(nlohmann::json& values, E value) {
    if (is_set(value))
        values[selection_traits<E>::key] = label_of(value);
}
// An absent key or an unknown label reads as "not set"; a value that is not a
// string throws the JSON library's type error.
template <class E> E read_selection(const nlohmann::json& values) {
    const auto it = values.find(selection_traits<E>::key);
    if (it == values.end())
        return not_set_value<E>();
    return selection_from_label<E>(it->template get<std::string>());
}

// Choices offered for the lower height positions given the one above.
std::vector<Sound3DHeight2Selection> height_2_choices(Sound3DHeight1Selection height_1);
std::vector<Sound3DHeight3Selection> height_3_choices(Sound3DHeight2Selection height_2);
// The highest subwoofer count offered: 4 on type 4, 2 on types 2 and 3, else 1.
SubwoofersCount max_subwoofers_count(int32_t model_type);

} // namespace zov::gen3_priv

namespace zov {

// Device replies of the selections go through the shared parsers.
template <gen3_priv::gen3_selection E> struct payload_reader<E> {
    std::optional<E> operator()(std::string_view payload) const {
        return gen3_priv::read_device_selection<E>(payload);
    }
};

} // namespace zov
