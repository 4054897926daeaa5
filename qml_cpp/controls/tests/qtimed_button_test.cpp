/*
 * Drives a timed button's countdown tick by tick and checks both sides of it: the text with its
 * count, and the invoked signal. A helper fires the timer's slot directly, so the tests wait for
 * no real second and need no event loop; the interval is checked as a plain number. The last two
 * tests turn to the untimed controls: a button whose setters signal just the changes, and a menu
 * item whose text cannot change.
 */
#include "qml_cpp/controls/qtimed_button.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "qml_cpp/controls/qmenu_item.h"

namespace zov3_qml_cpp {
namespace {

// One tick of the countdown, without waiting a real second.
void tick(qtimed_button& button) {
    // The slot would run with a stopped timer as well, so this check keeps a test from counting
    // where real time would not. A failed ASSERT leaves this function only, not the test that
    // called it.
    ASSERT_TRUE(button.timer().isActive());
    // Called by name, since the slot is protected. Caller and button share a thread, so it has run
    // when this returns.
    QMetaObject::invokeMethod(&button, "update_1000_ms");
}

TEST(qtimed_button, CountsDownOnceASecondAndInvokesOnceLeavingTheLastCount) {
    qtimed_button cancel(nullptr, QStringLiteral("Cancel"), 3);
    // The constructor's text goes to the base button; the countdown builds its label from what
    // set_text stored. Hence this call with the same words.
    cancel.set_text(QStringLiteral("Cancel"));
    QSignalSpy invoked(&cancel, &qaction::invoked);

    cancel.start_countdown();
    EXPECT_EQ(cancel.text(), QStringLiteral("Cancel (3)"));
    EXPECT_EQ(cancel.timer().interval(), 1000);
    tick(cancel);
    EXPECT_EQ(cancel.text(), QStringLiteral("Cancel (2)"));
    tick(cancel);
    EXPECT_EQ(cancel.text(), QStringLiteral("Cancel (1)"));
    EXPECT_EQ(invoked.count(), 0);
    tick(cancel);
    EXPECT_EQ(invoked.count(), 1);
    EXPECT_FALSE(cancel.timer().isActive());
    EXPECT_EQ(cancel.text(), QStringLiteral("Cancel (1)"));

    // The owner clears the count; once it is plain, clearing again says nothing.
    QSignalSpy text(&cancel, &qbutton::text_changed);
    cancel.stop_countdown();
    EXPECT_EQ(cancel.text(), QStringLiteral("Cancel"));
    cancel.stop_countdown();
    EXPECT_EQ(text.count(), 1);
}

TEST(qtimed_button, ZeroPressesInsideTheCallAndANegativeTimeoutNever) {
    struct row {
        std::int64_t timeout;
        int invoked;
    };
    // Timeout 0 presses once before start_countdown returns, -1 does nothing. Neither starts the
    // timer or rewrites the label.
    for (const row& r : {row{0, 1}, row{-1, 0}}) {
        qtimed_button button(nullptr, QStringLiteral("Continue"), r.timeout);
        button.set_text(QStringLiteral("Continue"));
        QSignalSpy invoked(&button, &qaction::invoked);
        QSignalSpy text(&button, &qbutton::text_changed);
        button.start_countdown();
        EXPECT_EQ(invoked.count(), r.invoked) << r.timeout;
        EXPECT_EQ(text.count(), 0) << r.timeout;
        EXPECT_FALSE(button.timer().isActive()) << r.timeout;
    }
}

TEST(qtimed_button, APressWhileCountingActsOnceAndStopsTheCount) {
    qtimed_button button(nullptr, QStringLiteral("Continue"), 5);
    button.set_text(QStringLiteral("Continue"));
    QSignalSpy invoked(&button, &qaction::invoked);
    button.start_countdown();
    tick(button);
    button.invoke_action();
    EXPECT_EQ(invoked.count(), 1);
    EXPECT_FALSE(button.timer().isActive());
    // 5 less one tick is 4. The press stops the timer but does not clear the count, so it stays in
    // the label.
    EXPECT_EQ(button.text(), QStringLiteral("Continue (4)"));
}

TEST(qtimed_button, ANewLabelWhileCountingKeepsTheCount) {
    qtimed_button button(nullptr, QStringLiteral("Continue"), 2);
    button.set_text(QStringLiteral("Continue"));
    button.start_countdown();
    button.set_text(QStringLiteral("Start"));
    // No tick has run yet, so the new label takes over the full count of 2.
    EXPECT_EQ(button.text(), QStringLiteral("Start (2)"));
    EXPECT_EQ(button.base_label(), QStringLiteral("Start"));

    // reset stops the count and returns to the constructor's text.
    button.reset();
    EXPECT_FALSE(button.timer().isActive());
    EXPECT_EQ(button.remaining(), 0);
    EXPECT_EQ(button.text(), QStringLiteral("Continue"));
}

TEST(qbutton, SettersAndResetSignalOnlyChanges) {
    qbutton button(nullptr, QStringLiteral("Remeasure"));
    QSignalSpy text(&button, &qbutton::text_changed);
    QSignalSpy enabled(&button, &qbutton::enabled_changed);
    QSignalSpy visible(&button, &qbutton::visible_changed);
    QSignalSpy loading(&button, &qbutton::loading_changed);
    button.set_text(QStringLiteral("Remeasure"));
    button.reset();
    // Counts cannot be negative, so a sum of 0 rules out a signal from each of the four.
    EXPECT_EQ(text.count() + enabled.count() + visible.count() + loading.count(), 0);

    button.set_text(QStringLiteral("Busy"));
    button.set_enabled(false);
    button.set_visible(false);
    button.set_loading(true);
    button.set_loading(true);
    button.reset();
    EXPECT_EQ(button.text(), QStringLiteral("Remeasure"));
    EXPECT_TRUE(button.enabled() && button.visible() && !button.loading());
    // Two signals for each property: one away from the initial state, one back by reset. The
    // second set_loading(true) adds none.
    EXPECT_EQ(text.count(), 2);
    EXPECT_EQ(enabled.count(), 2);
    EXPECT_EQ(visible.count(), 2);
    EXPECT_EQ(loading.count(), 2);
}

TEST(qmenu_item, HasAConstantTextWithoutAChangeSignal) {
    qmenu_item item(nullptr, QStringLiteral("Reset"));
    const QMetaProperty text = item.metaObject()->property(item.metaObject()->indexOfProperty("text"));
    // QML does not watch a constant property for changes, so it needs no notify signal.
    EXPECT_TRUE(text.isConstant());
    EXPECT_FALSE(text.hasNotifySignal());
    QSignalSpy invoked(&item, &qaction::invoked);
    QMetaObject::invokeMethod(&item, "invoke_action");
    EXPECT_EQ(invoked.count(), 1);
}

} // namespace
} // namespace zov3_qml_cpp
