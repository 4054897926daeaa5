#pragma once
// JSON form of the calculation records inside a document: curves, target
// settings, room curves, frequencies and the microphone range. Readers refuse
// what the calculation could not use (unequal curve arrays, unknown enum
// values) by throwing; the document reader turns that into a failed read.

#include <utility>

#include <nlohmann/json.hpp>

#include "calculations/basic_phase_filter.h"
#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "core/curve.h"
#include "core/freq_t.h"
#include "core/value_descriptor.h"
#include "dsp/target_settings.h"

namespace zov {

// The ranges of the room-curve controls; a stored room curve is brought into them.
inline constexpr value_descriptor_t<unsigned> deep_bass_boost_fmid_range{20, 80, 5};
inline constexpr value_descriptor_t<unsigned> room_gain_f_mid_range{150, 300, 10};
inline constexpr value_descriptor_t<unsigned> high_freq_tilt_freq_range{0, 10000, 50};

void to_json(nlohmann::json& j, const CCurve& curve);
void from_json(const nlohmann::json& j, CCurve& curve);

void to_json(nlohmann::json& j, const freq_t& f);
// A number, or the older object form {"underlying_value": number}.
freq_t freq_from_json(const nlohmann::json& j);

void to_json(nlohmann::json& j, const speaker_info_t& info);
// "max_eq_fs" is optional (5000 Hz).
void from_json(const nlohmann::json& j, speaker_info_t& info);
void to_json(nlohmann::json& j, const subwoofer_info_t& info);
void from_json(const nlohmann::json& j, subwoofer_info_t& info);

// Written as stored; read only inside a customisation, then clamped.
void to_json(nlohmann::json& j, const room_curve_t& curve);
room_curve_t room_curve_from_json(const nlohmann::json& j);
// The room curve brought into the control ranges and onto their grids.
room_curve_t clamped(const room_curve_t& curve);

void to_json(nlohmann::json& j, const level_entry& level);
void from_json(const nlohmann::json& j, level_entry& level);
void to_json(nlohmann::json& j, const levels_t& levels);
void from_json(const nlohmann::json& j, levels_t& levels);

// Reads the older forms "room_gain" and "max_eq_fs_value" too, and clamps the
// room curve.
void to_json(nlohmann::json& j, const customization_info& info);
void from_json(const nlohmann::json& j, customization_info& info);

void to_json(nlohmann::json& j, const basic_phase_filter& filter);
void from_json(const nlohmann::json& j, basic_phase_filter& filter);

// The microphone correction range as {"first": low, "second": high}.
nlohmann::json mic_range_to_json(const std::pair<double, double>& range);
std::pair<double, double> mic_range_from_json(const nlohmann::json& j);

} // namespace zov
