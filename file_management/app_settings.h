#pragma once
// The user's application preferences and their JSON form in the settings file.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace zov {

enum class app_mode : std::int32_t { wizard = 0, professional = 1 };

enum class language : std::int32_t {
    english = 0,
    chinese = 1,
    spanish = 2,
    german = 3,
    french = 4,
    italian = 5,
    japanese = 6,
};

struct app_settings {
    bool is_demo_mode = false;
    bool is_opted_in_for_analytics = false;
    bool is_first_time_launch = true;
    bool beta_update = false;
    app_mode is_professional_app_mode = app_mode::wizard;
    // Kept in the file and written back unchanged.
    std::string version = "0.0.0";
    language language_code = language::english;
    std::string last_used_file_path;
    std::string last_used_export_pdf_file_path;
    std::int32_t grid_zoom = 100; // percent

    friend bool operator==(const app_settings&, const app_settings&) = default;
};

void to_json(nlohmann::json& j, const app_settings& settings);
// Throws the JSON library's errors for a missing required key or a wrong type.
void from_json(const nlohmann::json& j, app_settings& settings);

// The code that names the translation files: "en" for English and any
// unknown value. Japanese is "jv", as the translation files are named.
std::string_view language_code(language lang);

} // namespace zov
