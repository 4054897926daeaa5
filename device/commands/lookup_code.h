#pragma once
// Codes of the speaker-model constants in a product line's tables of
// {constant, code} pairs, searched from the front.

#include <stdexcept>

namespace zov {

// The code of `key`; throws std::invalid_argument "invalid T specified" when
// the table does not hold it. T only names the code for the reader.
template <class T = void, class Table, class Key>
const auto& lookup_code(const Table& table, const Key& key) {
    for (const auto& entry : table) {
        if (entry.first == key) {
            return entry.second;
        }
    }
    throw std::invalid_argument("invalid T specified");
}

} // namespace zov
