// A file handed to the running program: a second copy started with a file on the command line
// gives it to the first one, which opens it (after the recovered work it offers) or says why not.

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
    if (!(resting && chance(0.004)) && !(offering && chance(0.05)))
        return {};
    if (!offering && chance(0.4))
        return {QStringLiteral("second")};
    // The corpus or a file the program saved, now and then one that is not there.
    QString name = QStringLiteral("not-there.zov3");
    if (!files_.empty() && below(8) != 0)
        name = QDir(folder_).relativeFilePath(std::next(files_.begin(), below(int(files_.size())))->first);
    return {QStringLiteral("second"), in_folder(name)};
}

// While the program works on a file handed to it, the user waits, answering only what it asks.
std::optional<QJsonArray> walker::wait_for_handed(const snapshot& s) {
    if (!handed_ || !s.prompt.isEmpty() || s.file_dialog())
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
    handed_ = handed_file{file, {}, false};
    handed_->since.start();
    return QStringLiteral("; the file was taken");
}

// The file taken opens (the title names it) or the program says why not ("File Corrupted" naming
// it), or asks whether to save the work it shows first.
void walker::follow_handed(const snapshot& s) {
    if (!handed_)
        return;
    const QString name = QFileInfo(handed_->path).fileName();
    const window_state* main = s.window(main_window);
    const QString view = s.main_view();
    const auto settled = [&](const QString& how) {
        ++result_.coverage.actions[QStringLiteral("handed file ") + how];
        handed_.reset();
        if (road_.goal == QLatin1String("hand over"))
            road_.done = true;
    };
    if (main && workflow_of(view) == wizard_workflow && titled_file(main->title) == name)
        return settled(QStringLiteral("opened"));
    if (s.prompt == QLatin1String("File Corrupted") &&
        text_of(QStringLiteral("promptMessage")).contains(name))
        return settled(QStringLiteral("refused as unreadable"));
    if (s.prompt == QLatin1String("Opening a new file"))
        return settled(QStringLiteral("asked to save the work first"));
    // A question (the offer of recovered work) is answered first; while the file opens the step shows
    // that it works, which the busy steps' check holds to account.
    if (!s.prompt.isEmpty() || s.file_dialog() || (view_name(view) == QLatin1String("OpenFile") && busy_)) {
        handed_->opening = handed_->opening || view_name(view) == QLatin1String("OpenFile");
        handed_->since.start();
        return;
    }
    if (handed_->since.elapsed() > std::chrono::milliseconds(handed_bound).count()) {
        const QString path = handed_->path;
        const bool opening = handed_->opening;
        handed_.reset(); // reported once
        finding(QStringLiteral("the program took %1, handed over by a second copy, but did not open it or "
                               "say why within %2 s%3 (it shows %4, titled \"%5\")")
                    .arg(path)
                    .arg(handed_bound.count())
                    .arg(opening ? QStringLiteral(" of its opening step") : QString())
                    .arg(view_label(view), main ? main->title : QString()));
    }
}

} // namespace zov3_app::walk
