// The generation-3 firmware managers against scripted devices: the host
// firmware minimum and the device's online self-update, with every wait on
// the virtual clock.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "device/connection/connection_helper.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/vlt_gen3/vlt_gen3_firmware_manager.h"
#include "profiles/vlt_gen3/vlt_gen3_self_update.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/scripted_connection.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using manager_t = self_update_firmware_manager_1955;
using state_t = manager_t::update_state;

// A receiver that updates itself: fixed answers, and status and percentage
// replies taken in turn (the last repeats). Each status or percentage poll
// costs the device `poll_cost` of virtual time.
struct updating_device {
    // The defaults describe a device that passes: 2.4.0 equals the minimum for the full models,
    // setup is finished ("0"), and 2.4.1 is on offer. A test overrides only what it is about.
    std::string ids = "1.0.70";
    std::string version = "2.4.0";
    std::string first_time_setup = "0";
    std::string offered = "2.4.1";
    // A normal check seen from outside: idle, then checking, then a state that ends the check.
    std::deque<std::string> states{"0", "1", "2"};
    std::deque<std::string> percents{"100"};
    std::chrono::milliseconds poll_cost = 1s;
    // Without a clock the polls cost no time, and a wait that depends on them for its limit would
    // not advance.
    testing::virtual_clock* clock = nullptr;

    // The last reply is never removed, so a script ends in a steady state however often it is
    // polled. The deque must hold at least one reply, since front() on an empty one is undefined.
    static std::string take(std::deque<std::string>& replies) {
        std::string r = replies.front();
        if (replies.size() > 1)
            replies.pop_front();
        return r;
    }

    std::vector<std::string> operator()(std::string_view sent) {
        // Drops the closing semicolon, so "IDS?;" is compared as "IDS?".
        const std::string text(sent.substr(0, sent.size() - 1));
        const auto reply = [&](const std::string& mnemonic, const std::string& value) {
            return std::vector<std::string>{mnemonic + value + ";"};
        };
        if (text == "IDS?")
            return reply("IDS", ids);
        if (text == "NMSVER?")
            return reply("NMSVER", version);
        if (text == "FTSC?")
            return reply("FTSC", first_time_setup);
        if (text == "FWNVER?")
            return reply("FWNVER", offered);
        if (text == "FWSTAT?" || text == "FWPERC?") {
            // Time passes before the reply is taken, so a polling loop that waits for a change
            // reaches its limit on the virtual clock without really sleeping.
            if (clock)
                clock->advance(poll_cost);
            // The question mark is cut from the query to form the reply's mnemonic: "FWSTAT?" with
            // the state "1" is answered by "FWSTAT1;".
            return reply(text.substr(0, text.size() - 1), take(text == "FWSTAT?" ? states : percents));
        }
        return {}; // the start commands are not answered
    }
};

struct gen3_firmware : ::testing::Test {
    // Declared first, so it is built before the device that gets a pointer to it and destroyed
    // after the other members.
    testing::scoped_virtual_clock clock;
    std::shared_ptr<updating_device> device = std::make_shared<updating_device>();
    // The handler goes through the shared device for each command, so a test can change versions
    // or scripts between two runs on the same connection.
    std::shared_ptr<testing::scripted_connection> conn = std::make_shared<testing::scripted_connection>(
        [this](std::string_view sent) { return (*device)(sent); });
    connection_helper helper{conn};
    std::vector<unsigned> progress;

    gen3_firmware() { device->clock = &*clock; }

    // One attempt, as the connection runs the update; progress in percent.
    bool run(const std::unique_ptr<command_generator>& gen) {
        // The guard is a named local because the progress callback has to stay in place until
        // execute_commands returns.
        auto guard = helper.push_settings({[this](unsigned index, unsigned size) {
                                               // A size of 0 counts as 0 percent, which avoids a
                                               // division by zero. With a size of 100 the index is
                                               // itself the percentage.
                                               const unsigned p = size ? index * 100 / size : 0;
                                               // Repeated percentages are collapsed, so a test can
                                               // compare the sequence without knowing how often
                                               // progress was reported.
                                               if (progress.empty() || progress.back() != p)
                                                   progress.push_back(p);
                                           },
                                           false, false});
        return helper.execute_commands(gen.get());
    }

    size_t sent_count(const std::string& text) const {
        return std::count(conn->sent.begin(), conn->sent.end(), text);
    }

    // The download and check tests start here, because the manager first has to learn the current
    // version. This step sends no status poll and so uses up none of the scripted states. EXPECT
    // is used since ASSERT can't return from a function with a result.
    std::unique_ptr<manager_t> checked_manager(int32_t type = 3) {
        auto m = std::make_unique<manager_t>(type);
        EXPECT_TRUE(run(m->get_verify_supports_self_update()));
        return m;
    }
};

TEST_F(gen3_firmware, compact_models_pass_the_minimum_check_without_a_command) {
    for (const int32_t type : {5, 6}) {
        vlt_gen3_firmware_manager fw(type);
        bool meets = false;
        // The flag is already true before anything runs. The generator is empty rather than null,
        // so callers can run it like any other.
        auto check = fw.minimum_version_check(meets);
        EXPECT_TRUE(meets);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->size(), 0u);
        EXPECT_TRUE(run(check));
    }
    EXPECT_TRUE(conn->sent.empty());
}

TEST_F(gen3_firmware, an_old_host_build_leaves_the_flag_false_without_failing) {
    // The result agrees with the last two digits in these rows: 66, also in "AB166", is too low,
    // while 67 and 99 are enough.
    const std::pair<const char*, bool> rows[] = {
        {"1.0.66", false}, {"1.0.67", true}, {"00.99", true}, {"AB166", false}};
    for (const auto& [ids, expected] : rows) {
        device->ids = ids;
        vlt_gen3_firmware_manager fw(0);
        // Starts as true to show that creating the check resets the flag; it becomes true again
        // only when the reply has been read and is sufficient.
        bool meets = true;
        auto check = fw.minimum_version_check(meets);
        EXPECT_FALSE(meets);
        // A build that is too old is still a successful run, so a caller has to look at the flag
        // as well as the result.
        EXPECT_TRUE(run(check)) << ids;
        EXPECT_EQ(meets, expected) << ids;
    }
    EXPECT_EQ(conn->sent.back(), "IDS?;");
}

TEST_F(gen3_firmware, an_unreadable_host_build_fails_the_check) {
    for (const char* ids : {"1.0.6a", "1.2", "1-2-345"}) {
        device->ids = ids;
        vlt_gen3_firmware_manager fw(2);
        bool meets = false;
        // Here the run itself fails, which separates a reply that can't be interpreted from a
        // readable build that is merely too old.
        EXPECT_FALSE(run(fw.minimum_version_check(meets))) << ids;
        EXPECT_FALSE(meets);
    }
}

TEST_F(gen3_firmware, no_file_update_is_ever_offered) {
    firmware_manager& fw = *gen3_models::vlt_kc.fw_manager();
    EXPECT_FALSE(fw.supports_file_update());
    EXPECT_TRUE(fw.has_minimum_version_check());
    // No file is on offer at all, so not even a device at 0.0.1 is told of a newer version.
    EXPECT_FALSE(fw.update_offer(version_t(0, 0, 1)).newer);
    EXPECT_FALSE(fw.is_bundled_version(version_t(2, 4, 0)));
    const auto [prepare, follow_up, context] = fw.make_update();
    EXPECT_EQ(prepare, nullptr);
    EXPECT_EQ(context, nullptr);
    uint32_t info = 0;
    EXPECT_EQ(fw.file_update_commands("x.upd", version_t(1, 0, 0), info, nullptr), nullptr);
}

TEST_F(gen3_firmware, the_profile_makes_a_manager_with_its_minimum_version) {
    auto full = gen3_models::hux_pc.make_self_update_fw_manager();
    auto compact = gen3_models::vlt_nano.make_self_update_fw_manager();
    // The cast to a reference throws std::bad_cast if the profile makes another kind of manager,
    // so the type is checked along with the minimum.
    EXPECT_EQ(dynamic_cast<manager_t&>(*full).version_info.minimum_version, version_t(2, 4, 0));
    EXPECT_EQ(dynamic_cast<manager_t&>(*compact).version_info.minimum_version, version_t(1, 3, 1000091));
}

TEST_F(gen3_firmware, self_update_support_needs_the_minimum_version_and_finished_setup) {
    struct row {
        const char* version;
        const char* first_time_setup;
        bool asks_setup;
        bool supported;
    };
    // The version is tested first: 2.3.9 is refused without asking about setup. From 2.4.0 on the
    // setup question is sent, and the answer "1" means support is withheld for now.
    const row rows[] = {
        {"2.3.9", "0", false, false},
        {"2.4.0", "0", true, true},
        {"2.4.0", "1", true, false},
        {"3.0.0", "0", true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.version + std::string(" ") + r.first_time_setup);
        // The connection is shared by the rows, so the count of setup queries has to start from
        // zero each time.
        conn->sent.clear();
        device->version = r.version;
        device->first_time_setup = r.first_time_setup;
        auto m = checked_manager();
        EXPECT_EQ(sent_count("FTSC?;"), r.asks_setup ? 1u : 0u);
        EXPECT_EQ(m->is_update_newer(), r.supported);
        // The version is recorded even when support is refused, so it can still be shown.
        EXPECT_EQ(m->update_info().current_version, version_t::parse(r.version));
    }
}

TEST_F(gen3_firmware, the_check_waits_until_the_device_entered_and_left_checking) {
    // Two idle polls, two while checking and one that ends it make the five expected queries. An
    // idle reply right after the start command doesn't count as finished, because the device may
    // not have begun yet.
    device->states = {"0", "0", "1", "1", "2"};
    auto m = checked_manager();
    conn->sent.clear();
    ASSERT_TRUE(run(m->check_for_update_commands(true)));
    EXPECT_EQ(conn->sent.front(), "FWCHECK0;");
    EXPECT_EQ(sent_count("FWSTAT?;"), 5u);
    EXPECT_EQ(m->version_info.state, state_t::state_2);
    EXPECT_EQ(m->update_info().new_version, version_t(2, 4, 1));
    EXPECT_TRUE(m->update_info().is_new_update);
}

TEST_F(gen3_firmware, a_check_that_never_sees_the_checking_state_fails_after_ten_seconds) {
    // The end state arrives without "1" ever being seen, so it could be left over from an earlier
    // check and is not accepted.
    device->states = {"0", "2"};
    auto m = checked_manager();
    const auto before = clock->elapsed();
    EXPECT_FALSE(run(m->check_for_update_commands(true)));
    const auto waited = clock->elapsed() - before;
    // The limit has to be exceeded and is noticed only after a poll, which costs 1 s, so the wait
    // ends at most one poll late. The offered version is then never requested.
    EXPECT_GT(waited, 10s);
    EXPECT_LE(waited, 11s);
    EXPECT_EQ(sent_count("FWNVER?;"), 0u);
}

TEST_F(gen3_firmware, only_a_greater_offered_version_is_a_new_update) {
    // The parts are compared from the left, so 3.0.0 is above 2.9.9 and 2.4.9 is below 2.5.0.
    // Equal versions are no update.
    const std::tuple<const char*, const char*, bool> rows[] = {{"2.4.0", "2.4.0", false},
                                                               {"2.4.0", "2.4.1", true},
                                                               {"2.9.9", "3.0.0", true},
                                                               {"2.5.0", "2.4.9", false}};
    for (const auto& [current, offered, expected] : rows) {
        device->version = current;
        device->offered = offered;
        // Refilled for each row, because the previous check has used up the "1" that the next one
        // must see.
        device->states = {"1", "2"};
        auto m = checked_manager();
        ASSERT_TRUE(run(m->check_for_update_commands(true)));
        EXPECT_EQ(m->update_info().is_new_update, expected) << current << " " << offered;
    }
}

TEST_F(gen3_firmware, a_status_beyond_five_fails_the_status_query) {
    device->states = {"6"};
    auto m = checked_manager();
    // The invalid status ends the run at the first poll, without a retry, and the stored state
    // keeps its earlier value.
    EXPECT_FALSE(run(m->check_for_update_commands(true)));
    EXPECT_EQ(m->version_info.state, state_t::idle);
    EXPECT_EQ(sent_count("FWSTAT?;"), 1u);
}

TEST_F(gen3_firmware, the_download_shows_the_devices_percentage_and_then_installs) {
    device->states = {"1", "2"};
    auto m = checked_manager();
    ASSERT_TRUE(run(m->check_for_update_commands(true)));
    // The scripts are replaced only after the check, which needs its own sequence. Status 3 starts
    // the percentage polls, and 100 ends them.
    device->states = {"3", "5"};
    device->percents = {"10", "55", "100"};
    conn->sent.clear();
    // Progress from the check is discarded, so what remains belongs to the download, with the
    // device's percentages passed on unchanged after the initial 0.
    progress.clear();
    ASSERT_TRUE(run(m->download_and_install_commands()));
    EXPECT_EQ(progress, (std::vector<unsigned>{0, 10, 55, 100}));
    EXPECT_EQ(conn->sent.front(), "FWDOWN0;");
    EXPECT_EQ(sent_count("FWINST;"), 1u);
    EXPECT_EQ(m->version_info.state, state_t::installing);
}

TEST_F(gen3_firmware, a_download_stuck_at_99_fails_after_300_seconds) {
    device->states = {"1", "2"};
    auto m = checked_manager();
    ASSERT_TRUE(run(m->check_for_update_commands(true)));
    device->states = {"3"};
    device->percents = {"99"};
    // Raised only after the check has passed, since polls this slow would use up its ten-second
    // limit.
    device->poll_cost = 10s;
    const auto before = clock->elapsed();
    EXPECT_FALSE(run(m->download_and_install_commands()));
    // One status poll, then percentage polls until the limit has passed.
    const auto waited = clock->elapsed() - before;
    EXPECT_GT(waited, 10s + 300s);
    // The first 10 s are the status poll. The limit of 300 s must then be exceeded, and a
    // percentage poll adds at most 10 s beyond it, so the wait lies above 310 s and no higher than
    // 320 s.
    EXPECT_LE(waited, 10s + 310s);
    EXPECT_EQ(sent_count("FWINST;"), 0u);
    // The last percentage stays available after the failure, and no install command is sent for an
    // incomplete download.
    EXPECT_EQ(m->version_info.percent_complete, 99);
}

TEST_F(gen3_firmware, nothing_is_downloaded_when_the_user_is_not_asked) {
    device->states = {"1", "2"};
    auto m = checked_manager();
    // The argument outlives the check: with false an available update is still found and reported,
    // but the later download refuses to run and sends neither the download nor the install
    // command.
    ASSERT_TRUE(run(m->check_for_update_commands(false)));
    ASSERT_TRUE(m->update_info().is_new_update);
    EXPECT_FALSE(run(m->download_and_install_commands()));
    EXPECT_EQ(sent_count("FWDOWN0;"), 0u);
    EXPECT_EQ(sent_count("FWINST;"), 0u);
}

} // namespace
} // namespace zov
