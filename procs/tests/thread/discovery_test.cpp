// The discovery loop on the virtual clock: arrival matching, updates, pruning,
// the re-announce at a restart, the failure rule, and the real finders (the
// loopback device server and the simulated devices).

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <net/if.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/brand.h"
#include "device/commands/command_generator.h"
#include "pals/common/multi_device_finder.h"
#include "pals/linux/network_device_finder.h"
#include "procs/discovery_and_query_proc_impl.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/scripted_device.h"
#include "tests/support/pals/demo_device_server.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using namespace mini_pals::discovery_and_connection;
using testing::network_record;
using testing::scripted_finder;
using err_t = discovery_and_query_proc::err_t;

// `at` is virtual time since the clock began, so differences between events do not depend on the
// machine's speed.
struct timed_event {
    std::string text;
    time_source::clock::duration at;
};

// Runs the real discovery loop against a scripted finder on a virtual clock. Device callbacks go
// both to `timeline`, with their virtual time for exact checks, and to `events`, which the test
// thread can wait on.
struct discovery_fixture : ::testing::Test {
    testing::scoped_virtual_clock clock;
    testing::inline_dispatcher dispatcher;
    testing::proc_test_profile sub{DALVREN, "DV SUB12", "Sub 12"};
    testing::proc_test_profile receiver{VELTRANE, "VLT jc", "Jc Receiver"};
    std::vector<const target_profile*> profiles{&sub, &receiver};
    target_profile_manager registry{0, testing::blocks_of(profiles)};
    // The procedure is given this vector's address, so a test that wants other kinds changes it
    // before make().
    std::vector<int> kinds{0, 3, 1, 2};
    std::shared_ptr<scripted_finder> finder = std::make_shared<scripted_finder>();
    std::atomic<int> builds{0};
    testing::event_log events;
    std::mutex mutex;
    std::vector<timed_event> timeline;
    std::unique_ptr<discovery_and_query_proc_impl> proc;

    void make(discovery_and_query_proc_impl::finder_factory factory = {}) {
        // The default factory hands out the current `finder` on each call, so a rebuild gets the
        // same scripted object back, with its counters and remaining failures.
        if (!factory)
            factory = [this](const std::vector<int>&, demo_device_list) -> std::shared_ptr<device_finder> {
                ++builds;
                return finder;
            };
        proc = std::make_unique<discovery_and_query_proc_impl>(&dispatcher, registry, &kinds,
                                                               demo_device_list{}, "", std::move(factory));
    }

    // Canceled from the discovery thread when this event is noted, so the
    // virtual time of the cancel is exact.
    std::string cancel_when;
    // Written under the mutex in note(); the test reads it after "done".
    time_source::clock::duration cancel_at{};

    void note(const std::string& what, const std::shared_ptr<const dev_info_t>& d) {
        const std::string text = what + " " + std::string(d->serial_number());
        {
            std::lock_guard lock(mutex);
            timeline.push_back({text, clock->elapsed()});
            if (text == cancel_when) {
                cancel_at = clock->elapsed();
                // Called with the mutex held. The "done" callback takes the same mutex, so it has
                // to come after this call and not from inside it.
                proc->cancel();
            }
        }
        // Told last, when the timeline entry is already stored, so a test woken by wait_for()
        // finds it in copy().
        events.add(text);
    }

    void start() {
        proc->start_discovery([this](auto d) { note("found", d); }, [this](auto d) { note("updated", d); },
                              [this](auto d) { note("lost", d); },
                              [this](err_t e) { events.add("error " + std::to_string(e)); },
                              [this] {
                                  {
                                      std::lock_guard lock(mutex);
                                      timeline.push_back({"done", clock->elapsed()});
                                  }
                                  events.add("done");
                              });
    }

    void stop() {
        // An earlier run may have left its own "done" in the list, so the wait is for one more
        // than were there before the cancel.
        const size_t done_before = events.count("done");
        proc->cancel();
        ASSERT_TRUE(events.wait_for("done", done_before + 1));
    }

    std::vector<timed_event> copy() {
        std::lock_guard lock(mutex);
        return timeline;
    }

    // Ends the loop while the whole fixture still exists. `cancel_when` and `cancel_at` are
    // declared after `proc`, so they would be destroyed before it if it were left to the
    // destructor.
    void TearDown() override {
        if (proc) {
            proc->cancel();
            proc.reset();
        }
    }
};

TEST_F(discovery_fixture,
       device_answering_every_second_is_found_once_updated_then_lost_30s_after_its_last_answer) {
    // The device answers for the first ten virtual seconds and is silent afterwards, which starts
    // the wait until it is lost.
    finder->on_search = [this](scripted_finder& f) {
        if (clock->elapsed() < 10s)
            f.queue(network_record("DV SUB12", "S1"));
    };
    // The loop cancels itself at the loss, so `cancel_at` is exact and no virtual time slips by
    // while the test thread wakes up.
    cancel_when = "lost S1";
    make();
    start();
    ASSERT_TRUE(events.wait_for("done"));
    const auto t = copy();
    EXPECT_EQ(events.count("found S1"), 1u);
    EXPECT_GE(events.count("updated S1"), 8u);
    EXPECT_EQ(t.front().text, "found S1");
    time_source::clock::duration last_update{}, lost_at{}, done_at{};
    // Each update overwrites the one before, so `last_update` ends as the time of the device's
    // last answer.
    for (const auto& e : t) {
        if (e.text == "updated S1")
            last_update = e.at;
        if (e.text == "lost S1")
            lost_at = e.at;
        if (e.text == "done")
            done_at = e.at;
    }
    // The loss must come strictly after 30 s, and the 500 ms above that allow for the loop
    // noticing it on a later turn.
    EXPECT_GT(lost_at - last_update, 30s);
    EXPECT_LE(lost_at - last_update, 30s + 500ms);
    // Stopping takes at most one tick of the loop.
    EXPECT_LE(done_at - cancel_at, discovery_and_query_proc_impl::tick + 50ms);
    EXPECT_GE(finder->stops, 1);
}

TEST_F(discovery_fixture, records_match_by_index_port_path_and_serial_and_unknown_models_are_never_reported) {
    std::shared_ptr<const dev_info_t> first, updated_a, second_port;
    finder->on_search = [](scripted_finder& f) {
        // All records come in one search, so the order of the events follows from the order of the
        // queue alone.
        if (f.searches != 1)
            return;
        // No profile fits this model, so the record gives no event.
        f.queue(network_record("NOT REGISTERED", "X1"));
        f.queue(network_record("DV SUB12", "A"));
        f.queue(network_record("DV SUB12", "A", "Kitchen"));       // another name, same device
        f.queue(network_record("DV SUB12", "A", "Lounge", 50002)); // another port: another device
        // Withdraws the device on the default port. The one on port 50002 stays, which shows that
        // the port is part of the match.
        auto gone = network_record("DV SUB12", "A");
        gone.withdrawn = true;
        f.queue(gone);
        auto unknown_gone = network_record("DV SUB12", "C");
        unknown_gone.withdrawn = true;
        // Serial C was never found, so its withdrawal gives no "lost C".
        f.queue(unknown_gone);
        // Matches the second device by port and serial, but its model now has no profile, so that
        // device is reported lost.
        f.queue(network_record("NOT REGISTERED", "A", "Lounge", 50002)); // known device loses its profile
    };
    make();
    // The first device found is kept in `first` and the next in `second_port`; both have serial A,
    // so the event texts cannot tell them apart.
    proc->start_discovery(
        [this, &first, &second_port](auto d) {
            (first ? second_port : first) = d;
            note("found", d);
        },
        [this, &updated_a](auto d) {
            updated_a = d;
            note("updated", d);
        },
        [this](auto d) { note("lost", d); }, [](err_t) {}, [this] { events.add("done"); });
    ASSERT_TRUE(events.wait_for("lost A", 2));
    stop();
    std::vector<std::string> texts;
    for (const auto& e : copy())
        texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"found A", "updated A", "found A", "lost A", "lost A"}));
    // The first snapshot keeps its own texts after the device was updated, and is known as the same device.
    ASSERT_TRUE(first);
    ASSERT_TRUE(updated_a);
    // An update gives a new object and leaves the old one as it was, so a holder of the first
    // snapshot never sees it change.
    EXPECT_NE(updated_a, first);
    EXPECT_TRUE(updated_a->same_device(*first));
    EXPECT_FALSE(second_port->same_device(*first));
    // The name from before the "Kitchen" update.
    EXPECT_EQ(first->friendly_name(), "Lounge");
    // Taken from the profile, not from the record, which says "DV SUB12".
    EXPECT_EQ(first->model_name(), "Sub 12");
    EXPECT_EQ(first->brand_name(), "Dalvren");
    EXPECT_TRUE(first->profile_flag());
    EXPECT_FALSE(first->is_state_3());
}

TEST_F(discovery_fixture, restart_reannounces_known_devices_which_are_lost_15s_later_without_answers) {
    finder->on_search = [](scripted_finder& f) {
        // Both runs use the same finder, so its search count goes on and the second run gets no
        // answer.
        if (f.searches == 1)
            f.queue(network_record("VLT jc", "R1"));
    };
    cancel_when = "found R1";
    make();
    start();
    ASSERT_TRUE(events.wait_for("done"));
    {
        // The discovery thread uses both of these under the same mutex. Emptying the timeline
        // makes t[0] the first event after the restart.
        std::lock_guard lock(mutex);
        timeline.clear();
        cancel_when = "lost R1";
    }
    // Stopped, nothing sleeps: the virtual time stands still until the restart.
    const auto restart_at = clock->elapsed();
    start();
    ASSERT_TRUE(events.wait_for("done", 2));
    const auto t = copy();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[0].text, "found R1");
    // Equal, not merely close: a known device is announced before the loop lets any time pass.
    EXPECT_EQ(t[0].at, restart_at);
    EXPECT_EQ(t[1].text, "lost R1");
    // A device that was only announced again has 15 s to answer, half the 30 s it gets after a
    // real answer.
    EXPECT_GT(t[1].at - restart_at, 15s);
    EXPECT_LE(t[1].at - restart_at, 15s + 500ms);
}

TEST_F(discovery_fixture,
       start_while_the_canceled_loop_is_still_ending_runs_it_again_with_the_new_callbacks) {
    // The next screen starts discovery while the last one's cancel is still on its way out of the loop.
    std::promise<void> canceled, restarted;
    // The first search finds R1. The second cancels from inside the loop and is then held there
    // until the test has called start() again. Later searches find R1 once more, which gives the
    // update.
    finder->on_search = [&](scripted_finder& f) {
        if (f.searches != 2)
            f.queue(network_record("VLT jc", "R1"));
        else {
            proc->cancel();
            // Reached in the second search only; a promise that is set twice would throw.
            canceled.set_value();
            restarted.get_future().wait();
        }
    };
    make();
    start();
    canceled.get_future().wait();
    // The loop is still stuck in the search here, so this start surely meets a canceled run that
    // has not ended.
    start();
    restarted.set_value();
    // The known device is announced again to the new callbacks, and the loop searches on.
    ASSERT_TRUE(events.wait_for("found R1", 2));
    ASSERT_TRUE(events.wait_for("updated R1"));
    // The restart took over the canceled run, so that run never reports its end; the one "done"
    // comes from the stop() below.
    EXPECT_EQ(events.count("done"), 0u);
    stop();
    EXPECT_EQ(events.count("done"), 1u);
}

TEST_F(discovery_fixture, the_second_failure_in_a_row_is_reported_once_and_the_finder_is_rebuilt) {
    struct row {
        int failures;
        size_t errors;
    };
    // One failure is passed over in silence, the second in a row is reported, and the third and
    // fourth add no further report.
    for (const row r : {row{1, 0}, row{2, 1}, row{4, 1}}) {
        SCOPED_TRACE(r.failures);
        finder = std::make_shared<scripted_finder>();
        finder->failures_left = r.failures;
        // Noted once the scripted failures are used up, so waiting for it means that the loop has
        // recovered.
        finder->on_search = [this](scripted_finder&) { events.add("searched"); };
        builds = 0;
        // The event list is kept from round to round, so each round compares against the counts at
        // its start.
        const size_t errors_before = events.count("error 1");
        const size_t searched_before = events.count("searched");
        make();
        start();
        ASSERT_TRUE(events.wait_for("searched", searched_before + 1));
        stop();
        EXPECT_EQ(events.count("error 1") - errors_before, r.errors);
        // Each failure costs one rebuild on top of the first build: four failures make five
        // builds.
        EXPECT_EQ(builds, r.failures + 1);
        // The factory reads `finder` through the fixture, so the procedure has to go before the
        // next round replaces it.
        proc.reset();
    }
}

TEST_F(discovery_fixture, cancel_during_the_retry_loop_ends_it_without_device_callbacks) {
    // More failures than the loop can use up before the cancel, so it never gets as far as a
    // search that could report a device.
    finder->failures_left = 1000000;
    make();
    start();
    ASSERT_TRUE(events.wait_for("error 1"));
    stop();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 1", "done"}));
}

// A network finder that looks only on the loopback address and asks the
// server's discovery responder.
std::shared_ptr<device_finder> loopback_network_finder(uint16_t responder_port) {
    local_ipv4_address lo;
    // This field is in network byte order, while the target below takes the constant as it stands,
    // in host order.
    lo.address = htonl(INADDR_LOOPBACK);
    lo.interface_index = if_nametoindex("lo");
    return std::make_shared<network_device_finder>(finder_network, std::vector<local_ipv4_address>{lo},
                                                   discovery_target{INADDR_LOOPBACK, responder_port}, 0);
}

TEST_F(discovery_fixture, device_of_the_loopback_server_is_reported_and_connects_over_tcp) {
    auto device = std::make_shared<testing::scripted_device>(nlohmann::json{
        {"__friendly_name", "Served"}, {"__model_name", "VLT jc"}, {"__serial_number", "SN42"}});
    testing::demo_server_ports ports;
    testing::demo_device_server server(device, ports);
    // Leaves the network finder alone, so the device can only have come from the loopback server.
    kinds = {finder_kind_network};
    finder_factories factories;
    // The port is asked for when the finder is built, by which time the server is already running.
    factories.network = [&server] { return loopback_network_finder(server.discovery_port()); };
    std::shared_ptr<const dev_info_t> found;
    make([&factories](const std::vector<int>& k, demo_device_list d) -> std::shared_ptr<device_finder> {
        return make_device_finder(k, std::move(d), factories);
    });
    proc->start_discovery(
        [this, &found](auto d) {
            // Keeps the first device only, so a later announcement does not replace the one under
            // test.
            if (!found)
                found = d;
            events.add("found");
        },
        [](auto) {}, [](auto) {}, [](err_t) {}, [this] { events.add("done"); });
    ASSERT_TRUE(events.wait_for("found"));
    EXPECT_EQ(found->friendly_name(), "Served");
    EXPECT_EQ(found->model_name(), "Jc Receiver");
    EXPECT_EQ(found->serial_number(), "SN42");
    EXPECT_EQ(found->path(), "127.0.0.1");

    std::shared_ptr<connection_holder> holder;
    discovery_and_query_proc::connect_callbacks cb;
    cb.on_connected = [&](std::shared_ptr<connection_holder> h) {
        holder = std::move(h);
        events.add("connected");
    };
    cb.on_error = [this](err_t e) { events.add("connect error " + std::to_string(e)); };
    cb.on_canceled = [this] { events.add("connect canceled"); };
    // Connecting works while discovery is still running; it is stopped only after the connection
    // is made.
    proc->connect(found, true, cb);
    ASSERT_TRUE(events.wait_for("connected"));
    stop();
    ASSERT_TRUE(holder);
    // Compared by address: the holder points to the registered profile that the served model name
    // "VLT jc" picked out, not to a copy.
    EXPECT_EQ(holder->profile, &receiver);
    EXPECT_FALSE(holder->is_demo);
    EXPECT_EQ(holder->passcode, nullptr);
    basic_command_generator query;
    query.add_query(command_mode::getter, "identity", "__serial_number");
    query.commands.back().timeout = 2000ms;
    // A real exchange over TCP after discovery has stopped, so the connection does not depend on
    // the loop.
    EXPECT_TRUE(holder->helper.execute_commands(&query));
    EXPECT_EQ(query.commands.back().last_reply, "SN42");
}

TEST_F(discovery_fixture, connect_before_any_discovery_fails_to_connect) {
    make();
    auto record = network_record("DV SUB12", "S1");
    // Built by hand, because no finder has run that could have produced it.
    auto info = std::make_shared<const dev_info_impl>(record, &sub);
    discovery_and_query_proc::connect_callbacks cb;
    cb.on_error = [this](err_t e) { events.add("connect error " + std::to_string(e)); };
    cb.on_canceled = [this] { events.add("connect canceled"); };
    cb.on_connected = [this](auto) { events.add("connected"); };
    const auto cancel = proc->connect(info, true, cb);
    ASSERT_TRUE(events.wait_for("connect error 2"));
    // The attempt has already ended with its error, so there is nothing left to cancel and no
    // cancel callback may follow.
    EXPECT_FALSE(cancel());
    EXPECT_EQ(events.all().size(), 1u);
}

} // namespace
} // namespace zov
