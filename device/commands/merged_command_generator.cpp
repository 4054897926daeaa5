#include "device/commands/merged_command_generator.h"

#include <stdexcept>

namespace zov {

merged_command_generator::merged_command_generator(std::unique_ptr<command_generator> first,
                                                   std::unique_ptr<command_generator> second)
    : first_(std::move(first)), second_(std::move(second)) {
    if (!first_ || !second_)
        throw std::invalid_argument("a merged command stream needs both parts");
}

merged_command_generator::~merged_command_generator() {
    second_.reset();
    first_.reset();
}

command* merged_command_generator::next() {
    // The first stream keeps its last command back until the second is done.
    if (first_->index() + 1 < first_->size())
        return first_->next();
    if (second_->has_next())
        return second_->next();
    if (first_->has_next())
        return first_->next();
    return nullptr;
}

void merged_command_generator::rewind() {
    first_->rewind();
    second_->rewind();
}

} // namespace zov
