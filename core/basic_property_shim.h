#pragma once
// Keeps a selected index in step with a value and its list of choices. The
// shim is itself the int property a list control observes: writing index k
// and notifying selects choice k; a change announced on the value moves the
// index to the value's position (the number of choices when it is absent).

#include <cstddef>
#include <vector>

#include "core/basic_property.h"

namespace zov {

template <class T> class basic_property_shim : public stored_basic_property<int> {
public:
    // Target and choices must outlive the shim: it leaves handlers on both.
    basic_property_shim(basic_property<T>* target, basic_property<std::vector<T>>* choices)
        : stored_basic_property<int>(0), target_(target), choices_(choices) {
        bind_values();
    }
    basic_property_shim(const basic_property_shim&) = delete;
    basic_property_shim& operator=(const basic_property_shim&) = delete;
    ~basic_property_shim() override = default;

    const std::vector<T>& choices() const noexcept { return choices_copy_; }

private:
    int position_of(const T& v) const {
        std::size_t i = 0;
        while (i < choices_copy_.size() && !values_equal(choices_copy_[i], v))
            ++i;
        return static_cast<int>(i);
    }

    void bind_values() {
        // Choices changed: take the list over; whoever publishes choices
        // announces the value next, which moves the index.
        choices_->add_handler([this](std::vector<T> list) { choices_copy_ = std::move(list); });
        choices_copy_ = choices_->get();

        // Index changed (installed first, so it runs before any control's handler).
        add_handler([this](int i) {
            if (i < 0 || static_cast<std::size_t>(i) >= choices_copy_.size())
                return;
            const T& chosen = choices_copy_[static_cast<std::size_t>(i)];
            if (values_equal(chosen, target_->get()))
                return;
            target_->assign(chosen);
        });

        // Value changed.
        target_->add_handler([this](T v) { move_index_to(position_of(v)); });

        move_index_to(position_of(target_->get()));
    }

    void move_index_to(int i) {
        if (i == get())
            return;
        *target() = i;
        notify();
    }

    basic_property<T>* target_;
    std::vector<T> choices_copy_;
    basic_property<std::vector<T>>* choices_;
};

} // namespace zov
