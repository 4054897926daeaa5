#pragma once
// The profile registry: every device profile of the build, found by the model
// id a device reports or a document stored.

#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "device/profile/target_profile.h"

namespace zov {

// Which profiles a registry registers and which device finders the library uses.
struct profile_set_config {
    // A mode outside 1 to 3 is treated as 0; `mode` keeps the number given.
    explicit profile_set_config(int mode);

    int mode;
    int profile_variant; // brand filter; 0 registers every brand
    int profile_set;     // which blocks of profiles are registered
    std::vector<int> finder_kinds;
};

// The registration blocks: constant lists of the static profile objects.
struct profile_blocks {
    std::span<const target_profile* const> a;
    std::span<const target_profile* const> b;
    std::span<const target_profile* const> c;
};

// The blocks every registry built from a mode registers. The product lines
// install theirs before the first registry is built; until then the blocks
// are empty. Safe to call from any thread.
void set_profile_blocks(const profile_blocks& blocks);
profile_blocks installed_profile_blocks();

class target_profile_manager {
public:
    // Registers the installed blocks that the mode selects; logs an error when
    // none are installed yet.
    explicit target_profile_manager(int mode);
    // Registers from the given blocks instead.
    target_profile_manager(int mode, const profile_blocks& blocks);

    target_profile_manager(const target_profile_manager&) = delete;
    target_profile_manager& operator=(const target_profile_manager&) = delete;

    // The process-wide registry (mode 0), created by the first call. The id
    // is compared byte for byte; null when nothing matches. Before any block
    // is installed the lookup fails with an error logged, and builds nothing.
    static const target_profile* lookup(std::string_view id);

    // The same lookup in this registry.
    const target_profile* find(std::string_view id) const;
    const profile_set_config& config() const { return config_; }

    // Keys view each profile's own model id; profiles outlive the registry.
    std::unordered_map<std::string_view, const target_profile*> profiles_by_id;
    // Every registration in order; a profile registered twice is listed twice.
    std::vector<const target_profile*> all_profiles;

private:
    void register_profile(const target_profile& profile);
    void register_block(std::span<const target_profile* const> block);

    profile_set_config config_;
};

namespace testing_hooks {
// Drops the process-wide registry so that the next lookup builds it again.
void reset_singleton();
// How many process-wide registries have been built.
int singleton_constructions();
} // namespace testing_hooks

} // namespace zov
