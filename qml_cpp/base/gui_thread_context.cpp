#include "qml_cpp/base/gui_thread_context.h"

#include "core/log_escaping.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(context_log, "CONTEXT");

namespace zov3_qml_cpp {

using zov::run_logging_escapes;

context* gui_context = nullptr;

context::context() : QObject(nullptr) {
    connect(this, &context::do_on_context, this, &context::doing_on_context, Qt::AutoConnection);
    connect(this, &context::do_on_context_queued, this, &context::doing_on_context, Qt::QueuedConnection);
}

context::~context() {
    shutdown();
}

bool context::enqueue(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    if (!enabled_)
        return false;
    tasks_.push_back(std::move(task));
    return true;
}

void context::post(const std::function<void()>& task) {
    if (enqueue(task))
        emit do_on_context_queued();
}

void context::run_sync(std::function<void()>&& task) {
    // The task's exception is logged on the GUI thread and goes no further; a
    // task discarded by shutdown() still releases the caller.
    auto call = std::make_shared<zov::sync_call<void>>(
        [t = std::move(task)] { run_logging_escapes(t, context_log, "synchronous GUI task"); },
        [](std::promise<void>& p) { p.set_value(); });
    std::future<void> done = call->get_future();
    if (!enqueue([call] { call->run(); }))
        return;
    call.reset();
    emit do_on_context();
    done.wait();
}

void context::doing_on_context() {
    std::unique_lock lock(mutex_);
    while (!tasks_.empty()) {
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        // An exception must not unwind through the Qt event loop.
        run_logging_escapes(task, context_log, "posted GUI task");
        task = nullptr;
        lock.lock();
    }
}

void context::shutdown() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        enabled_ = false;
        dropped.swap(tasks_);
    }
    // Destroying the tasks releases every run_sync caller waiting on one.
}

} // namespace zov3_qml_cpp
