// Connections: the passcode questions against the simulated subwoofer, cancel,
// one-shot replies answered twice, and the firmware checks with fake managers.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/brand.h"
#include "device/demo/demo_connection.h"
#include "device/demo/demo_subwoofer.h"
#include "procs/discovery_and_query_proc_impl.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/device/scripted_device.h"
#include "tests/support/procs/connection_fixture.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using namespace mini_pals::discovery_and_connection;
using proc_t = discovery_and_query_proc;
using err_t = proc_t::err_t;

// Online update that the test describes; its commands are empty.
struct fake_self_update final : self_update_firmware_manager {
    // Only update_info() carries this flag. is_update_newer() answers true whatever it holds, so a
    // test that wants no update on offer clears this one.
    bool newer = true;
    version_t current{1, 0, 0};
    // No command here changes the device, so after an "installation" it still reports its old
    // version and never this one.
    version_t offered{2, 0, 0};

    // The commands are empty, not absent: the caller gets a real generator that yields nothing, so
    // no step has a null to handle.
    std::unique_ptr<command_generator> get_verify_supports_self_update() override { return empty(); }
    bool is_update_newer() override { return true; }
    std::unique_ptr<command_generator> check_for_update_commands(bool) override { return empty(); }
    // The word struct is needed because the method has the same name as its return type and hides
    // it inside the class.
    struct update_info update_info() override {
        return {newer, current, offered};
    }
    std::unique_ptr<command_generator> download_and_install_commands() override { return empty(); }
    static std::unique_ptr<command_generator> empty() { return std::make_unique<basic_command_generator>(); }
};

// A firmware manager with only the minimum-version check.
struct minimum_only_manager final : online_update_firmware_manager {
    explicit minimum_only_manager(bool ok) : recent_enough(ok) {}
    bool has_minimum_version_check() override { return true; }
    // The verdict is written while the generator is being made, so it depends on the constructor
    // argument alone and not on any reply from the device.
    std::unique_ptr<command_generator> minimum_version_check(bool& fulfilled) override {
        fulfilled = recent_enough;
        return std::make_unique<basic_command_generator>();
    }
    bool recent_enough;
};

// An update from the bundled file: four commands, the last of which makes
// the device report the bundled version.
struct file_update_manager final : firmware_manager {
    // v must hold a version_t. The result lists the bundled version first, while the prompt
    // callback in the tests takes the current one first. For a device at 1.0.0 this gives "2.0.0",
    // "1.0.0", true; at 2.0.0 or above the last value is false.
    firmware_update_offer update_offer(const property_value& v) override {
        const auto current = std::get<version_t>(v);
        return {bundled.to_string(), current.to_string(), current < bundled};
    }
    // Equality, not order: a device at 3.0.0 gets no offer from update_offer(), yet does not count
    // as having the bundled version either.
    bool is_bundled_version(const property_value& v) override { return std::get<version_t>(v) == bundled; }
    // Counts its calls so that a test can tell how often an update was prepared. The parts stay
    // empty because update_commands() ignores the data it is given.
    update_parts make_update() override {
        ++preparations;
        return {};
    }
    // Builds three PRG writes and then one IDS write. The version has to come last, so that the
    // device reports 2.0.0 only after all blocks are in. The number of commands also fixes the
    // percentages that the progress test expects, so adding a block here changes that list.
    std::unique_ptr<command_generator> update_commands(std::string_view, const property_value&,
                                                       const firmware_update_context*) override {
        auto gen = std::make_unique<basic_command_generator>();
        for (const char* block : {"1", "2", "3"})
            gen->add_set(command_mode::both, "block", "PRG", block);
        gen->add_set(command_mode::both, "version", "IDS", bundled.to_string());
        return gen;
    }
    // Yields no generator and leaves the counter untouched. The new IDS value that the file update
    // test checks can come only from update_commands().
    std::unique_ptr<command_generator> file_update_commands(std::string_view, const property_value&,
                                                            uint32_t&,
                                                            const firmware_update_context*) override {
        return nullptr;
    }
    version_t bundled{2, 0, 0};
    int preparations = 0;
};

using testing::connection_fixture;

// Keeps the order and any repeats, so a comparison with a list also proves that no percent came
// twice. The prefix is nine characters long with its space: "progress 25" leaves "25", which
// becomes 25. Text without digits after it would make stoul throw.
std::vector<unsigned> progress_of(testing::event_log& events) {
    std::vector<unsigned> values;
    for (const auto& e : events.all())
        if (e.starts_with("progress "))
            values.push_back(static_cast<unsigned>(std::stoul(e.substr(9))));
    return values;
}

// The passcode is pasted into the JSON as it is: "4711" gives {"SPC":"4711","CPC":"0"}. A quote or
// backslash in it would break the text.
std::shared_ptr<device_shim::device_shim> locked_subwoofer(const std::string& passcode) {
    return std::make_shared<device_shim::device_shim_kgs>(
        "", device_shim::kgs_dalvren, std::istringstream(R"({"SPC":")" + passcode + R"(","CPC":"0"})"));
}

TEST_F(connection_fixture, wrong_passcode_asks_again_and_the_right_one_unlocks_without_being_logged) {
    // The captures come before make(), so that discovery, both answers, the reconnection and the
    // closing are all covered by the search for the passcode below.
    testing::log_capture helper_log("connection_helper"), discovery_log("DISCOVERY"),
        property_log("PROPERTY"), command_log("command"), shim_log("SHIM");
    testing::proc_test_profile sub(DALVREN, "DV SUB12", "Sub 12");
    sub.has_passcode = true;
    make({&sub}, {locked_subwoofer("4711")});
    const auto device = discover_first();
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->is_state_3());

    auto cb = callbacks();
    int asked = 0;
    cb.on_passcode_request = [&](proc_t::passcode_reply reply) {
        events.add("passcode?");
        if (++asked == 1) {
            reply("0000");
        } else {
            reply("4711");
            reply("0000"); // a second answer changes nothing
        }
    };
    proc->connect(device, true, cb);
    ASSERT_TRUE(events.wait_for("connected"));
    // The wrong answer leads to a second question. A third would mean that the late "0000" had
    // been taken as an answer too.
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->is_demo);
    ASSERT_NE(holder->passcode, nullptr);
    // Every reconnection unlocks the device again.
    EXPECT_TRUE(holder->helper.reconnect());
    // Released before the logs are read, so that lines written while it goes away are searched as
    // well.
    holder.reset();
    for (const auto* log : {&helper_log, &discovery_log, &property_log, &command_log, &shim_log})
        for (const auto& line : log->lines())
            EXPECT_EQ(line.find("4711"), std::string::npos) << line;
    // The loop above would also pass on empty logs. This shows that a passcode command was logged,
    // with its digits masked.
    EXPECT_TRUE(helper_log.contains("CPC****"));
}

TEST_F(connection_fixture, cancel_at_the_passcode_question_posts_only_canceled) {
    testing::proc_test_profile sub(DALVREN, "DV SUB12", "Sub 12");
    sub.has_passcode = true;
    make({&sub}, {locked_subwoofer("4711")});
    const auto device = discover_first();
    ASSERT_TRUE(device);
    const auto cancel = proc->connect(device, true, callbacks());
    // Waiting for the question makes sure that the cancel arrives while an answer is pending, not
    // at some earlier step.
    ASSERT_TRUE(events.wait_for("passcode?"));
    EXPECT_TRUE(cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    // A late event would be missed if the counts were read at once. After this wait the attempt is
    // over, so a second cancel has nothing to stop and returns false.
    wait_idle();
    EXPECT_FALSE(cancel());
    EXPECT_EQ(events.count("connected") + events.count("error 3"), 0u);
}

TEST_F(connection_fixture, destroying_discovery_while_a_connection_asks_for_the_passcode_cancels_it) {
    testing::proc_test_profile sub(DALVREN, "DV SUB12", "Sub 12");
    sub.has_passcode = true;
    make({&sub}, {locked_subwoofer("4711")});
    const auto d = discover_first();
    proc->connect(d, true, callbacks());
    ASSERT_TRUE(events.wait_for("passcode?"));
    // Nothing waits after this line, so "canceled" must have been posted by the time the
    // destructor returns.
    proc.reset();
    EXPECT_EQ(events.count("canceled"), 1u);
    EXPECT_EQ(events.count("connected"), 0u);
}

TEST_F(connection_fixture, device_without_passcode_property_connects_without_a_question) {
    testing::proc_test_profile sub(DALVREN, "DV SUB12", "Sub 12");
    // The device holds the same passcode as in the tests above, but has_passcode is not set. The
    // profile therefore decides whether the question is asked.
    make({&sub}, {locked_subwoofer("4711")});
    const auto d = discover_first();
    const auto cancel = proc->connect(d, true, callbacks());
    ASSERT_TRUE(events.wait_for("connected"));
    EXPECT_EQ(events.count("passcode?"), 0u);
    EXPECT_EQ(holder->passcode, nullptr);
    EXPECT_FALSE(cancel()); // handed over: no longer cancelable
}

// A scripted device reached through a scripted finder, so the test sees its connection.
struct scripted_device_fixture : connection_fixture {
    // The IDS value is the "current" version in the update tests below. PRG is the property that
    // file_update_manager writes its blocks to.
    std::shared_ptr<testing::scripted_device> device =
        std::make_shared<testing::scripted_device>(nlohmann::json{{"IDS", "1.0.0"}, {"PRG", "0"}});
    std::shared_ptr<testing::scripted_finder> finder = std::make_shared<testing::scripted_finder>();
    // Weak, so that the test does not keep the connection alive itself: expired() then shows that
    // the last owner has let go.
    std::weak_ptr<device_connection> connection;

    // The record's kind: 0 and 3 are the kinds whose passcode is checked.
    int32_t record_kind = kind_network;

    // Sets up the finder, builds the procedure around it and returns the first device found. A
    // test must set record_kind and its own on_connect before this call. The search hook holds
    // profile by reference, so the profile must outlive the searches.
    std::shared_ptr<const dev_info_t> connectable(const target_profile& profile) {
        // A hook that the test has already set is kept; the default one reaches the shared
        // scripted device.
        if (!finder->on_connect)
            finder->on_connect = [this](const auto& record) {
                auto c = std::make_shared<device_shim::shim_connection>(device, record);
                connection = c;
                return c;
            };
        finder->on_search = [this, &profile](testing::scripted_finder& f) {
            // Only the first search queues the record, so a repeated search does not deliver the
            // same device again.
            if (f.searches != 1)
                return;
            auto record = testing::network_record(std::string(profile.model_id()), "SCRIPTED01");
            record.kind = record_kind;
            f.queue(record);
        };
        make({&profile}, {},
             [this](const std::vector<int>&, demo_device_list) -> std::shared_ptr<device_finder> {
                 return finder;
             });
        return discover_first();
    }
};

TEST_F(scripted_device_fixture, device_closing_mid_reply_to_the_passcode_check_fails_the_query) {
    testing::proc_test_profile profile(DALVREN, "DV SUB12", "Sub 12");
    profile.has_passcode = true;
    record_kind = 0;
    finder->on_connect = [this](const auto&) -> testing::scripted_finder::connection_ptr {
        // Whatever the command, the reply is the fragment "CP", which stops short of a whole key
        // such as CPC.
        auto c = std::make_shared<testing::scripted_connection>(
            [](std::string_view) { return std::vector<std::string>{"CP"}; });
        c->break_when_drained = true;
        c->fail_reconnect = true;
        // This hook replaces the default one, so it has to note the connection itself. A weak
        // pointer that was never assigned is expired too, and the last check would then prove
        // nothing.
        connection = c;
        return c;
    };
    const auto d = connectable(profile);
    proc->connect(d, true, callbacks());
    ASSERT_TRUE(events.wait_for("error 3"));
    wait_idle();
    // A reply that was cut off must not pass for a wrong passcode, which would bring up the
    // question.
    EXPECT_EQ(events.count("passcode?") + events.count("connected"), 0u);
    EXPECT_TRUE(connection.expired());
}

TEST_F(scripted_device_fixture, firmware_below_minimum_ends_with_its_error_and_closes_the_connection) {
    testing::proc_test_profile old_one(std::make_unique<minimum_only_manager>(false), VELTRANE, "VLT jc",
                                       "Jc");
    proc_t::connect_callbacks cb = callbacks();
    auto d = connectable(old_one);
    ASSERT_TRUE(d);
    const auto c = proc->connect(d, true, cb);
    ASSERT_TRUE(events.wait_for("error 0"));
    wait_idle();
    EXPECT_TRUE(connection.expired());
    EXPECT_EQ(events.count("connected"), 0u);
    // The attempt has already ended with its error, so there is nothing left to cancel.
    EXPECT_FALSE(c());
}

TEST_F(scripted_device_fixture, recent_enough_firmware_connects) {
    // Differs from the test above only in the manager's answer, which shows that the check itself
    // does not stop a connection.
    testing::proc_test_profile recent(std::make_unique<minimum_only_manager>(true), VELTRANE, "VLT jc", "Jc");
    const auto d = connectable(recent);
    proc->connect(d, true, callbacks());
    ASSERT_TRUE(events.wait_for("connected"));
}

TEST_F(scripted_device_fixture, device_back_with_another_version_than_offered_fails_the_update) {
    testing::log_capture log("DISCOVERY");
    testing::proc_test_profile profile(VELTRANE, "VLT jc", "Jc");
    profile.version_from_device = true;
    profile.self_update = [] { return std::make_unique<fake_self_update>(); };
    auto cb = callbacks();
    cb.on_firmware_prompt = [this](std::string current, std::string offered, proc_t::firmware_reply reply) {
        events.add("prompt " + current + " " + offered);
        reply(proc_t::update);
        reply(proc_t::ignore); // a second answer changes nothing
    };
    const auto d = connectable(profile);
    // Taken after discovery, so that only time spent on the connection counts towards the wait
    // checked at the end.
    const auto start = clock->elapsed();
    proc->connect(d, true, cb);
    ASSERT_TRUE(events.wait_for("error 4"));
    wait_idle();
    EXPECT_EQ(events.count("prompt 1.0.0 2.0.0"), 1u);
    EXPECT_EQ(events.count("versions 1.0.0 2.0.0"), 1u);
    EXPECT_EQ(events.count("progress 0"), 1u);
    EXPECT_EQ(events.count("progress 100"), 1u);
    // The successful file update goes on from 100 to 101. Here the run stops at 100, because the
    // version comparison fails.
    EXPECT_EQ(events.count("progress 101"), 0u);
    EXPECT_EQ(events.count("connected"), 0u);
    EXPECT_TRUE(log.contains("Firmware did not match after an update. expected:2.0.0, got:1.0.0"));
    // It waited 20 s for the restart on the virtual clock, besides the 2 s pause.
    EXPECT_GE(clock->elapsed() - start, 22s);
}

TEST_F(scripted_device_fixture, no_newer_online_firmware_shows_the_current_version_twice_and_connects) {
    testing::proc_test_profile profile(VELTRANE, "VLT jc", "Jc");
    profile.self_update = [] {
        auto m = std::make_unique<fake_self_update>();
        // The manager still names 2.0.0 as offered. The test expects 1.0.0 in both places, so that
        // version must not be shown when it is not newer.
        m->newer = false;
        return m;
    };
    const auto d = connectable(profile);
    proc->connect(d, true, callbacks());
    ASSERT_TRUE(events.wait_for("connected"));
    EXPECT_EQ(events.count("update check"), 1u);
    EXPECT_EQ(events.count("versions 1.0.0 1.0.0"), 1u);
    EXPECT_EQ(events.count("progress 0"), 0u);
}

TEST_F(scripted_device_fixture, offered_online_update_without_a_prompt_is_not_installed) {
    testing::proc_test_profile profile(VELTRANE, "VLT jc", "Jc");
    profile.self_update = [] { return std::make_unique<fake_self_update>(); };
    const auto d = connectable(profile);
    proc->connect(d, true, callbacks());
    ASSERT_TRUE(events.wait_for("connected"));
    EXPECT_EQ(events.count("update check"), 1u);
    EXPECT_EQ(events.count("versions 1.0.0 2.0.0"), 0u);
    // An empty list rules out every percent, including the 0 that the installing tests see first.
    EXPECT_TRUE(progress_of(events).empty());
}

TEST_F(scripted_device_fixture, file_update_reports_each_percent_once_and_ends_with_the_bundled_version) {
    firmware_dir = "/firmware";
    auto manager = std::make_unique<file_update_manager>();
    // Taken before the move, which hands the manager to the profile. The pointer is good only as
    // long as the profile keeps it.
    auto* fw = manager.get();
    testing::proc_test_profile profile(std::move(manager), VELTRANE, "VLT jc", "Jc");
    profile.version_from_device = true;
    auto cb = callbacks();
    cb.on_firmware_prompt = [this](std::string current, std::string offered, proc_t::firmware_reply reply) {
        events.add("prompt " + current + " " + offered);
        reply(proc_t::update);
    };
    const auto d = connectable(profile);
    proc->connect(d, true, cb);
    ASSERT_TRUE(events.wait_for("connected"));
    EXPECT_EQ(events.count("prompt 1.0.0 2.0.0"), 1u);
    // Each of the four commands is worth a quarter: 25, 50, 75, and then 99 in place of 100 for
    // the last one. The values 100 and 101 come after the commands.
    EXPECT_EQ(progress_of(events), (std::vector<unsigned>{0, 25, 50, 75, 99, 100, 101}));
    EXPECT_EQ(fw->preparations, 1);
    EXPECT_EQ(device->value("IDS"), "2.0.0");
    // The holder must carry the version read after the update, not the 1.0.0 that the prompt
    // showed. A missing property gives null, hence the check before it is dereferenced.
    const auto* version = holder->properties.value(property_names::firmware_version);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::get<version_t>(*version), version_t(2, 0, 0));
}

TEST_F(scripted_device_fixture, file_update_answered_ignore_connects_without_updating) {
    firmware_dir = "/firmware";
    testing::proc_test_profile profile(std::make_unique<file_update_manager>(), VELTRANE, "VLT jc", "Jc");
    profile.version_from_device = true;
    auto cb = callbacks();
    cb.on_firmware_prompt = [](std::string, std::string, proc_t::firmware_reply reply) {
        reply(proc_t::ignore);
    };
    const auto d = connectable(profile);
    proc->connect(d, true, cb);
    ASSERT_TRUE(events.wait_for("connected"));
    EXPECT_TRUE(progress_of(events).empty());
    // Had any of the manager's commands run to the end, IDS would read 2.0.0.
    EXPECT_EQ(device->value("IDS"), "1.0.0");
}

} // namespace
} // namespace zov
