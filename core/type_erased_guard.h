#pragma once
// Runs an action when it goes out of scope; movable, the moved-from guard does nothing.

#include <functional>
#include <utility>

namespace zov {

class type_erased_guard {
public:
    type_erased_guard() = default;
    explicit type_erased_guard(std::function<void()> on_exit) : action(std::move(on_exit)) {}
    type_erased_guard(type_erased_guard&& o) noexcept : action(std::exchange(o.action, nullptr)) {}
    type_erased_guard& operator=(type_erased_guard&& o) noexcept {
        if (this != &o) {
            run();
            action = std::exchange(o.action, nullptr);
        }
        return *this;
    }
    type_erased_guard(const type_erased_guard&) = delete;
    type_erased_guard& operator=(const type_erased_guard&) = delete;
    ~type_erased_guard() { run(); }

private:
    void run() noexcept {
        if (auto a = std::exchange(action, nullptr))
            a();
    }

    std::function<void()> action;
};

} // namespace zov
