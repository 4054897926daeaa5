#pragma once
// Queries whose completed reply goes through a checker that reads the payload,
// decides whether it is acceptable and gives the value to keep.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "device/commands/command.h"
#include "device/commands/selection_parser.h"

namespace zov {

// A checker that accepts whatever the payload reader can read.
template <class T> struct basic_validator {
    std::optional<T> operator()(std::string_view payload) const { return payload_reader<T>{}(payload); }
};

// A query (mode both unless given) that stores the checked value into *target.
// C is called as std::optional<T>(std::string_view payload); nothing fails the
// command and leaves the target unchanged.
template <class T, class C> class value_checker_command : public basic_command {
public:
    value_checker_command(std::string mnemonic, std::string description, T* target_value, C checker_fn = C{},
                          command_mode mode = command_mode::both)
        : basic_command(mode, std::move(description), std::move(mnemonic)), target(target_value),
          checker(std::move(checker_fn)) {}

    VGR verify_getter(std::string_view reply) override {
        const VGR result = basic_command::verify_getter(reply);
        if (result != VGR::done) {
            return result;
        }
        std::optional<T> value = checker(this->reply());
        if (!value) {
            return VGR::failed;
        }
        if (target != nullptr) {
            *target = std::move(*value);
        }
        return VGR::done;
    }

    T* target;
    C checker;
};

// The same over a value of its own; an optional outcome flag tells the caller
// whether the last completed reply passed the checker.
template <class T, class C> class contained_value_checker_command : public value_checker_command<T, C> {
public:
    contained_value_checker_command(std::string mnemonic, std::string description, C checker_fn = C{},
                                    bool* outcome_flag = nullptr, command_mode mode = command_mode::both)
        : value_checker_command<T, C>(std::move(mnemonic), std::move(description), &value,
                                      std::move(checker_fn), mode),
          outcome(outcome_flag) {}

    // The target points into the object itself.
    contained_value_checker_command(const contained_value_checker_command&) = delete;
    contained_value_checker_command& operator=(const contained_value_checker_command&) = delete;

    command::VGR verify_getter(std::string_view reply) override {
        const command::VGR result = value_checker_command<T, C>::verify_getter(reply);
        if (outcome != nullptr && (result == command::VGR::done || result == command::VGR::failed)) {
            *outcome = result == command::VGR::done;
        }
        return result;
    }

    T value{};
    bool* outcome;
};

} // namespace zov
