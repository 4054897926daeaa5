// A generation-3 receiver offering an online update, connected through the
// connection procedure: the download starts only once the user accepted.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "device/demo/demo_connection.h"
#include "procs/discovery_and_query_proc_impl.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/scripted_device.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov {
namespace {

using namespace mini_pals::discovery_and_connection;
using proc_t = discovery_and_query_proc;

struct gen3_online_update : ::testing::Test {
    testing::scoped_virtual_clock clock;
    testing::inline_dispatcher dispatcher;
    testing::event_log events;
    std::vector<int> kinds{0};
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
    std::vector<const target_profile*> profiles{&gen3_models::hux_pb};
    target_profile_manager registry{0, testing::blocks_of(profiles)};
    std::unique_ptr<discovery_and_query_proc_impl> proc;
    std::shared_ptr<connection_holder> holder;

    gen3_online_update() {
        // The check: the device reports checking once, then done.
        auto polls = std::make_shared<std::atomic<int>>(0);
        device->on_get("FWSTAT", [polls](auto, std::string_view mnemonic, std::string_view,
                                         std::vector<std::string>& replies) {
            replies.push_back(fmt::format("{}{};", mnemonic, ++*polls == 1 ? 1 : 2));
            return true;
        });
        finder->on_connect = [this](const auto& record) {
            return std::make_shared<device_shim::shim_connection>(device, record);
        };
        finder->on_search = [](testing::scripted_finder& f) {
            if (f.searches == 1)
                f.queue(testing::network_record("HUX pb", "SCRIPTED01"));
        };
        proc = std::make_unique<discovery_and_query_proc_impl>(
            &dispatcher, registry, &kinds, demo_device_list{}, "",
            [this](const std::vector<int>&, demo_device_list) -> std::shared_ptr<device_finder> {
                return finder;
            });
    }

    ~gen3_online_update() override {
        holder.reset();
        proc.reset();
    }

    std::shared_ptr<const dev_info_t> discover() {
        std::shared_ptr<const dev_info_t> first;
        std::mutex m;
        proc->start_discovery(
            [&](auto d) {
                std::lock_guard lock(m);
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
            holder = std::move(h);
            events.add("connected");
        };
        cb.on_passcode_request = [this](proc_t::passcode_reply) { events.add("passcode?"); };
        cb.on_firmware_prompt = [this](std::string current, std::string offered,
                                       proc_t::firmware_reply reply) {
            events.add("prompt " + current + " " + offered);
            reply(proc_t::ignore);
        };
        return cb;
    }
};

TEST_F(gen3_online_update, a_refused_offer_never_sends_the_download_command) {
    const auto d = discover();
    ASSERT_TRUE(d);
    proc->connect(d, true, callbacks());
    ASSERT_TRUE(events.wait_for("connected"));
    EXPECT_EQ(events.count("update check"), 1u);
    EXPECT_EQ(events.count("prompt 2.4.0 2.5.0"), 1u);
    EXPECT_EQ(events.count("progress 0"), 0u);
    const auto sent = device->commands();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "FWCHECK0"), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "FWDOWN0"), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "FWINST"), sent.end());
}

} // namespace
} // namespace zov
