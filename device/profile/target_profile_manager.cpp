/*
 * Builds registries of target profiles from installed blocks and answers lookups by model id. A
 * mode picks, through profile_set_config, which blocks are read and which brand passes; accepted
 * profiles enter both a map and a list. The static lookup creates one shared mode 0 registry under
 * registry_mutex, then searches it after releasing the lock. Blocks have to be installed before a
 * registry is built, because later installations do not reach it.
 */
#include "device/profile/target_profile_manager.h"

#include <mutex>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(target_profile_manager_log, "PROFILE_REGISTRY");

namespace zov {
namespace {

// Guards the installed blocks and the creation of the process-wide registry.
std::mutex registry_mutex;
profile_blocks blocks_installed;
std::shared_ptr<const target_profile_manager> singleton;
int constructions = 0;

bool is_empty(const profile_blocks& b) {
    return b.a.empty() && b.b.empty() && b.c.empty();
}

} // namespace

// Modes 1 and 2 read the same block and differ in the brand they admit: mode 2 sets
// profile_variant 1 and profile_set 1, so only profiles of block c whose brand() is 1 are
// registered. Mode 7 falls to the default and takes every brand of b and c.
profile_set_config::profile_set_config(int mode_) : mode(mode_) {
    switch (mode_) {
    case 1:
        profile_variant = 2;
        profile_set = 1;
        finder_kinds = {1, 0};
        break;
    case 2:
        profile_variant = 1;
        profile_set = 1;
        finder_kinds = {1, 0};
        break;
    case 3:
        profile_variant = 0;
        profile_set = 2;
        finder_kinds = {2, 0};
        break;
    default:
        profile_variant = 0;
        profile_set = 0;
        finder_kinds = {0, 3, 1, 2};
        break;
    }
}

// Replaces all three spans at once. Only the spans are copied, so the arrays behind them must stay
// alive.
void set_profile_blocks(const profile_blocks& blocks) {
    std::lock_guard lock(registry_mutex);
    blocks_installed = blocks;
}

profile_blocks installed_profile_blocks() {
    std::lock_guard lock(registry_mutex);
    return blocks_installed;
}

target_profile_manager::target_profile_manager(int mode)
    : target_profile_manager(mode, installed_profile_blocks()) {
    if (all_profiles.empty() && is_empty(installed_profile_blocks()))
        ZOV_ERROR(target_profile_manager_log,
                  "profile registry of mode {} built before the profile blocks were installed", mode);
}

target_profile_manager::target_profile_manager(int mode, const profile_blocks& blocks) : config_(mode) {
    profiles_by_id.max_load_factor(1.0f);
    profiles_by_id.rehash(8);
    switch (config_.profile_set) {
    // The order matters: when b and c hold the same model id, the profile from c wins in the map.
    case 0:
        register_block(blocks.b);
        register_block(blocks.c);
        break;
    case 1:
        register_block(blocks.c);
        break;
    case 2:
        register_block(blocks.a);
        break;
    default:
        break;
    }
    // The counts differ when ids repeat: two accepted profiles sharing one id give 2 registrations
    // and 1 model id.
    ZOV_INFO(target_profile_manager_log, "registry of mode {}: {} registrations, {} model ids", mode,
             all_profiles.size(), profiles_by_id.size());
}

void target_profile_manager::register_block(std::span<const target_profile* const> block) {
    for (const target_profile* profile : block)
        if (profile)
            register_profile(*profile);
}

void target_profile_manager::register_profile(const target_profile& profile) {
    if (config_.profile_variant != 0 && config_.profile_variant != profile.brand())
        return;
    // A later registration replaces the entry; its key then views the new profile's id.
    profiles_by_id.erase(profile.model_id());
    profiles_by_id.emplace(profile.model_id(), &profile);
    all_profiles.push_back(&profile);
}

const target_profile* target_profile_manager::find(std::string_view id) const {
    const auto it = profiles_by_id.find(id);
    return it == profiles_by_id.end() ? nullptr : it->second;
}

const target_profile* target_profile_manager::lookup(std::string_view id) {
    const target_profile_manager* registry = nullptr;
    {
        std::lock_guard lock(registry_mutex);
        // A registry built now would stay empty for good: fail this lookup
        // loudly instead, and build it once the blocks are there.
        if (!singleton && is_empty(blocks_installed)) {
            ZOV_ERROR(target_profile_manager_log,
                      "profile lookup for '{}' before the profile blocks were installed", id);
            return nullptr;
        }
        if (!singleton) {
            // The blocks are passed in explicitly because the one-argument constructor would lock
            // registry_mutex again, and this thread already holds that non-recursive mutex.
            singleton = std::make_shared<const target_profile_manager>(0, blocks_installed);
            ++constructions;
        }
        registry = singleton.get();
    }
    // The map is complete before the registry is published and never changes.
    const target_profile* found = registry->find(id);
    if (!found)
        ZOV_INFO(target_profile_manager_log, "no profile for model id '{}'", id);
    return found;
}

namespace testing_hooks {

// The construction count is left alone, so build, reset and build again reads 2.
void reset_singleton() {
    std::lock_guard lock(registry_mutex);
    singleton.reset();
}

int singleton_constructions() {
    std::lock_guard lock(registry_mutex);
    return constructions;
}

} // namespace testing_hooks

} // namespace zov
