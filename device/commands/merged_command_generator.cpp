/*
 * Interleaves two owned streams by looking only at their own positions; no position is kept here,
 * so index and rewind simply follow the two parts.
 */
#include "device/commands/merged_command_generator.h"

namespace zov {

merged_command_generator::merged_command_generator(std::unique_ptr<command_generator> first_,
                                                   std::unique_ptr<command_generator> second_)
    : first(std::move(first_)), second(std::move(second_)) {}

merged_command_generator::~merged_command_generator() {
    second.reset();
    first.reset();
}

unsigned merged_command_generator::size() const {
    return first->size() + second->size();
}

unsigned merged_command_generator::index() const {
    return first->index() + second->index();
}

bool merged_command_generator::has_next() const {
    return first->has_next() || second->has_next();
}

command* merged_command_generator::next() {
    // Holds back the last command of first: with 3 in first and 2 in second, the order is first 0
    // and 1, second 0 and 1, then first 2. An empty first leaves only second to run.
    if (first->index() + 1 < first->size())
        return first->next();
    if (second->index() < second->size())
        return second->next();
    if (first->index() < first->size())
        return first->next();
    return nullptr;
}

void merged_command_generator::rewind() {
    first->rewind();
    second->rewind();
}

} // namespace zov
