#pragma once
// A query that lets the generator it runs in pass over steps the device's
// answer makes needless (a power-up on a device already on).

#include <string>
#include <string_view>

#include "device/commands/command.h"
#include "device/commands/command_generator.h"

namespace zov {

// A query whose completed payload, when it equals `expected`, makes the
// containing generator pass over the next `count` commands unsent. The
// generator must be the one being run and must outlive the command.
class conditional_skip_x_command : public basic_command {
public:
    conditional_skip_x_command(command_mode mode, std::string description, std::string mnemonic,
                               std::string expected_payload, command_generator* containing, unsigned count);
    ~conditional_skip_x_command() override = default;

    VGR verify_getter(std::string_view reply) override;

    std::string expected;
    command_generator* generator;
    unsigned skip_count;
};

} // namespace zov
