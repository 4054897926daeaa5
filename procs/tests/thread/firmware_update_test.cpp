// The firmware update on the virtual clock against a scripted device that
// takes the programming records, restarts after the startup information and
// comes back with a version the test chooses.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/brand.h"
#include "core/named_logger.h"
#include "device/firmware/base_firmware_manager.h"
#include "procs/firmware_update_proc_impl.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/firmware_file_builder.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using mini_pals::discovery_and_connection::dc_exception;

// The manager and the update files share this number; a file built with product + 1 is refused as
// wrong_file.
constexpr uint32_t product = 0xFFFF0042;
// Bytes per programming record: the default 400-byte payload makes 25 records, the 20000-byte one
// 1250.
constexpr uint32_t block_size = 16;

// Answers sets with ";" and queries with what it holds; "PRGF01…" restarts it,
// and it is unreachable for the first reconnects after that.
class rebooting_device final : public testing::scripted_connection {
public:
    // The responder captures this, so the answers follow the fields below as they stand when each
    // command arrives; a test can set them after construction, before it starts the procedure.
    rebooting_device() {
        responder = [this](std::string_view sent) -> std::vector<std::string> {
            // Drops the last character, the ";" terminator, so "IDS?;" is compared as "IDS?".
            const std::string text(sent.substr(0, sent.size() - 1));
            if (text == "IDS?")
                return {"IDS" + version + ";"};
            if (text == "PRGS0?")
                return {"PRGS01;"};
            // Each refusal uses up one count, so with refuse_start = 1 the first "FWM1;" gets
            // "!FWM1;" and the second is accepted with ";".
            if (text.starts_with("FWM") && refuse_start > 0) {
                --refuse_start;
                return {"!" + text + ";"};
            }
            // The record itself is still acknowledged with ";" below. The version changes here at
            // once, but the procedure can only read it after a reconnect has succeeded.
            if (text.starts_with("PRGF01")) {
                rebooting = true;
                version = version_after;
            }
            return {";"};
        };
    }

    void reconnect(const hook_t& hook) override {
        // The short circuit keeps reconnects before the restart out of the count. With
        // back_on_attempt = 3, attempts 1 and 2 throw and attempt 3 goes through, leaving the
        // counter at 3; with 1 the first attempt succeeds.
        if (rebooting && ++reconnects_after_reboot < back_on_attempt) {
            events.emplace_back("reconnect");
            throw dc_exception("no route to host", "reconnect");
        }
        scripted_connection::reconnect(hook);
    }

    int count_sent(std::string_view prefix) const {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(),
                                              [&](const std::string& s) { return s.starts_with(prefix); }));
    }

    std::string version = "1.0.0";
    std::string version_after = "1.2.42";
    int refuse_start = 0;
    // Number of the first reconnect after the restart that succeeds, counted from 1.
    int back_on_attempt = 1;
    bool rebooting = false;
    int reconnects_after_reboot = 0;
};

struct firmware_fixture : ::testing::Test {
    testing::scoped_virtual_clock clock;
    testing::running_dispatcher dispatcher;
    // Refers into the dispatcher, which therefore has to be declared first.
    testing::event_log& events = dispatcher.events;
    // Where the callbacks go; a table test gives each case its own.
    testing::event_log* log = &events;
    testing::temp_folder folder{"zov_fwproc"};
    // Counts how often the manager was asked for update parts, which shows whether a retry built a
    // new update or went on with the old one. It precedes the profile because the profile's
    // factory increments it.
    std::atomic<int> factory_calls{0};
    testing::proc_test_profile profile{
        std::make_unique<base_firmware_manager>(
            version_t(9, 9, 9), "FW v1.2.42.upd", version_t(0, 0, 0), 2, product, block_size,
            [this] {
                ++factory_calls;
                auto start = std::make_unique<basic_command_generator>();
                // Goes out as "FWM1;", the command that refuse_start makes the device turn down.
                start->add_set(command_mode::setter, "update mode", "FWM", "1");
                // Applies to the command just added, so it has to follow add_set.
                start->commands.back().timeout = 1000ms;
                return firmware_manager::update_parts{std::move(start), nullptr,
                                                      std::make_unique<base_firmware_update_context>()};
            }),
        VELTRANE, "VLT fw", "Fw"};
    std::shared_ptr<rebooting_device> device = std::make_shared<rebooting_device>();
    // Declared after the clock, dispatcher, profile and device so that it is destroyed before
    // them. The tests also reset it themselves before they read the results or let a local log or
    // profile go out of scope.
    std::unique_ptr<firmware_update_proc> proc;

    // Four log lines per programming record would dominate the run time.
    named_logger helper_log{"connection_helper"};
    // Read before the constructor body raises the level, so the destructor can put the old one
    // back for the tests that follow.
    spdlog::level::level_enum helper_level = helper_log.get()->level();

    firmware_fixture() {
        profile.version_from_device = true;
        helper_log.get()->set_level(spdlog::level::warn);
    }
    ~firmware_fixture() override { helper_log.get()->set_level(helper_level); }

    // An update file with build 42, written under `name`: 400 bytes, or
    // 20000 (1250 records) where every per-mille step must show.
    std::string write_file(const std::string& name, uint32_t build = 42, uint32_t bytes = 400) {
        // The build goes into the file's contents independently of the name, so a test can make
        // the two disagree: "FW v1.2.41.upd" with the default build 42 is such a file.
        return folder.write(
            name, testing::firmware_file(2, build, product, testing::firmware_sub_payload(7, bytes)));
    }

    // The profile is passed on as a bare pointer, so one given by the caller must live until proc
    // is reset. Null selects the fixture's own.
    void start(const std::string& path, const testing::proc_test_profile* p = nullptr) {
        auto holder = make_connection_holder(connection_helper(device));
        holder->dispatcher = &dispatcher.queue;
        holder->profile = p ? p : &profile;
        // Each callback copies the log pointer as it is now. Pointing log elsewhere later does not
        // redirect a running procedure, and the log it started with must outlive it.
        proc = make_firmware_update_proc(
            holder, path, [l = log](firmware_update_proc::err_t e) { l->add("error " + std::to_string(e)); },
            [l = log] { l->add("canceled"); },
            [l = log](version_t v) { l->add("completed " + v.to_string()); },
            [l = log](double percent) { l->add(fmt::format("progress {:.1f}", percent)); });
        proc->start();
    }
};

TEST_F(firmware_fixture, device_back_on_the_third_attempt_completes_with_rising_progress) {
    device->back_on_attempt = 3;
    // 1250 records advance the progress by 0.08 percent each, less than one displayed step of 0.1,
    // so no step is skipped and both 0.1 and 99.9 must appear.
    start(write_file("FW v1.2.42.upd", 42, 20000));
    ASSERT_TRUE(events.wait_for("completed 1.2.42"));
    proc.reset();
    auto all = events.all();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all.front(), "progress 0.0");
    EXPECT_EQ(all[1], "progress 0.1");
    EXPECT_EQ(all[all.size() - 3], "progress 99.9");
    EXPECT_EQ(all[all.size() - 2], "progress 100.0");
    EXPECT_EQ(all.back(), "completed 1.2.42");
    double last = 0;
    // Leaves out the leading "progress 0.0" and the final "completed"; substr(9) below cuts off
    // "progress ". Strictly greater also means that no value is reported twice.
    for (size_t i = 1; i + 1 < all.size(); ++i) {
        const double value = std::stod(all[i].substr(9));
        EXPECT_GT(value, last) << all[i];
        last = value;
    }
    EXPECT_EQ(device->reconnects_after_reboot, 3);
    // Three attempts of twenty one-second sleeps, nothing else.
    EXPECT_EQ(clock->elapsed(), 60s);
}

TEST_F(firmware_fixture, update_errors_and_what_the_user_saw_before) {
    struct error_case {
        const char* file_name;
        uint32_t build;
        const char* version_after;
        int back_on_attempt;
        std::string error;
        const char* log;
        bool programmed;
    };
    // Both cases end in error 2, so only the log text tells them apart. In the first the device
    // returns with 1.2.43 instead of the file's 1.2.42; in the second the version would be right,
    // but the device is back only on attempt 31, after the procedure has given up.
    const error_case cases[] = {
        {"FW v1.2.42.upd", 42, "1.2.43", 1, "error 2",
         "Failed to update device firmware (device refused update file)", true},
        {"FW v1.2.42.upd", 42, "1.2.42", 31, "error 2",
         "Failed to update device firmware (couldn't find device after reboot)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        testing::log_capture lines("FIRMWARE_UPDATE");
        testing::event_log seen;
        log = &seen;
        // A new device per case, because the restart flag, the reconnect count and the sent
        // commands carry over within one.
        device = std::make_shared<rebooting_device>();
        device->version_after = c.version_after;
        device->back_on_attempt = c.back_on_attempt;
        start(write_file(c.file_name, c.build));
        ASSERT_TRUE(seen.wait_for(c.error));
        // An error leaves the procedure waiting for resume or cancel, so cancel is still accepted
        // and is answered with its own callback.
        EXPECT_TRUE(proc->cancel());
        ASSERT_TRUE(seen.wait_for("canceled"));
        proc.reset();
        const auto all = seen.all();
        EXPECT_EQ(all[all.size() - 2], c.error);
        EXPECT_EQ(seen.count(c.error), 1u);
        // Programming had reached its end before the failure, so the user saw 100 percent once and
        // then the error.
        EXPECT_EQ(seen.count("progress 100.0"), c.programmed ? 1u : 0u);
        EXPECT_TRUE(lines.contains(c.log));
        EXPECT_EQ(device->count_sent("PRGS01") > 0, c.programmed);
    }
}

// A file that cannot be used is refused before the device is touched: the
// update mode is never entered, so nothing is left to undo.
TEST_F(firmware_fixture, a_file_that_cannot_be_used_is_refused_before_anything_is_sent) {
    // Gives the file its size without writing any contents, which keeps the gigabyte cases quick.
    const auto sparse = [this](const char* name, uint64_t size) {
        const std::string path = folder.write(name, "");
        std::filesystem::resize_file(path, size);
        return path;
    };
    struct bad_file {
        const char* what;
        std::string path;
        firmware_update_proc::err_t error;
    };
    // The two large sizes lie on either side of the signed 32-bit limit of 2147483648 bytes, so a
    // size that turns negative in an int would show up in the 3 GB case.
    const bad_file cases[] = {
        {"another product",
         folder.write("FW v1.2.42.upd",
                      testing::firmware_file(2, 42, product + 1, testing::firmware_sub_payload(7, 400))),
         firmware_update_proc::wrong_file},
        {"a name without its build", write_file("FW v1.2.41.upd"), firmware_update_proc::wrong_file},
        {"five bytes", folder.write("five v1.2.42.upd", "UPD\x01\x02"),
         firmware_update_proc::unreadable_file},
        {"empty", folder.write("empty v1.2.42.upd", ""), firmware_update_proc::unreadable_file},
        {"1.9 GB", sparse("large v1.2.42.upd", 1'900'000'000ull), firmware_update_proc::unreadable_file},
        {"3 GB", sparse("huge v1.2.42.upd", 3'000'000'000ull), firmware_update_proc::unreadable_file},
        {"missing", folder.path() + "/gone v1.2.42.upd", firmware_update_proc::unreadable_file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::log_capture lines("FIRMWARE_UPDATE");
        testing::event_log seen;
        log = &seen;
        device = std::make_shared<rebooting_device>();
        start(c.path);
        ASSERT_TRUE(seen.wait_for("error " + std::to_string(c.error)));
        EXPECT_TRUE(proc->cancel());
        ASSERT_TRUE(seen.wait_for("canceled"));
        proc.reset();
        // Only the version was asked for, and no update was ever shown in progress.
        EXPECT_EQ(device->sent, std::vector<std::string>{"IDS?;"});
        EXPECT_EQ(seen.all(), (std::vector<std::string>{"error " + std::to_string(c.error), "canceled"}));
        // A refused file is no failure of the program's.
        EXPECT_EQ(lines.errors(), 0u);
        // The refusal still has to leave a trace in the log, just below error level.
        EXPECT_FALSE(lines.lines().empty());
    }
}

// A unit that updates itself online: its manager offers nothing from a file.
class online_only_manager final : public online_update_firmware_manager {};

// Error 5 stands apart from error 1, which a profile with no manager at all gets. Not even the
// version query goes out here, unlike for a refused file.
TEST_F(firmware_fixture, a_unit_that_takes_no_file_is_told_apart_and_never_asked_anything) {
    testing::proc_test_profile online{std::make_unique<online_only_manager>(), VELTRANE, "VLT online",
                                      "Online"};
    online.version_from_device = true;
    testing::log_capture lines("FIRMWARE_UPDATE");
    start(write_file("FW v1.2.42.upd"), &online);
    ASSERT_TRUE(events.wait_for("error 5"));
    EXPECT_TRUE(proc->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    proc.reset();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 5", "canceled"}));
    EXPECT_EQ(lines.errors(), 0u);
    EXPECT_TRUE(device->sent.empty());
}

TEST_F(firmware_fixture, a_profile_without_firmware_manager_reports_error_1_and_no_progress) {
    testing::proc_test_profile plain{VELTRANE, "VLT plain", "Plain"};
    testing::log_capture lines("FIRMWARE_UPDATE");
    start(write_file("FW v1.2.42.upd"), &plain);
    ASSERT_TRUE(events.wait_for("error 1"));
    EXPECT_TRUE(proc->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    proc.reset();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 1", "canceled"}));
    EXPECT_EQ(lines.errors(), 0u);
}

TEST_F(firmware_fixture, a_retry_after_a_failed_session_start_starts_a_fresh_update) {
    // One refusal: the first attempt ends in error 0 before any programming record, and the resume
    // finds the device willing.
    device->refuse_start = 1;
    start(write_file("FW v1.2.42.upd"));
    ASSERT_TRUE(events.wait_for("error 0"));
    EXPECT_EQ(device->count_sent("PRG"), 0);
    proc->resume();
    ASSERT_TRUE(events.wait_for("completed 1.2.42"));
    proc.reset();
    // One call for the refused attempt and one for the resume: the parts are built anew, not
    // reused.
    EXPECT_EQ(factory_calls, 2);
    // The start sequence went out again before any programming record.
    ASSERT_GE(device->sent.size(), 3u);
    // Indexes 1 and 2 are neighbours, so the resume sends nothing between the refused start
    // command and its repetition.
    EXPECT_EQ(device->sent[1], "FWM1;");
    EXPECT_EQ(device->sent[2], "FWM1;");
    EXPECT_EQ(device->sent[3], "PRGS01;");
}

TEST_F(firmware_fixture, cancel_during_the_reboot_wait_gives_canceled) {
    // Far beyond the attempts the procedure makes, so the update cannot complete however fast the
    // virtual clock runs through the wait.
    device->back_on_attempt = 100;
    start(write_file("FW v1.2.42.upd"));
    ASSERT_TRUE(events.wait_for("progress 100.0"));
    EXPECT_TRUE(proc->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    proc.reset();
    EXPECT_EQ(events.count("completed 1.2.42"), 0u);
}

} // namespace
} // namespace zov
