/*
 * Turns the settings record into JSON and back. Writing emits every field, with the two enums as
 * plain numbers. Reading insists on five keys and fills in a default for the other five, so a file
 * without those still loads.
 */
#include "file_management/app_settings.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/json_numbers.h"

namespace zov {

namespace {

// Has to grow with the enum, whose values run from 0 to 6 without gaps; a language beyond the
// count would be read back as English.
constexpr std::uint32_t language_count = 7;

template <class T> T optional_value(const nlohmann::json& j, const char* key, T absent) {
    const auto it = j.find(key);
    if (it == j.end())
        return absent;
    // Integers go through json_integer, while bool, which the trait also counts as integral, is
    // kept out and read as a JSON boolean. Only a missing key yields the default: a null under a
    // bool or string key throws.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        return json_integer<T>(*it);
    else
        return it->template get<T>();
}

} // namespace

void to_json(nlohmann::json& j, const app_settings& s) {
    j = nlohmann::json{
        {"is_demo_mode", s.is_demo_mode},
        {"is_opted_in_for_analytics", s.is_opted_in_for_analytics},
        {"is_first_time_launch", s.is_first_time_launch},
        {"beta_update", s.beta_update},
        {"is_professional_app_mode", static_cast<std::int32_t>(s.is_professional_app_mode)},
        {"version", s.version},
        {"language_code", static_cast<std::int32_t>(s.language_code)},
        {"last_used_file_path", s.last_used_file_path},
        {"last_used_export_pdf_file_path", s.last_used_export_pdf_file_path},
        {"grid_zoom", s.grid_zoom},
    };
}

void from_json(const nlohmann::json& j, app_settings& s) {
    // Fields are assigned one by one, so an exception leaves those already read changed in s.
    s.is_demo_mode = j.at("is_demo_mode").get<bool>();
    s.is_opted_in_for_analytics = j.at("is_opted_in_for_analytics").get<bool>();
    s.is_first_time_launch = j.at("is_first_time_launch").get<bool>();
    s.is_professional_app_mode =
        static_cast<app_mode>(json_integer<std::int32_t>(j.at("is_professional_app_mode")));
    s.version = j.at("version").get<std::string>();
    const auto lang = optional_value<std::int32_t>(j, "language_code", 0);
    // The unsigned cast covers both ends with one comparison: -1 becomes 4294967295 and fails like
    // 7 does, and both give English.
    s.language_code =
        static_cast<std::uint32_t>(lang) < language_count ? static_cast<language>(lang) : language::english;
    s.grid_zoom = optional_value<std::int32_t>(j, "grid_zoom", 100);
    s.last_used_file_path = optional_value<std::string>(j, "last_used_file_path", {});
    s.last_used_export_pdf_file_path = optional_value<std::string>(j, "last_used_export_pdf_file_path", {});
    s.beta_update = optional_value<bool>(j, "beta_update", false);
}

std::string_view language_code(language lang) {
    switch (lang) {
    case language::chinese:
        return "zh";
    case language::spanish:
        return "es";
    case language::german:
        return "de";
    case language::french:
        return "fr";
    case language::italian:
        return "it";
    case language::japanese:
        return "jv";
    default:
        return "en";
    }
}

} // namespace zov
