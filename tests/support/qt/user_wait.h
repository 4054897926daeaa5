#pragma once
// How long a test waits for what a user waits to see. A loaded two-core machine under the
// sanitizers can take many seconds to open a view or a file; a passing test never waits it out.

#include <chrono>

namespace zov::testing {

inline constexpr int user_wait_ms = 30000;
inline constexpr std::chrono::milliseconds user_wait{user_wait_ms};

} // namespace zov::testing
