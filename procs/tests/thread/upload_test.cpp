// The upload and the erase against a simulated device in memory: progress
// per command on the procedure thread, failures that wait for the user and
// rerun the whole generator, cancel before and after the commit point, and a
// correction name that cannot smuggle a second command to the device.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "core/brand.h"
#include "device/demo/demo_connection.h"
#include "procs/erase_zov_proc_impl.h"
#include "procs/upload_proc_impl.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/device/scripted_device.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov {
namespace {

using namespace std::chrono_literals;

// Long enough for a loaded machine; the silent device waits this long per command.
constexpr auto short_timeout = 500ms;

// Uploads the name and four parts, erases three parts, each a set the device
// confirms; records what the procedure asked for and on which thread.
class upload_profile final : public testing::proc_test_profile {
public:
    using proc_test_profile::proc_test_profile;

    // Taking control sends CTRL1 and giving it back sends CTRL0. The tests look for the final
    // CTRL0 to see that the device was released.
    std::unique_ptr<command_generator> control_commands(bool enter, bool,
                                                        const measurement_context*) const override {
        return commands({{"CTRL", enter ? "1" : "0"}});
    }
    std::unique_ptr<command_generator>
    upload_commands(std::string name, const measurement_context*, const levels_per_profile&, distance_units,
                    const distances_per_profile&, const phase_filters_per_profile&,
                    const target_customizations_map&, const rate_filters_per_profile&,
                    const profile_enables_t&, const profile_names_t&) const override {
        {
            // The call comes in on the procedure thread. The name is noted before a possible
            // refusal, so names also counts the runs whose document was refused.
            std::lock_guard lock(mutex);
            names.push_back(name);
            generator_thread = std::this_thread::get_id();
        }
        // Thrown while the commands are being built, before any of them is sent. The procedure
        // reports it as error 1, not as the error 0 of a failed command.
        if (refuse_document)
            throw std::invalid_argument("the document holds no correction for this device");
        // The name goes out raw: only the procedure stands between it and the device.
        return commands({{"ZN", name}, {"UA", "1"}, {"UB", "2"}, {"UC", "3"}, {"UD", "4"}});
    }
    std::unique_ptr<command_generator> erase_commands() const override {
        // The device starts with these values at "1", so a "0" afterwards proves that the command
        // arrived.
        return commands({{"EA", "0"}, {"EB", "0"}, {"EC", "0"}});
    }

    static std::unique_ptr<command_generator>
    commands(std::initializer_list<std::pair<std::string, std::string>> sets) {
        auto gen = std::make_unique<basic_command_generator>();
        for (const auto& [mnemonic, value] : sets) {
            gen->add_set(command_mode::both, "set " + mnemonic, mnemonic, value);
            // Set on the command just added, so it must follow add_set. A silent device would
            // otherwise hold up a test for the generator's default timeout.
            gen->commands.back().timeout = short_timeout;
        }
        return gen;
    }

    // Mutable, like the records it guards, because the profile's methods are const and still have
    // to note what they were asked.
    mutable std::mutex mutex;
    mutable std::vector<std::string> names;
    // Lets a test check that progress is reported on the very thread that built the commands.
    mutable std::thread::id generator_thread;
    // The document cannot be written into this device: nothing to retry.
    std::atomic<bool> refuse_document{false};
};

struct upload_fixture : ::testing::Test {
    testing::running_dispatcher dispatcher;
    // An alias for the dispatcher's own log, so it has to be declared after the dispatcher.
    testing::event_log& events = dispatcher.events;
    // Runs callbacks on the procedure thread itself.
    testing::inline_dispatcher inline_queue;
    upload_profile profile{VELTRANE, "VLT up", "Up"};
    // The upload's values start at "0" or empty and the erase's at "1", so both procedures leave a
    // visible change. The device outlives any single procedure, and its state and command log
    // carry over between runs in one test.
    std::shared_ptr<testing::scripted_device> device =
        std::make_shared<testing::scripted_device>(nlohmann::json{{"CTRL", "0"},
                                                                  {"ZN", ""},
                                                                  {"UA", "0"},
                                                                  {"UB", "0"},
                                                                  {"UC", "0"},
                                                                  {"UD", "0"},
                                                                  {"EA", "1"},
                                                                  {"EB", "1"},
                                                                  {"EC", "1"}});
    // Mnemonics the device refuses while set.
    std::mutex refusing_mutex;
    // Changed by the test while the device's handlers read it during a run, hence the mutex.
    std::vector<std::string> refusing;
    persisted_file session;
    std::mutex progress_mutex;
    std::vector<std::string> progress;
    std::vector<std::thread::id> progress_threads;
    // The progress call after which the procedure is canceled; 0: never.
    unsigned cancel_after = 0;
    // The last member, so it is destroyed first, while the device, profile, log and progress
    // records its callbacks use still exist.
    std::unique_ptr<upload_proc> proc;

    // Opens a new connection to the same device on every call. The holder keeps plain pointers to
    // the dispatcher and the profile, which the fixture owns.
    std::shared_ptr<connection_holder> make_holder(dispatcher_t* d) {
        auto conn = std::make_shared<device_shim::shim_connection>(device, device->descriptor(0));
        auto h = make_connection_holder(connection_helper(conn));
        h->dispatcher = d;
        h->profile = &profile;
        return h;
    }

    upload_fixture() {
        // Only these three mnemonics can be refused; naming another one in refuse has no effect.
        // They cover control, a command in the middle of the upload and one in the middle of the
        // erase.
        for (const char* m : {"CTRL", "UC", "EB"})
            device->on_set(m, [this](device_shim::state_iterator member, std::string_view mnemonic,
                                     std::string_view, std::string_view value,
                                     std::vector<std::string>& replies) {
                std::lock_guard lock(refusing_mutex);
                // Returning false refuses the set and leaves the old value in place. When it
                // accepts, the handler has to store the value and add the reply itself, or the
                // confirming query would not find the new value.
                if (std::find(refusing.begin(), refusing.end(), mnemonic) != refusing.end())
                    return false;
                *member = std::string(value);
                replies.emplace_back(";");
                return true;
            });
    }

    // Replaces the whole list, so an empty one lifts every refusal.
    void refuse(std::vector<std::string> mnemonics) {
        std::lock_guard lock(refusing_mutex);
        refusing = std::move(mnemonics);
    }

    upload_session_base::progress_callback record_progress() {
        return [this](unsigned done, unsigned total) {
            std::lock_guard lock(progress_mutex);
            // Written as done/total, for example "2/5" for the second of five commands.
            progress.push_back(fmt::format("{}/{}", done, total));
            progress_threads.push_back(std::this_thread::get_id());
            // Cancels from inside the progress call, on the procedure thread, so the point of the
            // cancel is exact and does not depend on timing. The count starts at 1, which is why 0
            // never matches.
            if (done == cancel_after)
                proc->cancel();
        };
    }

    // Without a dispatcher the callbacks go through the fixture's running queue; a test that has
    // to answer on the procedure thread builds its procedure with the inline one.
    void make_upload(std::string name, dispatcher_t* d = nullptr) {
        proc = make_upload_proc(
            make_holder(d ? d : &dispatcher.queue), std::move(name), &session,
            [this](upload_proc::err_t e) { events.add("error " + std::to_string(e)); },
            [this] { events.add("canceled"); }, [this] { events.add("completed"); }, record_progress());
    }
    void make_erase() {
        proc = make_erase_proc(
            make_holder(&dispatcher.queue),
            [this](upload_proc::err_t e) { events.add("error " + std::to_string(e)); },
            [this] { events.add("canceled"); }, [this] { events.add("completed"); }, record_progress());
    }

    // The set commands the device received, without the confirming queries.
    std::vector<std::string> sets_received() {
        auto all = device->commands();
        std::erase_if(all, [](const std::string& c) { return c.ends_with('?'); });
        return all;
    }

    // The sets the device received from the last one starting with `first`.
    std::vector<std::string> received_from_last(const std::string& first) {
        const auto all = sets_received();
        // Searches backwards for the last match. The base of a reverse iterator lies one past its
        // element, so stepping back by one includes the match: with CTRL1, ZNDen, UA1 and a search
        // for ZNDen, the result is ZNDen, UA1. No match gives an empty list.
        auto it = std::find_if(all.rbegin(), all.rend(),
                               [&](const std::string& c) { return c.starts_with(first); });
        return it == all.rend() ? std::vector<std::string>{}
                                : std::vector<std::string>(std::prev(it.base()), all.end());
    }
};

TEST_F(upload_fixture, upload_reports_each_command_on_the_procedure_thread_and_completes) {
    testing::log_capture log("UPLOAD");
    make_upload("Living room");
    proc->start();
    ASSERT_TRUE(events.wait_for("completed"));
    // Destroying the procedure first lets the test read the progress records without taking their
    // lock.
    proc.reset();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"completed"}));
    EXPECT_EQ(progress, (std::vector<std::string>{"1/5", "2/5", "3/5", "4/5", "5/5"}));
    for (const auto& id : progress_threads)
        EXPECT_EQ(id, profile.generator_thread);
    // Together with the loop above this shows that progress comes from the procedure's thread and
    // not from the test's.
    EXPECT_NE(profile.generator_thread, std::this_thread::get_id());
    // Every set is followed by its confirming query. Control is taken before the name goes out and
    // given back after the last part.
    EXPECT_EQ(device->commands(),
              (std::vector<std::string>{"CTRL1", "CTRL?", "ZNLiving room", "ZN?", "UA1", "UA?", "UB2", "UB?",
                                        "UC3", "UC?", "UD4", "UD?", "CTRL0", "CTRL?"}));
    EXPECT_TRUE(log.contains("Upload start"));
    EXPECT_TRUE(log.contains("Upload completed"));
}

TEST_F(upload_fixture,
       failure_half_way_reports_error_0_and_resume_reruns_the_generator_from_its_first_command) {
    refuse({"UC"});
    make_upload("Den");
    proc->start();
    ASSERT_TRUE(events.wait_for("error 0"));
    // Lifted before the resume, or the rerun would fail at UC again.
    refuse({});
    {
        // Drops the counts of the failed runs, so the list compared below holds just those of the
        // rerun and shows that it began at 1/5.
        std::lock_guard lock(progress_mutex);
        progress.clear();
    }
    proc->resume();
    ASSERT_TRUE(events.wait_for("completed"));
    proc.reset();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 0", "completed"}));
    EXPECT_EQ(progress, (std::vector<std::string>{"1/5", "2/5", "3/5", "4/5", "5/5"}));
    // The helper's own retry and the user's: three runs, the last one whole.
    const auto all = device->commands();
    EXPECT_EQ(std::count(all.begin(), all.end(), "ZNDen"), 3);
    // The last run sends the name and all four parts, not merely the ones after the failure, and
    // the release of control closes it.
    EXPECT_EQ(received_from_last("ZNDen"),
              (std::vector<std::string>{"ZNDen", "UA1", "UB2", "UC3", "UD4", "CTRL0"}));
}

TEST_F(upload_fixture, refused_exclusive_control_reports_each_attempt_and_never_starts_the_upload) {
    testing::log_capture log("UPLOAD");
    refuse({"CTRL"});
    make_upload("Den");
    proc->start();
    ASSERT_TRUE(events.wait_for("error 0"));
    // Resumed while control is still refused, so the attempt fails and is reported a second time.
    proc->resume();
    ASSERT_TRUE(events.wait_for("error 0", 2));
    EXPECT_FALSE(log.contains("Upload start"));
    EXPECT_EQ(log.count("Critical network error - couldn't prepare for upload"), 2u);
    refuse({});
    proc->resume();
    ASSERT_TRUE(events.wait_for("completed"));
    proc.reset();
    // The commands were requested once, in the attempt that got control; the two refused attempts
    // never reached the generator.
    EXPECT_EQ(profile.names.size(), 1u);
}

TEST_F(upload_fixture, cancel_at_the_error_prompt_gives_canceled_and_ends_the_device_session) {
    refuse({"UC"});
    make_upload("Den");
    proc->start();
    ASSERT_TRUE(events.wait_for("error 0"));
    // True means the cancel was accepted: a procedure waiting at an error prompt has not passed
    // its commit point.
    EXPECT_TRUE(proc->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    proc.reset();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 0", "canceled"}));
    // Nothing was set after the release, so the cancel sent no further parts.
    EXPECT_EQ(received_from_last("CTRL0"), (std::vector<std::string>{"CTRL0"}));
    EXPECT_EQ(device->value("CTRL"), "0");
}

TEST_F(upload_fixture, cancel_during_the_upload_stops_after_the_current_command) {
    // The cancel is given at 2/5. The name is the first set and UA1 the second, yet UB2 is still
    // expected at the device, while UC3 must not be: one command gets through before the cancel
    // takes effect.
    cancel_after = 2;
    make_upload("Den");
    proc->start();
    ASSERT_TRUE(events.wait_for("canceled"));
    proc.reset();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"canceled"}));
    const auto all = device->commands();
    EXPECT_NE(std::find(all.begin(), all.end(), "UB2"), all.end());
    EXPECT_EQ(std::find(all.begin(), all.end(), "UC3"), all.end());
    // A canceled upload still hands control back.
    EXPECT_EQ(sets_received().back(), "CTRL0");
    EXPECT_EQ(device->value("CTRL"), "0");
}

TEST_F(upload_fixture, cancel_after_the_commit_point_returns_false_and_completed_still_arrives) {
    // The completion runs on the procedure thread, right after the commit point.
    bool cancel_result = true;
    proc = make_upload_proc(
        make_holder(&inline_queue), "Den", &session,
        [this](upload_proc::err_t e) { events.add("error " + std::to_string(e)); },
        [this] { events.add("canceled"); },
        [this, &cancel_result] {
            // The inline queue runs this on the procedure thread, before the procedure can go on.
            // The cancel comes too late and is turned down, and no "canceled" may follow.
            cancel_result = proc->cancel();
            events.add("completed");
        },
        nullptr);
    proc->start();
    ASSERT_TRUE(events.wait_for("completed"));
    proc.reset();
    EXPECT_FALSE(cancel_result);
    EXPECT_EQ(events.all(), (std::vector<std::string>{"completed"}));
}

TEST_F(upload_fixture, a_start_or_a_cancel_made_from_a_refused_documents_report_is_heard) {
    // The report runs on the procedure thread itself, exactly when the task lets it go.
    profile.refuse_document = true;
    bool canceled_from_report = true;
    proc = make_upload_proc(
        make_holder(&inline_queue), "Den", &session,
        [this, &canceled_from_report](upload_proc::err_t e) {
            events.add("error " + std::to_string(e));
            // Only the first report starts the procedure again. Without the condition each refusal
            // would start another run, and the test would never settle.
            if (events.count("error 1") == 1) {
                canceled_from_report = proc->cancel();
                proc->start();
            }
        },
        [this] { events.add("canceled"); }, [this] { events.add("completed"); }, nullptr);
    proc->start();
    // The second start ran: its own refusal came back.
    ASSERT_TRUE(events.wait_for("error 1", 2));
    // The run had already failed when its report came, so there was nothing left to cancel.
    EXPECT_FALSE(canceled_from_report);
    EXPECT_TRUE(proc->failed());
    EXPECT_FALSE(proc->active());
    proc.reset();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 1", "error 1"}));
    // One request for each run, which confirms that the start from the callback was a full new
    // run.
    EXPECT_EQ(profile.names.size(), 2u);
    // Each run gave the device back.
    EXPECT_EQ(device->value("CTRL"), "0");
}

TEST_F(upload_fixture, the_name_reaches_the_device_without_separators_or_controls) {
    struct name_case {
        std::string given;
        std::string written;
    };
    // Semicolons and control characters are dropped and the rest is joined, so "Den;PRGS11" stays
    // one name. A name with nothing left gets the same default as an empty one. The explicit
    // length of 13 keeps the embedded zero: twelve characters plus the literal's closing zero,
    // which is removed too. The last literal is split because a "d" right after \xBC would be read
    // as part of the hex escape.
    const name_case cases[] = {
        {"", "ZOV Solvane"},
        {"Den;PRGS11", "DenPRGS11"},
        {std::string("Den\nRoom\0X\r\x7f", 13), "DenRoomX"},
        {";\n", "ZOV Solvane"},
        // Valid UTF-8 stays; whether a device takes it is its profile's choice.
        {"Wohnzimmer S\xC3\xBC"
         "d",
         "Wohnzimmer S\xC3\xBC"
         "d"},
    };
    // The log is shared by all cases and not cleared, so every pass waits for one more "completed"
    // than the last.
    size_t runs = 0;
    for (const auto& c : cases) {
        make_upload(c.given);
        proc->start();
        ASSERT_TRUE(events.wait_for("completed", ++runs)) << c.written;
        proc.reset();
        EXPECT_EQ(profile.names.back(), c.written);
        EXPECT_EQ(device->value("ZN"), c.written);
    }
}

// A device that misbehaves on "UC" in one way while the fault is on.
enum class fault { none, garbage, silent, reset };

TEST_F(upload_fixture, a_misbehaving_device_gives_error_reports_and_completes_only_after_a_good_run) {
    for (const fault kind : {fault::garbage, fault::silent, fault::reset}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Atomic because the test switches the fault off while the connection's handler reads it
        // on another thread.
        std::atomic<fault> current{kind};
        std::map<std::string, std::string> state;
        std::shared_ptr<testing::scripted_connection> conn;
        // Declared before it is assigned, because the handler refers to conn in order to mark the
        // connection as dropped.
        conn = std::make_shared<testing::scripted_connection>(
            [&, kind](std::string_view sent) -> std::vector<std::string> {
                // Cuts off the terminator, the last character sent, so that the text ends in the
                // value or in the question mark.
                const std::string text(sent.substr(0, sent.size() - 1));
                // Matches the set as well as its query, so no part of the exchange about UC
                // succeeds while the fault is on.
                if (text.starts_with("UC") && current == kind) {
                    if (kind == fault::garbage)
                        return {"\x01#%&*", "Z;"};
                    if (kind == fault::reset) {
                        // The connection is marked as dropped before the exception leaves, so
                        // whoever handles it already finds it disconnected.
                        conn->connected = false;
                        throw mini_pals::discovery_and_connection::dc_exception("reset by peer", "sendBytes");
                    }
                    // No reply at all: the command runs into its 500 ms timeout.
                    return {};
                }
                // Separates the mnemonic from the value: "CTRL1" gives CTRL and 1, "ZNDen" gives
                // ZN and Den. A new mnemonic of another length would need a case here.
                const size_t length = text.starts_with("CTRL") ? 4 : 2;
                const std::string mnemonic = text.substr(0, length);
                if (text.ends_with('?'))
                    return {mnemonic + state[mnemonic] + ";"};
                // Remembered so that the query that follows confirms the value; a mnemonic never
                // set is answered with an empty one.
                state[mnemonic] = text.substr(length);
                return {";"};
            });
        auto holder = make_connection_holder(connection_helper(conn));
        holder->dispatcher = &dispatcher.queue;
        holder->profile = &profile;
        // A log for each fault, so the waits count from zero in every pass. The callbacks hold it
        // by reference, which is why the procedure is destroyed before the pass ends.
        testing::event_log log;
        proc = make_upload_proc(
            holder, "Den", &session, [&log](upload_proc::err_t e) { log.add("error " + std::to_string(e)); },
            [&log] { log.add("canceled"); }, [&log] { log.add("completed"); }, nullptr);
        proc->start();
        ASSERT_TRUE(log.wait_for("error 0"));
        // The fault is still on, so this resume brings the second report. Only the one after the
        // switch to none can complete.
        proc->resume();
        ASSERT_TRUE(log.wait_for("error 0", 2));
        current = fault::none;
        proc->resume();
        ASSERT_TRUE(log.wait_for("completed"));
        proc.reset();
        EXPECT_EQ(log.all(), (std::vector<std::string>{"error 0", "error 0", "completed"}));
        // The last part was stored and control was given back, so the good run went through to its
        // end.
        EXPECT_EQ(state["UD"], "4");
        EXPECT_EQ(state["CTRL"], "0");
    }
}

TEST(upload_name_test, session_file_base_name_or_the_default) {
    EXPECT_EQ(upload_name("/home/u/Living room.zov"), "Living room");
    // Only the last extension is removed, and so are the directories; without a session file the
    // default name is used.
    EXPECT_EQ(upload_name("Den.v2.zov"), "Den.v2");
    EXPECT_EQ(upload_name(""), "ZOV Solvane");
}

TEST_F(upload_fixture, erase_reports_each_command_and_logs_its_completion) {
    testing::log_capture log("ERASE_ZOV");
    make_erase();
    proc->start();
    ASSERT_TRUE(events.wait_for("completed"));
    proc.reset();
    EXPECT_EQ(progress, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
    // The erase notes no generator thread, so the check is that progress did not come from the
    // test's own thread.
    for (const auto& id : progress_threads)
        EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_TRUE(log.contains("ZOV erase completed"));
    EXPECT_EQ(device->value("EC"), "0");
    EXPECT_EQ(device->value("CTRL"), "0");
}

TEST_F(upload_fixture, erase_canceled_mid_way_ends_at_the_next_checkpoint_without_undoing_commands) {
    testing::log_capture log("ERASE_ZOV");
    // Canceled at 1/3, yet EB and EC are still sent. Unlike the upload, the erase notices the
    // cancel only after its last command, and then reports "canceled" instead of "completed".
    cancel_after = 1;
    make_erase();
    proc->start();
    ASSERT_TRUE(events.wait_for("canceled"));
    proc.reset();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"canceled"}));
    // No checkpoint between erase commands: all of them ran.
    EXPECT_EQ(device->value("EC"), "0");
    EXPECT_FALSE(log.contains("ZOV erase completed"));
    EXPECT_EQ(device->value("CTRL"), "0");
}

} // namespace
} // namespace zov
