/*
 * Runs functions on the thread a context object lives in. post and run_sync put a task in one
 * locked queue and emit a signal, on which doing_on_context empties the queue in order. post does
 * not wait for its task; run_sync blocks until its own has run or been dropped. After shutdown,
 * enqueue refuses tasks and neither emits.
 */
#include "core/gui_thread_context.h"

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(context_log, "CONTEXT");

namespace zov3_qml_cpp {

context* gui_context = nullptr;

namespace {

// Shared between run_sync and its queued task. When the task is discarded
// unrun, the destructor still completes the promise so the caller returns.
struct sync_callable {
    explicit sync_callable(std::function<void()>&& t) : task(std::move(t)) {}
    ~sync_callable() {
        if (!done)
            promise.set_value();
    }
    void call() {
        // Set before the task runs, so the destructor never completes a promise that call
        // completes, even with an exception.
        done = true;
        try {
            task();
            promise.set_value();
        } catch (const std::exception& e) {
            ZOV_ERROR(context_log, "synchronous GUI task failed: {}", e.what());
            promise.set_exception(std::current_exception());
        } catch (...) {
            ZOV_ERROR(context_log, "synchronous GUI task failed");
            promise.set_exception(std::current_exception());
        }
    }
    std::function<void()> task;
    std::promise<void> promise;
    bool done = false;
};

} // namespace

context::context() : QObject(nullptr) {
    // Called on the context's own thread, an automatic connection runs the slot directly, so
    // run_sync does not wait for itself there.
    connect(this, &context::do_on_context, this, &context::doing_on_context, Qt::AutoConnection);
    connect(this, &context::do_on_context_queued, this, &context::doing_on_context, Qt::QueuedConnection);
}

context::~context() { shutdown(); }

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
    auto call = std::make_shared<sync_callable>(std::move(task));
    std::future<void> done = call->promise.get_future();
    if (!enqueue([call] { call->call(); }))
        return;
    // Leaves the queued closure as sole owner; otherwise a dropped task would never reach its
    // destructor and the wait would not end.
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
        try {
            task();
        } catch (const std::exception& e) {
            // An exception must not unwind through the Qt event loop.
            ZOV_ERROR(context_log, "posted GUI task failed: {}", e.what());
        } catch (...) {
            ZOV_ERROR(context_log, "posted GUI task failed");
        }
        // Captured objects are destroyed while unlocked, since their destructors may post and
        // mutex_ is not recursive.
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
