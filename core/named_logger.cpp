#include "core/named_logger.h"

#include <mutex>

namespace zov {
namespace {
std::mutex& global_logger_mutex() {
    static std::mutex m;
    return m;
}
} // namespace

std::vector<spdlog::sink_ptr>& shared_sinks() {
    static std::vector<spdlog::sink_ptr> sinks;
    return sinks;
}

std::shared_ptr<spdlog::logger> get_or_create_logger(const std::string& name) {
    if (auto existing = spdlog::get(name))
        return existing;
    const auto& sinks = shared_sinks();
    auto lg = std::make_shared<spdlog::logger>(name, sinks.begin(), sinks.end());
    spdlog::register_logger(lg);
    return lg;
}

std::shared_ptr<spdlog::logger> named_logger::get() {
    // The check is made under the mutex: records are read from many threads.
    std::lock_guard lock(global_logger_mutex());
    if (!logger)
        logger = get_or_create_logger(name);
    return logger;
}

} // namespace zov
