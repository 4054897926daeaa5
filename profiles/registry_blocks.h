#pragma once
// The registration blocks of the profile registry: constant lists of the
// static profile objects of every product line. Block B and block C together
// list every model once (C holds the DALVREN models); block A repeats the
// VELTRANE models of block B.

#include "device/profile/target_profile_manager.h"

namespace zov {

// Views of the three constant blocks; valid for the whole run.
profile_blocks registered_profile_blocks();
// Hands the blocks to the registry; call before the first lookup.
void install_profile_blocks();

} // namespace zov
