#pragma once
// The zones of the multi-zone amplifiers as the device reports them: one
// record per zone, the typed queries that fill a record from the replies, the
// removal of the zones a bridge partner hides, and the JSON form of the list.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/commands/command.h"
#include "device/commands/command_generator.h"
#include "device/commands/value_checker_command.h"

namespace zov::dwk_internal {

// The zone's input mode; the device reports it as "s", "m", "l" or "r".
enum class audio_mode_t : int32_t { stereo = 0, mono = 1, left = 2, right = 3 };

// Which channels of the measured zone are measured.
enum class user_measured_mode_t : int32_t { left_and_right = 0, left_only = 1, right_only = 2 };

struct zone_info {
    bool bridged = false;     // bridged with the zone after it
    bool bridged_sub = false; // the subwoofer output is bridged with the zone after it
    audio_mode_t mode = audio_mode_t::stereo;
    bool sub = false; // a subwoofer is connected
    std::string name;
    double chirp_level_offset = 0.0; // dB
    unsigned zone_index = 0;         // the zone number in commands is this + 1

    friend bool operator==(const zone_info&, const zone_info&) = default;
};

// A zone of the quick measurement: also whether a valid correction is stored.
struct quick_zone_info : zone_info {
    bool zov_valid = false;
};

// The zone number of a record: its index + 1.
inline unsigned zone_number(const zone_info& zone) {
    return zone.zone_index + 1;
}

// Reads a payload into a value; nothing refuses it.
template <class T> struct basic_validator;

// The whole payload as a hexadecimal number; non-zero is true.
template <> struct basic_validator<bool> { std::optional<bool> operator()(std::string_view payload) const; };
// The leading decimal number of the payload, 0 when there is none.
template <> struct basic_validator<double> {
    std::optional<double> operator()(std::string_view payload) const;
};
// The payload unchanged.
template <> struct basic_validator<std::string> {
    std::optional<std::string> operator()(std::string_view payload) const { return std::string(payload); }
};

// A payload looked up in a table of device texts.
template <class E> struct enum_validator {
    std::unordered_map<std::string, E> values;

    std::optional<E> operator()(std::string_view payload) const {
        const auto it = values.find(std::string(payload));
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
};

// "s" stereo, "m" mono, "l" left, "r" right.
enum_validator<audio_mode_t> audio_mode_validator();

// A zone query that stores its checked payload into one field of a zone
// record; a payload the validator refuses fails it and leaves the field.
template <class T, class Validator>
class dwk_value_checker_command : public value_checker_command<T, Validator> {
public:
    dwk_value_checker_command(std::string description, std::string mnemonic, T* target,
                              Validator validator = Validator{})
        : value_checker_command<T, Validator>(std::move(mnemonic), std::move(description), target,
                                              std::move(validator)) {}
};

// A query whose completed reply goes to a function; false fails it.
class action_command : public parsed_query_command {
public:
    action_command(std::string description, std::string mnemonic, payload_parser_fn action)
        : parsed_query_command(command_mode::both, description.c_str(), std::move(mnemonic),
                               std::move(action)) {}
};

// Appends the queries of one zone ("Z{n}BRG", "Z{n}BSUB" for odd zone numbers,
// "Z{n}IPM", "Z{n}SUB", "Z{n}NAM", "Z{n}COFF"). They write into `zone`,
// which must stay where it is until they have run.
void append_zone_queries(basic_pcommand_generator& gen, zone_info& zone);

// The zones without those that a bridged neighbour hides, in order; each kept
// zone keeps its zone_index.
template <class Zone> std::vector<Zone> drop_bridged_partners(const std::vector<Zone>& zones) {
    std::vector<Zone> kept;
    long long hidden = -1;
    for (const Zone& z : zones) {
        if (static_cast<long long>(z.zone_index) == hidden)
            continue;
        kept.push_back(z);
        if ((z.bridged && z.mode == audio_mode_t::stereo) || (z.bridged_sub && z.sub))
            hidden = static_cast<long long>(z.zone_index) + 1;
    }
    return kept;
}

// Fresh records numbered 0 to count - 1.
template <class Zone> std::vector<Zone> numbered_zones(unsigned count) {
    std::vector<Zone> zones(count);
    for (unsigned i = 0; i < count; ++i)
        zones[i].zone_index = i;
    return zones;
}

// One object per zone, in order.
nlohmann::json zones_to_json(const std::vector<zone_info>& zones);
// Every key is required; a "mode" above 3 throws std::invalid_argument
// "invalid value"; a missing key or a wrong type throws the JSON library's error.
std::vector<zone_info> zones_from_json(const nlohmann::json& array);

} // namespace zov::dwk_internal
