#pragma once
// Named loggers: every source unit logs through a logger of its own name; all
// loggers share the sinks that exist when they are first used.

#include <memory>
#include <string>
#include <vector>

#include "core/fmt_instances.h"
#include <spdlog/logger.h>
#include <spdlog/spdlog.h>

namespace zov {

struct named_logger {
    const char* name;
    std::shared_ptr<spdlog::logger> logger{};

    // Creates the logger on first use (under the global logger mutex).
    std::shared_ptr<spdlog::logger> get();
};

// Returns the registered logger of that name or creates one over a copy of the
// shared sinks. Callers hold the global logger mutex.
std::shared_ptr<spdlog::logger> get_or_create_logger(const std::string& name);

// Sinks given to every logger created from now on.
std::vector<spdlog::sink_ptr>& shared_sinks();

} // namespace zov

// A file-local logger record: ZOV_DEFINE_LOGGER(log, "CURVE");
#define ZOV_DEFINE_LOGGER(var, NAME)                                                                         \
    static ::zov::named_logger var {                                                                         \
        NAME                                                                                                 \
    }

// Log with the call site's file, line and function.
#define ZOV_LOG(lg, lvl, ...)                                                                                \
    (lg).get()->log(::spdlog::source_loc{__FILE__, __LINE__, SPDLOG_FUNCTION}, lvl, __VA_ARGS__)
#define ZOV_DEBUG(lg, ...) ZOV_LOG(lg, ::spdlog::level::debug, __VA_ARGS__)
#define ZOV_INFO(lg, ...) ZOV_LOG(lg, ::spdlog::level::info, __VA_ARGS__)
#define ZOV_WARN(lg, ...) ZOV_LOG(lg, ::spdlog::level::warn, __VA_ARGS__)
#define ZOV_ERROR(lg, ...) ZOV_LOG(lg, ::spdlog::level::err, __VA_ARGS__)
