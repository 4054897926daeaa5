#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/speaker.h"

namespace {

// The constants are created on first use; racing first users must all get the same one.
TEST(SpeakerModelThreads, FirstUseFromManyThreadsGivesOneInstance) {
    std::vector<const zov::speaker*> seen(8);
    std::vector<const zov::speaker_combination*> groups(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, &groups, i] {
            seen[i] = zov::basic_speaker::lookup("Surround Right");
            groups[i] = zov::basic_speaker_combination::lookup("Heights 3");
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], zov::basic_speaker::surround_right());
        EXPECT_EQ(groups[i], zov::basic_speaker_combination::heights_3());
    }
}

} // namespace
