/*
 * Lets a test run discovery and connection against chosen profiles and then check the order of
 * what happened. make() builds the registry and the procedure, discover_first() yields a device to
 * connect to, and callbacks() turns each step of a connection into a text event. Tests synchronise
 * on those events or on wait_idle(), and make() has to come before the other helpers that use
 * proc.
 */
#pragma once
// A discovery procedure over a registry of chosen profiles, with the
// callbacks of a connection recorded as events on the virtual clock.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "procs/discovery_and_query_proc_impl.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov::testing {

struct connection_fixture : ::testing::Test {
    using proc_t = discovery_and_query_proc;

    // Declared first, so it is in place before the other members and outlives them.
    scoped_virtual_clock clock;
    inline_dispatcher dispatcher;
    event_log events;
    std::vector<int> kinds{mini_pals::discovery_and_connection::finder_kind_demo};
    std::unique_ptr<target_profile_manager> registry;
    std::unique_ptr<discovery_and_query_proc_impl> proc;
    std::shared_ptr<connection_holder> holder;

    // Passed on by make(), so a test that needs a directory sets it beforehand.
    std::string firmware_dir;

    // The holder goes first, then the procedure. Left to member order, firmware_dir would be
    // destroyed before both.
    ~connection_fixture() override {
        holder.reset();
        proc.reset();
    }

    void make(const std::vector<const target_profile*>& profiles,
              mini_pals::discovery_and_connection::demo_device_list demos,
              discovery_and_query_proc_impl::finder_factory factory = {}) {
        registry = std::make_unique<target_profile_manager>(0, blocks_of(profiles));
        proc = std::make_unique<discovery_and_query_proc_impl>(
            &dispatcher, *registry, &kinds, std::move(demos), firmware_dir, std::move(factory));
    }

    // Runs discovery until the first device is found, then stops it.
    std::shared_ptr<const dev_info_t> discover_first() {
        // The callbacks write to these locals by reference, so the function must not return before
        // "done" has been recorded.
        std::shared_ptr<const dev_info_t> first;
        std::mutex m;
        proc->start_discovery(
            [&](auto d) {
                std::lock_guard lock(m);
                // Keeps the first device; later finds add only another event.
                if (!first)
                    first = d;
                events.add("found");
            },
            [](auto) {}, [](auto) {}, [](proc_t::err_t) {}, [this] { events.add("done"); });
        EXPECT_TRUE(events.wait_for("found"));
        proc->cancel();
        EXPECT_TRUE(events.wait_for("done"));
        std::lock_guard lock(m);
        return first;
    }

    proc_t::connect_callbacks callbacks() {
        proc_t::connect_callbacks cb;
        cb.on_update_check = [this] { events.add("update check"); };
        cb.on_update_versions = [this](std::string c, std::string o) {
            events.add("versions " + c + " " + o);
        };
        cb.on_update_progress = [this](unsigned p) { events.add("progress " + std::to_string(p)); };
        cb.on_error = [this](proc_t::err_t e) { events.add("error " + std::to_string(e)); };
        cb.on_canceled = [this] { events.add("canceled"); };
        cb.on_connected = [this](std::shared_ptr<connection_holder> h) {
            // Stored before the event, so a test woken by "connected" finds the holder set.
            holder = std::move(h);
            events.add("connected");
        };
        cb.on_passcode_request = [this](proc_t::passcode_reply) { events.add("passcode?"); };
        return cb;
    }

    // Waits until the connection ended one way or another.
    void wait_idle() { ASSERT_TRUE(wait_until_idle(*proc)); }
};

} // namespace zov::testing
