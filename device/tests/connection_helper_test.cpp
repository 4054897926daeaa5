/*
 * Drives connection_helper against in-memory peers and checks the texts sent, the log lines, the
 * messages handed to the unsolicited handler and the time spent waiting. Commands go into a
 * generator, execute_commands runs them, and the connection passes what is sent to a responder
 * whose strings come back as the device's replies. One fixture uses an echoing device; the other
 * uses a virtual clock and messages that arrive at set moments. Tests that want to see a single
 * run push settings without retry and keep the returned guard alive, because its destruction
 * brings back the retrying defaults.
 */
#include "device/connection/connection_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/connection/connection_holder.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/scripted_connection.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using testing::log_capture;
using testing::scripted_connection;

// A device that echoes set texts, answers a query with the latest set text of
// that mnemonic and refuses the texts listed in `refuse` (each refusal used once).
struct simple_device {
    // Holds accepted texts only, oldest first; a refused text never gets in, so a query cannot be
    // answered with a refused value.
    std::vector<std::string> set_texts;
    // Maps a text without its ";" to the number of refusals left. With "C1" at 1, the first C1 is
    // refused and the C1 of a rerun is accepted.
    std::map<std::string, int> refuse;

    std::vector<std::string> operator()(std::string_view sent) {
        // Exactly one trailing character is cut, so what arrives here has to be one whole command,
        // not a fragment.
        std::string text(sent.substr(0, sent.size() - 1)); // without ";"
        // Checked before the set branch, because a refused text must not be stored. A count of 0
        // falls through to normal handling.
        if (auto r = refuse.find(text); r != refuse.end() && r->second > 0) {
            --r->second;
            return {"!" + text + ";"};
        }
        if (!text.ends_with('?')) {
            set_texts.push_back(text);
            return {text + ";"};
        }
        const std::string mnemonic = text.substr(0, text.size() - 1);
        // Searched from the newest, so after Z1POW0 and then Z1POW1 the query "Z1POW?" gets
        // "Z1POW1;". The match is by prefix: a mnemonic that begins a longer one would match that
        // one's texts too.
        for (auto it = set_texts.rbegin(); it != set_texts.rend(); ++it)
            if (it->starts_with(mnemonic))
                return {*it + ";"};
        // A query for something never set is refused, as "NOPE?" is with "!NOPE?;".
        return {"!" + text + ";"};
    }
};

// Each test gets a new fixture, so the device's memory and the recorded messages start empty. The
// connection is declared before the helper because the helper is initialised from it.
struct helper_fixture : ::testing::Test {
    std::shared_ptr<scripted_connection> conn = std::make_shared<scripted_connection>(simple_device{});
    connection_helper helper{conn};
    std::vector<std::string> unsolicited;

    helper_fixture() {
        // The handler captures the fixture and not the helper, so it stays valid when a test moves
        // the helper elsewhere, for as long as the fixture lives.
        helper.unsolicited_handler = [this](std::string&& m) {
            unsolicited.push_back(std::move(m));
            return false;
        };
    }

    // Static and public, so the timing tests can build generators without this fixture. A
    // generator made here can be run again: each execute_commands starts from its first command.
    static std::unique_ptr<basic_command_generator> gen_of(std::vector<basic_command> cmds) {
        auto g = std::make_unique<basic_command_generator>();
        for (auto& c : cmds)
            g->add(c);
        return g;
    }
    // Setter mode sends the set text and awaits its reply but adds no query: MVOL with 50 puts
    // only "MVOL50;" on the wire. The mnemonic doubles as the command's label.
    static basic_command set_only(std::string mnemonic, std::string value) {
        return basic_command(command_mode::setter, mnemonic, mnemonic, std::move(value));
    }
};

TEST_F(helper_fixture, one_exchange_sets_and_confirms) {
    auto gen = gen_of({basic_command(command_mode::both, "power on", "Z1POW", "1")});
    ASSERT_TRUE(helper.execute_commands(gen.get()));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"Z1POW1;", "Z1POW?;"}));
    // One read for the echo of the set text and one for the answer to the query; both are consumed
    // as replies, so nothing reaches the unsolicited handler.
    EXPECT_EQ(conn->reads_with_data, 2);
    EXPECT_TRUE(unsolicited.empty());
}

TEST_F(helper_fixture, splits_joins_and_separators) {
    // A reply split over two reads is joined; one read holding three messages yields three.
    conn->responder = [](std::string_view sent) -> std::vector<std::string> {
        // The first read yields X1 and Y2 and leaves "Z1P" over. "OW1" extends it to Z1POW1, the
        // ";" of the third read ends it, and the "\n" behind that ends an empty message.
        if (sent == "Z1POW1;")
            return {"X1;Y2\nZ1P", "OW1", ";\n"};
        // MVOL50 gets no reply of its own. Without the empty message still waiting from the first
        // exchange, its wait would run into the time-out.
        return {};
    };
    // The set phase of the second command accepts the empty message left by ";\n".
    auto gen = gen_of({set_only("Z1POW", "1"), set_only("MVOL", "50")});
    ASSERT_TRUE(helper.execute_commands(gen.get()));
    EXPECT_EQ(unsolicited, (std::vector<std::string>{"X1", "Y2"}));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"Z1POW1;", "MVOL50;"}));
}

TEST_F(helper_fixture, ring_overflow_drops_the_oldest_with_a_warning) {
    log_capture logs("connection_helper");
    std::string burst;
    for (int i = 0; i < 100; ++i)
        burst += "M" + std::to_string(i) + ";";
    // Queued before the command runs, so the burst is read ahead of the reply to the query.
    conn->queue({burst});
    auto gen = gen_of({basic_command(command_mode::both, "identity", "IDS")});
    conn->responder = [](std::string_view) { return std::vector<std::string>{"IDSX100;"}; };
    ASSERT_TRUE(helper.execute_commands(gen.get()));
    EXPECT_EQ(logs.count("Warning: discarding oldest message in circular buffer"), 1u);
    // Of M0 to M99 exactly one is lost, the oldest, and the others are handed over in their order
    // of arrival. The reply to the query is still found behind them.
    ASSERT_EQ(unsolicited.size(), 99u);
    EXPECT_EQ(unsolicited.front(), "M1");
    EXPECT_EQ(unsolicited.back(), "M99");
}

TEST_F(helper_fixture, full_buffer_without_separator_is_one_message) {
    // There are 2049 bytes before the separator. The first 2048 come out as a message although no
    // separator followed them, and the remaining "y" becomes a second one, so an overlong message
    // is split and not joined.
    conn->queue({std::string(2048, 'x') + std::string(1, 'y') + ";"});
    auto gen = gen_of({basic_command(command_mode::both, "identity", "IDS")});
    conn->responder = [](std::string_view) { return std::vector<std::string>{"IDSX100;"}; };
    ASSERT_TRUE(helper.execute_commands(gen.get()));
    ASSERT_EQ(unsolicited.size(), 2u);
    EXPECT_EQ(unsolicited[0], std::string(2048, 'x'));
    EXPECT_EQ(unsolicited[1], "y");
}

TEST_F(helper_fixture, progress_only_for_the_generator_run) {
    std::vector<std::pair<unsigned, unsigned>> reports;
    // The guard has to live to the end of the test, since the callback must stay in place through
    // the session start, the reconnection and the session end to show that none of these report
    // progress.
    auto guard =
        helper.push_settings({[&](unsigned i, unsigned n) { reports.emplace_back(i, n); }, true, true});
    helper.reconnect_cmds = gen_of({set_only("CPC1", "1234")});
    // The first generator is run at once and again after a reconnection; the second is kept until
    // the session ends.
    ASSERT_TRUE(helper.start_session(gen_of({set_only("ZOVREQ", "1")}), gen_of({set_only("ZOVREQ", "0")})));
    auto gen = gen_of({set_only("A", "1"), set_only("B", "1"), set_only("C", "1")});
    ASSERT_TRUE(helper.execute_commands(gen.get()));
    conn->connected = false; // lost: the next run reconnects first
    ASSERT_TRUE(helper.execute_commands(gen.get()));
    ASSERT_TRUE(helper.end_session());
    using p = std::pair<unsigned, unsigned>;
    // Two runs of three commands give two counts from 1 to 3. The CPC1 and ZOVREQ commands enter
    // neither the index nor the total.
    EXPECT_EQ(reports, (std::vector<p>{{1, 3}, {2, 3}, {3, 3}, {1, 3}, {2, 3}, {3, 3}}));
    // The order after "reconnect" matters: first the reconnect commands, then the session start,
    // then the generator from its beginning. The session end is sent once, by end_session.
    EXPECT_EQ(conn->events, (std::vector<std::string>{"TX:ZOVREQ1;", "TX:A1;", "TX:B1;", "TX:C1;",
                                                      "reconnect", "TX:CPC11234;", "TX:ZOVREQ1;", "TX:A1;",
                                                      "TX:B1;", "TX:C1;", "TX:ZOVREQ0;"}));
}

TEST_F(helper_fixture, pushed_settings_come_back_also_through_an_exception) {
    int reports = 0;
    auto gen = gen_of({set_only("A", "1")});
    try {
        // Declared inside the try block so that the throw destroys it while the stack unwinds,
        // before the second run below.
        auto guard = helper.push_settings({[&](unsigned, unsigned) { ++reports; }, false, false});
        ASSERT_TRUE(helper.execute_commands(gen.get()));
        throw std::runtime_error("leaving");
    } catch (const std::runtime_error&) {
    }
    ASSERT_TRUE(helper.execute_commands(gen.get()));
    // Only the first run was counted; the second one ran after the guard had removed the callback.
    EXPECT_EQ(reports, 1);
    // The default settings are back: a failure is retried after a reconnection.
    simple_device dev;
    // Has to be set before the assignment below, because the responder takes a copy of the device
    // and later changes to this object would not reach it.
    dev.refuse["B1"] = 1;
    conn->responder = dev;
    auto failing = gen_of({set_only("B", "1")});
    EXPECT_TRUE(helper.execute_commands(failing.get()));
    // B1 is refused once, the helper reconnects, and the second B1 is accepted. One reconnection
    // proves that the retry took place and ended there.
    EXPECT_EQ(std::count(conn->events.begin(), conn->events.end(), "reconnect"), 1);
}

TEST_F(helper_fixture, failing_third_command_reruns_after_reconnect) {
    simple_device dev;
    dev.refuse["C1"] = 1;
    conn->responder = dev;
    helper.reconnect_cmds = gen_of({set_only("CPC1", "1234")});
    // A null end generator is allowed and means that the session has nothing to send when it ends.
    ASSERT_TRUE(helper.start_session(gen_of({set_only("ZOVREQ", "1")}), nullptr));
    // Drops the ZOVREQ1 sent by the session start, so that the list below holds the failing run
    // and its rerun only.
    conn->events.clear();
    auto gen = gen_of({set_only("A", "1"), set_only("B", "1"), set_only("C", "1")});
    EXPECT_TRUE(helper.execute_commands(gen.get()));
    // The rerun begins at A1 and not at the refused C1, so commands that had already succeeded are
    // sent twice. Commands in a retried generator must bear that repetition.
    EXPECT_EQ(conn->events,
              (std::vector<std::string>{"TX:A1;", "TX:B1;", "TX:C1;", "reconnect", "TX:CPC11234;",
                                        "TX:ZOVREQ1;", "TX:A1;", "TX:B1;", "TX:C1;"}));
}

TEST_F(helper_fixture, without_retry_a_failure_disconnects) {
    simple_device dev;
    dev.refuse["C1"] = 1;
    conn->responder = dev;
    // The second value turns the rerun off. The third is true here, and the failure then closes
    // the connection.
    auto guard = helper.push_settings({nullptr, false, true});
    auto gen = gen_of({set_only("A", "1"), set_only("B", "1"), set_only("C", "1")});
    EXPECT_FALSE(helper.execute_commands(gen.get()));
    EXPECT_EQ(conn->events, (std::vector<std::string>{"TX:A1;", "TX:B1;", "TX:C1;", "disconnect"}));
    EXPECT_FALSE(conn->isConnected());
}

TEST_F(helper_fixture, failed_reconnection_sends_nothing) {
    conn->connected = false;
    // Both flags are needed: the lost connection makes the helper reconnect before sending, and
    // this one makes that attempt fail.
    conn->fail_reconnect = true;
    log_capture logs("connection_helper");
    auto gen = gen_of({set_only("A", "1")});
    EXPECT_FALSE(helper.execute_commands(gen.get()));
    EXPECT_TRUE(conn->sent.empty());
    // Two lines are expected: the first names the device and the transport's own error, the second
    // tells which step of the reconnection gave up.
    EXPECT_TRUE(
        logs.contains("Failed to re-connect to device: scripted device, fn=reconnect, error=device did not "
                      "answer:"));
    EXPECT_TRUE(logs.contains("reconnect failed because reconnect_to_target failed (1)"));
}

TEST_F(helper_fixture, secrets_are_masked_in_tx_and_rx) {
    log_capture logs("connection_helper");
    basic_command passcode(command_mode::both, "Sending passcode", "CPC1", "4711");
    // Marks the whole command, so both its query and its set text are masked. It is set before
    // gen_of takes its copy of the command.
    passcode.set_sensitive();
    auto gen = gen_of({passcode, basic_command(command_mode::both, "power on", "Z1POW", "1")});
    ASSERT_TRUE(helper.execute_commands(gen.get()));
    // The byte count is that of the real text: four for the mnemonic, four for the payload and one
    // for the separator. The query, "CPC1?;", has 6 bytes and is masked as well.
    EXPECT_EQ(logs.count("TX: 'CPC1****' (9 bytes)"), 1u);
    EXPECT_EQ(logs.count("TX: 'CPC1****' (6 bytes)"), 1u);
    // The echo of the set text and the answer to the query both carry the payload, so both
    // received lines must be masked.
    EXPECT_EQ(logs.count("RX: CPC1****"), 2u);
    EXPECT_EQ(logs.count("4711"), 0u);
    // Masking ends with the sensitive command: the next one is logged in clear again.
    EXPECT_EQ(logs.count("TX: 'Z1POW1;'"), 1u);
    EXPECT_EQ(logs.count("RX: Z1POW1"), 2u);
}

TEST_F(helper_fixture, query_with_inactive_getter_is_not_sent) {
    // Setter mode switches the query off even though a value is there to confirm; compare the same
    // command in mode both, which also sends "Z1POW?;".
    auto gen = gen_of({basic_command(command_mode::setter, "power on", "Z1POW", "1")});
    ASSERT_TRUE(helper.execute_commands(gen.get()));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"Z1POW1;"}));
}

TEST_F(helper_fixture, send_only_commands_by_mode) {
    basic_pcommand_generator gen;
    // Without a mode the text is sent and nothing is awaited; with command_mode::both, as on the
    // next command, the reply decides success.
    gen.add(std::make_unique<basic_command>(send_only, "reboot", "RST"));
    gen.add(std::make_unique<basic_command>(send_only, command_mode::both, "finish", "PRGF11"));
    // RST stays unanswered. Had it been awaited, the run would have failed there and PRGF11 would
    // never have been sent.
    conn->responder = [](std::string_view sent) {
        return sent == "PRGF11;" ? std::vector<std::string>{"!PRGF11;"} : std::vector<std::string>{};
    };
    auto guard = helper.push_settings({nullptr, false, false});
    EXPECT_FALSE(helper.execute_commands(&gen)); // the awaited finish was refused
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"RST;", "PRGF11;"}));
}

// Replies to texts sent without awaiting them belong to those texts: a later
// awaited command is judged by its own reply only.
TEST_F(helper_fixture, an_awaited_command_is_judged_by_its_own_reply_only) {
    // The replies are keyed by the sent text including its ";". A text with no entry stands for a
    // device that stays silent on it.
    struct owed_case {
        const char* name;
        std::vector<basic_command> commands;
        std::map<std::string, std::vector<std::string>> replies;
        bool ok;
        std::vector<std::string> unsolicited;
    };
    const basic_command block_a(send_only, "block", "PRGB1AA");
    const basic_command block_b(send_only, "block", "PRGB1BB");
    const basic_command finish(send_only, command_mode::both, "finish", "PRGF11");
    const basic_command reset(send_only, "reset", "RST");
    // In the first case the replies arrive as ";", ";" and "!PRGF11;". The two acknowledgements
    // belong to the blocks, so the finish gets the refusal and the run fails. Were the first ";"
    // credited to the finish, a refused finish would pass for a success.
    const std::vector<owed_case> cases = {
        {"a refused finish after acknowledged blocks fails",
         {block_a, block_b, finish},
         {{"PRGB1AA;", {";"}}, {"PRGB1BB;", {";"}}, {"PRGF11;", {"!PRGF11;"}}},
         false,
         {}},
        {"an accepted finish after acknowledged blocks succeeds",
         {block_a, block_b, finish},
         {{"PRGB1AA;", {";"}}, {"PRGB1BB;", {";"}}, {"PRGF11;", {";"}}},
         true,
         {}},
        {"a refusal nobody awaited fails nothing and is passed on",
         {reset, set_only("MVOL", "50")},
         {{"RST;", {"!RST;"}}, {"MVOL50;", {";"}}},
         true,
         {"!RST"}},
        {"a pushed message is not the reply owed",
         {block_a, set_only("B", "1")},
         {{"PRGB1AA;", {"Z1MUT1;", ";"}}, {"B1;", {"!B1;"}}},
         false,
         {"Z1MUT1"}},
        {"a device silent on an unawaited text owes nothing",
         {reset, set_only("MVOL", "50"), set_only("B", "1")},
         {{"MVOL50;", {"MVOL50;"}}, {"B1;", {";"}}},
         true,
         {}},
        {"a query wait takes the reply owed to its own set text",
         {basic_command(command_mode::getter, "x", "X", "1"), set_only("B", "1")},
         {{"X1;", {";"}}, {"X?;", {"X1;"}}, {"B1;", {";"}}},
         true,
         {}},
    };
    // Without retry each text is sent once per case; a rerun would get the same scripted replies
    // and blur which reply was matched to which text.
    auto guard = helper.push_settings({nullptr, false, false});
    for (const owed_case& c : cases) {
        SCOPED_TRACE(c.name);
        unsolicited.clear();
        // The replies are copied into the lambda, so the responder does not depend on the case it
        // was built from.
        conn->responder = [replies = c.replies](std::string_view sent) {
            const auto r = replies.find(std::string(sent));
            return r == replies.end() ? std::vector<std::string>{} : r->second;
        };
        auto gen = gen_of(c.commands);
        EXPECT_EQ(helper.execute_commands(gen.get()), c.ok);
        EXPECT_EQ(unsolicited, c.unsolicited);
        // Dropping the link keeps replies still owed in one case, such as the one to a silent RST,
        // from being counted in the next.
        conn->connected = false; // each case on a fresh connection
        ASSERT_TRUE(helper.reconnect());
    }
}

// A set sent unawaited, then its query: the query completes only on the
// query's own reply, never on the set's acknowledgement, even where an echo
// of the set text looks like an accepting reply. On virtual time.
TEST(owed_acknowledgement, a_query_completes_only_on_its_own_reply) {
    // The echo PRGF000020004A1B2C3D1 passes both tests just as PRGF01 does. The parser therefore
    // cannot tell them apart, and the helper has to know which reply belongs to which text.
    const reply_parser_fn ends_in_1 = [](std::string_view reply, std::string_view) {
        return reply.starts_with("PRGF0") && reply.ends_with('1');
    };
    // The number of queries is compared only for cases that succeed; the payload is compared for
    // all of them.
    struct echo_case {
        const char* name;
        basic_command command;
        std::vector<std::string> set_reply;
        std::vector<std::string> query_reply;
        bool ok;
        std::string payload;
        size_t queries;
    };
    // The finish's echo ends in "1" as its accepting reply does.
    const basic_command finish(command_mode::getter, "finish", "PRGF0", "00020004A1B2C3D1", ends_in_1,
                               std::nullopt);
    // Here the echo of the set text and the answer to the query are the same string, Z2INP2, so
    // only the order of arrival separates them.
    const basic_command input(command_mode::getter, "input", "Z2INP", "2");
    // In the first case the echo is used up as the reply to the set text, and PRGF00 is then
    // judged as the query's own. It does not end in 1, so the run fails with "0" as the payload;
    // taking the echo for the answer would have reported success.
    const std::vector<echo_case> cases = {
        {"an echoed set, then a refusal, fails",
         finish,
         {"PRGF000020004A1B2C3D1;"},
         {"PRGF00;"},
         false,
         "0",
         0},
        {"an echoed set, then an acceptance, completes",
         finish,
         {"PRGF000020004A1B2C3D1;"},
         {"PRGF01;"},
         true,
         "1",
         1},
        {"a set answered by \";\", then an acceptance, completes", finish, {";"}, {"PRGF01;"}, true, "1", 1},
        {"a device silent on the set completes on the acceptance", finish, {}, {"PRGF01;"}, true, "1", 1},
        {"an echoed set, then the value, completes", input, {"Z2INP2;"}, {"Z2INP2;"}, true, "2", 1},
        // The query's reply repeats the set text, so it is taken for the set's
        // reply; after a silent wait the query is sent again.
        {"a device silent on the set costs one more query", input, {}, {"Z2INP2;"}, true, "2", 2},
    };
    for (const echo_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clock for each case, shared by the connection and the helper, so that silent waits
        // pass on the same time that the helper's time-outs are measured on.
        testing::scoped_virtual_clock clock;
        auto command = std::make_unique<basic_command>(c.command);
        // The generator takes ownership of the command below. This pointer stays usable because
        // the generator lives until the end of the loop body, after the last check.
        basic_command* cmd = command.get();
        auto conn = std::make_shared<scripted_connection>(
            [&](std::string_view sent) { return sent == cmd->set_text ? c.set_reply : c.query_reply; });
        conn->silence_clock = clock.shared();
        connection_helper helper{conn, clock.shared()};
        auto guard = helper.push_settings({nullptr, false, false});
        basic_pcommand_generator gen;
        gen.add(std::move(command));
        EXPECT_EQ(helper.execute_commands(&gen), c.ok);
        EXPECT_EQ(cmd->reply(), c.payload);
        if (c.ok) {
            // Counting the query text shows whether the helper had to ask again, which the result
            // and the payload alone would hide.
            EXPECT_EQ(static_cast<size_t>(std::count(conn->sent.begin(), conn->sent.end(), cmd->query_text)),
                      c.queries);
        }
    }
}

// A set command that asks for its set text once more after the first confirmation.
struct resend_once : basic_command {
    resend_once() : basic_command(command_mode::both, "resend", "Z1POW", "1") {}
    // The base class judges the reply first, and only a done is replaced, so a refused or
    // unrelated reply keeps its normal meaning. Asking for the set text again makes the helper go
    // through set and query once more.
    VGR verify_getter(std::string_view reply) override {
        const VGR r = basic_command::verify_getter(reply);
        if (r == VGR::done && first) {
            first = false;
            return VGR::repeat_set;
        }
        return r;
    }
    // Kept in the command and cleared for good, so the second confirmation passes through as done.
    // Without it the exchange would repeat without end.
    bool first = true;
};

TEST_F(helper_fixture, repeat_set_sends_the_set_text_again) {
    basic_pcommand_generator gen;
    gen.add(std::make_unique<resend_once>());
    ASSERT_TRUE(helper.execute_commands(&gen));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"Z1POW1;", "Z1POW?;", "Z1POW1;", "Z1POW?;"}));
}

TEST_F(helper_fixture, refused_query_fails_with_the_getter_text) {
    log_capture logs("connection_helper");
    auto guard = helper.push_settings({nullptr, false, false});
    // NOPE has no value, so mode both sends just the query. The device was never given such a text
    // and refuses it, which is why the failure is reported through the getter.
    auto gen = gen_of({basic_command(command_mode::both, "identity", "NOPE")});
    EXPECT_FALSE(helper.execute_commands(gen.get()));
    EXPECT_TRUE(logs.contains(
        "Got error during execution in 'waitAndVerifyGetResult' : Command failed (via getter)"));
}

TEST_F(helper_fixture, transport_failure_mid_reply_fails_cleanly) {
    // The reply stops short of its separator, so it never becomes a message that could be judged.
    conn->responder = [](std::string_view) { return std::vector<std::string>{"Z1PO"}; };
    conn->break_when_drained = true;
    // The default settings retry after a failure; with the reconnection failing too, the run ends
    // in false and does not start over.
    conn->fail_reconnect = true;
    log_capture logs("connection_helper");
    auto gen = gen_of({basic_command(command_mode::both, "power on", "Z1POW", "1")});
    EXPECT_FALSE(helper.execute_commands(gen.get()));
    EXPECT_TRUE(logs.contains("Got error during execution in 'readBytes' : remote has reset the connection"));
}

TEST_F(helper_fixture, a_transport_taking_seven_bytes_per_send_gets_whole_commands) {
    // "ZNAMELiving Room West;" has 22 bytes and needs four sends of 7, 7, 7 and 1. The helper has
    // to go on from where the last send stopped, or the device would see a cut command.
    conn->max_send_size = 7;
    auto gen = gen_of(
        {basic_command(command_mode::both, "name", "ZNAME", "Living Room West"), set_only("MVOL", "50")});
    ASSERT_TRUE(helper.execute_commands(gen.get()));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"ZNAMELiving Room West;", "ZNAME?;", "MVOL50;"}));
}

TEST_F(helper_fixture, a_transport_taking_nothing_fails_the_command) {
    struct stuck : scripted_connection {
        // Zero is neither an error nor progress. The helper must treat it as a failed send, since
        // trying again for the rest would never end.
        int sendBytes(const char*, size_t) override { return 0; }
    };
    auto dead = std::make_shared<stuck>();
    connection_helper h(dead);
    log_capture logs("connection_helper");
    auto guard = h.push_settings({nullptr, false, false});
    auto gen = gen_of({set_only("MVOL", "50")});
    EXPECT_FALSE(h.execute_commands(gen.get()));
    EXPECT_TRUE(logs.contains("Got error during execution in 'send' : number of bytes sent did not match"));
}

TEST_F(helper_fixture, destructor_ends_the_session_and_holder_shares_the_helper) {
    // No start commands, but the end commands are kept by the session and are what the destructor
    // has to send.
    ASSERT_TRUE(helper.start_session(nullptr, gen_of({set_only("ZOVREQ", "0")})));
    // A guard taken before the move still restores the moved helper's settings.
    int reports = 0;
    // Held through a pointer so that the test can end it by hand, after the helper has moved and
    // while the holder still exists.
    auto guard = std::make_unique<type_erased_guard>(
        helper.push_settings({[&](unsigned, unsigned) { ++reports; }, false, false}));
    auto holder = make_connection_holder(std::move(helper));
    auto one = gen_of({set_only("A", "1")});
    ASSERT_TRUE(holder->helper.execute_commands(one.get()));
    // Only the run before this point is counted, which shows that the restored settings reached
    // the helper inside the holder and not the emptied one.
    guard.reset();
    ASSERT_TRUE(holder->helper.execute_commands(one.get()));
    EXPECT_EQ(reports, 1);
    auto other = holder;
    EXPECT_EQ(other->helper.device(), conn);
    conn->events.clear();
    // One of two owners lets go, so the helper lives on and nothing is sent. The release of the
    // second one destroys it, and that ends the session.
    holder.reset();
    EXPECT_TRUE(conn->events.empty());
    other.reset();
    EXPECT_EQ(conn->events, (std::vector<std::string>{"TX:ZOVREQ0;"}));
}

// A peer on virtual time: each message arrives at its own moment; a read
// that finds nothing due advances the clock by its whole wait.
class timed_peer : public scripted_connection {
public:
    explicit timed_peer(std::shared_ptr<testing::virtual_clock> c) : clock(std::move(c)) {}

    // A message due within the wait moves the clock to its arrival and no further: at 0 ms with a
    // wait of 5000 ms, a message for 90 ms leaves the clock at 90 ms. An arrival exactly at the
    // end of the wait still counts as in time.
    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override {
        waits.push_back(timeout);
        const auto now = clock->elapsed();
        if (arrivals.empty() || arrivals.front().first > now + timeout) {
            clock->advance(timeout);
            return 0;
        }
        // The pair is copied out, so both parts stay valid after pop_front.
        auto [at, text] = arrivals.front();
        arrivals.pop_front();
        // A message whose moment has already passed would give a negative step; it is delivered
        // without moving the clock.
        clock->advance(std::max(at - now, std::chrono::steady_clock::duration::zero()));
        const size_t n = std::min(capacity, text.size());
        text.copy(buffer, n);
        return static_cast<int>(n);
    }

    std::shared_ptr<testing::virtual_clock> clock;
    // Has to be filled in order of time, because only the front entry is looked at.
    std::deque<std::pair<std::chrono::steady_clock::duration, std::string>> arrivals;
    // Records the wait asked for by every read, with or without a result, so tests can check how
    // the helper divides its time.
    std::vector<std::chrono::milliseconds> waits;
};

struct timing_fixture : ::testing::Test {
    // Declared first, since the peer and the helper below are both built with this clock and must
    // agree on the time.
    std::shared_ptr<testing::virtual_clock> clock = std::make_shared<testing::virtual_clock>();
    std::shared_ptr<timed_peer> peer = std::make_shared<timed_peer>(clock);
    connection_helper helper{peer, clock};
    // No retry: each case sees one run of its command.
    type_erased_guard no_retry = helper.push_settings({nullptr, false, false});
};

TEST_F(timing_fixture, the_wait_floor_keeps_a_set_alive_under_unrelated_messages) {
    // Unrelated messages every 90 ms, past the 5000 ms time-out, then the acknowledgement.
    for (int t = 90; t <= 5940; t += 90)
        peer->arrivals.emplace_back(std::chrono::milliseconds(t), "NOISE" + std::to_string(t) + ";");
    // This comes 90 ms after the last unrelated message, which is inside the 100 ms floor; a gap
    // above 100 ms would end the wait before it.
    peer->arrivals.emplace_back(6030ms, "MVOL50;");
    auto gen = helper_fixture::gen_of({helper_fixture::set_only("MVOL", "50")});
    EXPECT_TRUE(helper.execute_commands(gen.get()));
    EXPECT_EQ(clock->elapsed(), 6030ms);
    // Every wait past the time-out is the 100 ms floor.
    ASSERT_GT(peer->waits.size(), 60u);
    // The first read may use the whole time-out. Later ones shrink with the time left until the
    // floor takes over.
    EXPECT_EQ(peer->waits.front(), 5000ms);
    EXPECT_EQ(peer->waits.back(), 100ms);
}

TEST_F(timing_fixture, a_set_fails_once_the_floor_passes_without_a_message) {
    for (int t = 90; t <= 5940; t += 90)
        peer->arrivals.emplace_back(std::chrono::milliseconds(t), "NOISE;");
    auto gen = helper_fixture::gen_of({helper_fixture::set_only("MVOL", "50")});
    EXPECT_FALSE(helper.execute_commands(gen.get()));
    // The last message arrives at 5940 ms; one more wait of 100 ms finds nothing and ends the
    // command, well past the nominal 5000 ms.
    EXPECT_EQ(clock->elapsed(), 5940ms + 100ms);
}

TEST_F(timing_fixture, an_unanswered_query_is_resent_after_halving_waits) {
    auto gen = helper_fixture::gen_of({basic_command(command_mode::both, "identity", "IDS")});
    EXPECT_FALSE(helper.execute_commands(gen.get()));
    // From the rules: wait half the time left while that exceeds 100 ms, else
    // 100 ms; re-send while time was left before the wait.
    std::vector<std::chrono::milliseconds> expected;
    // Traced: 5000 left gives 2500, then 1250, 625, 312 (half of 625, rounded down) and 156. With
    // 157 left the half is 78, so 100 is used; 57 left gives 100 again, and at -43 one last wait
    // of 100 follows.
    for (std::chrono::milliseconds left = 5000ms;;) {
        const auto wait = left / 2 > 100ms ? left / 2 : 100ms;
        expected.push_back(wait);
        if (left <= 0ms)
            break;
        left -= wait;
    }
    EXPECT_EQ(peer->waits, expected);
    // The list is also written out, so a slip in the loop above cannot quietly agree with the same
    // slip in the helper.
    EXPECT_EQ(expected, (std::vector<std::chrono::milliseconds>{2500ms, 1250ms, 625ms, 312ms, 156ms, 100ms,
                                                                100ms, 100ms}));
    // One send goes with each wait: the first query and seven repeats.
    EXPECT_EQ(peer->sent, std::vector<std::string>(expected.size(), "IDS?;"));
}

// A command's pause (a device's power-on wait) ends as soon as the running procedure is cancelled,
// so leaving the step or quitting does not wait out the seconds; a resume lets it sleep on.
TEST_F(timing_fixture, a_pause_ends_with_a_cancel_and_sleeps_on_after_a_resume) {
    // A type of its own, so the expected throw can only come from the hooks below.
    struct cancelled {};
    // Both cases spend 10 ms waiting for the reply. A cancel adds nothing to that, while a resume
    // must still cost the full 15000 ms of the pause.
    const struct {
        bool cancel;
        std::chrono::milliseconds elapsed;
    } cases[] = {{true, 10ms}, {false, 10ms + 15000ms}};
    testing::scoped_virtual_clock pauses; // the process-wide time the pause sleeps on
    for (const auto& c : cases) {
        // The wait for the reply runs on the fixture's clock and the pause on the process-wide
        // one, so the time spent is the sum of the two.
        const auto start = clock->elapsed() + pauses->elapsed();
        peer->arrivals.emplace_back(clock->elapsed() + 10ms, "IDS00.99;");
        bool stopped = false;
        bool told = false;
        // The token's hook: the first interrupter runs at once, as a cancel or resume arriving then does.
        helper.hook.begin_interruptible = [&](std::function<void()> interrupter) {
            if (stopped)
                throw cancelled{};
            // The exchange lets only the first call run its interrupter. After a resume the wait
            // is begun again, and a second interruption there would wake it without end.
            if (!std::exchange(told, true)) {
                interrupter();
                stopped = c.cancel;
            }
        };
        // Waking the pause does not stop the command by itself; this throw, once the interrupted
        // wait is over, carries the cancel out through execute_commands.
        helper.hook.end_interruptible = [&] {
            if (stopped)
                throw cancelled{};
        };
        basic_pcommand_generator gen;
        gen.add(std::make_unique<sleep_command>(command_mode::getter, "Wait for target to power on", "IDS",
                                                15000ms));
        if (c.cancel)
            EXPECT_THROW(helper.execute_commands(&gen), cancelled);
        else
            EXPECT_TRUE(helper.execute_commands(&gen));
        EXPECT_EQ(clock->elapsed() + pauses->elapsed() - start, c.elapsed) << c.cancel;
        // The hooks refer to locals of this loop pass, so they have to be taken off before those
        // go out of scope.
        helper.hook = {};
    }
}

} // namespace
} // namespace zov
