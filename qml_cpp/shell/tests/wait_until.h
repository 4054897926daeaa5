#pragma once
// Runs the event loop until the condition holds or 10 s have passed; the
// network replies of the tests arrive through it.

#include <QElapsedTimer>
#include <QTest>

namespace zov::testing {

template <class Condition> bool wait_until(Condition condition, int timeout_ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeout_ms)
        QTest::qWait(5);
    return condition();
}

} // namespace zov::testing
