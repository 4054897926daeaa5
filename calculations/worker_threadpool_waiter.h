#pragma once
// Collects the results of calls queued on the worker pool, in the order they
// were queued, whatever order they finish in.

#include <future>
#include <vector>

#include "core/worker_threadpool.h"

namespace zov {

template <class R> class worker_threadpool_waiter {
public:
    explicit worker_threadpool_waiter(worker_threadpool& p) : pool(p) {}
    worker_threadpool_waiter(const worker_threadpool_waiter&) = delete;
    worker_threadpool_waiter& operator=(const worker_threadpool_waiter&) = delete;
    // Waits for every call not yet taken, so none outlives the data it uses.
    ~worker_threadpool_waiter() {
        for (auto& future : futures) {
            if (future.valid())
                worker_threadpool::wait(future);
        }
    }

    // The results in queue order. A failed call's exception is rethrown when
    // its turn comes; the calls after it are still waited for by the destructor.
    std::vector<R> get_all() {
        std::vector<R> results;
        results.reserve(futures.size());
        for (auto& future : futures)
            results.push_back(worker_threadpool::get(future));
        futures.clear();
        return results;
    }

    worker_threadpool& pool;
    std::vector<std::future<R>> futures;
};

} // namespace zov
