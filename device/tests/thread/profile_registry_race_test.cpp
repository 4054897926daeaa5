/*
 * Lets eight threads race to the first lookup of a freshly reset singleton, twenty times over, and
 * checks that each round constructs it exactly once and that all eight threads find the same
 * profile.
 */
#include "device/profile/target_profile_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "core/brand.h"
#include "tests/support/device/test_profile.h"

namespace zov {
namespace {

const testing::test_profile racer(DALVREN, "RACE 1", "Racer");
const std::array<const target_profile*, 1> race_block{&racer};

TEST(profile_registry_race, FirstLookupsFromEightThreadsBuildOneRegistry) {
    set_profile_blocks({{}, race_block, {}});
    for (int round = 0; round < 20; ++round) {
        testing_hooks::reset_singleton();
        const int before = testing_hooks::singleton_constructions();
        std::atomic<int> ready{0};
        std::atomic<int> found{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&] {
                ++ready;
                // The spin holds each thread until all eight are running, so the lookups start
                // nearly together; otherwise an early thread could finish the construction before
                // the others begin.
                while (ready.load() < 8) {
                }
                if (target_profile_manager::lookup("RACE 1") == &racer)
                    ++found;
            });
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(testing_hooks::singleton_constructions() - before, 1);
        EXPECT_EQ(found.load(), 8);
    }
    set_profile_blocks({});
    testing_hooks::reset_singleton();
}

} // namespace
} // namespace zov
