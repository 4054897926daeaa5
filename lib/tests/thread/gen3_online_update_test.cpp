// A generation-3 receiver offering an online update, connected through the
// connection procedure: the download starts only once the user accepted.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "device/demo/demo_connection.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "tests/support/device/scripted_device.h"
#include "tests/support/procs/connection_fixture.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov {
namespace {

using namespace mini_pals::discovery_and_connection;
using proc_t = discovery_and_query_proc;

// Joins a scripted device and a scripted finder to the shared connection fixture. The device's
// stored values describe the offer, and the handlers set in the constructor replace the answers
// that must change over time.
struct gen3_online_update : testing::connection_fixture {
    // A processor at 2.4.0 whose online check offers 2.5.0.
    std::shared_ptr<testing::scripted_device> device =
        std::make_shared<testing::scripted_device>(nlohmann::json{{"IDS", "1.0.70"},
                                                                  {"NMSVER", "2.4.0"},
                                                                  {"FTSC", "0"},
                                                                  {"FWNVER", "2.5.0"},
                                                                  {"FWSTAT", "0"},
                                                                  {"FWPERC", "0"},
                                                                  {"FWCHECK", ""},
                                                                  {"FWDOWN", ""},
                                                                  {"FWINST", ""}});
    std::shared_ptr<testing::scripted_finder> finder = std::make_shared<testing::scripted_finder>();

    gen3_online_update() {
        // The check: the device reports checking once, then done.
        auto polls = std::make_shared<std::atomic<int>>(0);
        // Answers in place of the stored FWSTAT of 0: the first poll gets FWSTAT1; and each later
        // one FWSTAT2;. The counter is shared with the handler because it must outlive the
        // constructor.
        device->on_get("FWSTAT", [polls](auto, std::string_view mnemonic, std::string_view,
                                         std::vector<std::string>& replies) {
            replies.push_back(fmt::format("{}{};", mnemonic, ++*polls == 1 ? 1 : 2));
            return true;
        });
        finder->on_connect = [this](const auto& record) {
            return std::make_shared<device_shim::shim_connection>(device, record);
        };
        // Only the first search queues the device, so a repeated search does not report it twice.
        finder->on_search = [](testing::scripted_finder& f) {
            if (f.searches == 1)
                f.queue(testing::network_record("HUX pb", "SCRIPTED01"));
        };
        kinds = {0};
        // The factory ignores its arguments and returns the fixture's finder, so the procedure
        // uses the handlers installed above.
        make({&gen3_models::hux_pb}, {},
             [this](const std::vector<int>&, demo_device_list) -> std::shared_ptr<device_finder> {
                 return finder;
             });
    }

    // Starts from the shared fixture's callbacks and replaces only the firmware prompt.
    proc_t::connect_callbacks callbacks() {
        auto cb = connection_fixture::callbacks();
        cb.on_firmware_prompt = [this](std::string current, std::string offered,
                                       proc_t::firmware_reply reply) {
            // Logged before the reply, because the reply is what lets the connection go on.
            events.add("prompt " + current + " " + offered);
            reply(proc_t::ignore);
        };
        return cb;
    }
};

// Turning down the offer must not end the connection: it still reaches "connected", with one
// check, one prompt and no progress.
TEST_F(gen3_online_update, a_refused_offer_never_sends_the_download_command) {
    const auto d = discover_first();
    ASSERT_TRUE(d);
    proc->connect(d, true, callbacks());
    ASSERT_TRUE(events.wait_for("connected"));
    EXPECT_EQ(events.count("update check"), 1u);
    EXPECT_EQ(events.count("prompt 2.4.0 2.5.0"), 1u);
    EXPECT_EQ(events.count("progress 0"), 0u);
    const auto sent = device->commands();
    // Shows that the update path was really entered. Without it, the missing download and install
    // commands below would prove nothing.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "FWCHECK0"), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "FWDOWN0"), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "FWINST"), sent.end());
}

} // namespace
} // namespace zov
