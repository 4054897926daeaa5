#pragma once
// The named device properties of the generation-3 models: power, inputs,
// volumes, levels, names, first-time setup and the grouped update queries.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "device/properties/target_property.h"

namespace zov::gen3_priv {

// The advertised names, in display order (136 of them).
std::vector<std::string_view> gen3_property_names();
// A new property for `name`, or null when the model type has none of that name.
std::shared_ptr<target_property> make_gen3_property(int32_t model_type, std::string_view name);

} // namespace zov::gen3_priv
