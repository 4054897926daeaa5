#pragma once
// Observable values. A basic_property observes a variable that lives
// elsewhere and calls its change handlers, in the order they were added,
// whenever a change is announced. stored_basic_property owns its variable.
//
// Copies and moves start with no handlers: whoever takes a property over
// attaches its own. Nothing here locks; handlers run on the announcing thread.
//
// A handler whose captures may die before the property (a control, a label
// storage) is attached through scoped_handler, which removes it again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
    using handler_id = std::uint64_t;

    explicit basic_property(T* target) noexcept : value_(target) {}
    basic_property(const basic_property& other) noexcept : value_(other.value_) {}
    basic_property(basic_property&& other) noexcept : value_(other.value_) {}
    basic_property& operator=(const basic_property&) = delete;
    basic_property& operator=(basic_property&&) = delete;
    virtual ~basic_property() = default;

    // Appends a handler; nothing is called now. The id serves remove_handler.
    handler_id add_handler(handler_type handler) {
        handlers_.push_back({++last_id_, std::move(handler)});
        return last_id_;
    }
    // Takes a handler out. During a notification its slot is only retired
    // (the function may be the one running) and dropped once notify returns.
    void remove_handler(handler_id id) noexcept {
        for (std::size_t i = 0; i < handlers_.size(); ++i) {
            if (handlers_[i].id != id)
                continue;
            if (notifying_ > 0) {
                handlers_[i].id = retired;
                has_retired_ = true;
            } else {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }
    std::size_t handler_count() const noexcept {
        std::size_t n = 0;
        for (const auto& h : handlers_)
            n += h.id != retired ? 1 : 0;
        return n;
    }

    // Expires when this property is destroyed, so an owner of one of its
    // handlers can tell whether there is still something to remove it from.
    std::weak_ptr<const void> lifetime() {
        if (!alive_)
            alive_ = std::make_shared<char>();
        return alive_;
    }

    const T& get() const noexcept { return *value_; }
    T* target() const noexcept { return value_; }

    // Calls every handler in order, each with a fresh copy of the current
    // value, so a handler that changes the variable is seen by later ones.
    // An empty handler slot throws std::bad_function_call there.
    void notify() {
        struct depth_guard {
            basic_property& p;
            explicit depth_guard(basic_property& owner) : p(owner) { ++p.notifying_; }
            ~depth_guard() {
                if (--p.notifying_ == 0 && p.has_retired_)
                    p.drop_retired();
            }
        } guard(*this);
        for (std::size_t i = 0; i < handlers_.size(); ++i) {
            if (handlers_[i].id != retired)
                handlers_[i].fn(*value_);
        }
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
    static constexpr handler_id retired = 0;

    struct slot {
        handler_id id;
        handler_type fn;
    };

    void drop_retired() noexcept {
        std::erase_if(handlers_, [](const slot& s) { return s.id == retired; });
        has_retired_ = false;
    }

    std::vector<slot> handlers_;
    T* const value_;
    handler_id last_id_ = 0;
    int notifying_ = 0;
    bool has_retired_ = false;
    std::shared_ptr<char> alive_;
};

// Owns one handler on a property: destroying it (or reset) removes the
// handler, unless the property is already gone. Move-only.
class scoped_handler {
public:
    scoped_handler() = default;
    template <class T>
    scoped_handler(basic_property<T>& property, typename basic_property<T>::handler_type handler)
        : alive_(property.lifetime()) {
        const auto id = property.add_handler(std::move(handler));
        remove_ = [&property, id] { property.remove_handler(id); };
    }
    scoped_handler(scoped_handler&& other) noexcept
        : alive_(std::move(other.alive_)), remove_(std::move(other.remove_)) {
        other.remove_ = nullptr;
    }
    scoped_handler& operator=(scoped_handler&& other) noexcept {
        if (this != &other) {
            reset();
            alive_ = std::move(other.alive_);
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    scoped_handler(const scoped_handler&) = delete;
    scoped_handler& operator=(const scoped_handler&) = delete;
    ~scoped_handler() { reset(); }

    void reset() noexcept {
        if (remove_ && !alive_.expired())
            remove_();
        remove_ = nullptr;
        alive_.reset();
    }

private:
    std::weak_ptr<const void> alive_;
    std::function<void()> remove_;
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
