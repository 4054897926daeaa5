#include "tests/support/qt/qt_message_log.h"

namespace zov::testing {
namespace {

qt_message_log* active_log = nullptr;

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
    active_log = this;
    previous_ = qInstallMessageHandler(&qt_message_log::handler);
}

qt_message_log::~qt_message_log() {
    qInstallMessageHandler(previous_);
    active_log = nullptr;
}

bool qt_message_log::contains(QtMsgType type, const QString& text) const {
    const QString prefix = kind_of(type) + QStringLiteral(": ");
    for (const auto& m : messages_)
        if (m.startsWith(prefix) && m.contains(text))
            return true;
    return false;
}

void qt_message_log::handler(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (active_log)
        active_log->messages_.push_back(kind_of(type) + QStringLiteral(": ") + text);
}

} // namespace zov::testing
