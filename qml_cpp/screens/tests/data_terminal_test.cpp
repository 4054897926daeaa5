// The data terminal as a user meets it: the view over the real screen, once
// talking to the simulated processor of the demonstration mode, and once
// over a fake terminal whose callbacks a test thread makes.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "qml_cpp/screens/tests/demo_processor.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "qml_cpp/screens/qdata_terminal_screen.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;
using S = DATA_TERMINAL_STATE;

// Records what the screen asks of it; the test makes its callbacks.
class fake_terminal final : public zov::data_terminal_proc {
public:
    // Keeps the screen's callback and returns at once, so no text arrives until a test calls
    // `received` itself, usually through receive() on the procedure thread.
    void start_monitoring(std::function<void(std::string)> on_received) override {
        received = std::move(on_received);
    }
    // Each call adds its text to `sent` but overwrites `sent_done`. After two sends one callback
    // is left, the later one, and nothing reports a text as out until the test calls it.
    void send(std::string text, std::function<void()> on_sent) override {
        sent.push_back(std::move(text));
        sent_done = std::move(on_sent);
    }
    void resume() override { ++resumes; }
    // Counts the request even when it refuses it. Accepting changes no state and makes no
    // callback: active() stays true, and the test ends the stop itself by calling
    // `calls.finished`.
    bool cancel() override {
        ++cancels;
        return accept_cancel && !ended;
    }
    // As a real terminal whose loop ended on an unexpected failure.
    bool failed() const override { return ended; }
    bool active() const override { return !ended; }

    std::function<void(std::string)> received;
    std::function<void()> sent_done;
    std::vector<std::string> sent;
    int resumes = 0, cancels = 0;
    // Whether cancel() agrees to stop. A test sets it to false after entering, to play a terminal
    // that is still running but will not stop.
    bool accept_cancel = true;
    // Set by a test before it reports an error. It turns failed() on and active() off and makes
    // cancel() refuse, whatever `accept_cancel` says.
    bool ended = false;
};

// A device whose first send breaks; after that it answers each text with the
// text and "OK;".
class first_send_breaks final : public zov::testing::scripted_connection {
public:
    // The script answers with one chunk made of the sent text and "OK;", so "B;" comes back as
    // "B;OK;". A reply therefore tells which command got through.
    first_send_breaks()
        : scripted_connection(
              [](std::string_view sent) { return std::vector<std::string>{std::string(sent) + "OK;"}; }) {}
    int sendBytes(const char* data, size_t size) override {
        // exchange() returns the former value: false on the first call, which throws, and true
        // from then on. Test and set are one atomic step, so no second send can throw even if two
        // threads send together.
        if (!broken.exchange(true))
            throw zov::mini_pals::discovery_and_connection::dc_exception("broken pipe", "sendBytes");
        return scripted_connection::sendBytes(data, size);
    }
    std::atomic<bool> broken{false};
};

// What the factory in enter_fake() was given by the screen, kept so that a test can play the
// terminal's side of the conversation.
struct terminal_calls {
    std::function<void(zov::data_terminal_proc::err_t)> error;
    std::function<void()> finished;
    // Not owned: the screen holds the terminal through the unique_ptr the factory returned, so
    // this pointer is good only as long as the screen keeps that object.
    fake_terminal* proc = nullptr;
};

class DataTerminal : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    // The screen gets the addresses of `connection` and `device`, so a test fills these members
    // before calling this. A failed ASSERT here leaves this helper only; the calling test runs on.
    void enter(data_terminal_factory make) {
        screen =
            std::make_unique<qdata_terminal_screen>(owner, data_terminal_links{&connection, &device, make});
        ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/data_terminal/DataTerminal.qml"),
                             {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen.get())}}));
        // Shown after the view is loaded, so the view is already bound to the screen when the
        // state is entered.
        owner.show(S::DATA_TERMINAL);
    }
    // The fake needs no device, so `connection` stays null here and the factory ignores the holder
    // it is handed.
    void enter_fake() {
        device.set({"Den", "HUX pb", "Hux", "0001"});
        enter([this](std::shared_ptr<zov::connection_holder>, auto error, auto finished) {
            auto proc = std::make_unique<fake_terminal>();
            // The raw pointer is taken before ownership moves out in the next statement; after the
            // move `proc` would be null.
            calls = {error, finished, proc.get()};
            return std::unique_ptr<zov::data_terminal_proc>(std::move(proc));
        });
    }
    // Types `text` into the command line and presses Return.
    void type_and_return(const QString& text) {
        // The click puts the focus into the command line, which the typed keys and Return then go
        // to.
        ASSERT_TRUE(rig.click(QStringLiteral("commandLine")));
        QQuickItem* line = rig.find(QStringLiteral("commandLine"));
        // Text left by an earlier call is removed first; otherwise typing "B;" after "A;" could
        // send "A;B;".
        line->setProperty("text", QString());
        rig.type(text);
        rig.key(Qt::Key_Return);
        view_rig::settle();
    }
    // Reads what the view holds rather than what the screen reports, so comparing it with
    // rx_text() checks the binding between them. A missing item gives an empty string.
    QString shown() const {
        QQuickItem* item = rig.find(QStringLiteral("received"));
        return item ? item->property("text").toString() : QString();
    }
    // The row showing the newest text, when it is laid out.
    QQuickItem* newest_row() const {
        // Asks the list for the item at its last index. The result is null when the list is
        // missing, when it is empty (index -1), or when the last row has no item because it lies
        // too far outside the visible part.
        QQuickItem* list = rig.find(QStringLiteral("received"));
        QQuickItem* row = nullptr;
        if (list)
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                                      Q_ARG(int, list->property("count").toInt() - 1));
        return row;
    }
    // The newest row lies wholly inside the log's area.
    bool newest_row_in_sight() const {
        QQuickItem* list = rig.find(QStringLiteral("received"));
        QQuickItem* row = newest_row();
        if (!row || !row->isVisible())
            return false;
        // Both rectangles are mapped to scene coordinates, since the row lives in the list's
        // scrolled content. A row that is cut at the edge is not contained and so does not count
        // as in sight.
        const QRectF area = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        const QRectF shown = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        return area.contains(shown);
    }
    // Makes the callback on the procedure thread, as a terminal would, and waits until that thread
    // is idle, so the caller can check the screen on its next line. The text is captured by value
    // for the other thread.
    void receive(std::string text) {
        thread.run([this, text] { calls.proc->received(text); });
        ASSERT_TRUE(thread.wait_idle());
    }

    zov::testing::test_owner owner;
    std::shared_ptr<zov::connection_holder> connection;
    qt_device_information device;
    terminal_calls calls;
    zov::testing::procedure_thread thread;
    std::unique_ptr<qdata_terminal_screen> screen;
    // Declared last and so destroyed first: the view goes before the screen it is bound to, and
    // the screen before the thread, the connection and the owner it refers to.
    view_rig rig;
};

TEST_F(DataTerminal, TalksToTheDemonstrationProcessorShowsItsRepliesLiterallyAndBackReturnsToDiscovery) {
    // The session is local and ends with the test body, before the fixture's screen is destroyed.
    // This is why the test finishes by pressing Back and waiting for the move.
    zov::integration::engine_session session(true, zov::integration::simulated_devices_only());
    ASSERT_TRUE(testing::connect_demo_processor(session, device));
    connection = session.holder;
    enter(make_data_terminal_proc);
    EXPECT_FALSE(screen->busy());

    type_and_return(QStringLiteral("Z1VOL?;"));
    EXPECT_EQ(screen->command_text(), QStringLiteral("Z1VOL?;"));
    // The reply crosses threads, so it is waited for. The simulated processor answers the query
    // "Z1VOL?;" with its value in place of the question mark, "Z1VOL-30;".
    ASSERT_TRUE(
        view_rig::wait_until([&] { return screen->rx_text().contains(QStringLiteral("Z1VOL-30;")); }));
    EXPECT_TRUE(screen->send_command_button()->enabled());

    // The device's answer to an unknown query repeats it; markup in it stays text.
    type_and_return(QStringLiteral("<img src=x>?;"));
    ASSERT_TRUE(
        view_rig::wait_until([&] { return screen->rx_text().contains(QStringLiteral("<img src=x>")); }));
    EXPECT_EQ(shown(), screen->rx_text());
    // The log begins with the first reply and not with "Z1VOL?;", so sent commands are not echoed
    // into it, and the second reply was appended after the first.
    EXPECT_TRUE(screen->rx_text().startsWith(QStringLiteral("Z1VOL-30;")));
    ASSERT_NE(newest_row(), nullptr);
    // The row's own text format is checked too: equal strings alone would not show whether the
    // view renders "<img src=x>" as markup.
    EXPECT_EQ(newest_row()->property("textFormat").toInt(), Qt::PlainText);
    rig.screenshot(QStringLiteral("data_terminal_replies"));

    ASSERT_TRUE(rig.click(QStringLiteral("back")));
    // Back first asks the terminal to stop. Until its end has been reported the screen is busy,
    // Disconnect is off and no move is made, so these checks must come before the wait that
    // processes events.
    EXPECT_TRUE(screen->busy());
    EXPECT_FALSE(screen->disconnect_button()->enabled());
    EXPECT_TRUE(owner.moves.isEmpty());
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("DATA_TERMINAL_STATE.DISCOVERY")});
    EXPECT_FALSE(screen->busy());
}

TEST_F(DataTerminal, ReceivedTextIsAppendedAsLatin1UntilClear) {
    enter_fake();
    receive("A;");
    // The byte 0xE9 alone is not valid UTF-8; read as Latin-1 it is U+00E9. The escape ends at the
    // semicolon because that is no hexadecimal digit.
    receive("B\xe9;");
    EXPECT_EQ(screen->rx_text(), QStringLiteral("A;B\u00e9;"));
    EXPECT_EQ(shown(), screen->rx_text());
    ASSERT_TRUE(rig.click(QStringLiteral("clear")));
    EXPECT_TRUE(screen->rx_text().isEmpty());
    receive("C;");
    EXPECT_EQ(screen->rx_text(), QStringLiteral("C;"));
    screen->show_help();
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Data Terminal Help"));
}

// A device that floods the terminal: the reply that follows the flood comes
// into sight at the foot of a log that stays bounded, with a scroll bar.
TEST_F(DataTerminal, AfterABurstTheNewestReplyIsInSightWithAScrollBar) {
    zov::testing::running_dispatcher dispatcher;
    // This `device` hides the fixture's member of the same name, which holds only the description
    // shown on the screen.
    auto device = std::make_shared<zov::testing::scripted_connection>([](std::string_view sent) {
        std::vector<std::string> chunks;
        if (sent == "BURST;") {
            std::string lines;
            // Lines are added until the text reaches at least 524288 bytes, so the last one may
            // run past it.
            for (int line = 0; lines.size() < 512 * 1024; ++line)
                lines += "line " + std::to_string(line) + ";\n";
            for (size_t at = 0; at < lines.size(); at += 1024)
                chunks.push_back(lines.substr(at, 1024));
        }
        if (sent == "Z1MUT?;")
            chunks.push_back("Z1MUT0;");
        return chunks;
    });
    connection = zov::make_connection_holder(zov::connection_helper(device));
    // The holder keeps the address of a queue owned by this test's local dispatcher, so the
    // terminal must have ended before the test body does.
    connection->dispatcher = &dispatcher.queue;
    enter(make_data_terminal_proc);
    type_and_return(QStringLiteral("BURST;"));
    // Generous bounds: the burst takes its time on a loaded machine.
    const auto limit = std::chrono::minutes(1);
    // The second query is typed once the button reports the burst command as out.
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->send_command_button()->enabled(); }, limit));
    type_and_return(QStringLiteral("Z1MUT?;"));
    ASSERT_TRUE(
        view_rig::wait_until([&] { return screen->rx_text().endsWith(QStringLiteral("Z1MUT0;")); }, limit));
    ASSERT_TRUE(view_rig::wait_until(
        [&] {
            // The order matters: newest_row_in_sight() is false without a row, so the row is read
            // only when there is one.
            return newest_row_in_sight() &&
                   newest_row()->property("text").toString() == QStringLiteral("Z1MUT0;");
        },
        limit))
        << (newest_row() ? newest_row()->property("text").toString().toStdString() : "no row");
    EXPECT_TRUE(shown().endsWith(QStringLiteral("Z1MUT0;")));
    // Exactly the limit, not merely below it: the burst filled the log and older rows were dropped
    // to make room for the last reply.
    EXPECT_EQ(screen->rx_log()->rowCount(), qreceived_log::max_rows);
    QQuickItem* bar = rig.find(QStringLiteral("receivedScrollBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // A scroll bar's size is the visible share of the content; 1.0 would mean that everything fits
    // and there is nothing to scroll.
    EXPECT_LT(bar->property("size").toDouble(), 1.0);
    rig.screenshot(QStringLiteral("data_terminal_after_burst"));
    ASSERT_TRUE(rig.click(QStringLiteral("back")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
}

TEST_F(DataTerminal, SendStaysDisabledUntilTheTextIsOutAndAnEmptyLineDoesNotLockIt) {
    enter_fake();
    type_and_return(QStringLiteral("PWR?;"));
    EXPECT_FALSE(screen->send_command_button()->enabled());
    // Return sends again even while the button waits.
    rig.key(Qt::Key_Return);
    view_rig::settle();
    EXPECT_EQ(calls.proc->sent, (std::vector<std::string>{"PWR?;", "PWR?;"}));
    // One report is enough to enable the button again although two texts were sent.
    thread.run([this] { calls.proc->sent_done(); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_TRUE(screen->send_command_button()->enabled());

    // The terminal writes nothing for an empty line and so never reports it done.
    screen->set_command_text({});
    ASSERT_TRUE(rig.click(QStringLiteral("send")));
    EXPECT_EQ(calls.proc->sent.back(), "");
    EXPECT_TRUE(screen->send_command_button()->enabled());
}

TEST_F(DataTerminal, ErrorsPromptAndTheirButtonsRetrySendOrLeave) {
    enter_fake();
    type_and_return(QStringLiteral("X;"));
    // The error is reported on the procedure thread; wait_idle() lets the prompt be checked on the
    // next lines.
    thread.run([this] { calls.error(zov::data_terminal_proc::send_failed); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Send Failed"));
    EXPECT_EQ(owner.prompt().message(), QStringLiteral("Failed to send the message"));
    EXPECT_FALSE(screen->send_command_button()->enabled());
    owner.prompt().primary_button()->invoke_action();
    EXPECT_TRUE(screen->send_command_button()->enabled());
    // The terminal waited for that answer before it reads or sends again.
    EXPECT_EQ(calls.proc->resumes, 1);

    thread.run([this] { calls.error(zov::data_terminal_proc::connection_lost); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Error"));
    EXPECT_EQ(owner.prompt().message(),
              QStringLiteral("Lost connection to device. Check network connections."));
    rig.screenshot(QStringLiteral("data_terminal_connection_lost"));
    owner.prompt().primary_button()->invoke_action();
    // The OK of a lost connection also resumes the terminal, which makes two resumes with the one
    // after the failed send.
    EXPECT_EQ(calls.proc->resumes, 2);

    thread.run([this] { calls.error(zov::data_terminal_proc::connection_lost); });
    ASSERT_TRUE(thread.wait_idle());
    // The second button leaves instead of resuming: it requests the cancel, and the screen stays
    // busy until `finished` is called. Only then does the move to discovery appear.
    owner.prompt().secondary_button()->invoke_action();
    EXPECT_EQ(calls.proc->cancels, 1);
    EXPECT_TRUE(screen->busy());
    thread.run([this] { calls.finished(); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("DATA_TERMINAL_STATE.DISCOVERY")});
}

TEST_F(DataTerminal, AfterSendFailedOkTheNextCommandIsSentAndItsReplyShows) {
    zov::testing::running_dispatcher dispatcher;
    auto device = std::make_shared<first_send_breaks>();
    connection = zov::make_connection_holder(zov::connection_helper(device));
    connection->dispatcher = &dispatcher.queue;
    // Drops the test's own reference; from here the connection keeps the device alive.
    device.reset();
    enter(make_data_terminal_proc);
    type_and_return(QStringLiteral("A;"));
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Send Failed"));
    rig.screenshot(QStringLiteral("data_terminal_send_failed"));
    owner.prompt().primary_button()->invoke_action();
    type_and_return(QStringLiteral("B;"));
    // The "A;" broke before it reached the script, so no "A;OK;" can appear. "B;OK;" shows that
    // the terminal went on with the same connection after the prompt was answered.
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->rx_text().contains(QStringLiteral("B;OK;")); }))
        << screen->rx_text().toStdString();
    EXPECT_TRUE(screen->send_command_button()->enabled());
    // Back stops the terminal before the dispatcher goes.
    ASSERT_TRUE(rig.click(QStringLiteral("back")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("DATA_TERMINAL_STATE.DISCOVERY")});
}

TEST_F(DataTerminal, ATerminalThatStoppedOnAFailureOffersOnlyBack) {
    enter_fake();
    // Set before the error is reported, so the screen finds failed() true while it handles the
    // same connection_lost code that otherwise offers a retry.
    calls.proc->ended = true;
    thread.run([this] { calls.error(zov::data_terminal_proc::connection_lost); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Data Terminal Stopped"));
    EXPECT_TRUE(owner.prompt().secondary_button()->text().isEmpty());
    EXPECT_FALSE(screen->busy());
    // A terminal that has ended cannot go on, so the prompt has a single button and pressing it
    // leaves at once, with no `finished` to wait for.
    EXPECT_EQ(calls.proc->resumes, 0);
    owner.prompt().primary_button()->invoke_action();
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("DATA_TERMINAL_STATE.DISCOVERY")});
}

TEST_F(DataTerminal, ALeaveElsewhereWaitsForTheTerminalToStopUnlessItRefuses) {
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        owner.moves.clear();
        // The second pass enters the same screen again instead of building another; enter_fake()
        // would replace the screen under a view already loaded for it.
        if (!screen)
            enter_fake();
        else
            owner.show(S::DATA_TERMINAL);
        // Set after entering, because `calls.proc` is null until the factory has run.
        calls.proc->accept_cancel = accepted;
        owner.set_current_state(APP_STATE::LAUNCH, {});
        // With an accepted cancel the screen stays current and busy until the terminal stops; with
        // a refused one it is left within this call.
        EXPECT_EQ(owner.current() == screen.get(), accepted);
        EXPECT_EQ(screen->busy(), accepted);
        if (accepted) {
            // Refused while stopping; the held change runs once the terminal has stopped.
            owner.set_current_state(APP_STATE::LAUNCH, {});
            EXPECT_EQ(owner.moves.back(), QStringLiteral("APP_STATE.LAUNCH (refused)"));
            thread.run([this] { calls.finished(); });
            ASSERT_TRUE(thread.wait_idle());
        }
        EXPECT_NE(owner.current(), screen.get());
        EXPECT_EQ(owner.moves.front(), QStringLiteral("APP_STATE.LAUNCH"));
        EXPECT_FALSE(screen->busy());
    }
}

TEST_F(DataTerminal, BackWithATerminalThatWillNotStopStillReturnsToDiscovery) {
    enter_fake();
    calls.proc->accept_cancel = false;
    // The refusal means no `finished` will come, so the move is expected right after the click,
    // without a wait.
    ASSERT_TRUE(rig.click(QStringLiteral("back")));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("DATA_TERMINAL_STATE.DISCOVERY")});
}

} // namespace
} // namespace zov3_qml_cpp
