#pragma once
// How far one speaker profile has come through the wizard. The stages and
// their stored texts are the core's progress stages; the calculation compares
// them numerically.

#include "core/progress_stage.h"

namespace zov {

using profile_stage = progress_stage;

} // namespace zov
