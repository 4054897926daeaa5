#pragma once
// How far the work on one speaker profile has come; stored in documents by name.

#include <nlohmann/json_fwd.hpp>

namespace zov {

enum class progress_stage : int {
    customizing_context = 0,
    measuring = 1,
    customizing_mappings = 2,
    customizing_enables = 3,
    customizing_levels = 4,
    customizing_targets = 5,
    calculate = 6,
    done = 7,
};

// Writes the stage's name; a value outside the table is written as the first name.
void to_json(nlohmann::json& j, const progress_stage& stage);
// Reads a known name, else any number (bool, integer or floating) as the stage
// value; other JSON types throw the JSON library's type error 302, a number
// outside 0 to 7 its out-of-range error 406.
void from_json(const nlohmann::json& j, progress_stage& stage);

} // namespace zov
