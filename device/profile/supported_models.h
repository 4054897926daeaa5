#pragma once
// The model names a brand's supported-models list shows.

#include <string_view>
#include <vector>

#include "device/profile/target_profile.h"

namespace zov {

// Model names of the profiles of `brand`, sorted byte-wise, each once, without
// the development boards (names beginning with "Dev: "). The views refer to
// the profiles' own names.
std::vector<std::string_view> supported_model_names(const std::vector<const target_profile*>& profiles,
                                                    int brand);

} // namespace zov
