/*
 * Converts curves, crossover settings, room curves, levels and phase filters between their structs
 * and the JSON of stored documents. Larger records are built from the smaller conversions, and
 * maps go through map_to_json and map_from_json. Reading is stricter than writing: ordinals are
 * checked against a count, curve arrays must match in length, and room curves are clamped when a
 * customization is read. It also accepts alternative forms of some values, which the writers here
 * do not produce.
 */
#include "file_management/record_json.h"

#include <cmath>
#include <cstdint>

#include "core/json_numbers.h"
#include "file_management/map_json.h"

namespace zov {

namespace {

constexpr freq_t default_max_eq_fs{5000};
// A power of two, so the step itself is exact in binary.
constexpr double level_step = 0.125;

// An ordinal stored as a signed integer and read as an unsigned one, refused
// outside [0, count).
std::uint32_t ordinal_from_json(const nlohmann::json& j, std::uint32_t count, const char* what) {
    const auto value = json_integer<std::uint32_t>(j);
    // The count is exclusive: 8 accepts 0 to 7. Callers cast the result to an enum or a signed
    // field, so the bound must hold before it is returned.
    if (value >= count)
        throw nlohmann::json::out_of_range::create(406, std::string(what) + " out of range", &j);
    return value;
}

// Down onto the 1/8 dB grid that starts at `low`, inside [low, high].
double clamp_level(double value, double low, double high) {
    if (value > high)
        return high;
    if (value < low)
        return low;
    // The difference is not negative here, so trunc rounds down. With low 0, 2.3 is 18.4 steps and
    // becomes 2.25; with low -12, -3.3 is 69.6 steps above it and becomes -3.375.
    return low + std::trunc((value - low) / level_step) * level_step;
}

} // namespace

void to_json(nlohmann::json& j, const CCurve& curve) {
    // The JSON library turns a brace list made only of pairs that start with a string into an
    // object, so the inner lists become nested objects.
    j = nlohmann::json{
        {"m_Text", curve.m_Text},
        {"m_ivIndex", {{"domain", curve.m_ivIndex.domain}, {"values", curve.m_ivIndex.values}}},
        {"m_cvData",
         {{"format", curve.m_cvData.format},
          {"RealVect", curve.m_cvData.RealVect},
          {"ImagVect", curve.m_cvData.ImagVect}}}};
}

void from_json(const nlohmann::json& j, CCurve& curve) {
    // Filled apart and moved into place at the end, so a throw leaves the caller's curve as it
    // was.
    CCurve read;
    read.m_Text = j.at("m_Text").get<std::string>();
    const auto& index = j.at("m_ivIndex");
    read.m_ivIndex.domain = static_cast<std::int32_t>(ordinal_from_json(index.at("domain"), 2, "domain"));
    index.at("values").get_to(read.m_ivIndex.values);
    const auto& data = j.at("m_cvData");
    read.m_cvData.format = static_cast<std::int32_t>(ordinal_from_json(data.at("format"), 3, "format"));
    data.at("RealVect").get_to(read.m_cvData.RealVect);
    data.at("ImagVect").get_to(read.m_cvData.ImagVect);
    // Every curve operation walks the three arrays together.
    const auto n = read.m_ivIndex.values.size();
    // All three arrays may be empty, but a curve with real values still needs an imaginary array
    // of the same length.
    if (read.m_cvData.RealVect.size() != n || read.m_cvData.ImagVect.size() != n)
        throw nlohmann::json::other_error::create(501, "curve arrays differ in length", &j);
    curve = std::move(read);
}

void to_json(nlohmann::json& j, const freq_t& f) {
    j = f.hz;
}

freq_t freq_from_json(const nlohmann::json& j) {
    // Takes a plain number, as to_json writes it, or an object such as {"underlying_value": 80}.
    // An object without that key falls through to the plain-number read below.
    if (j.is_object()) {
        const auto it = j.find("underlying_value");
        if (it != j.end())
            return json_integer<std::uint32_t>(*it);
    }
    return json_integer<std::uint32_t>(j);
}

void to_json(nlohmann::json& j, const speaker_info_t& info) {
    j = nlohmann::json{{"fx", info.fx},
                       {"low_pass_q", info.low_pass_q},
                       {"high_pass_order_ordinal", static_cast<std::int32_t>(info.high_pass_order_ordinal)},
                       {"max_eq_fs", info.max_eq_fs}};
}

void from_json(const nlohmann::json& j, speaker_info_t& info) {
    info.fx = freq_from_json(j.at("fx"));
    info.low_pass_q = j.at("low_pass_q").get<double>();
    info.high_pass_order_ordinal = static_cast<speaker_info_t::order_t>(
        ordinal_from_json(j.at("high_pass_order_ordinal"), 8, "speaker order"));
    // The one optional key of this record; without it the limit is 5000 Hz.
    const auto max_eq = j.find("max_eq_fs");
    info.max_eq_fs = max_eq == j.end() ? default_max_eq_fs : freq_from_json(*max_eq);
}

void to_json(nlohmann::json& j, const subwoofer_info_t& info) {
    j = nlohmann::json{{"fx", info.fx},
                       {"high_pass_freq", info.high_pass_freq},
                       {"min_eq_freq", info.min_eq_freq},
                       {"high_pass_order_ordinal", static_cast<std::int32_t>(info.high_pass_order_ordinal)}};
}

void from_json(const nlohmann::json& j, subwoofer_info_t& info) {
    info.fx = freq_from_json(j.at("fx"));
    info.high_pass_freq = freq_from_json(j.at("high_pass_freq"));
    info.min_eq_freq = freq_from_json(j.at("min_eq_freq"));
    // Seventeen orders are accepted, 0 to 16, against eight for speakers. The two order_t enums
    // are separate types and their ordinals are not interchangeable.
    info.high_pass_order_ordinal = static_cast<subwoofer_info_t::order_t>(
        ordinal_from_json(j.at("high_pass_order_ordinal"), 17, "subwoofer order"));
}

void to_json(nlohmann::json& j, const room_curve_t& c) {
    j = nlohmann::json{
        {"deep_bass_boost_fmid", c.deep_bass_boost_fmid}, {"deep_bass_boost_level", c.deep_bass_boost_level},
        {"room_gain_f_mid", c.room_gain_f_mid},           {"room_gain_level", c.room_gain_level},
        {"high_freq_tilt_freq", c.high_freq_tilt_freq},   {"high_freq_tilt_level", c.high_freq_tilt_level}};
}

// Returns the values as stored, without limits; the customization reader passes them through
// clamped.
room_curve_t room_curve_from_json(const nlohmann::json& j) {
    room_curve_t c;
    c.deep_bass_boost_fmid = freq_from_json(j.at("deep_bass_boost_fmid"));
    c.deep_bass_boost_level = j.at("deep_bass_boost_level").get<double>();
    c.room_gain_f_mid = freq_from_json(j.at("room_gain_f_mid"));
    c.room_gain_level = j.at("room_gain_level").get<double>();
    c.high_freq_tilt_freq = freq_from_json(j.at("high_freq_tilt_freq"));
    c.high_freq_tilt_level = j.at("high_freq_tilt_level").get<double>();
    return c;
}

// Frequencies are held inside their declared ranges, while levels are also rounded down to the 1/8
// dB grid. The tilt may go down to -12 dB; the two boosts start at 0.
room_curve_t clamped(const room_curve_t& c) {
    room_curve_t r;
    r.deep_bass_boost_fmid = deep_bass_boost_fmid_range.clamp(c.deep_bass_boost_fmid);
    r.deep_bass_boost_level = clamp_level(c.deep_bass_boost_level, 0.0, 6.0);
    r.room_gain_f_mid = room_gain_f_mid_range.clamp(c.room_gain_f_mid);
    r.room_gain_level = clamp_level(c.room_gain_level, 0.0, 6.0);
    r.high_freq_tilt_freq = high_freq_tilt_freq_range.clamp(c.high_freq_tilt_freq);
    r.high_freq_tilt_level = clamp_level(c.high_freq_tilt_level, -12.0, 6.0);
    return r;
}

void to_json(nlohmann::json& j, const level_entry& level) {
    j = nlohmann::json{{"db_offset", level.db_offset}, {"db_spl", level.db_spl}};
}

void from_json(const nlohmann::json& j, level_entry& level) {
    level.db_offset = j.at("db_offset").get<double>();
    level.db_spl = j.at("db_spl").get<double>();
}

void to_json(nlohmann::json& j, const levels_t& levels) {
    j = nlohmann::json{{"speaker_level", map_to_json(levels.speaker_level)},
                       {"reference_level", levels.reference_level}};
}

void from_json(const nlohmann::json& j, levels_t& levels) {
    // This map is replaced before reference_level is read, so a throw on the latter leaves the new
    // speaker levels in place.
    map_from_json(j.at("speaker_level"), levels.speaker_level);
    j.at("reference_level").get_to(levels.reference_level);
}

void to_json(nlohmann::json& j, const customization_info& info) {
    j = nlohmann::json{{"room_curve", info.room_curve},
                       {"speaker_combination_infos", map_to_json(info.speaker_combination_infos)},
                       {"subwoofer_combination_infos", map_to_json(info.subwoofer_combination_infos)}};
}

void from_json(const nlohmann::json& j, customization_info& info) {
    room_curve_t room;
    const auto room_gain = j.find("room_gain");
    // When this key is present, "room_curve" is not looked at, even if it is there too. The other
    // levels become 0 and the frequencies take fixed values.
    if (room_gain != j.end()) {
        // The older form stored only the room gain level.
        room = {freq_t{50}, 0.0, freq_t{200}, room_gain->get<double>(), freq_t{100}, 0.0};
    } else {
        room = room_curve_from_json(j.at("room_curve"));
    }
    // Applied to both forms, so an older gain of 3.3 becomes 3.25 as well.
    info.room_curve = clamped(room);
    map_from_json(j.at("speaker_combination_infos"), info.speaker_combination_infos);
    map_from_json(j.at("subwoofer_combination_infos"), info.subwoofer_combination_infos);
    // One limit for all speaker combinations. It must come after the map is read, because it
    // overrides the limit each entry brought along or got by default.
    const auto max_eq = j.find("max_eq_fs_value");
    if (max_eq != j.end()) {
        const freq_t value = freq_from_json(*max_eq);
        for (auto& entry : info.speaker_combination_infos)
            entry.second.max_eq_fs = value;
    }
}

void to_json(nlohmann::json& j, const basic_phase_filter& filter) {
    j = nlohmann::json{{"freq", filter.freq}, {"phase", filter.phase}};
}

void from_json(const nlohmann::json& j, basic_phase_filter& filter) {
    filter.freq = freq_from_json(j.at("freq"));
    filter.phase = j.at("phase").get<double>();
}

// Written by hand as an object with named ends, since the JSON library's own form of a pair is a
// two-element array.
nlohmann::json mic_range_to_json(const std::pair<double, double>& range) {
    return {{"first", range.first}, {"second", range.second}};
}

// Both ends are required and returned in stored order, with no check that first is the smaller.
std::pair<double, double> mic_range_from_json(const nlohmann::json& j) {
    return {j.at("first").get<double>(), j.at("second").get<double>()};
}

} // namespace zov
