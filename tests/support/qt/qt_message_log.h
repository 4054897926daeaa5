#pragma once
// Collects what the code under test writes through Qt's debug and warning
// output, for as long as the object lives, from whatever thread writes it
// (the writer's threads log too).

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zov::testing {

class qt_message_log {
public:
    qt_message_log();
    ~qt_message_log();
    qt_message_log(const qt_message_log&) = delete;
    qt_message_log& operator=(const qt_message_log&) = delete;

    // Every message so far, as "<kind>: <text>" with kind "debug", "warning" or "other".
    QStringList messages() const;
    // True when some message of that kind contains `text`.
    bool contains(QtMsgType type, const QString& text) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QStringList messages_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace zov::testing
