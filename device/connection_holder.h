#pragma once
// The shared record through which the procedures of one connected device reach it.
//
// Threads: sharing the holder is thread-safe (std::shared_ptr); the helper inside
// is not, so the procedures of one device use it one at a time, never at once.

#include <memory>
#include <utility>

#include "device/connection_helper.h"

namespace zov {

class connection_holder {
public:
    explicit connection_holder(connection_helper&& h) : helper(std::move(h)) {}

    connection_helper helper;
};

inline std::shared_ptr<connection_holder> make_connection_holder(connection_helper&& h) {
    return std::make_shared<connection_holder>(std::move(h));
}

} // namespace zov
