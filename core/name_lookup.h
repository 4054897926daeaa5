#pragma once
// Lookup of a constant instance by its exact name, in table order.

#include <string_view>
#include <utility>

#include "core/target_profile_serializer.h"

namespace zov::detail {

// `table` holds (name, instance pointer) pairs; aliases are extra pairs.
template <class T, class Table>
const T* lookup_by_name(const Table& table, std::string_view name, const char* message) {
    for (const auto& [entry_name, instance] : table) {
        if (entry_name == name) {
            return instance;
        }
    }
    throw target_profile_serializer::lookup_error(message, name);
}

// `instances` holds objects that report their own name().
template <class T, class Instances>
const T* lookup_instance(const Instances& instances, std::string_view name, const char* message) {
    for (const auto& instance : instances) {
        if (instance.name() == name) {
            return &instance;
        }
    }
    throw target_profile_serializer::lookup_error(message, name);
}

} // namespace zov::detail
