/*
 * Hands error text to a single process-wide hook kept in an atomic pointer.
 */
#include "dsp/engine/engine_log.h"

#include <atomic>

namespace zov::engine_log {
namespace {
std::atomic<sink_fn> current{nullptr};
}

sink_fn install(sink_fn sink) {
    return current.exchange(sink);
}

void error(std::string_view logger, std::string_view message) {
    // One load serves both the test and the call, so a concurrent removal cannot null the pointer
    // in between.
    if (auto sink = current.load())
        sink(logger, message);
}

} // namespace zov::engine_log
