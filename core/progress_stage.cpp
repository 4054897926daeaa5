/*
 * Converts a progress_stage to and from JSON, with one name table serving both directions. Reading
 * tries the names first and then falls back to a number.
 */
#include "core/progress_stage.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json_numbers.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(progress_stage_log, "PROGRESS_STAGE");

namespace zov {

namespace {

// The order must follow the enum's values, because a name's place is its stage: "calculate" stands
// at 6.
constexpr std::array<std::string_view, 8> stage_names{
    "customizing_context",
    "measuring",
    "customizing_mappings",
    "customizing_enables",
    "customizing_levels",
    "customizing_targets",
    "calculate",
    "done",
};

} // namespace

void to_json(nlohmann::json& j, const progress_stage& stage) {
    const auto index = static_cast<int>(stage);
    if (index < 0 || index >= static_cast<int>(stage_names.size())) {
        j = stage_names[0];
        return;
    }
    j = stage_names[static_cast<size_t>(index)];
}

void from_json(const nlohmann::json& j, progress_stage& stage) {
    // A string that matches no name is not refused in this block; it goes on to json_integer like
    // any other value.
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        for (size_t i = 0; i < stage_names.size(); ++i) {
            if (text == stage_names[i]) {
                stage = static_cast<progress_stage>(i);
                return;
            }
        }
    }
    // Documents are outside input: a number that names no stage is refused.
    const auto value = json_integer<int>(j);
    // The stage is assigned only after this check, so a throw leaves the caller's value unchanged.
    if (value < 0 || value >= static_cast<int>(stage_names.size()))
        throw nlohmann::json::out_of_range::create(406, "stage out of range", &j);
    stage = static_cast<progress_stage>(value);
}

} // namespace zov
