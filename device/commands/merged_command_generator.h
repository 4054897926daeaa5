#pragma once
// Two command streams run as one, for a unit that relays a second unit's
// commands: all of the first stream but its last command, then the whole
// second stream, then the first stream's last command. The relaying unit's
// closing command so comes after everything meant for its partner.

#include <memory>

#include "device/commands/command_generator.h"

namespace zov {

class merged_command_generator : public command_generator {
public:
    // Either part may be empty, neither may be null.
    merged_command_generator(std::unique_ptr<command_generator> first,
                             std::unique_ptr<command_generator> second);
    ~merged_command_generator() override;

    unsigned size() const override { return first_->size() + second_->size(); }
    unsigned index() const override { return first_->index() + second_->index(); }
    bool has_next() const override { return first_->has_next() || second_->has_next(); }
    // Null when both parts are done.
    command* next() override;
    void rewind() override;

private:
    std::unique_ptr<command_generator> first_;
    std::unique_ptr<command_generator> second_;
};

} // namespace zov
