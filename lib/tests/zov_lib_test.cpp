// The library object: supported brands and models from its registry, the one
// shared discovery procedure, and demonstration mode taking effect only at
// the procedure's creation.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "core/brand.h"
#include "core/dispatch_queue.h"
#include "core/log_helper.h"
#include "lib/zov_lib_impl.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/device/test_profile.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using namespace mini_pals::discovery_and_connection;

// Runs the library object on profiles made by the tests and on a finder without devices. The
// fixture builds each library with both replaced, and recording_factory notes how many simulated
// devices every finder is given, which shows whether demonstration mode took effect. Tests wait
// for that count before they stop discovery or destroy the library. The blocks made here hold a
// span over the caller's vector, not a copy, so they must not be used after the vector is gone.
profile_blocks blocks_of(const std::vector<const target_profile*>& profiles) {
    return profile_blocks{{}, std::span<const target_profile* const>(profiles.data(), profiles.size()), {}};
}

// A finder with no devices that remembers how many simulated devices it was given.
struct recording_factory {
    std::mutex mutex;
    std::condition_variable built;
    std::vector<size_t> demo_counts;

    discovery_and_query_proc_impl::finder_factory factory() {
        // The function keeps a pointer to this object, so the object must outlive each library
        // that was given the function. In the fixture it is a member, while the libraries are
        // locals of the test bodies and go first.
        return [this](const std::vector<int>&, demo_device_list demos) -> std::shared_ptr<device_finder> {
            {
                std::lock_guard lock(mutex);
                demo_counts.push_back(static_cast<size_t>(
                    std::count_if(demos.begin(), demos.end(), [](const auto& d) { return d != nullptr; })));
            }
            // Notified after the lock is released, so a woken waiter can take the mutex at once.
            built.notify_all();
            return std::make_shared<multi_device_finder>(multi_device_finder::finder_slots{});
        };
    }
    // The demonstration devices the first finder got.
    size_t first_demo_count() {
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping, so a finder built earlier is seen at once and
        // repeated calls do not wait. On a timeout the expectation has already failed, so the 0
        // returned below cannot pass for a real count.
        EXPECT_TRUE(built.wait_for(lock, 10s, [this] { return !demo_counts.empty(); }));
        return demo_counts.empty() ? 0 : demo_counts.front();
    }
};

struct lib_fixture : ::testing::Test {
    testing::temp_folder folder{"zovlib"};
    async_dispatch_queue dispatcher;
    recording_factory finders;

    lib_fixture() {
        dispatcher.start();
        // Logging is set up once per process; the simulated devices' state
        // files go to its folder, which lives as long as the process.
        static testing::temp_folder log_folder{"zovlog"};
        logging_early_initialize(log_folder.path());
    }

    std::unique_ptr<zov_lib_impl> make(const std::vector<const target_profile*>& profiles) {
        // The blocks are set even for an empty list, so make({}) gives a library with no profiles
        // instead of the installed ones.
        return std::make_unique<zov_lib_impl>(&dispatcher, folder.path() + "/firmware",
                                              zov_lib_impl::seams{blocks_of(profiles), finders.factory()});
    }

    // Starts discovery until the finder is built, then stops it.
    void run_discovery(::zov::discovery_and_query_proc* proc) {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        proc->start_discovery([](auto) {}, [](auto) {}, [](auto) {}, [](auto) {},
                              [&] {
                                  // Notifying under the lock keeps `cv` alive during the call: the
                                  // waiter cannot return and destroy these locals until the lock
                                  // is released.
                                  std::lock_guard lock(m);
                                  done = true;
                                  cv.notify_all();
                              });
        // Discovery is cancelled only after a finder was built; otherwise the tests might find no
        // count to read afterwards.
        finders.first_demo_count();
        proc->cancel();
        std::unique_lock lock(m);
        EXPECT_TRUE(cv.wait_for(lock, 10s, [&] { return done; }));
    }
};

TEST_F(lib_fixture, brands_in_registry_order_and_models_sorted_unique_without_developer_models) {
    // Each profile brings a case: "Sub 12" is registered before "Sub 10" to need sorting,
    // "Receiver A" occurs twice, "Dev: Lab receiver" must be dropped, and "Old Dev: kept" must
    // stay because the prefix is not at its start.
    testing::test_profile a(DALVREN, "D1", "Sub 12"), b(VELTRANE, "V1", "Receiver B"),
        c(DALVREN, "D2", "Sub 10"), d(VELTRANE, "V2", "Dev: Lab receiver"), e(VELTRANE, "V3", "Receiver A"),
        f(VELTRANE, "V4", "Receiver A"), g(VELTRANE, "V5", "Old Dev: kept");
    auto lib = make({&a, &b, &c, &d, &e, &f, &g});
    EXPECT_EQ(lib->supported_brands(), (std::vector<int>{DALVREN, VELTRANE}));
    EXPECT_EQ(lib->supported_models(DALVREN), (std::vector<std::string_view>{"Sub 10", "Sub 12"}));
    EXPECT_EQ(lib->supported_models(VELTRANE),
              (std::vector<std::string_view>{"Old Dev: kept", "Receiver A", "Receiver B"}));
    // A brand without a registered profile gives an empty list, not an error.
    EXPECT_TRUE(lib->supported_models(CORVITH).empty());
    const auto map = lib->supported_models_by_brand();
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(DALVREN), lib->supported_models(DALVREN));
    // The names are the profiles' own.
    EXPECT_EQ(lib->supported_models(DALVREN).back().data(), a.model_name().data());
}

TEST_F(lib_fixture, the_same_procedure_on_every_call_and_demo_mode_after_it_changes_nothing) {
    auto lib = make({});
    auto* first = lib->discovery_and_query_proc();
    ASSERT_NE(first, nullptr);
    // The flag is stored but is read only where the procedure is made, which has already happened,
    // so the finder gets 0 simulated devices.
    lib->set_demo_mode(true);
    EXPECT_EQ(lib->discovery_and_query_proc(), first);
    run_discovery(first);
    EXPECT_EQ(finders.first_demo_count(), 0u);
}

TEST_F(lib_fixture, demo_mode_makes_the_simulated_devices_before_the_first_discovery) {
    auto lib = make({});
    lib->set_demo_mode(true);
    run_discovery(lib->discovery_and_query_proc());
    // Kinds 1, 0, 2, 4, 3, 5: the Dalvren kind makes two subwoofers.
    EXPECT_EQ(finders.first_demo_count(), 7u);
}

TEST_F(lib_fixture, destroying_the_library_with_discovery_running_stops_it) {
    testing::log_capture log("DISCOVERY");
    auto lib = make({});
    auto* proc = lib->discovery_and_query_proc();
    // The callbacks capture nothing, so they may still run while the library is being destroyed.
    proc->start_discovery([](auto) {}, [](auto) {}, [](auto) {}, [](auto) {}, [] {});
    finders.first_demo_count();
    lib.reset();
    // Finding the destructor's line shows that the library held the last reference to the
    // procedure.
    EXPECT_TRUE(log.contains("~discovery_and_query_proc_impl()"));
}

TEST(zov_lib, initialize_logs_the_version_and_registers_the_installed_profiles) {
    testing::temp_folder folder{"zovlib"};
    // Captured before initialize, which logs the version as its first step.
    testing::log_capture log("ZOVLIB");
    async_dispatch_queue dispatcher;
    auto lib = zov_lib::initialize(&dispatcher, folder.path() + "/firmware", folder.path());
    ASSERT_TRUE(lib);
    EXPECT_TRUE(log.contains("Initializing version 3.2-237-ga089612"));
    // The cast holds because initialize creates a zov_lib_impl.
    EXPECT_EQ(static_cast<zov_lib_impl&>(*lib).registry().all_profiles.size(),
              installed_profile_blocks().b.size() + installed_profile_blocks().c.size());
}

} // namespace
} // namespace zov
