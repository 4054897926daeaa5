#pragma once
// Work queued without a result, joined as one. A wait on a pool worker runs
// the pool's queued jobs meanwhile, so joining inside a pool job never starves
// a pool at its maximum.

#include <exception>
#include <future>
#include <vector>

namespace zov {

class future_list {
public:
    future_list() = default;
    future_list(future_list&&) noexcept = default;
    future_list& operator=(future_list&& other) noexcept;
    future_list(const future_list&) = delete;
    future_list& operator=(const future_list&) = delete;
    // Waits for every future; a stored failure is dropped.
    ~future_list();

    void push_back(std::future<void> future) { futures_.push_back(std::move(future)); }
    size_t size() const { return futures_.size(); }
    bool empty() const { return futures_.empty(); }

    // Waits for each future in order and empties the list. Never throws:
    // returns the first stored failure (null if none) for the caller to
    // rethrow or log.
    std::exception_ptr wait_all() noexcept;

private:
    std::vector<std::future<void>> futures_;
};

} // namespace zov
