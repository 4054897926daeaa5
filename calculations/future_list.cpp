#include "calculations/future_list.h"

#include "core/worker_threadpool.h"

namespace zov {

future_list& future_list::operator=(future_list&& other) noexcept {
    if (this != &other) {
        wait_all();
        futures_ = std::move(other.futures_);
    }
    return *this;
}

future_list::~future_list() {
    wait_all();
}

std::exception_ptr future_list::wait_all() noexcept {
    std::exception_ptr first;
    // Taken out first: the work being waited for may not queue into this list.
    std::vector<std::future<void>> waiting;
    waiting.swap(futures_);
    for (auto& future : waiting) {
        if (!future.valid())
            continue;
        try {
            worker_threadpool::get(future);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    return first;
}

} // namespace zov
