/*
 * Builds the queries that fill a zone record from device replies, and converts lists of records to
 * and from JSON. Each query pairs a validator with a pointer to one field of the record, so a
 * reply lands in the zone as soon as it is accepted. A refused payload leaves the field at its
 * earlier value. The JSON reader checks types and the mode's range before it returns a list.
 */
#include "profiles/dwk/dwk_zones.h"

#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "core/json_numbers.h"
#include "core/text_to_number.h"

namespace zov::dwk_internal {
namespace {

// Must equal the largest audio_mode_t value, or zones_from_json would refuse a valid mode or
// accept an undefined one.
constexpr int32_t highest_audio_mode = 3;

} // namespace

// "00" gives false and "A" gives true; an empty or non-hex payload gives no value, so the query
// fails instead of storing false.
std::optional<bool> basic_validator<bool>::operator()(std::string_view payload) const {
    // The device answers hexadecimal; anything else is no answer at all.
    if (payload.empty())
        return std::nullopt;
    const auto number = parse_unsigned_hex(payload);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

// Unlike the bool reader this never refuses: a payload without a leading number is stored as 0.0.
std::optional<double> basic_validator<double>::operator()(std::string_view payload) const {
    return read_double_prefix(payload).value_or(0.0);
}

// The match is exact and case-sensitive, so "S" is refused.
enum_validator<audio_mode_t> audio_mode_validator() {
    enum_validator<audio_mode_t> v;
    v.values = {{"s", audio_mode_t::stereo},
                {"m", audio_mode_t::mono},
                {"l", audio_mode_t::left},
                {"r", audio_mode_t::right}};
    return v;
}

void append_zone_queries(basic_pcommand_generator& gen, zone_info& zone) {
    const unsigned n = zone_number(zone);
    using bool_check = dwk_value_checker_command<bool, basic_validator<bool>>;
    // Returns the description first and the mnemonic second, the order the query constructor
    // takes. Index 0 with "BRG" gives "Z1BRG".
    const auto check = [&](const char* what, const char* suffix) {
        return std::make_pair(fmt::format("zone {}: checking {} setting", n, what),
                              fmt::format("Z{}{}", n, suffix));
    };
    auto [d1, m1] = check("bridge", "BRG");
    gen.add(std::make_unique<bool_check>(d1, m1, &zone.bridged));
    // Even indexes are the odd zone numbers 1, 3, 5 and so on. For the others no query is sent and
    // bridged_sub keeps its value.
    if (zone.zone_index % 2 == 0) {
        auto [d, m] = check("sub bridge", "BSUB");
        gen.add(std::make_unique<bool_check>(d, m, &zone.bridged_sub));
    }
    auto [d2, m2] = check("input mode", "IPM");
    gen.add(std::make_unique<dwk_value_checker_command<audio_mode_t, enum_validator<audio_mode_t>>>(
        d2, m2, &zone.mode, audio_mode_validator()));
    auto [d3, m3] = check("sub", "SUB");
    gen.add(std::make_unique<bool_check>(d3, m3, &zone.sub));
    auto [d4, m4] = check("name", "NAM");
    gen.add(std::make_unique<dwk_value_checker_command<std::string, basic_validator<std::string>>>(
        d4, m4, &zone.name));
    auto [d5, m5] = check("chirp level", "COFF");
    gen.add(std::make_unique<dwk_value_checker_command<double, basic_validator<double>>>(
        d5, m5, &zone.chirp_level_offset));
}

// The mode is written as its number, so renumbering audio_mode_t would change the meaning of lists
// already stored.
nlohmann::json zones_to_json(const std::vector<zone_info>& zones) {
    nlohmann::json array = nlohmann::json::array();
    for (const zone_info& z : zones)
        array.push_back({{"bridged", z.bridged},
                         {"bridged_sub", z.bridged_sub},
                         {"mode", static_cast<int32_t>(z.mode)},
                         {"sub", z.sub},
                         {"name", z.name},
                         {"chirp_level_offset", z.chirp_level_offset},
                         {"zone_index", z.zone_index}});
    return array;
}

// An empty array gives an empty list. An error in one record throws out of the whole call, so no
// partial list is returned.
std::vector<zone_info> zones_from_json(const nlohmann::json& array) {
    if (!array.is_array())
        throw nlohmann::json::type_error::create(
            302, fmt::format("type must be array, but is {}", array.type_name()), &array);
    std::vector<zone_info> zones;
    for (const nlohmann::json& j : array) {
        zone_info z;
        z.bridged = j.at("bridged").get<bool>();
        z.bridged_sub = j.at("bridged_sub").get<bool>();
        // Compared unsigned: a negative mode is out of range too.
        const auto mode = json_integer<int32_t>(j.at("mode"));
        if (static_cast<uint32_t>(mode) > static_cast<uint32_t>(highest_audio_mode))
            throw std::invalid_argument("invalid value");
        z.mode = static_cast<audio_mode_t>(mode);
        z.sub = j.at("sub").get<bool>();
        z.name = j.at("name").get<std::string>();
        z.chirp_level_offset = j.at("chirp_level_offset").get<double>();
        // The index comes from the record and not from its place in the array, so a list with
        // zones left out still addresses the right ones.
        z.zone_index = json_integer<unsigned>(j.at("zone_index"));
        zones.push_back(std::move(z));
    }
    return zones;
}

} // namespace zov::dwk_internal
