/*
 * Reads the running program for the UI driver and answers in JSON, and holds the gates at which
 * the program's writes can be stopped. The back end is found through the application object. A
 * read of the open work may finish later, so its answer goes to a callback, while preferences and
 * memory figures are returned at once. Each gate is one shared object for the whole process: the
 * driver sets it holding, and a worker calling `pass` sleeps until it is released.
 */
#include "app/test_hooks/driver_state.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <exception>
#include <string>

#include <malloc.h>

#include <nlohmann/json.hpp>

#include "app/zov_application.h"
#include "core/heap_memory.h"
#include "file_management/document_json.h"
#include "file_management/file_manager.h"
#include "qml_cpp/back_end/back_end.h"

namespace zov3_app::driver {

zov3_qml_cpp::back_end* program_back_end() {
    // Null under a plain QApplication, since the cast then fails, and also before any application
    // object exists.
    auto* shell = dynamic_cast<zov_application*>(QCoreApplication::instance());
    return shell ? shell->back_end : nullptr;
}

void shown_document(zov3_qml_cpp::back_end& back_end, QObject* context,
                    std::function<void(const QJsonObject&)> reply) {
    const zov3_qml_cpp::qscreen_base* screen = back_end.current_screen();
    // These flags are read now, while `text` is added later, so they describe the moment of the
    // request. With no work open they are the whole answer, given before this function returns.
    QJsonObject shown{{QStringLiteral("ok"), true},
                      {QStringLiteral("work_open"), back_end.work_open()},
                      {QStringLiteral("due"), zov::auto_save_due(back_end.document().profile_progress)},
                      {QStringLiteral("busy"), screen && screen->busy()},
                      {QStringLiteral("auto_saved"), back_end.auto_save_settled()}};
    if (!back_end.work_open()) {
        reply(shown);
        return;
    }
    // Whichever comes first, the shown document or the bound, answers; the other finds it answered.
    const auto answer = std::make_shared<std::function<void(const QJsonObject&)>>(std::move(reply));
    // Copies of `once` share one `reply` through the pointer. It is emptied before it is called,
    // so a second outcome, even one arriving during the call, does nothing.
    const auto once = [answer](const QJsonObject& outcome) {
        if (auto go = std::exchange(*answer, nullptr))
            go(outcome);
    };
    const auto failure = [](const QString& error) {
        return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
    };
    QTimer::singleShot(std::chrono::minutes(1), context, [once, failure] {
        once(failure(QStringLiteral("the step did not show its changes within 60 s")));
    });
    // The timer ends with `context`, but this callback is not tied to it and has to check for
    // itself.
    const QPointer<QObject> alive = context;
    back_end.with_shown_document([once, failure, shown, alive](const zov::persisted_file* document) mutable {
        if (!alive)
            return;
        if (!document) {
            once(failure(QStringLiteral("the step's changes cannot be applied")));
            return;
        }
        // A failure to write the text becomes an error reply instead of an exception passing into
        // the back end that runs this callback.
        try {
            shown.insert(QStringLiteral("text"), QString::fromStdString(zov::document_text(*document)));
        } catch (const std::exception& e) {
            once(failure(QString::fromUtf8(e.what())));
            return;
        }
        once(shown);
    });
}

QJsonObject preferences(zov3_qml_cpp::back_end& back_end) {
    const nlohmann::json kept = back_end.settings().preferences;
    return {{QStringLiteral("ok"), true},
            {QStringLiteral("settings"),
             QJsonDocument::fromJson(QByteArray::fromStdString(kept.dump())).object()}};
}

void write_gate::pass() {
    // Waiting lets go of the mutex, so `waiting` and `set_holding` still work meanwhile. A write
    // passing an open gate is never seen in the count, as both changes happen under one lock.
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.wait(lock, [this] { return !holding_; });
    --waiting_;
}

void write_gate::set_holding(bool holding) {
    const std::lock_guard lock(mutex_);
    holding_ = holding;
    changed_.notify_all();
}

int write_gate::waiting() {
    const std::lock_guard lock(mutex_);
    return waiting_;
}

QJsonObject process_memory(bool give_back) {
    if (give_back)
        zov::give_back_free_memory();
    // Blocks mapped on their own lie outside the arena, so both sums add them: an arena of 10 MB
    // with 6 in use, plus 4 mapped, gives 10 in use and 14 held.
    const struct mallinfo2 heap = ::mallinfo2();
    QJsonObject figures{{QStringLiteral("ok"), true},
                        {QStringLiteral("heap_in_use"), static_cast<double>(heap.uordblks + heap.hblkhd)},
                        {QStringLiteral("heap_held"), static_cast<double>(heap.arena + heap.hblkhd)}};
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            // From "Threads:\t12" this takes 12; from "VmRSS:\t 51200 kB" it takes 51200, dropping
            // the unit.
            const auto figure = [&line] {
                return line.mid(line.indexOf(':') + 1).trimmed().split(' ').front().toDouble();
            };
            if (line.startsWith("VmRSS:"))
                figures.insert(QStringLiteral("rss_kb"), figure());
            else if (line.startsWith("Threads:"))
                figures.insert(QStringLiteral("threads"), figure());
        }
    return figures;
}

const std::shared_ptr<write_gate>& save_gate() {
    static const auto gate = std::make_shared<write_gate>();
    return gate;
}

const std::shared_ptr<write_gate>& auto_save_gate() {
    static const auto gate = std::make_shared<write_gate>();
    return gate;
}

const std::shared_ptr<write_gate>& recovered_gate() {
    static const auto gate = std::make_shared<write_gate>();
    return gate;
}

} // namespace zov3_app::driver
