// Every operation of the progress token from every state, against the table
// of transitions, results, exceptions and hook calls.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "procs/progress_token.h"

namespace zov {
namespace {

using S = progress_token::state_t;

// The two signals a token operation can throw, kept as a value so that an outcome can be compared
// and printed.
enum class thrown { none, canceled, paused };

// Brings a fresh token into `s`.
void enter(progress_token& t, int s) {
    if (s == S::state_idle)
        return;
    // Every other state is reached from running. On an idle token cancel and pause change nothing,
    // so the token has to begin first.
    t.begin();
    switch (s) {
    case S::state_canceled:
        t.cancel();
        break;
    case S::state_paused:
        t.pause();
        break;
    case S::state_waiting:
        // The empty wait hook is replaced when a counting hook is installed afterwards, so the
        // waiting state is observed like the others.
        t.enter_wait([] {});
        break;
    case S::state_committed:
        t.commit();
        break;
    default:
        break;
    }
}

// Installs a hook that counts its calls (set_hook stores it even when it throws).
void count_hook_calls(progress_token& t, int& calls) {
    try {
        // On a canceled or paused token this throws after storing the hook. The exception is
        // dropped because only the stored hook matters here.
        t.set_hook([&calls] { ++calls; });
    } catch (...) {
    }
}

// What one operation did to a token, in the column order of the table below. The defaulted
// comparison checks all four fields, so a right state with a wrong exception still fails.
struct outcome {
    int state;
    thrown exception;
    int result; // -1: no result
    bool hook_called;
    bool operator==(const outcome&) const = default;
};

// Lets a failed comparison print both outcomes readably, with the exception as its number: 0 none,
// 1 canceled, 2 paused.
std::ostream& operator<<(std::ostream& os, const outcome& o) {
    return os << "{state " << o.state << ", thrown " << static_cast<int>(o.exception) << ", result "
              << o.result << ", hook " << o.hook_called << "}";
}

// Runs `op` on a token in state `from` whose hook counts its calls.
outcome run(int from, const std::function<int(progress_token&)>& op) {
    progress_token t;
    enter(t, from);
    int calls = 0;
    // Installed after the token has entered its state, so calls made on the way there are not
    // counted and only those made by the operation show up.
    count_hook_calls(t, calls);
    outcome o{0, thrown::none, -1, false};
    try {
        // Stays -1 when the operation throws, which is why the throwing rows of the table carry -1
        // as their result.
        o.result = op(t);
    } catch (const progress_token::canceled&) {
        o.exception = thrown::canceled;
    } catch (const progress_token::paused&) {
        o.exception = thrown::paused;
    }
    // Read after the catch blocks, so the state is checked for operations that throw too.
    o.state = t.state();
    o.hook_called = calls > 0;
    return o;
}

// One row of the table. Operations that return nothing yield -1 through the comma operator, and
// those returning bool yield 0 or 1.
struct operation {
    std::string name;
    std::function<int(progress_token&)> op;
    // Expected outcome per starting state 0 to 5.
    std::vector<outcome> expected;
};

// Short names keep each table row on one line. As an example, cancel from waiting (4) reads {2, N,
// 1, true}: the token is canceled, nothing is thrown, the call returns true and the hook runs.
// Commit succeeds from running and from paused, so a pause that comes just before it no longer
// holds, but from waiting it throws canceled.
constexpr thrown N = thrown::none, C = thrown::canceled, P = thrown::paused;

TEST(progress_token, every_operation_from_every_state_follows_the_table) {
    // Each row: the outcome {state after, thrown, result, hook called} from states 0 to 5.
    // clang-format off
    const std::vector<operation> table = {
        {"begin", [](progress_token& t) { return int(t.begin()); },
            {{1, N, 1, false}, {1, N, 0, false}, {2, N, 0, false}, {3, N, 0, false}, {4, N, 0, false}, {5, N, 0, false}}},
        {"finish", [](progress_token& t) { return t.finish(), -1; },
            {{0, N, -1, false}, {0, N, -1, false}, {0, N, -1, false}, {0, N, -1, false}, {0, N, -1, false}, {0, N, -1, false}}},
        {"cancel", [](progress_token& t) { return int(t.cancel()); },
            {{0, N, 0, false}, {2, N, 1, true}, {2, N, 0, false}, {2, N, 1, true}, {2, N, 1, true}, {5, N, 0, false}}},
        {"pause", [](progress_token& t) { return t.pause(), -1; },
            {{0, N, -1, false}, {3, N, -1, true}, {2, N, -1, false}, {3, N, -1, false}, {4, N, -1, false}, {5, N, -1, false}}},
        {"resume", [](progress_token& t) { return t.resume(), -1; },
            {{0, N, -1, false}, {1, N, -1, false}, {2, N, -1, false}, {1, N, -1, true}, {1, N, -1, true}, {5, N, -1, false}}},
        {"resume_after_pause", [](progress_token& t) { return t.resume_after_pause(), -1; },
            {{0, C, -1, false}, {1, C, -1, false}, {2, C, -1, false}, {1, N, -1, true}, {1, N, -1, true}, {5, C, -1, false}}},
        {"commit", [](progress_token& t) { return t.commit(), -1; },
            {{0, C, -1, false}, {5, N, -1, false}, {2, C, -1, false}, {5, N, -1, false}, {4, C, -1, false}, {5, C, -1, false}}},
        {"check", [](progress_token& t) { return t.check(), -1; },
            {{0, N, -1, false}, {1, N, -1, false}, {2, C, -1, false}, {3, P, -1, false}, {4, N, -1, false}, {5, N, -1, false}}},
        {"enter_wait", [](progress_token& t) { return t.enter_wait([] {}), -1; },
            {{0, N, -1, false}, {4, N, -1, false}, {2, C, -1, false}, {3, P, -1, false}, {4, N, -1, false}, {5, N, -1, false}}},
        {"leave_wait", [](progress_token& t) { return t.leave_wait(), -1; },
            {{0, N, -1, false}, {1, N, -1, false}, {2, C, -1, false}, {3, P, -1, false}, {4, N, -1, false}, {5, N, -1, false}}},
        {"set_hook", [](progress_token& t) { return t.set_hook([] {}), -1; },
            {{0, N, -1, false}, {1, N, -1, false}, {2, C, -1, false}, {3, P, -1, false}, {4, N, -1, false}, {5, N, -1, false}}},
    };
    // clang-format on
    for (const auto& row : table)
        for (int from = 0; from < 6; ++from)
            EXPECT_EQ(run(from, row.op), row.expected[from]) << row.name << " from state " << from;
}

// Whether the hook installed before `op` is still called by a later cancel.
bool hook_survives(int from, const std::function<void(progress_token&)>& op) {
    // The operation runs with a counting hook installed, then a cancel follows. A count of zero
    // means the operation removed or replaced that hook.
    progress_token t;
    enter(t, from);
    int calls = 0;
    count_hook_calls(t, calls);
    try {
        op(t);
    } catch (...) {
    }
    // After finish the token is idle, where a cancel does nothing. Without a new begin the count
    // would stay zero even if the old hook had been kept.
    if (t.state() == S::state_idle)
        t.begin();
    t.cancel();
    return calls > 0;
}

TEST(progress_token, finish_leave_wait_and_new_hooks_drop_the_old_hook) {
    // The control case: with no operation in between the hook must be called, otherwise the false
    // results below would prove nothing.
    EXPECT_TRUE(hook_survives(S::state_running, [](progress_token&) {}));
    EXPECT_FALSE(hook_survives(S::state_running, [](progress_token& t) { t.finish(); }));
    EXPECT_FALSE(hook_survives(S::state_waiting, [](progress_token& t) { t.leave_wait(); }));
    EXPECT_FALSE(hook_survives(S::state_running, [](progress_token& t) { t.enter_wait([] {}); }));
    EXPECT_FALSE(hook_survives(S::state_running, [](progress_token& t) { t.set_hook([] {}); }));
}

TEST(progress_token, device_hook_interrupts_and_reports_the_cancel) {
    progress_token t;
    t.begin();
    const auto hook = t.make_hook();
    int interrupted = 0;
    // The function passed here is what a cancel calls to break off a blocking device call; ending
    // the interruptible part then turns the cancel into an exception on the thread that made the
    // call.
    hook.begin_interruptible([&] { ++interrupted; });
    EXPECT_TRUE(t.cancel());
    EXPECT_EQ(interrupted, 1);
    EXPECT_THROW(hook.end_interruptible(), progress_token::canceled);
    // Already canceled: the next blocking call is refused before it blocks.
    EXPECT_THROW(hook.begin_interruptible([] {}), progress_token::canceled);

    // A second token is needed because a canceled one stays canceled: begin does not bring it back
    // to running.
    progress_token p;
    p.begin();
    const auto h2 = p.make_hook();
    h2.begin_interruptible([] {});
    p.pause();
    EXPECT_THROW(h2.end_interruptible(), progress_token::paused);
}

// A body that catches std::exception around its work must not swallow a cancel or pause by
// accident, so the signals have to pass through such a handler.
TEST(progress_token, token_signals_are_not_standard_exceptions) {
    progress_token t;
    t.begin();
    t.cancel();
    bool standard = false, own = false;
    try {
        try {
            t.check();
        } catch (const std::exception&) {
            standard = true;
        }
    } catch (const progress_token::canceled&) {
        own = true;
    }
    // Both flags are needed: the first alone would also be false if check had thrown nothing.
    EXPECT_FALSE(standard);
    EXPECT_TRUE(own);
}

} // namespace
} // namespace zov
