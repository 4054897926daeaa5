#pragma once
// Runs the event loop until the condition holds or the time a user waits has
// passed; the network replies of the tests arrive through it.

#include <QElapsedTimer>
#include <QTest>

#include "tests/support/qt/user_wait.h"

namespace zov::testing {

template <class Condition> bool wait_until(Condition condition, int timeout_ms = user_wait_ms) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeout_ms)
        QTest::qWait(5);
    return condition();
}

} // namespace zov::testing
