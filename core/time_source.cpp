/*
 * Keeps one mutex-guarded time source for the process and hands out shared_ptr copies of it, so a
 * caller can go on sleeping in a source that has since been replaced, without holding the mutex.
 */
#include "core/time_source.h"

#include <mutex>
#include <thread>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(time_source_log, "time_source");

namespace zov {
namespace {

struct installed_source {
    std::mutex mutex;
    std::shared_ptr<time_source> source = std::make_shared<steady_time_source>();
};

installed_source& installed() {
    static installed_source s;
    return s;
}

} // namespace

std::shared_ptr<time_source> time_source::current() {
    auto& s = installed();
    std::lock_guard lock(s.mutex);
    return s.source;
}

std::shared_ptr<time_source> time_source::install(std::shared_ptr<time_source> source) {
    if (!source)
        source = std::make_shared<steady_time_source>();
    auto& s = installed();
    std::lock_guard lock(s.mutex);
    // The swap leaves the previous source in the parameter, so the caller receives it and can
    // reinstall it later.
    std::swap(s.source, source);
    ZOV_DEBUG(time_source_log, "time source replaced");
    return source;
}

time_source::clock::time_point steady_time_source::now() {
    return clock::now();
}

void steady_time_source::sleep_for(clock::duration d) {
    std::this_thread::sleep_for(d);
}

void steady_time_source::sleep_until(clock::time_point t) {
    std::this_thread::sleep_until(t);
}

} // namespace zov
