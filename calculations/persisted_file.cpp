/*
 * Reduces the progress of the separate profiles to one stage, so that a single lagging profile
 * holds the whole session back.
 */
#include "calculations/persisted_file.h"

#include <algorithm>

namespace zov {

profile_stage persisted_file::current_stage() const {
    // min_element returns end() for an empty range, which must not be dereferenced below.
    if (profile_progress.empty())
        return profile_stage::customizing_context;
    const auto lowest = std::min_element(profile_progress.begin(), profile_progress.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return lowest->second;
}

} // namespace zov
