// The record of a walk and its replay.

#include <algorithm>

#include <QJsonDocument>

#include "app/tests/walk/walker.h"

namespace zov3_app::walk {

namespace {

// How much longer than its patience a replay waits while the program shows a step still running
// (connecting, measuring, calculating): the step may take longer than it did when recorded.
constexpr auto running_grace = 120s;

// A step of the main window still runs: a busy indicator turns there (a discovery's search aside).
bool step_running(const snapshot& s) {
    const window_state* main = s.window(main_window);
    return main && std::any_of(main->busy.begin(), main->busy.end(), [](const QString& path) {
               return !path.contains(QLatin1String("searching"));
           });
}

// A recorded action that is passed where the program has already moved on: a wait, or a click
// over a step that was busy.
bool passable(const QJsonArray& action, const QJsonObject& record) {
    const QString kind = action.at(0).toString();
    return kind == QLatin1String("wait") ||
           (kind == QLatin1String("click") && record.value(QStringLiteral("busy")).toBool());
}

} // namespace

// The action itself, and what its record adds (the view it was chosen in, the program's answer).
QJsonArray core_of(QJsonArray action) {
    if (!action.isEmpty() && action.last().isObject())
        action.removeLast();
    return action;
}

QJsonObject record_of(const QJsonArray& action) {
    return !action.isEmpty() && action.last().isObject() ? action.last().toObject() : QJsonObject();
}

void walker::diverge(int index, const QString& what) {
    fail(QStringLiteral("the replay diverged at action %1 (%2): %3")
             .arg(index + 1)
             .arg(index < options_.replay->size() ? options_.replay->at(index) : QString(), what));
}

// In a replay, the program shows the view the recorded action was chosen in, within a while: the
// same controls, or else the same windows, views, pop-ups and prompt with the control the action
// works listed, which the result names as not exact (a list that grows as devices are found).
// A wait, or a click recorded over a step that was busy (connecting, measuring), is passed where
// the program has already moved on to the view the next action was chosen in: the step went by
// sooner than recorded, and the click on it is taken as waiting for it; so are the further such
// actions recorded over the same view. While a step still runs the replay waits longer for it.
walker::replay_view walker::await_view(const QJsonObject& record, const QJsonArray& action, int index) {
    const QString wanted = record.value(QStringLiteral("seen")).toString();
    const QString frame = record.value(QStringLiteral("frame")).toString();
    if (wanted.isEmpty())
        return replay_view::met; // recorded before views were
    // The view of the first later action chosen over another view than this one.
    QString next_seen;
    for (int i = index + 1; passable(action, record) && i < options_.replay->size(); ++i) {
        const std::optional<QJsonArray> next = parse_action(options_.replay->at(i));
        if (!next)
            break;
        const QJsonObject later = record_of(*next);
        const QString seen = later.value(QStringLiteral("seen")).toString();
        if (seen != wanted) {
            next_seen = seen;
            break;
        }
        if (!passable(*next, later))
            break;
    }
    const QString kind = action.at(0).toString();
    const bool on_control =
        (kind == QLatin1String("click") || kind == QLatin1String("type")) && action.at(3).toInt() >= 0;
    const auto target_listed = [&] {
        return !on_control ||
               std::any_of(seen_->controls.begin(), seen_->controls.end(), [&](const control_ref& c) {
                   return c.window == action.at(1).toString() && c.name == action.at(2).toString() &&
                          c.index == action.at(3).toInt();
               });
    };
    const auto patience = std::chrono::milliseconds(options_.replay_patience).count();
    QElapsedTimer timer;
    timer.start();
    while (digest_of(*seen_, true) != wanted) {
        if (!next_seen.isEmpty() && digest_of(*seen_, true) == next_seen) {
            result_.inexact.push_back(index + 1);
            return replay_view::passed;
        }
        const bool framed = frame.isEmpty() || digest_of(*seen_, false) == frame;
        if (timer.elapsed() > patience / 3 && framed && target_listed()) {
            result_.inexact.push_back(index + 1);
            return replay_view::met;
        }
        const qint64 bound =
            patience + (step_running(*seen_) ? std::chrono::milliseconds(running_grace).count() : 0);
        if (timer.elapsed() > bound || !alive()) {
            diverge(index,
                    QStringLiteral("it was chosen over %1 (view digest %2, frame %3); after %4 s the "
                                   "program shows %5 (view digest %6, frame %7)%8")
                        .arg(record.value(QStringLiteral("view")).toString(), wanted, frame)
                        .arg(timer.elapsed() / 1000)
                        .arg(seen_->main_view(), digest_of(*seen_, true), digest_of(*seen_, false),
                             seen_->prompt.isEmpty() ? QString()
                                                     : QStringLiteral(", prompt \"%1\"").arg(seen_->prompt)));
            return replay_view::diverged;
        }
        pause(200ms);
        std::optional<snapshot> again = look();
        if (!again)
            return replay_view::diverged;
        seen_ = std::move(again);
        observe(*seen_);
    }
    return replay_view::met;
}

QString action_line(const QJsonArray& action) {
    return QString::fromUtf8(QJsonDocument(action).toJson(QJsonDocument::Compact));
}

std::optional<QJsonArray> parse_action(const QString& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed().toUtf8());
    if (!document.isArray() || document.array().isEmpty() || !document.array().at(0).isString())
        return std::nullopt;
    return document.array();
}

} // namespace zov3_app::walk
