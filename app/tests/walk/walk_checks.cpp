// The checks: what must hold after every action, and what the program must have written.

#include <algorithm>
#include <functional>
#include <utility>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "app/tests/walk/walker.h"

namespace zov3_app::walk {

namespace {

// No busy step may show the user nothing changing (no text, no progress, no spinner turning)
// for longer than this.
constexpr auto seen_bound = 10s;
// Nor stay busy longer than this without its texts or progress changing: a spinner that turns for
// ever is no progress. The calculation shows nothing but its spinner until it ends, which under
// the sanitizers on a loaded machine takes minutes.
constexpr auto busy_bound = 60s;
constexpr auto calculation_bound = 300s;
// A save or an export the program took has written its file, or said it could not, within this
// much time in which nothing else was going on.
constexpr auto write_bound = 60s;
// A report that does not open is looked at again after this long while the program runs: a job
// let go by a closed window may still be writing it.
// How long after a save's file is written its title may still be on its way: the save's last
// steps (slowed on the walk's slow disk), then the window's thread.
constexpr qint64 title_lag_ms = 5000;
constexpr auto report_settle = 30s;

// Warnings the program prints by design, each only on the road that causes it: elsewhere the same
// text is a fault.
struct program_warning {
    QString match;
    warning_road road;
    QString reason;
};
const program_warning program_warnings[] = {
    {QStringLiteral("Error: reading file"), warning_road::update_check,
     QStringLiteral("the update check reads a version file the test build never downloads")},
    {QStringLiteral("This plugin does not support QPlatformServices::openDocument()"),
     warning_road::report_opened,
     QStringLiteral(
         "the offscreen platform has no viewer for the report the program shows once it is written")},
    {QStringLiteral("This plugin does not support raise()"), warning_road::raised,
     QStringLiteral("the offscreen platform the walk runs on has no window manager to raise a window, "
                    "which Qt says as a file dialog opens or as a second copy has the program shown")},
    {QStringLiteral("This plugin does not support "), warning_road::file_dialog,
     QStringLiteral("the offscreen platform the walk runs on has no window manager to raise windows or "
                    "keep size hints, which Qt says as a file dialog opens")},
    {QStringLiteral("Not a web page, not opened: \""), warning_road::web_page,
     QStringLiteral("the test build names no web site, so the Help menu's pages have a path at most")},
    {QStringLiteral("QPainter::begin(): Returned false"), warning_road::read_only_report,
     QStringLiteral("a report exported into the read-only folder cannot be opened for painting, which Qt "
                    "says before the program shows the failure")},
    {QStringLiteral("The writes the end keeps did not end in time"), warning_road::held_write,
     QStringLiteral("the walk held the auto-save's writes as a disk that stops answering holds them, "
                    "and the end gave up on them at its bound")},
    {QStringLiteral("A write still hangs: the program ends without waiting for it"), warning_road::held_write,
     QStringLiteral("the end leaves the held write to the system and ends the process")},
    {QStringLiteral("has not ended: the user is asked whether to wait for it"), warning_road::held_write,
     QStringLiteral("a Quit met a held write, which the question names")},
    {QStringLiteral("Writes the end keeps have not ended: the user is asked whether to wait for them"),
     warning_road::held_write,
     QStringLiteral("a Quit met a held write of the program's own, which the question names")},
    {QStringLiteral("The user quits without "), warning_road::held_write,
     QStringLiteral("the walk answered a question on a held write with Quit Without Saving")},
    {QStringLiteral("The save did not end within"), warning_road::held_write,
     QStringLiteral("a termination signal met a held save, which the end gave up on at its bound")},
};
// The controls that ask for a web page, by the start of their names: the Help menu's pages (their
// entries in the open menu end in "Entry"), the microphone step's link, the supported devices' rows.
const QStringList web_links{QStringLiteral("actionWebsite"),  QStringLiteral("actionSupport"),
                            QStringLiteral("actionFeedback"), QStringLiteral("actionSocial"),
                            QStringLiteral("webDownload"),    QStringLiteral("deviceRow")};

} // namespace

QString walker::check(const snapshot& s) {
    const QStringList faults = program_->faults();
    if (!faults.isEmpty())
        return QStringLiteral("the program printed:\n") + faults.join(QLatin1Char('\n'));
    for (const auto& part :
         {&walker::check_windows, &walker::check_title, &walker::check_busy, &walker::check_prompt}) {
        const QString broken = (this->*part)(s);
        if (!broken.isEmpty())
            return broken;
    }
    return {};
}

// Every window shown belongs to what the main window shows.
QString walker::check_windows(const snapshot& s) {
    const QString view = s.main_view();
    const int workflow = workflow_of(view);
    for (const window_state& w : s.windows) {
        if (!w.dialog) {
            static const QStringList known{main_window, QStringLiteral("releaseNotes"),
                                           QStringLiteral("languageSelection"),
                                           QStringLiteral("appModeSelection")};
            if (!known.contains(w.key))
                return QStringLiteral("a window nothing shows is open: \"%1\" (%2)").arg(w.title, w.key);
            continue;
        }
        bool owned = true;
        if (w.title == open_title || w.title == save_title)
            owned = workflow == launch_workflow || workflow == wizard_workflow;
        else if (w.title == export_title)
            owned = s.popup_open(QStringLiteral("exportPdfWindow"));
        else if (w.title == calibration_title)
            owned = view_name(view) == QLatin1String("MicrophoneSelection");
        else if (w.title.startsWith(update_title_start))
            owned = view_name(view) == QLatin1String("FirmwareUpdate");
        else // a message box or a completion list of a file dialog
            owned = s.file_dialog() != nullptr;
        if (!owned)
            return QStringLiteral("the dialog \"%1\" is open over %2, which has no use for it")
                .arg(w.title, view.isEmpty() ? QStringLiteral("no view") : view);
    }
    if (const window_state* main = s.window(main_window))
        for (const char* popup : {"curveViewerWindow", "exportPdfWindow"})
            if (main->popups.contains(QLatin1String(popup)) && view_name(view) != QLatin1String("Review"))
                return QStringLiteral("the review's window %1 is open over %2")
                    .arg(QLatin1String(popup), view);
    return {};
}

// The title names the open document's file, or none.
QString walker::check_title(const snapshot& s) {
    const window_state* main = s.window(main_window);
    const QString view = s.main_view();
    if (!main || view.isEmpty())
        return {};
    const QString file = titled_file(main->title);
    const int workflow = workflow_of(view);
    if (!file.isEmpty() && workflow != wizard_workflow)
        return QStringLiteral("the title \"%1\" names a file over %2, where no document is open")
            .arg(main->title, view);
    if (!file.isEmpty() && locate(file).isEmpty())
        return QStringLiteral("the title \"%1\" names a file that is not there").arg(main->title);
    // Right after a Save As, once nothing is asked: the wizard's step names the file; a close, an open
    // or a quit that followed the save has replaced the document (and is checked above).
    // The title follows once the save, off the window's thread, has ended: on a slow disk that is a
    // while after the dialog closed, so it is looked at once the file is written, and a moment later.
    const bool saving =
        save_pending_ && save_pending_->work && QFileInfo(save_pending_->path).fileName() == expected_title_;
    if (!expected_title_.isEmpty() && !main->modal_popup && !s.file_dialog() && !saving &&
        (!title_written_.isValid() || title_written_.elapsed() > title_lag_ms || file == expected_title_)) {
        const QString expected = std::exchange(expected_title_, QString());
        if (workflow == wizard_workflow && view_name(view) != QLatin1String("OpenFile") && file != expected)
            return QStringLiteral("saved as %1, the title is \"%2\"").arg(expected, main->title);
    }
    return {};
}

// A busy step makes progress or ends within the bound; a measurement that offers "Pause" is busy.
QString walker::check_busy(const snapshot& s) {
    const window_state* main = s.window(main_window);
    QStringList busy;
    if (main)
        for (const QString& path : main->busy)
            // A discovery searches until the user picks a device.
            if (!path.contains(QLatin1String("searching")))
                busy.push_back(path);
    if (view_name(s.main_view()) == QLatin1String("Measure"))
        if (const control_ref* pause = s.control(QStringLiteral("continue")))
            if (pause->text == QLatin1String("Pause"))
                busy.push_back(QStringLiteral("measuring"));
    // While a prompt or a dialog waits for the user, the step waits too.
    const bool waiting_for_user = (main && main->modal_popup) || s.file_dialog();
    const bool was_busy = busy_;
    busy_ = !busy.isEmpty() && !waiting_for_user;
    if (!busy_)
        return {};
    if (!was_busy || main->digest != busy_digest_) {
        busy_digest_ = main->digest;
        busy_frames_ = main->frames;
        busy_clock_.start();
        busy_seen_.start();
        return {};
    }
    // The window drew: its spinner turned, or (a measurement, which shows no spinner, while the walk
    // only waited, so that no input of its own made it draw) a curve was drawn in. A change the user
    // saw; a spinner that stands still is none, whatever else draws.
    const bool waited = !last_action_.isEmpty() && last_action_.at(0).toString() == QLatin1String("wait");
    if (main->frames != busy_frames_ && (main->turning > 0 || (main->busy.isEmpty() && waited)))
        busy_seen_.start();
    busy_frames_ = main->frames;
    // Each reported once a bound.
    const auto past = [&](QElapsedTimer& since, std::chrono::seconds bound, const char* what) {
        if (since.elapsed() <= std::chrono::milliseconds(bound).count())
            return QString();
        const QString said = QStringLiteral("%1 has been busy for %2 s %3 (%4)")
                                 .arg(s.main_view())
                                 .arg(since.elapsed() / 1000)
                                 .arg(QLatin1String(what), busy.join(QStringLiteral(", ")));
        since.start();
        return said;
    };
    if (QString still = past(busy_seen_, seen_bound, "showing no change"); !still.isEmpty())
        return still;
    return past(busy_clock_,
                view_name(s.main_view()) == QLatin1String("Calculate") ? calculation_bound : busy_bound,
                "without a change of its texts");
}

// A file the program saved opens again in the program.
QString walker::check_prompt(const snapshot& s) {
    if (s.prompt.isEmpty()) {
        // The question is kept while the file dialog it led to is open.
        if (!s.file_dialog())
            question_.clear();
        return {};
    }
    question_ = s.prompt;
    if (question_ != QLatin1String("File Corrupted"))
        return {};
    const QString message = text_of(QStringLiteral("promptMessage"));
    const QString path = message.section(QLatin1Char('\n'), -1).trimmed();
    if (must_open_.contains(path)) {
        must_open_.remove(path); // reported once
        return QStringLiteral("%1 does not open again: %2").arg(path, message);
    }
    return {};
}

// A save or an export the program took: written now, and the file reads back; or the program said
// it could not, which it may not say of a legal name in the walk's own folder.
void walker::check_writes(const snapshot* s) {
    for (std::optional<pending_write>* slot : {&save_pending_, &export_pending_}) {
        if (!*slot)
            continue;
        pending_write& write = **slot;
        const std::optional<file_stamp> now = stamp_of(write.path);
        const bool exporting = s && s->export_running();
        if (now && (!write.before || *now != *write.before) && !(write.report && exporting)) {
            const QString broken = write.report ? report_unreadable(write.path) : reads_back(write.path);
            if (!broken.isEmpty()) {
                if (write.report)
                    reports_[write.path] = *now; // reported here, not again by the reports' check
                finding(write.how + QStringLiteral(" wrote a file that does not read back: ") + broken);
            } else if (write.work) {
                positions_kept_ = positions_;
                work_saved_ = write.path;
                title_written_.start();
                // A second save of a second save proves nothing new.
                if (!QFileInfo(write.path).fileName().startsWith(QLatin1String("again-"))) {
                    last_saved_ = write.path;
                    last_saved_view_ = s ? s->main_view() : QString();
                    last_saved_at_ = result_.actions.size();
                    last_saved_asked_at_ = write.asked_at;
                }
                if (road_.goal == QLatin1String("save as") || road_.goal == QLatin1String("reopen"))
                    road_.saved = true;
            }
            if (write.report && broken.isEmpty())
                ++result_.coverage.actions[QStringLiteral("PDF report written")];
            if (write.report && road_.goal == QLatin1String("export"))
                road_.done = true;
            if (write.report && ending_during_ == QLatin1String("a PDF export"))
                ending_during_.clear();
            slot->reset();
            continue;
        }
        if (!s) { // the program has ended: what it left is the reports' and the documents' check
            slot->reset();
            continue;
        }
        const bool refused = s->prompt == unable_title || (write.report && s->prompt == export_failed_title);
        if (refused) {
            const QFileInfo target(write.path);
            const int length = int(target.fileName().toUtf8().size());
            if (target.absolutePath() == folder_ && length <= 255)
                finding(QStringLiteral("\"%1\" answered %2 into the walk's writable folder: %3%4")
                            .arg(s->prompt, write.how, target.fileName(),
                                 length > 200 ? QStringLiteral(" (a long name of %1 bytes)").arg(length)
                                              : QString()));
            if (write.report && road_.goal == QLatin1String("export"))
                road_.done = true;
            slot->reset();
            continue;
        }
        if (s->prompt == refused_title) {
            slot->reset();
            continue;
        }
        const window_state* main = s->window(main_window);
        const bool waiting = !s->prompt.isEmpty() || s->file_dialog() || exporting ||
                             (main && !main->busy.isEmpty()) ||
                             view_name(s->main_view()) == QLatin1String("Calculate");
        if (waiting) {
            write.idle.start();
            continue;
        }
        if (write.idle.elapsed() > std::chrono::milliseconds(write_bound).count()) {
            finding(QStringLiteral("%1 was taken, but %2 was not written and no failure was shown")
                        .arg(write.how, write.path));
            slot->reset();
        }
    }
}

// No report in the walk's folders is ever left unreadable or lost.
void walker::check_reports(bool ended) {
    if (!ended && seen_ && seen_->export_running())
        return;
    const auto now = listing(folders(), QStringLiteral("pdf"));
    for (const auto& [path, stamp] : now) {
        const auto before = reports_.find(path);
        if (before != reports_.end() && before->second == stamp)
            continue;
        const QString broken = report_unreadable(path);
        if (broken.isEmpty()) {
            reports_[path] = stamp;
            unreadable_since_.erase(path);
            continue;
        }
        // A job that outlived its window may still be writing it.
        auto since = unreadable_since_.find(path);
        if (since == unreadable_since_.end()) {
            since = unreadable_since_.emplace(path, QElapsedTimer()).first;
            since->second.start();
        }
        if (!ended && since->second.elapsed() < std::chrono::milliseconds(report_settle).count())
            continue;
        reports_[path] = stamp;
        unreadable_since_.erase(path);
        finding(QStringLiteral("a report is left unreadable: ") + broken);
    }
    for (auto it = reports_.begin(); it != reports_.end();) {
        if (now.count(it->first)) {
            ++it;
            continue;
        }
        finding(QStringLiteral("the report %1 is gone").arg(it->first));
        it = reports_.erase(it);
    }
}

// Documents the program wrote since the last look read back as written.
void walker::check_files() {
    const auto now = listing(folders(), QStringLiteral("zov3"));
    for (const auto& [path, stamp] : now) {
        const auto before = files_.find(path);
        if (before != files_.end() && before->second == stamp)
            continue;
        // A kept copy holds what was there before, written by whoever wrote it: what is left of it
        // is the folders' check.
        QString of;
        if (!left_kind(QFileInfo(path).fileName(), &of).isEmpty())
            continue;
        const QString broken = reads_back(path);
        if (!broken.isEmpty()) {
            files_[path] = stamp;
            finding(QStringLiteral("a file the program saved: ") + broken);
            continue;
        }
        must_open_.insert(path);
    }
    for (const auto& [path, stamp] : files_)
        if (!now.count(path))
            must_open_.remove(path);
    files_ = now;
}

void walker::check_warnings() {
    if (!program_)
        return;
    const QStringList warnings = program_->warnings();
    for (int i = warnings_seen_; i < warnings.size(); ++i)
        unjudged_.push_back(warnings[i]);
    warnings_seen_ = int(warnings.size());
}

void walker::judge_warnings(const snapshot* after) {
    for (const QString& line : std::exchange(unjudged_, QStringList())) {
        const auto known = std::find_if(std::begin(program_warnings), std::end(program_warnings),
                                        [&](const program_warning& w) { return line.contains(w.match); });
        if (known != std::end(program_warnings) && on_road(known->road, line, after)) {
            ++result_.coverage.actions[QStringLiteral("warned by design: ") + known->match];
            continue;
        }
        // What the program was doing tells one cause from another.
        finding(QStringLiteral("the program warned%1: %2 (after %3)")
                    .arg(during(), line, action_line(last_action_)));
    }
}

bool walker::on_road(warning_road road, const QString& line, const snapshot* after) const {
    const QString kind = last_action_.isEmpty() ? QString() : last_action_.at(0).toString();
    const auto around = [&](const std::function<bool(const snapshot&)>& shows) {
        return (acted_on_ && shows(*acted_on_)) || (after && shows(*after));
    };
    switch (road) {
    case warning_road::update_check:
        return line.contains(QLatin1String("version.json"));
    case warning_road::file_dialog:
        // Saving again opens Save As's and answers it within the action; the export window's Export
        // opens its dialog, which may not be listed yet when the walk looks again.
        // An end with a write held answers the Save As that a Yes to its save question opens.
        return kind == QLatin1String("save again") || kind == QLatin1String("end held") ||
               (kind == QLatin1String("click") &&
                last_action_.at(2).toString() == QLatin1String("exportPdf")) ||
               around([](const snapshot& s) { return s.file_dialog() != nullptr; });
    case warning_road::raised:
        return kind == QLatin1String("second") || on_road(warning_road::file_dialog, line, after);
    case warning_road::web_page:
        // The keyboard reaches the menus' entries and the links too (also a menu's keys when its
        // title was not there to open it), and a click lands on an entry of the open Help menu
        // wherever that covers the control aimed at.
        return (kind == QLatin1String("menu") &&
                (last_action_.at(1).toString() == QLatin1String("Help") || menu_missed_)) ||
               (kind == QLatin1String("click") &&
                around([](const snapshot& s) { return s.popup_open(QStringLiteral("menuHelp")); })) ||
               kind == QLatin1String("key") || kind == QLatin1String("menu then prompt") ||
               (kind == QLatin1String("click") &&
                std::any_of(web_links.begin(), web_links.end(), [&](const QString& link) {
                    return last_action_.at(2).toString().startsWith(link);
                }));
    case warning_road::read_only_report:
        return !report_.isEmpty() && QFileInfo(report_).absolutePath() == locked_;
    case warning_road::held_write:
        return kind == QLatin1String("term held") || kind == QLatin1String("end held") ||
               !writes_held().isEmpty();
    case warning_road::report_opened:
        return !report_.isEmpty() &&
               line.contains(QUrl::fromLocalFile(with_suffix(report_, QStringLiteral(".pdf"))).toString());
    }
    return false;
}

// Ended during an upload, the program leaves no simulated device with its correction marked invalid.
void walker::check_devices() {
    const auto now = device_validity(home_.filePath(QStringLiteral("data")));
    for (const auto& [key, value] : now) {
        const auto before = validity_before_end_.find(key);
        const bool was_valid = before != validity_before_end_.end() && before->second == QLatin1String("1");
        const bool uploaded_to = !device_.isEmpty() && key.startsWith(device_ + QLatin1Char('/'));
        if (value != QLatin1String("1") && (was_valid || uploaded_to))
            finding(QStringLiteral("ended during an upload, the program left %1 at %2 (its correction "
                                   "marked invalid)")
                        .arg(key, value));
    }
}

bool walker::finding(const QString& what) {
    for (const expected_finding& expected : options_.expected)
        if (what.contains(expected.match)) {
            // Each kind once, with how often and from when.
            const QString met = QStringLiteral("%1: %2").arg(expected.reason, what.left(600));
            auto [known, added] = met_.emplace(met, std::make_pair(result_.actions.size(), 0));
            ++known->second.second;
            return false;
        }
    fail(what);
    return true;
}

void walker::fail(const QString& what) {
    if (!result_.failure.isEmpty())
        return;
    result_.failure = what;
    if (program_ && alive()) {
        const QString shot = program_->screenshot(QStringLiteral("failed"));
        result_.failure += QStringLiteral("\nscreenshot: ") + shot;
    }
    // What the program said, where the cause usually shows: its output and its own log.
    if (program_) {
        result_.program_log = program_->log().right(200000);
        QDirIterator logs(home_.filePath(QStringLiteral("data")), {QStringLiteral("ZovLog.txt")}, QDir::Files,
                          QDirIterator::Subdirectories);
        while (logs.hasNext()) {
            QFile log(logs.next());
            if (log.open(QIODevice::ReadOnly)) {
                log.seek(std::max<qint64>(0, log.size() - 2000000));
                result_.program_log +=
                    QStringLiteral("\n--- %1 ---\n").arg(log.fileName()) + QString::fromUtf8(log.readAll());
            }
        }
    }
}

} // namespace zov3_app::walk
