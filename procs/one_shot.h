#pragma once
// A reply that can be given once: the first answer completes it, later ones
// are ignored, so a screen that answers twice does no harm.

#include <atomic>
#include <future>
#include <memory>
#include <utility>

namespace zov {

template <class T> class one_shot {
public:
    one_shot() : future(promise.get_future()) {}

    // Any thread; true for the answer that counted.
    bool complete(T value) {
        if (done.exchange(true))
            return false;
        promise.set_value(std::move(value));
        return true;
    }
    // Blocks until the first answer.
    T wait() { return future.get(); }

private:
    std::atomic<bool> done{false};
    std::promise<T> promise;
    std::future<T> future;
};

template <> class one_shot<void> {
public:
    one_shot() : future(promise.get_future()) {}
    bool complete() {
        if (done.exchange(true))
            return false;
        promise.set_value();
        return true;
    }
    void wait() { future.get(); }

private:
    std::atomic<bool> done{false};
    std::promise<void> promise;
    std::future<void> future;
};

} // namespace zov
