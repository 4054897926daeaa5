#pragma once
// A process-wide place for one function that tests set to watch or hold work on other threads.
// Calling it costs one atomic load while nothing is set; a function replaced or cleared while it
// runs finishes on its own copy.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace zov {

template <class... Args> class observer_slot {
public:
    using observer = std::function<void(Args...)>;

    // Empty to stop. Any thread.
    void set(observer told) {
        const std::lock_guard lock(lock_);
        observer_ = told ? std::make_shared<const observer>(std::move(told)) : nullptr;
        observed_.store(observer_ != nullptr, std::memory_order_release);
    }

    // Calls the function set, if any, on the calling thread.
    void tell(Args... args) const {
        if (!observed_.load(std::memory_order_acquire))
            return;
        std::shared_ptr<const observer> told;
        {
            const std::lock_guard lock(lock_);
            told = observer_;
        }
        if (told)
            (*told)(args...);
    }

private:
    mutable std::mutex lock_;
    std::shared_ptr<const observer> observer_;
    std::atomic<bool> observed_{false};
};

} // namespace zov
