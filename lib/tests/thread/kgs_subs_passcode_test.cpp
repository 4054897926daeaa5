// A subwoofer locked with a passcode, connected through the connection
// procedure with its real profile: the user is asked, "CPC1" and the code
// unlock it, and no log shows the code.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <sstream>

#include "device/connection/connection_helper.h"
#include "device/demo/demo_connection.h"
#include "device/demo/demo_subwoofer.h"
#include "device/properties/property_names.h"
#include "pals/common/multi_device_finder.h"
#include "procs/discovery_and_query_proc_impl.h"
#include "profiles/kgs_subs.h"
#include "profiles/registry_blocks.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov {
namespace {

using namespace mini_pals::discovery_and_connection;
using proc_t = discovery_and_query_proc;

// Takes one simulated subwoofer through being locked and then unlocked, with no hardware. A first
// connection, made straight on the shim, stores "4711" and is closed before the reset. The
// discovery procedure then finds the same shim and connects to it, and the passcode callback
// answers wrongly once before it gives the right code. The log captures come first and are
// searched last, so they cover both connections and the teardown.
TEST(kgs_subs_passcode, a_passcode_set_and_a_reset_lock_the_subwoofer_until_the_user_gives_it) {
    testing::log_capture helper_log("connection_helper"), discovery_log("DISCOVERY"),
        property_log("PROPERTY"), command_log("command"), shim_log("SHIM");
    testing::scoped_virtual_clock clock;
    testing::inline_dispatcher dispatcher;
    testing::event_log events;
    std::vector<int> kinds{finder_kind_demo};
    target_profile_manager registry(0, registered_profile_blocks());
    const target_profile* profile = registry.find("DV SUB12");
    // Casting a null pointer gives null, so a name the registry does not know stops the test here
    // too, before the profile is used.
    ASSERT_NE(dynamic_cast<const kgs_subs*>(profile), nullptr);

    // The user sets a passcode; it holds from the next connection on.
    auto device = std::make_shared<device_shim::device_shim_kgs>("", device_shim::kgs_dalvren,
                                                                 std::istringstream("{}"));
    {
        // The inner block ends the helper and its connection before the reset, so the procedure
        // later connects to a device that nothing here still holds open.
        connection_helper helper(
            std::make_shared<device_shim::shim_connection>(device, device->descriptor(0)));
        auto passcode = profile->lookup_property(property_names::passcode);
        auto set = passcode->set_value(std::string("4711"));
        ASSERT_TRUE(helper.execute_commands(set.get()));
    }
    device->reset();

    auto proc = std::make_unique<discovery_and_query_proc_impl>(&dispatcher, registry, &kinds,
                                                                demo_device_list{device}, "", nullptr);
    std::shared_ptr<const dev_info_t> found;
    std::mutex m;
    proc->start_discovery(
        [&](auto d) {
            std::lock_guard lock(m);
            // A repeated report leaves the first one in place. It is stored before the event is
            // added, so `found` is set once the wait below succeeds.
            if (!found)
                found = d;
            events.add("found");
        },
        [](auto) {}, [](auto) {}, [](proc_t::err_t) {}, [&] { events.add("done"); });
    ASSERT_TRUE(events.wait_for("found"));
    proc->cancel();
    ASSERT_TRUE(events.wait_for("done"));

    std::shared_ptr<connection_holder> holder;
    proc_t::connect_callbacks cb;
    cb.on_error = [&](proc_t::err_t e) { events.add("error " + std::to_string(e)); };
    cb.on_canceled = [&] { events.add("canceled"); };
    cb.on_connected = [&](std::shared_ptr<connection_holder> h) {
        holder = std::move(h);
        events.add("connected");
    };
    int asked = 0;
    cb.on_passcode_request = [&](proc_t::passcode_reply reply) {
        events.add("passcode?");
        // The first request gets "1234" and the second "4711", so the connection can succeed only
        // if a refused code leads to another request.
        reply(++asked == 1 ? "1234" : "4711");
    };
    proc->connect(found, true, cb);
    ASSERT_TRUE(events.wait_for("connected"));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(events.count("error 3"), 0u);
    // The connection and the procedure go before the logs are read, so that lines written while
    // they shut down are searched as well.
    holder.reset();
    proc.reset();
    for (const auto* log : {&helper_log, &discovery_log, &property_log, &command_log, &shim_log})
        for (const auto& line : log->lines()) {
            EXPECT_EQ(line.find("4711"), std::string::npos) << line;
            EXPECT_EQ(line.find("1234"), std::string::npos) << line;
        }
    // Shows that the commands did reach the log in masked form; with empty logs the search above
    // would pass without proving anything.
    EXPECT_TRUE(helper_log.contains("TX: 'CPC****'"));
    EXPECT_TRUE(helper_log.contains("TX: 'SPC****'"));
}

} // namespace
} // namespace zov
