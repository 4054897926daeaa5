#pragma once

#include <stdexcept>
#include <string>

namespace zov::mini_pals::discovery_and_connection {

// Failure of a finder, a connection or the connection helper: a message and
// the name of the step that failed.
class dc_exception : public std::runtime_error {
public:
    dc_exception(const char* message, const char* step) : std::runtime_error(message), step_(step) {}
    dc_exception(std::string message, std::string step)
        : std::runtime_error(std::move(message)), step_(std::move(step)) {}

    const char* fn() const noexcept { return step_.c_str(); }

private:
    std::string step_;
};

} // namespace zov::mini_pals::discovery_and_connection
