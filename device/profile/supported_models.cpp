/*
 * Builds one brand's model list by filtering, sorting, and removing repeats and development
 * boards.
 */
#include "device/profile/supported_models.h"

#include <algorithm>

namespace zov {

std::vector<std::string_view> supported_model_names(const std::vector<const target_profile*>& profiles,
                                                    int brand) {
    std::vector<std::string_view> names;
    for (const target_profile* profile : profiles)
        if (profile->brand() == brand)
            names.push_back(profile->model_name());
    std::sort(names.begin(), names.end());
    // std::unique only drops equal neighbours, so the names must already be sorted.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::erase_if(names, [](std::string_view name) { return name.starts_with("Dev: "); });
    return names;
}

} // namespace zov
