#include "core/debounce_handler.h"

#include <exception>

#include "core/named_logger.h"
#include "core/worker_threadpool.h"

ZOV_DEFINE_LOGGER(debounce_handler_log, "DEBOUNCE");

namespace zov {

namespace {

void log_failure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        ZOV_WARN(debounce_handler_log, "debounced handler failed: {}", e.what());
    } catch (...) {
        ZOV_WARN(debounce_handler_log, "debounced handler failed");
    }
}

} // namespace

debounce_handler_base::debounce_handler_base(worker_threadpool& pool, std::weak_ptr<const void> owner)
    : pool_(pool), owner_(std::move(owner)) {
    if (owner_.expired())
        ZOV_WARN(debounce_handler_log,
                 "debounced handler made without a living owner: its runs will all be skipped");
}

int debounce_handler_base::pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

std::shared_future<void> debounce_handler_base::last_run() const {
    std::lock_guard lock(mutex_);
    return last_run_;
}

void debounce_handler_base::announce_locked(const std::shared_ptr<debounce_handler_base>& self) {
    if (pending_ >= 1) {
        ++pending_;
        return;
    }
    // The queued run keeps the handler alive until it ends. Its completion is
    // reported through a promise of our own: the pool's future would hold the
    // job, and with it the handler, for as long as the handler holds it.
    auto done = std::make_shared<std::promise<void>>();
    std::shared_future<void> completion = done->get_future().share();
    std::future<void> queued = pool_.emplace([self, done] {
        try {
            self->run();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    last_run_ = std::move(completion);
    pending_ = 1;
}

void debounce_handler_base::run() {
    // Held for the whole run, and released only after the lock below.
    const std::shared_ptr<const void> owner = owner_.lock();
    std::unique_lock lock(mutex_);
    if (!owner) {
        ZOV_DEBUG(debounce_handler_log, "owner gone, run skipped");
        pending_ = 0;
        return;
    }
    int seen = pending_;
    if (seen < 1)
        return;
    for (;;) {
        prepare_call_locked();
        lock.unlock();
        try {
            call();
        } catch (...) {
            lock.lock();
            pending_ = 0;
            lock.unlock();
            log_failure(std::current_exception());
            throw; // kept in the run's future
        }
        lock.lock();
        if (pending_ == seen) {
            pending_ = 0;
            return;
        }
        seen = pending_;
    }
}

} // namespace zov
