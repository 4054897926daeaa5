// A file handed to the running program: a second copy started with a file on the command line
// gives it to the first one, which opens it (after the recovered work it offers, once back at its
// launch page) or says why not; several open in the order handed.

#include <QDir>
#include <QFileInfo>

#include "app/tests/walk/walker.h"

namespace zov3_app::walk {

namespace {

// Nothing asked and nothing opening, the program shows the file it took, or why not, within this.
constexpr auto handed_bound = 20s;

} // namespace

// A second copy now and then while the first rests, mostly with a file for it; or with a file as
// the first offers recovered work, which is answered before the file opens.
QJsonArray walker::second_copy(const snapshot& s, bool resting) {
    const bool offering =
        s.prompt == offer_title && workflow_of(s.main_view()) == launch_workflow && !s.file_dialog();
    // Away from the launch page, with a question, a pop-up or a window open over a step at rest.
    const bool away = !resting && !busy_ && !s.file_dialog() && s.window(main_window) &&
                      workflow_of(s.main_view()) != launch_workflow && !s.main_view().isEmpty();
    if (!(resting && chance(0.004)) && !(offering && chance(0.05)) && !(away && chance(0.004)))
        return {};
    if (!offering && chance(0.4))
        return {QStringLiteral("second")};
    // The corpus or a file the program saved, now and then one that is not there.
    QString name = QStringLiteral("not-there.zov3");
    if (!files_.empty() && below(8) != 0)
        name = QDir(folder_).relativeFilePath(std::next(files_.begin(), below(int(files_.size())))->first);
    return {QStringLiteral("second"), in_folder(name)};
}

// While the program can open a file handed to it (at its launch page, or opening it), the user
// waits, answering only what it asks.
std::optional<QJsonArray> walker::wait_for_handed(const snapshot& s) {
    if (handed_.empty() || !s.prompt.isEmpty() || s.file_dialog())
        return std::nullopt;
    if (workflow_of(s.main_view()) != launch_workflow &&
        view_name(s.main_view()) != QLatin1String("OpenFile"))
        return std::nullopt;
    return QJsonArray{QStringLiteral("wait"), 1000};
}

// The road to a file handed over: at the launch page, with nothing asked or open, a second copy
// hands the first the valid document; from the wizard the road goes home first. The rest (the
// release notes, a question) is played as on every road.
std::optional<QJsonArray> walker::hand_over_step(const snapshot& s) {
    if (road_.goal != QLatin1String("hand over"))
        return std::nullopt;
    const window_state* main = s.window(main_window);
    if (!main || !s.prompt.isEmpty() || s.file_dialog() || !main->popups.isEmpty() || s.windows.size() > 1)
        return std::nullopt;
    const int workflow = workflow_of(s.main_view());
    if (workflow == launch_workflow)
        return QJsonArray{QStringLiteral("second"), in_folder(QStringLiteral("valid.zov3"))};
    if (workflow == wizard_workflow && !busy_)
        return QJsonArray{QStringLiteral("menu"), QStringLiteral("ZOV"), zov_home};
    return std::nullopt;
}

QString walker::follow_hand_over(const QString& file, bool taken, bool at_launch) {
    if (road_.goal == QLatin1String("hand over") && !taken)
        road_.done = true; // said why; not asked again
    const QString where = seen_ ? view_label(seen_->main_view()) : QStringLiteral("nothing");
    if (!taken) {
        // The program takes a file at its launch page; elsewhere it keeps the work it shows.
        if (at_launch)
            finding(QStringLiteral("a second copy handed %1 to the program over its launch page, which did "
                                   "not take it")
                        .arg(file));
        ++result_.coverage.actions[QStringLiteral("handed file not taken over ") + where];
        return QStringLiteral("; the file was not taken");
    }
    ++result_.coverage
          .actions[QStringLiteral("handed file taken over ") + where +
                   (seen_ && seen_->prompt == offer_title ? QStringLiteral(" as it offered recovered work")
                                                          : QString())];
    const window_state* main = seen_ ? seen_->window(main_window) : nullptr;
    handed_.push_back(handed_file{file, {}, false, main ? main->title : QString()});
    handed_.back().since.start();
    if (handed_.size() > 1)
        ++result_.coverage.actions[QStringLiteral("handed file taken while another waits")];
    return QStringLiteral("; the file was taken");
}

// The files taken open in the order handed (the title names each once its opening step was seen,
// or it differs from the title as it was handed), or the program says why not ("File Corrupted" or
// another prompt naming it), or asks whether to save the work it shows first.
void walker::follow_handed(const snapshot& s) {
    if (handed_.empty())
        return;
    handed_file& front = handed_.front();
    const QString name = QFileInfo(front.path).fileName();
    const window_state* main = s.window(main_window);
    const QString view = s.main_view();
    const int workflow = workflow_of(view);
    const QString titled = main ? titled_file(main->title) : QString();
    const auto settled = [&](const QString& how) {
        ++result_.coverage.actions[QStringLiteral("handed file ") + how];
        handed_.pop_front();
        if (road_.goal == QLatin1String("hand over") && handed_.empty())
            road_.done = true;
    };
    if (view_name(view) == QLatin1String("OpenFile"))
        front.opening = true;
    const QString kind = last_action_.isEmpty() ? QString() : last_action_.at(0).toString();
    const window_state* answered = acted_on_ ? acted_on_->file_dialog() : nullptr;
    if ((kind == QLatin1String("dialog") && answered && answered->title == open_title) ||
        (kind == QLatin1String("click") &&
         last_action_.at(2).toString().startsWith(QLatin1String("recent_"))))
        for (handed_file& waiting : handed_)
            waiting.walk_opened = true;
    if (main && workflow == wizard_workflow && titled == name &&
        (front.opening || front.title != main->title))
        return settled(QStringLiteral("opened"));
    // One handed later opened first, by the program's own opening step.
    if (main && workflow == wizard_workflow && front.opening && !front.walk_opened && !titled.isEmpty() &&
        titled != name)
        for (std::size_t later = 1; later < handed_.size(); ++later)
            if (QFileInfo(handed_[later].path).fileName() == titled) {
                const QString first = front.path;
                handed_.erase(handed_.begin(), handed_.begin() + qsizetype(later) + 1);
                finding(QStringLiteral("the program opened %1 before %2, which a second copy handed it first")
                            .arg(titled, first));
                return;
            }
    if (!s.prompt.isEmpty()) {
        if (s.prompt == QLatin1String("Opening a new file"))
            return settled(QStringLiteral("asked to save the work first"));
        const QString message = text_of(QStringLiteral("promptMessage"));
        if (s.prompt == QLatin1String("File Corrupted") && message.contains(name))
            return settled(QStringLiteral("refused as unreadable"));
        if (message.contains(name))
            return settled(QStringLiteral("refused: ") + s.prompt);
    }
    // A question (the offer of recovered work) is answered first; while the file opens the step shows
    // that it works, which the busy steps' check holds to account. Away from the launch page the
    // program may keep it until the user is back there.
    if (!s.prompt.isEmpty() || s.file_dialog() || (view_name(view) == QLatin1String("OpenFile") && busy_) ||
        (workflow != launch_workflow && view_name(view) != QLatin1String("OpenFile"))) {
        front.since.start();
        return;
    }
    if (front.since.elapsed() > std::chrono::milliseconds(handed_bound).count()) {
        const QString path = front.path;
        const bool opening = front.opening;
        handed_.pop_front(); // reported once
        finding(QStringLiteral("the program took %1, handed over by a second copy, but did not open it or "
                               "say why within %2 s%3 (it shows %4, titled \"%5\")")
                    .arg(path)
                    .arg(handed_bound.count())
                    .arg(opening ? QStringLiteral(" of its opening step") : QString())
                    .arg(view_label(view), main ? main->title : QString()));
    }
}

} // namespace zov3_app::walk
