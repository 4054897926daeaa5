// The pairing tool against a scripted unit and a pairing manager played by
// the test: the record it returns and how its settings move together, the
// naming steps with their retries and reconnections, the identification tone,
// and the failures that end a task.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/brand.h"
#include "procs/pairing_tool_proc_impl.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov {
namespace {

using namespace std::chrono_literals;

// The two values only have to differ. allowed_types maps type 1 to right_position and any other
// type to left_position.
constexpr auto left_position = static_cast<Speaker_ID>(4);
constexpr auto right_position = static_cast<Speaker_ID>(5);

// One query, answered unless the unit refuses its mnemonic; counts its runs.
class counted_query final : public basic_command_generator {
public:
    // on_run is moved in and called from rewind, so it has to stay callable for as long as the
    // generator exists.
    counted_query(const std::string& mnemonic, std::function<void()> on_run) : counter(std::move(on_run)) {
        add_query(command_mode::getter, "query " + mnemonic, mnemonic);
        // back() is the query added on the line above. A refused mnemonic gets no reply, so the
        // timeout is what ends such a query.
        commands.back().timeout = 50ms;
    }
    // The helper rewinds a generator at the start of every run.
    void rewind() override {
        // Counting here counts attempts, not successes: a run that gets no answer has been counted
        // already, and a retry adds one more.
        counter();
        basic_command_generator::rewind();
    }

private:
    std::function<void()> counter;
};

// The defaults are what a customize finds: the two leading blanks in the name exercise the
// trimming in display_name, and 14 comes back as the maximum length of the name setting.
struct fake_context final : pairing_manager_context {
    std::string name = "  Kitchen";
    bool right = true;
    bool paired = true;
    int limit = 14;
};

// The fields stand in the order in which set_name_and_type hands them to pairing_step, so
// {"UNPAIR", false, true} is a step without a reconnect that may fail.
struct planned_step {
    std::string mnemonic;
    bool reconnect = false;
    bool may_fail = false;
};

// Reads the state with "STATE?", plays the tone with "TONE?", and runs the
// planned steps; a change is written into the context as a fresh read would.
class fake_pairing_manager final : public pairing_manager {
public:
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<pairing_manager_context>>
    pairing_state_commands() override {
        // The context carries its default values from the start, so the reply to STATE decides
        // whether the read succeeds, not what the records show.
        return {query("STATE"), std::make_unique<fake_context>()};
    }
    std::vector<Speaker_ID> allowed_types(unsigned type) override {
        return {type == 1 ? right_position : left_position};
    }
    // The position in this list is the type number: 0 is Left and 1 is Right, in step with
    // is_right and allowed_types.
    std::vector<std::string> rooms(const pairing_manager_context&) override { return {"Left", "Right"}; }
    bool is_right(const pairing_manager_context& c) override { return own(c).right; }
    std::string display_name(const pairing_manager_context& c) override {
        const auto& n = own(c).name;
        // For "  Kitchen" the search gives 2 and the result is "Kitchen". An empty or all-blank
        // name gives npos, which min lowers to the size, so substr returns an empty string instead
        // of throwing.
        return n.substr(std::min(n.find_first_not_of(' '), n.size()));
    }
    int type_of(const pairing_manager_context& c) override { return own(c).limit; }
    bool is_paired(const pairing_manager_context& c) override { return own(c).paired; }
    std::unique_ptr<command_generator> play_id_tone(const pairing_manager_context& c) override {
        // Called for its cast alone: a context of another type throws here before a query is
        // built.
        own(c);
        if (tone_throws)
            throw std::runtime_error("unit has no tone");
        return query("TONE");
    }
    std::vector<pairing_step> set_name_and_type(const pairing_manager_context& c, const std::string& name,
                                                unsigned type) override {
        // Thrown before the name is recorded and the context changed, so a refused request leaves
        // both as they were.
        if (steps_throw)
            throw std::runtime_error("role unknown");
        {
            // The test reads the names through received_names while the procedure may still be
            // working, hence the lock.
            std::lock_guard lock(mutex);
            names.push_back(name);
        }
        // Casting const away is legal because pairing_state_commands created the object as
        // non-const.
        auto& context = const_cast<fake_context&>(own(c));
        context.name = name;
        context.right = type == 1;
        std::vector<pairing_step> steps;
        // The generators are built up front, but run_counts moves only when one is run, so a step
        // that is not reached stays at 0.
        for (const auto& s : plan)
            steps.push_back({query(s.mnemonic), s.reconnect, s.may_fail});
        return steps;
    }

    // How often the generator of `mnemonic` was run.
    int runs(const std::string& mnemonic) {
        std::lock_guard lock(mutex);
        // operator[] inserts a 0 for a mnemonic that has not run, so asking about it is valid; the
        // insertion is also why this needs the lock.
        return run_counts[mnemonic];
    }

    std::vector<std::string> received_names() {
        std::lock_guard lock(mutex);
        return names;
    }

    // These switches are read without the mutex, so a test sets them while no task is running.
    std::vector<planned_step> plan;
    bool tone_throws = false;
    bool steps_throw = false;

private:
    std::unique_ptr<command_generator> query(const std::string& mnemonic) {
        // The mnemonic is captured by value because the generator outlives this call. The captured
        // this means the manager has to outlive its generators; the profile that owns it is
        // destroyed after the procedure.
        return std::make_unique<counted_query>(mnemonic, [this, mnemonic] {
            std::lock_guard lock(mutex);
            ++run_counts[mnemonic];
        });
    }
    static const fake_context& own(const pairing_manager_context& c) {
        // The reference form of dynamic_cast throws std::bad_cast on a foreign context, so a
        // mix-up cannot pass unnoticed.
        return dynamic_cast<const fake_context&>(c);
    }

    // Guards names and run_counts.
    std::mutex mutex;
    std::vector<std::string> names;
    std::map<std::string, int> run_counts;
};

// Records the virtual time of every text received and of every reconnection.
class timed_connection final : public testing::scripted_connection {
public:
    explicit timed_connection(testing::virtual_clock& c) : clock(c) {
        responder = [this](std::string_view sent) -> std::vector<std::string> {
            std::lock_guard lock(mutex);
            // Recorded before the refusal is looked up, so unanswered texts appear in the timeline
            // too. The text is kept whole, which is why tests look for "ROLE?;" and not "ROLE".
            timeline.push_back({std::string(sent), clock.elapsed()});
            // "ROLE?;" is cut to "ROLE" and answered with "ROLE1;". A refused mnemonic gets an
            // empty list, meaning no reply.
            const auto mnemonic = std::string(sent.substr(0, sent.find('?')));
            if (refusing.count(mnemonic))
                return {};
            return {mnemonic + "1;"};
        };
    }

    // The attempt is recorded before the base class can fail it, so failed reconnections count.
    // The lock is released first because the responder takes the same mutex.
    void reconnect(const hook_t& hook) override {
        {
            std::lock_guard lock(mutex);
            timeline.push_back({"reconnect", clock.elapsed()});
        }
        scripted_connection::reconnect(hook);
    }

    // Replaces the whole set instead of adding to it, so an empty set makes the unit answer
    // everything again.
    void refuse(std::set<std::string> mnemonics) {
        std::lock_guard lock(mutex);
        refusing = std::move(mnemonics);
    }
    size_t count(const std::string& what) {
        std::lock_guard lock(mutex);
        return static_cast<size_t>(
            std::count_if(timeline.begin(), timeline.end(), [&](const auto& e) { return e.what == what; }));
    }
    // The virtual time of the first `what`.
    std::chrono::steady_clock::duration time_of(const std::string& what) {
        std::lock_guard lock(mutex);
        for (const auto& e : timeline)
            if (e.what == what)
                return e.at;
        // This marks the test as failed without stopping it, so a zero duration is still returned
        // to the caller.
        ADD_FAILURE() << what << " never happened";
        return {};
    }

private:
    struct entry {
        std::string what;
        std::chrono::steady_clock::duration at;
    };
    testing::virtual_clock& clock;
    // Guards refusing and timeline, which the test and the sending side both use.
    std::mutex mutex;
    std::set<std::string> refusing;
    std::vector<entry> timeline;
};

// Member order matters: the connection needs the clock, and the procedure is given pointers to the
// dispatcher's queue and the profile, so these are declared first and destroyed last.
struct pairing_fixture : ::testing::Test {
    testing::scoped_virtual_clock clock;
    testing::running_dispatcher dispatcher;
    testing::event_log& events = dispatcher.events;
    testing::proc_test_profile profile;
    // Owned by the profile; null when the fixture is built without a manager.
    fake_pairing_manager* manager;
    std::shared_ptr<timed_connection> connection = std::make_shared<timed_connection>(*clock);
    std::unique_ptr<pairing_tool_proc_impl> proc;
    // The records of the last result; they point into the procedure.
    std::vector<te_speaker_room> rooms;

    explicit pairing_fixture(bool with_manager = true)
        : profile(nullptr,
                  with_manager ? std::make_unique<fake_pairing_manager>()
                               : std::unique_ptr<fake_pairing_manager>(),
                  VELTRANE, "TT pair", "Pair") {
        manager = static_cast<fake_pairing_manager*>(profile.get_pairing_manager().get());
        // The holder receives plain pointers and owns neither the queue nor the profile.
        auto holder = make_connection_holder(connection_helper(connection));
        holder->dispatcher = &dispatcher.queue;
        holder->profile = &profile;
        proc = std::make_unique<pairing_tool_proc_impl>(
            holder, [this](pairing_tool_proc::err_t e) { events.add("error " + std::to_string(e)); },
            [this] { events.add("canceled"); });
    }
    // Draining first lets callbacks that are already queued finish; one running later would fill
    // rooms again after it was cleared.
    ~pairing_fixture() override {
        // The records hold handlers into the procedure's members.
        dispatcher.drain();
        rooms.clear();
        proc.reset();
    }

    pairing_tool_proc::rooms_callback keep_rooms(const std::string& event) {
        // The records are stored before the event is added, so a test that has waited for the
        // event finds the new ones in place.
        return [this, event](std::vector<te_speaker_room> r) {
            rooms = std::move(r);
            events.add(event);
        };
    }

    void customize() {
        proc->customize(keep_rooms("customized"));
        ASSERT_TRUE(events.wait_for("customized"));
        // The framework ignores a start while a task is active, so the next operation has to wait
        // for this one to end.
        wait_idle();
    }
    // An operation's callback arrives before its task has quite ended.
    void wait_idle() { ASSERT_TRUE(testing::wait_until_idle(*proc)); }
    // Starts the task and returns at once; the caller waits for "named" or for an error.
    void rename(std::string name, unsigned type) {
        proc->set_name_and_type(keep_rooms("named"), std::move(name), type);
    }

    // Index 0 is the name, 1 the type and 2 the paired state. The reference points into rooms and
    // is stale once another result replaces the records.
    template <class B> B& binding(size_t i) {
        auto* b = dynamic_cast<B*>(rooms.at(0).bindings.at(i).get());
        EXPECT_NE(b, nullptr) << "binding " << i;
        return *b;
    }
    // Waits until the task has ended and its last callback has run.
    void finish() {
        // Destroying the procedure while its task still waits would cancel it and add a "canceled"
        // event, so idleness comes first. Afterwards proc is null, and a test may look only at
        // events, logs, the manager and the connection.
        wait_idle();
        proc.reset();
        dispatcher.drain();
    }
};

struct no_manager_fixture : pairing_fixture {
    no_manager_fixture() : pairing_fixture(false) {}
};

TEST_F(pairing_fixture, customize_returns_one_record_with_name_type_and_paired_read_from_the_unit) {
    testing::log_capture log("PAIRING_TOOL");
    customize();
    ASSERT_EQ(rooms.size(), 1u);
    const auto& room = rooms.front();
    ASSERT_EQ(room.bindings.size(), 3u);

    auto& name = binding<basic_text_type_erased_binding>(0);
    EXPECT_EQ(name.name.get(), "Name");
    EXPECT_TRUE(name.enabled.get());
    EXPECT_EQ(name.value.get(), "Kitchen");
    EXPECT_EQ(name.length.maximum, 14u);

    auto& type = binding<basic_ranged_type_erased_binding<unsigned>>(1);
    EXPECT_EQ(type.name.get(), "Type");
    EXPECT_TRUE(type.enabled.get());
    EXPECT_EQ(type.value.get(), 1u);
    EXPECT_EQ(type.choices.get(), (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(type.labels.get(), (std::vector<std::string>{"Left", "Right"}));

    auto& paired = binding<basic_bool_type_erased_binding>(2);
    EXPECT_EQ(paired.name.get(), "Paired");
    // The paired state is shown but cannot be edited.
    EXPECT_FALSE(paired.enabled.get());
    EXPECT_TRUE(paired.value.get());

    EXPECT_EQ(room.speakers->get(), std::vector<Speaker_ID>{right_position});
    EXPECT_EQ(room.title->get(), "<NOTR>Kitchen");
    EXPECT_EQ(manager->runs("STATE"), 1);
    // The completion message may be logged after the callback, so the log is checked once the task
    // has ended.
    finish();
    EXPECT_TRUE(log.contains("customize completed"));
    EXPECT_EQ(events.all(), std::vector<std::string>{"customized"});
}

TEST_F(pairing_fixture, the_speakers_follow_the_type_and_the_title_follows_the_name) {
    customize();
    auto& room = rooms.front();
    auto& type = binding<basic_ranged_type_erased_binding<unsigned>>(1);
    // The speakers change within the set call itself, with no wait and no command: index 0 selects
    // type 0, for which the manager allows the left position. Going back to 1 checks the other
    // direction.
    type.index.set(0);
    EXPECT_EQ(room.speakers->get(), std::vector<Speaker_ID>{left_position});
    type.index.set(1);
    EXPECT_EQ(room.speakers->get(), std::vector<Speaker_ID>{right_position});

    auto& name = binding<basic_text_type_erased_binding>(0);
    for (const char* text : {"Den", "", "Hall 2"}) {
        name.value.set(text);
        EXPECT_EQ(room.title->get(), std::string("<NOTR>") + text);
    }
}

TEST_F(pairing_fixture, failing_state_read_reports_1_and_the_task_ends_without_a_result) {
    testing::log_capture log("PAIRING_TOOL");
    connection->refuse({"STATE"});
    proc->customize(keep_rooms("customized"));
    ASSERT_TRUE(events.wait_for("error 1"));
    // An error report blocks the task until it is answered; without this, finish would wait for a
    // task that cannot end.
    proc->resume();
    finish();
    EXPECT_TRUE(log.contains("Failed to customize (commands failed)"));
    EXPECT_EQ(events.all(), std::vector<std::string>{"error 1"});
}

TEST_F(pairing_fixture, changes_before_a_customize_report_1_without_reaching_the_unit) {
    const std::vector<std::function<void(pairing_tool_proc&)>> operations = {
        [](pairing_tool_proc& p) { p.play_id_tone([] {}); },
        [](pairing_tool_proc& p) { p.set_name_and_type([](std::vector<te_speaker_room>) {}, "Den", 0); },
    };
    for (size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(i);
        operations[i](*proc);
        // The log accumulates, so the second operation has to wait for the second "error 1", not
        // find the first one again.
        ASSERT_TRUE(events.wait_for("error 1", i + 1));
        proc->resume();
        wait_idle();
    }
    finish();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 1", "error 1"}));
    EXPECT_TRUE(connection->sent.empty());
    EXPECT_TRUE(manager->received_names().empty());
}

TEST_F(no_manager_fixture, every_operation_reports_1_and_ends_when_answered) {
    testing::log_capture log("PAIRING_TOOL");
    proc->customize(keep_rooms("customized"));
    ASSERT_TRUE(events.wait_for("error 1"));
    proc->resume();
    wait_idle();
    proc->play_id_tone([this] { events.add("tone"); });
    ASSERT_TRUE(events.wait_for("error 1", 2));
    // Cancel answers as well; the task then says so.
    EXPECT_TRUE(proc->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    wait_idle();
    rename("Den", 1);
    ASSERT_TRUE(events.wait_for("error 1", 3));
    proc->resume();
    finish();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 1", "error 1", "canceled", "error 1"}));
    EXPECT_EQ(log.count("no manager from target device"), 1u);
    // Two, because the tone and the rename share this message, while customize has its own.
    EXPECT_EQ(log.count("Product does not support pairing"), 2u);
}

TEST_F(pairing_fixture, the_name_reaches_the_manager_without_separators_or_controls) {
    manager->plan = {{"NAME"}};
    customize();
    // The length 15 takes in the literal's terminating zero, and a second zero follows, so both
    // lie inside the string. Of 17 characters, the semicolon, CR, LF, 0x01, 0x7f and the two zeros
    // are dropped, which leaves the 10 of "DenPRGS11x".
    rename(std::string("Den;PRGS11\r\n\x01\x7f", 15) + std::string(1, '\0') + "x", 0);
    ASSERT_TRUE(events.wait_for("named"));
    EXPECT_EQ(manager->received_names(), std::vector<std::string>{"DenPRGS11x"});
    // The result is read back from the changed state.
    EXPECT_EQ(binding<basic_text_type_erased_binding>(0).value.get(), "DenPRGS11x");
    EXPECT_EQ(binding<basic_ranged_type_erased_binding<unsigned>>(1).value.get(), 0u);
    EXPECT_EQ(rooms.front().speakers->get(), std::vector<Speaker_ID>{left_position});
    EXPECT_EQ(rooms.front().title->get(), "<NOTR>DenPRGS11x");
}

TEST_F(pairing_fixture, a_failing_step_that_may_fail_is_neither_retried_nor_reported) {
    testing::log_capture log("PAIRING_TOOL");
    // The refused step stands in the middle, so NAME running afterwards proves that the sequence
    // went on.
    manager->plan = {{"ROLE"}, {"UNPAIR", false, true}, {"NAME"}};
    connection->refuse({"UNPAIR"});
    customize();
    rename("Den", 1);
    ASSERT_TRUE(events.wait_for("named"));
    finish();
    EXPECT_EQ(manager->runs("UNPAIR"), 1);
    EXPECT_EQ(manager->runs("NAME"), 1);
    EXPECT_EQ(events.all(), (std::vector<std::string>{"customized", "named"}));
    EXPECT_TRUE(log.contains("set_name_and_type completed"));
}

TEST_F(pairing_fixture, a_failing_step_reports_0_and_runs_again_after_resume) {
    testing::log_capture log("PAIRING_TOOL");
    manager->plan = {{"ROLE"}, {"NAME"}};
    connection->refuse({"NAME"});
    customize();
    rename("Den", 1);
    ASSERT_TRUE(events.wait_for("error 0"));
    EXPECT_TRUE(log.contains("Error in set_name_and_type (commands failed)"));
    // Read while the task waits for an answer, so the number cannot move. The test does not fix
    // how many automatic tries come before the report.
    const int tries = manager->runs("NAME");
    // The refusal has to be lifted before resume, or the repeated step would fail again.
    connection->refuse({});
    proc->resume();
    ASSERT_TRUE(events.wait_for("named"));
    finish();
    EXPECT_EQ(manager->runs("NAME"), tries + 1);
    // ROLE stays at one run: resume repeats the failed step and does not start the sequence over.
    EXPECT_EQ(manager->runs("ROLE"), 1);
}

TEST_F(pairing_fixture, a_reconnect_step_waits_half_a_second_and_a_failed_reconnect_is_retried_after_resume) {
    testing::log_capture log("PAIRING_TOOL");
    manager->plan = {{"ROLE", true}, {"NAME"}};
    customize();
    connection->fail_reconnect = true;
    rename("Den", 1);
    ASSERT_TRUE(events.wait_for("error 0"));
    EXPECT_TRUE(log.contains("Error in set_name_and_type (reconnect failed)"));
    // Exact equality is possible because both times come from the virtual clock. The span runs
    // from the first sending of ROLE to the first attempt to reconnect.
    EXPECT_EQ(connection->time_of("reconnect") - connection->time_of("ROLE?;"), 500ms);
    connection->fail_reconnect = false;
    proc->resume();
    ASSERT_TRUE(events.wait_for("named"));
    finish();
    // Only the reconnection is repeated, not the step.
    EXPECT_EQ(connection->count("reconnect"), 2u);
    EXPECT_EQ(manager->runs("ROLE"), 1);
    EXPECT_EQ(manager->runs("NAME"), 1);
}

TEST_F(pairing_fixture, unbuildable_steps_report_1_and_end_the_task) {
    testing::log_capture log("PAIRING_TOOL");
    manager->steps_throw = true;
    customize();
    rename("Den", 1);
    ASSERT_TRUE(events.wait_for("error 1"));
    proc->resume();
    finish();
    EXPECT_TRUE(log.contains("Failed to get the set_name_and_type commands (role unknown)"));
    EXPECT_EQ(events.all(), (std::vector<std::string>{"customized", "error 1"}));
}

TEST_F(pairing_fixture, the_id_tone_plays_or_reports_1) {
    struct tone_case {
        bool throws;
        bool refused;
        const char* outcome;
        const char* log_text;
    };
    const tone_case cases[] = {
        {false, false, "tone", "play_id_tone completed"},
        {true, false, "error 1", "Failed to get the play_id_tone commands (unit has no tone)"},
        {false, true, "error 1", "Failed to play_id_tone (commands failed)"},
    };
    customize();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log_text);
        testing::log_capture log("PAIRING_TOOL");
        manager->tone_throws = c.throws;
        connection->refuse(c.refused ? std::set<std::string>{"TONE"} : std::set<std::string>{});
        // "error 1" is the outcome of two cases. The third case starts with a count of 1 and so
        // waits for 2, which its predecessor's error cannot satisfy.
        const size_t before = events.count(c.outcome);
        proc->play_id_tone([this] { events.add("tone"); });
        ASSERT_TRUE(events.wait_for(c.outcome, before + 1));
        // Only an error waits for an answer; after a tone that played, the task ends by itself.
        if (std::string(c.outcome) == "error 1")
            proc->resume();
        wait_idle();
        EXPECT_TRUE(log.contains(c.log_text));
    }
    finish();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"customized", "tone", "error 1", "error 1"}));
}

} // namespace
} // namespace zov
