// A query that passes over the next steps of its generator when the device's
// answer makes them needless.

#include "device/commands/conditional_skip_x_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/commands/command_generator.h"

namespace zov {
namespace {

using VGR = command::VGR;

TEST(conditional_skip_x_command, the_expected_answer_passes_over_the_next_commands) {
    struct skip_case {
        const char* reply;
        unsigned count;
        VGR result;
        std::vector<std::string> left;
    };
    const skip_case cases[] = {
        {"Z1POW1", 2, VGR::done, {"WAIT?;"}},
        {"Z1POW0", 2, VGR::done, {"Z1POW1;", "IDS?;", "WAIT?;"}},
        // Only the payload counts: "10" is not "1".
        {"Z1POW10", 2, VGR::done, {"Z1POW1;", "IDS?;", "WAIT?;"}},
        // Never past the end of the generator.
        {"Z1POW1", 9, VGR::done, {}},
        // An answer to another query leaves the generator alone.
        {"CTRL1", 2, VGR::unrelated, {"Z1POW1;", "IDS?;", "WAIT?;"}},
    };
    for (const skip_case& c : cases) {
        SCOPED_TRACE(c.reply);
        basic_pcommand_generator gen;
        gen.add(std::make_unique<conditional_skip_x_command>(command_mode::getter, "checking power state",
                                                             "Z1POW", "1", &gen, c.count));
        gen.add(std::make_unique<basic_command>(command_mode::both, "power on", "Z1POW", "1"));
        gen.add(std::make_unique<basic_command>(command_mode::getter, "", "IDS"));
        gen.add(std::make_unique<basic_command>(command_mode::getter, "", "WAIT"));

        command* check = gen.next();
        EXPECT_EQ(check->verify_getter(c.reply), c.result);
        std::vector<std::string> left;
        while (gen.has_next()) {
            command* next = gen.next();
            left.emplace_back(next->setter().text.empty() ? next->getter().text : next->setter().text);
        }
        EXPECT_EQ(left, c.left);
    }
}

} // namespace
} // namespace zov
