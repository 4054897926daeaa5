#pragma once
// Ordered, rewindable sequences of commands, run first to last by the
// connection helper, which reports (index, size) after each command.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "device/commands/command.h"

namespace zov {

class command_generator {
public:
    virtual ~command_generator() = default;
    virtual unsigned size() const = 0;
    // How many commands next() handed out since the last rewind.
    virtual unsigned index() const = 0;
    virtual bool has_next() const = 0;
    // The command at the position; the position then advances by one.
    virtual command* next() = 0;
    virtual void rewind() = 0;
};

namespace detail {

inline command* command_of(basic_command& c) {
    return &c;
}
template <typename Ptr> command* command_of(const Ptr& p) {
    return p.get();
}

// The shared rule of the standard generators over a vector of commands.
// Appending during a run is not supported: it may move stored commands.
template <typename Element> class vector_command_generator : public command_generator {
public:
    vector_command_generator() = default;
    explicit vector_command_generator(std::vector<Element> cmds) : commands(std::move(cmds)) {}

    unsigned size() const override { return static_cast<unsigned>(commands.size()); }
    unsigned index() const override { return position; }
    bool has_next() const override { return position < commands.size(); }
    command* next() override { return command_of(commands.at(position++)); }
    void rewind() override { position = 0; }

    // Moves the position, for generators that repeat or skip their own commands.
    void set_position(unsigned p) { position = p; }

    std::vector<Element> commands;
    unsigned position = 0;
};

} // namespace detail

// Commands held by value.
class basic_command_generator : public detail::vector_command_generator<basic_command> {
public:
    basic_command_generator() = default;

    basic_command_generator& add(const basic_command& c);
    // Mode both, own reply parser, default time-out.
    basic_command_generator& add_parsed(std::string description, std::string mnemonic, std::string value,
                                        reply_parser_fn parser);
    // Echo parser, default time-out.
    basic_command_generator& add_set(command_mode mode, std::string description, std::string mnemonic,
                                     std::string value);
    basic_command_generator& add_query(command_mode mode, std::string description, std::string mnemonic);
    // A send-only text.
    basic_command_generator& add_raw(command_mode mode, std::string description, std::string text);
    // Replaces the command at `at`; throws std::out_of_range past the end.
    void replace(unsigned at, const basic_command& c);
    // "Z1POW1;", "power on", time-out seconds * 1000 ms (shared_commands.cpp).
    basic_command_generator& add_power_on(command_mode mode, std::chrono::seconds timeout);
};

// Owned commands of any class.
class basic_pcommand_generator : public detail::vector_command_generator<std::unique_ptr<command>> {
public:
    basic_pcommand_generator() = default;

    basic_pcommand_generator& add(std::unique_ptr<command> c);
    // Appends a set command with the echo parser and the default time-out.
    basic_command& emplace_command(command_mode mode, std::string description, std::string mnemonic,
                                   std::string value);
    // Query "ZOVVAL", "zov valid check", with the parser (shared_commands.cpp).
    basic_pcommand_generator& add_zov_valid_check(payload_parser_fn parser,
                                                  command_mode mode = command_mode::both);
};

// Commands shared with their creator.
template <typename T> class ref_command_generator_t : public detail::vector_command_generator<T> {
public:
    explicit ref_command_generator_t(std::vector<T> cmds)
        : detail::vector_command_generator<T>(std::move(cmds)) {}
};

using ref_command_generator = ref_command_generator_t<std::shared_ptr<command>>;

} // namespace zov
