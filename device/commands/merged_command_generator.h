#pragma once
// Two command streams run as one, as a main unit relays its partner's update:
// the partner's stream goes in before the main unit's last command, so both
// are loaded before the main unit finishes.

#include <memory>

#include "device/commands/command_generator.h"

namespace zov {

// Runs all of `first` but its last command, then all of `second`, then the
// last command of `first`; owns both.
class merged_command_generator : public command_generator {
public:
    merged_command_generator(std::unique_ptr<command_generator> first,
                             std::unique_ptr<command_generator> second);
    ~merged_command_generator() override;

    unsigned size() const override;
    unsigned index() const override;
    bool has_next() const override;
    command* next() override;
    void rewind() override;

private:
    std::unique_ptr<command_generator> first;
    std::unique_ptr<command_generator> second;
};

} // namespace zov
