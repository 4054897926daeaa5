/*
 * Checks how tasks handed to a context reach the GUI thread, whether posted, waited for or wrapped
 * in a shim, and what becomes of them at shutdown. The test thread plays the GUI thread: it
 * creates the application and each context, and queued tasks wait until it handles events. A test
 * whose worker waits for a task therefore runs a loop before it joins; joining first would leave
 * both threads waiting for each other. The last test checks posting_gate, which ties posts to a
 * receiver's lifetime.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaMethod>
#include <QThread>

#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/base/posting_gate.h"

using zov3_qml_cpp::context;

namespace {

// One application serves the whole suite, while ctx and order are new for each test.
class GuiThreadContext : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QCoreApplication keeps referring to argc and argv, so they have to outlive it; static
        // storage ensures that.
        static int argc = 1;
        static char name[] = "gui_thread_context_test";
        static char* argv[] = {name, nullptr};
        app = new QCoreApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }
    static QCoreApplication* app;

    context ctx;
    // Records tasks as they run. They run on the test thread, which also reads it, so no lock is
    // needed.
    std::vector<std::string> order;
};

QCoreApplication* GuiThreadContext::app = nullptr;

// Shuts the context down when its queued request reaches the event loop,
// which is after the waiting caller has queued its task.
class shut_down_on_request : public QObject {
public:
    explicit shut_down_on_request(context& c) : ctx(c) { ctx.installEventFilter(this); }
    // A queued call arrives as a MetaCall event, and a filter sees it before ctx does. The
    // shutdown thus falls between the queueing of the task and its run. Returning false still
    // passes the event on, so ctx itself has to drop the task.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MetaCall) {
            ctx.shutdown();
            loop.quit();
        }
        return false;
    }
    context& ctx;
    QEventLoop loop;
};

} // namespace

TEST_F(GuiThreadContext, DeclaresItsSignalsAndSlotInOrder) {
    const QMetaObject* mo = ctx.metaObject();
    EXPECT_STREQ(mo->className(), "zov3_qml_cpp::context");
    // methodOffset() is the number of inherited methods, so the difference counts the class's own.
    ASSERT_EQ(mo->methodCount() - mo->methodOffset(), 3);
    EXPECT_EQ(mo->method(mo->methodOffset()).name(), "do_on_context");
    EXPECT_EQ(mo->method(mo->methodOffset() + 1).name(), "do_on_context_queued");
    EXPECT_EQ(mo->method(mo->methodOffset() + 2).name(), "doing_on_context");
}

TEST_F(GuiThreadContext, PostOnTheGuiThreadRunsOnlyFromTheEventLoop) {
    ctx.post([this] { order.push_back("posted"); });
    EXPECT_TRUE(order.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"posted"}));
}

TEST_F(GuiThreadContext, RunSyncOnTheGuiThreadRunsEarlierPostsFirst) {
    ctx.post([this] { order.push_back("a"); });
    ctx.post([this] { order.push_back("b"); });
    // No event loop is started here: run_sync itself sees to it that the two waiting posts run
    // before its own task.
    ctx.run_sync([this] {
        order.push_back("sync");
        // A nested run_sync re-enters and runs at once.
        ctx.run_sync([this] { order.push_back("nested"); });
    });
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "sync", "nested"}));
}

TEST_F(GuiThreadContext, RunSyncFromAnotherThreadRunsOnTheGuiThread) {
    QEventLoop loop;
    std::thread::id ran_on;
    std::atomic<bool> threw_through{false};
    std::thread worker([&] {
        ctx.run_sync([&] { ran_on = std::this_thread::get_id(); });
        // A failing task is logged; the caller returns normally.
        try {
            ctx.run_sync([] { throw std::runtime_error("gui task failed"); });
        } catch (...) {
            threw_through = true;
        }
        // Posted last, so the loop cannot end before both run_sync calls have returned. If it is
        // posted before exec() starts, it waits in the queue.
        ctx.post([&loop] { loop.quit(); });
    });
    loop.exec();
    worker.join();
    EXPECT_EQ(ran_on, std::this_thread::get_id());
    EXPECT_FALSE(threw_through);
}

TEST_F(GuiThreadContext, RunSyncRtReturnsValuesAndRethrows) {
    QEventLoop loop;
    int value = 0;
    bool rethrown = false;
    std::thread worker([&] {
        value = ctx.run_sync_rt<int>([] { return 41 + 1; });
        try {
            // Unlike run_sync, which logs the exception, run_sync_rt hands it to the calling
            // thread, as there is no value to return.
            ctx.run_sync_rt<int>([]() -> int { throw std::runtime_error("no value"); });
        } catch (const std::runtime_error&) {
            rethrown = true;
        }
        ctx.post([&loop] { loop.quit(); });
    });
    loop.exec();
    // After the join the worker's writes to value and rethrown can be read without a lock.
    worker.join();
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(rethrown);
}

TEST_F(GuiThreadContext, AfterShutdownNothingRunsAndNobodyWaits) {
    bool ran = false;
    // Still queued when shutdown() comes, so it has to be dropped like the later ones.
    ctx.post([&] { ran = true; });
    ctx.shutdown();
    ctx.post([&] { ran = true; });
    std::thread worker([&] { ctx.run_sync([] {}); });
    // This thread handles no events here, so the join ends only because run_sync returns without
    // waiting after a shutdown.
    worker.join();
    ctx.run_sync([&] { ran = true; });
    EXPECT_THROW(ctx.run_sync_rt<int>([] { return 1; }), zov3_qml_cpp::context_shut_down);
    // Gives any task left in the queue its chance to run; without this the check below would prove
    // little.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST_F(GuiThreadContext, ShutdownReleasesABlockedRunSync) {
    // Installed before the worker starts, so that its request cannot slip past the filter.
    shut_down_on_request trap(ctx);
    std::atomic<bool> ran{false};
    std::promise<void> returned;
    std::thread worker([&] {
        ctx.run_sync([&] { ran = true; });
        returned.set_value();
    });
    trap.loop.exec();
    // Blocks until run_sync has returned, so a shutdown that left the caller waiting would hang
    // the test here.
    returned.get_future().get();
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST_F(GuiThreadContext, ShutdownFailsABlockedRunSyncRt) {
    shut_down_on_request trap(ctx);
    // Receives true only when context_shut_down was thrown; an ordinary return sets false.
    std::promise<bool> outcome;
    std::thread worker([&] {
        try {
            ctx.run_sync_rt<int>([] { return 1; });
            outcome.set_value(false);
        } catch (const zov3_qml_cpp::context_shut_down&) {
            outcome.set_value(true);
        }
    });
    trap.loop.exec();
    EXPECT_TRUE(outcome.get_future().get());
    worker.join();
}

TEST_F(GuiThreadContext, ShimsPostCallsWithCopiedOrMovedArguments) {
    struct screen {
        std::string last;
        void on_result(const std::string& prefix, int n) { last = prefix + std::to_string(n); }
    } s;
    std::string copied;
    int moved = 0;
    std::string by_reference;

    auto plain = ctx.shim([&copied](const std::string& text) { copied = text; });
    // A unique_ptr cannot be copied, so this shim has to take over its argument and keep it until
    // the task runs.
    auto shared = ctx.shim_shared([&moved](std::unique_ptr<int> p) { moved = *p; });
    // The bound text comes first and the call's argument after it: member(3) becomes
    // on_result("n=", 3), which stores "n=3".
    auto member = ctx.shim_args(&screen::on_result, &s, std::string("n="));
    // This shim finishes the call before it returns, so it can pass the caller's own string by
    // reference and let the task change it.
    auto sync = ctx.shim_sync([&by_reference](std::string& text) {
        by_reference = text;
        text = "seen";
    });

    std::string text = "first";
    plain(text);
    // Changed while the first call is still queued. The later "first" shows that plain copied its
    // argument when called, not when run.
    text = "second";
    shared(std::make_unique<int>(5));
    member(3);
    EXPECT_TRUE(copied.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(copied, "first");
    EXPECT_EQ(moved, 5);
    EXPECT_EQ(s.last, "n=3");

    sync(text);
    EXPECT_EQ(by_reference, "second");
    EXPECT_EQ(text, "seen");
}

// What another thread posts through a gate runs on the receiver's thread, in order, while the gate
// is open; once the receiver closed it, nothing posted runs, whether it came before the close or
// after.
TEST_F(GuiThreadContext, APostingGateRunsPostsOnTheReceiversThreadUntilItCloses) {
    auto receiver = std::make_unique<QObject>();
    auto gate = std::make_shared<zov3_qml_cpp::posting_gate>(receiver.get());
    std::vector<bool> on_receiver_thread;
    const auto post = [&](std::string name) {
        // The name is captured by value because the parameter is gone by the time the task runs.
        gate->post([&, name] {
            order.push_back(name);
            on_receiver_thread.push_back(QThread::currentThread() == receiver->thread());
        });
    };
    std::thread lane([&] {
        for (const char* name : {"1", "2", "3"})
            post(name);
    });
    // All three posts are queued by now and none has run, since the receiver lives on this thread,
    // which has not handled events yet.
    lane.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(on_receiver_thread, (std::vector<bool>{true, true, true}));

    std::thread before_close([&] { post("before the close"); });
    before_close.join();
    // Closed before the receiver is destroyed, because the gate was given a plain pointer and
    // outlives it. The post made just before is still in the queue.
    gate->close();
    receiver.reset();
    std::thread after_close([&] { post("after the close"); });
    after_close.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3"}));
}
