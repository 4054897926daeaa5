#pragma once
// Steps the driver tests share.

#include <chrono>

#include <QString>
#include <QThread>

#include "tests/support/app/program_driver.h"

namespace zov3_app::driver_steps {

// Waits until the text of the control named `name` starts with `start`.
inline bool wait_text_starting(zov::testing::program_driver& program, const QString& name,
                               const QString& start, std::chrono::seconds limit = std::chrono::seconds(120)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (program.property(name, QStringLiteral("text")).toString().startsWith(start))
            return true;
        QThread::msleep(100);
    }
    return false;
}

// What the measuring view says once position `position` (1 to 5) is measured.
inline QString after_position(int position) {
    return position < 5 ? QStringLiteral("Measuring from position %1").arg(position + 1)
                        : QStringLiteral("Measurements Complete");
}

} // namespace zov3_app::driver_steps
