#pragma once
// The engine depends on nothing, so its few error messages leave through a hook
// that a higher layer installs (the core routes them to its named loggers).
// Without a hook they are dropped.

#include <string_view>

namespace zov::engine_log {

using sink_fn = void (*)(std::string_view logger, std::string_view message);

// Installs the hook (nullptr removes it); returns the previous one.
sink_fn install(sink_fn sink);

void error(std::string_view logger, std::string_view message);

} // namespace zov::engine_log
