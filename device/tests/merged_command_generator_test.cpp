// Two command streams run as one, as a main unit relays its partner's update: the first stream's last command
// waits until the second stream is done, for streams of every length down to nothing.

#include "device/commands/merged_command_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zov {
namespace {

std::unique_ptr<basic_command_generator> stream(const std::string& name, unsigned n) {
    auto gen = std::make_unique<basic_command_generator>();
    for (unsigned i = 1; i <= n; ++i)
        gen->add_query(command_mode::both, "", name + std::to_string(i));
    return gen;
}

std::vector<std::string> drain(command_generator& gen) {
    std::vector<std::string> out;
    while (gen.has_next()) {
        out.emplace_back(gen.next()->getter().text);
        EXPECT_EQ(gen.index(), out.size());
    }
    EXPECT_EQ(gen.next(), nullptr);
    return out;
}

TEST(merged_command_generator, the_first_streams_last_command_comes_after_the_second_stream) {
    struct merge_case {
        unsigned first;
        unsigned second;
        std::vector<std::string> order;
    };
    const merge_case cases[] = {
        {5, 3, {"M1?;", "M2?;", "M3?;", "M4?;", "P1?;", "P2?;", "P3?;", "M5?;"}},
        {5,
         7,
         {"M1?;", "M2?;", "M3?;", "M4?;", "P1?;", "P2?;", "P3?;", "P4?;", "P5?;", "P6?;", "P7?;", "M5?;"}},
        {1, 2, {"P1?;", "P2?;", "M1?;"}},
        {2, 0, {"M1?;", "M2?;"}},
        {0, 2, {"P1?;", "P2?;"}},
        {0, 0, {}},
    };
    for (const merge_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << "+" << c.second);
        merged_command_generator merged(stream("M", c.first), stream("P", c.second));
        EXPECT_EQ(merged.size(), c.first + c.second);
        EXPECT_EQ(merged.has_next(), c.first + c.second > 0);
        EXPECT_EQ(drain(merged), c.order);
        // Rewound, the whole sequence starts again.
        merged.rewind();
        EXPECT_EQ(merged.index(), 0u);
        EXPECT_EQ(drain(merged), c.order);
    }
}

} // namespace
} // namespace zov
