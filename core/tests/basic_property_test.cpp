/*
 * Exercises properties that point at a variable and call their handlers in the order they were
 * added. set() compares first and reports whether it went ahead, while notify() calls the handlers
 * without any change of value. The stored variant owns its variable, so copies and moves need a
 * pointer of their own. A scoped_handler ties one registration to its own lifetime, even when the
 * property dies first or a notification is running.
 */
#include "core/basic_property.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zov {
namespace {

// Records (handler number, value seen) for every handler call.
template <class T> struct call_log {
    std::vector<std::pair<int, T>> calls;
    void attach(basic_property<T>& p, int id) {
        // The lambda keeps this, so the log must stay in place for as long as the property can
        // still notify.
        p.add_handler([this, id](T v) { calls.emplace_back(id, std::move(v)); });
    }
};

TEST(BasicProperty, SetComparesFirstAndNotifiesInOrder) {
    std::string s = "a";
    basic_property<std::string> p(&s);
    call_log<std::string> log;
    log.attach(p, 1);
    log.attach(p, 2);

    EXPECT_FALSE(p.set("a"));
    EXPECT_TRUE(log.calls.empty());

    EXPECT_TRUE(p.set("b"));
    EXPECT_EQ(s, "b");
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[0], std::make_pair(1, std::string("b")));
    EXPECT_EQ(log.calls[1], std::make_pair(2, std::string("b")));
}

TEST(BasicProperty, ListsCompareElementwise) {
    stored_basic_property<std::vector<unsigned int>> p({1, 2, 3});
    int calls = 0;
    p.add_handler([&](std::vector<unsigned int>) { ++calls; });
    EXPECT_FALSE(p.set({1, 2, 3}));
    EXPECT_TRUE(p.set({1, 5, 3}));
    // A shorter list counts as different too, so this is the second call after the changed middle
    // element.
    EXPECT_TRUE(p.set({1, 5}));
    EXPECT_EQ(calls, 2);
}

TEST(BasicProperty, FrequencyChoicesAreRepublishedWithoutComparing) {
    stored_basic_property<std::vector<freq_t>> p({60, 80});
    int calls = 0;
    p.add_handler([&](std::vector<freq_t>) { ++calls; });
    // Unlike the unsigned list above, an equal list still returns true and notifies, so a handler
    // that sets the same list again would have no equality check to stop it.
    EXPECT_TRUE(p.set({60, 80}));
    EXPECT_EQ(calls, 1);
}

TEST(BasicProperty, EachHandlerGetsAFreshCopy) {
    int v = 1;
    basic_property<int> p(&v);
    std::vector<int> seen;
    p.add_handler([&](int x) {
        seen.push_back(x);
        v = 7; // a handler changing the variable is seen by the next one
    });
    p.add_handler([&](int x) { seen.push_back(x); });
    // The variable is read again before each call; one snapshot taken up front would give 1, 1
    // instead of 1, 7.
    p.notify();
    EXPECT_EQ(seen, (std::vector<int>{1, 7}));
}

TEST(BasicProperty, EmptyHandlerThrowsAtItsSlot) {
    bool b = false;
    basic_property<bool> p(&b);
    int before = 0, after = 0;
    p.add_handler([&](bool) { ++before; });
    // A null handler is accepted here and still takes a slot; the failure comes only when notify()
    // reaches it.
    p.add_handler(nullptr);
    p.add_handler([&](bool) { ++after; });
    // The exception leaves notify() at the second slot, so the first handler has run and the third
    // is never reached.
    EXPECT_THROW(p.notify(), std::bad_function_call);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
}

TEST(BasicProperty, CopyHasNoHandlersAndObservesTheSameVariable) {
    int v = 1;
    basic_property<int> p(&v);
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        p.add_handler([&](int) { ++calls; });

    basic_property<int> copy(p);
    EXPECT_EQ(copy.handler_count(), 0u);
    EXPECT_EQ(copy.target(), &v);
    // Writes v through the shared pointer: p reads 5, but its three handlers stay silent because
    // the copy has its own empty list.
    copy.assign(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(p.get(), 5);
}

TEST(StoredBasicProperty, CopyAndMoveOwnTheirValue) {
    stored_basic_property<std::string> src("hello");
    int calls = 0;
    src.add_handler([&](std::string) { ++calls; });

    stored_basic_property<std::string> copy(src);
    EXPECT_EQ(copy.handler_count(), 0u);
    EXPECT_NE(copy.target(), src.target());
    copy.set("copy");
    EXPECT_EQ(src.get(), "hello");

    stored_basic_property<std::string> moved(std::move(src));
    EXPECT_EQ(moved.get(), "hello");
    EXPECT_EQ(src.get(), ""); // NOLINT(bugprone-use-after-move): the source is left empty
    // The pointer must aim at the new object's own storage; one taken over from src would still
    // refer to the source.
    EXPECT_EQ(moved.target(), &moved.get());
    moved.set("x");
    // Handlers do not travel with a move either, so neither copy nor moved ever reached the
    // counter on src.
    EXPECT_EQ(calls, 0);
}

TEST(ScopedHandler, RemovesItsHandlerAndOutlivesItsProperty) {
    int v = 0;
    basic_property<int> p(&v);
    std::vector<int> seen;
    p.add_handler([&](int x) { seen.push_back(10 + x); });
    {
        scoped_handler h(p, [&](int x) { seen.push_back(20 + x); });
        EXPECT_EQ(p.handler_count(), 2u);
        p.assign(1);
    }
    EXPECT_EQ(p.handler_count(), 1u);
    p.assign(2);
    // The first assign reaches both handlers (11, 21); the second comes after the scope has ended
    // and reaches only the permanent one (12).
    EXPECT_EQ(seen, (std::vector<int>{11, 21, 12}));

    // The property goes first: the handle has nothing left to remove.
    auto q = std::make_unique<stored_basic_property<int>>(0);
    scoped_handler late(*q, [](int) {});
    q.reset();
    late.reset();
}

TEST(ScopedHandler, RemovalDuringANotificationSkipsTheRetiredSlot) {
    int v = 0;
    basic_property<int> p(&v);
    std::vector<int> order;
    // Starts out empty so that the first handler can capture it before its own handler is
    // registered in the second slot.
    auto second = std::make_unique<scoped_handler>();
    std::unique_ptr<scoped_handler> first;
    // The first handler removes itself and the one after it while notify runs.
    first = std::make_unique<scoped_handler>(p, [&](int) {
        order.push_back(1);
        second.reset();
        // Comes last because it retires the handler now running; nothing after it uses the
        // captures.
        first.reset();
    });
    *second = scoped_handler(p, [&](int) { order.push_back(2); });
    p.add_handler([&](int) { order.push_back(3); });

    p.assign(1);
    // The second handler was removed before its turn, so it is skipped, yet the third still runs
    // in the same pass.
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_EQ(p.handler_count(), 1u);
    p.assign(2);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 3}));
}

} // namespace
} // namespace zov
