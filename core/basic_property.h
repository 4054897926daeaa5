#pragma once
// Observable values. A basic_property observes a variable that lives
// elsewhere and calls its change handlers, in the order they were added,
// whenever a change is announced. stored_basic_property owns its variable.
//
// Copies and moves start with no handlers: whoever takes a property over
// attaches its own. Nothing here locks; handlers run on the announcing thread.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/freq_t.h"

namespace zov {

// Equality used to decide whether a write is a change.
template <class T> bool values_equal(const T& a, const T& b) {
    return a == b;
}
inline bool values_equal(freq_t a, freq_t b) {
    return freq_t::same(a, b);
}

// Whether set() compares before writing. The frequency choices of a dynamic
// selector are republished unconditionally, so their handlers always run.
template <class T> inline constexpr bool set_compares_v = true;
template <> inline constexpr bool set_compares_v<std::vector<freq_t>> = false;

template <class T> class basic_property {
public:
    using value_type = T;
    using handler_type = std::function<void(T)>;

    explicit basic_property(T* target) noexcept : value_(target) {}
    basic_property(const basic_property& other) noexcept : value_(other.value_) {}
    basic_property(basic_property&& other) noexcept : value_(other.value_) {}
    basic_property& operator=(const basic_property&) = delete;
    basic_property& operator=(basic_property&&) = delete;
    virtual ~basic_property() = default;

    // Appends a handler; nothing is called now. Handlers are never removed.
    void add_handler(handler_type handler) { handlers_.push_back(std::move(handler)); }
    std::size_t handler_count() const noexcept { return handlers_.size(); }

    const T& get() const noexcept { return *value_; }
    T* target() const noexcept { return value_; }

    // Calls every handler in order, each with a fresh copy of the current
    // value, so a handler that changes the variable is seen by later ones.
    // An empty handler slot throws std::bad_function_call there.
    void notify() {
        for (std::size_t i = 0; i < handlers_.size(); ++i)
            handlers_[i](*value_);
    }

    // Writes v and notifies when it differs from the current value (the form
    // of writers driven by the user). Returns whether it wrote.
    bool set(T v) {
        if constexpr (set_compares_v<T>) {
            if (values_equal(*value_, v))
                return false;
        }
        assign(std::move(v));
        return true;
    }

    // Writes v and notifies without comparing (the form of writers that
    // recompute a value from a changed source).
    void assign(T v) {
        *value_ = std::move(v);
        notify();
    }

private:
    std::vector<handler_type> handlers_;
    T* const value_;
};

template <class T> class stored_basic_property : public basic_property<T> {
public:
    explicit stored_basic_property(T initial = T{})
        : basic_property<T>(&stored_), stored_(std::move(initial)) {}
    stored_basic_property(const stored_basic_property& other)
        : basic_property<T>(&stored_), stored_(other.stored_) {}
    // The source keeps an empty value.
    stored_basic_property(stored_basic_property&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
        : basic_property<T>(&stored_), stored_(std::exchange(other.stored_, T{})) {}
    stored_basic_property& operator=(const stored_basic_property&) = delete;
    stored_basic_property& operator=(stored_basic_property&&) = delete;
    ~stored_basic_property() override = default;

private:
    T stored_;
};

} // namespace zov
