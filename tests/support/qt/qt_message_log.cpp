/*
 * Routes Qt's messages into the one active log through a static handler, which finds it by a
 * global pointer. The same mutex guards that pointer and the stored lines, since messages may come
 * from other threads. Messages are not passed on to the previous handler.
 */
#include "tests/support/qt/qt_message_log.h"

#include <mutex>

namespace zov::testing {
namespace {

// Held by the handler on any thread, and by the log as it starts, ends and is read.
std::mutex log_lock;
qt_message_log* active_log = nullptr;

// Info, critical and fatal all become "other", so contains() cannot tell them apart.
QString kind_of(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("debug");
    case QtWarningMsg:
        return QStringLiteral("warning");
    default:
        return QStringLiteral("other");
    }
}

} // namespace

qt_message_log::qt_message_log() {
    {
        const std::lock_guard hold(log_lock);
        active_log = this;
    }
    previous_ = qInstallMessageHandler(&qt_message_log::handler);
}

qt_message_log::~qt_message_log() {
    // The handler is put back first; a call already under way then finds either a live log or
    // null.
    qInstallMessageHandler(previous_);
    const std::lock_guard hold(log_lock);
    active_log = nullptr;
}

QStringList qt_message_log::messages() const {
    const std::lock_guard hold(log_lock);
    return messages_;
}

bool qt_message_log::contains(QtMsgType type, const QString& text) const {
    const QString prefix = kind_of(type) + QStringLiteral(": ");
    const std::lock_guard hold(log_lock);
    for (const auto& m : messages_)
        if (m.startsWith(prefix) && m.contains(text))
            return true;
    return false;
}

void qt_message_log::handler(QtMsgType type, const QMessageLogContext&, const QString& text) {
    const QString line = kind_of(type) + QStringLiteral(": ") + text;
    const std::lock_guard hold(log_lock);
    if (active_log)
        active_log->messages_.push_back(line);
}

} // namespace zov::testing
