// What the walk sees: the coverage, the positions measured, the offer of recovered work and the
// files the program owes.

#include <algorithm>
#include <utility>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/tests/walk/walker.h"

namespace zov3_app::walk {

void walker::observe(const snapshot& s) {
    walk_coverage& coverage = result_.coverage;
    const QString view = s.main_view();
    if (!view.isEmpty())
        ++coverage.views[view_label(view)];
    for (const window_state& w : s.windows) {
        if (w.dialog && !w.title.isEmpty())
            ++coverage.windows[QStringLiteral("dialog \"%1\"").arg(w.title)];
        else if (!w.dialog && w.key != main_window)
            ++coverage.windows[QStringLiteral("window ") + w.key];
    }
    if (const window_state* main = s.window(main_window))
        for (const QString& popup : main->popups)
            if (!popup.isEmpty() && popup != QLatin1String("prompt"))
                ++coverage.windows[QStringLiteral("pop-up ") + popup];
    if (!s.prompt.isEmpty())
        ++coverage.windows[QStringLiteral("prompt \"%1\"").arg(s.prompt)];
    if (view_name(view) != QLatin1String("Calculate"))
        menu_tried_ = false;
    // Quit by the menu or the window during an upload, the program refuses or ends at once; once the
    // step is left, a device's state is no longer the upload's.
    if (!view.isEmpty() && view_name(view) != QLatin1String("Upload") &&
        ending_during_.endsWith(QLatin1String("upload")))
        ending_during_.clear();

    follow_positions(s);
    follow_persist(s);
    follow_phase(s);
    follow_offer(s);
    follow_handed(s);
    follow_dialog(s);
    check_writes(&s);
    check_reports(false);
    follow_road(s);

    // A key pressed for a menu that was open when a question arrived answers nothing under it.
    if (!menu_keys_prompt_.isEmpty()) {
        const QString asked = std::exchange(menu_keys_prompt_, QString());
        if (asked == upload_offer_title &&
            (view_name(view) == QLatin1String("Upload") || s.prompt == upload_done_title))
            finding(QStringLiteral("Down and Return pressed for a menu that was open when \"%1\" arrived "
                                   "answered the question: the upload started")
                        .arg(asked));
    }
}

// The positions the measuring step shows measured: "Measuring from position k" asks for the kth.
void walker::follow_positions(const snapshot& s) {
    const QString view = s.main_view();
    // Back home, the work was saved, discarded or left to the auto-save the offer then shows; a file
    // opening replaces the work with what the file holds.
    if (workflow_of(view) == launch_workflow || view_name(view) == QLatin1String("OpenFile")) {
        positions_ = positions_before_ = positions_kept_ = 0;
        positions_known_ = false;
        return;
    }
    if (view_name(view) != QLatin1String("Measure"))
        return;
    static const QRegularExpression asking(QStringLiteral("Measuring from position (\\d+)"));
    const QString status = text_of(QStringLiteral("measureStatus"));
    const QRegularExpressionMatch match = asking.match(status);
    int measured = -1;
    if (match.hasMatch())
        measured = match.captured(1).toInt() - 1;
    else if (status.contains(QLatin1String("Measurements Complete")))
        measured = std::max(positions_, 1);
    if (measured < 0)
        return;
    if (!positions_known_) {
        // What the step shows first came with the document: it is in a file, or it is nothing.
        positions_known_ = true;
        positions_ = positions_before_ = positions_kept_ = measured;
        positions_rose_.start();
        return;
    }
    if (measured > positions_) {
        positions_before_ = positions_;
        positions_ = measured;
        positions_rose_.start();
    }
}

// The offer of the auto-save: what it holds, and what a kill before it obliges it to hold.
// The recovered work in the settings folder, each piece by its file with the positions it holds:
// the auto-save a run left, and the pieces set aside by earlier starts until saved or discarded.
std::map<QString, int> walker::recovered_work() const {
    std::map<QString, int> pieces;
    const QDir folder(home_.filePath(QStringLiteral("config/ZOV Solvane")));
    for (const QFileInfo& info : folder.entryInfoList(
             {QStringLiteral("recovered_*.zov3"), QStringLiteral("auto_save.zov3")}, QDir::Files))
        pieces[info.fileName()] = measured_positions(info.absoluteFilePath());
    return pieces;
}

// After a kill, the next start offers recovered work: a piece with every position measured before
// the kill, and each piece recovered before and neither saved nor discarded, as it was.
void walker::follow_offer(const snapshot& s) {
    if (!offer_due_)
        return;
    if (s.prompt == offer_title) {
        offer_due_ = false;
        std::map<QString, int> now = recovered_work();
        for (const auto& [piece, positions] : recovered_at_kill_) {
            // Set aside at this start, an earlier run's auto-save is under a name of its own now.
            const auto found = piece == QLatin1String("auto_save.zov3") ? now.end() : now.find(piece);
            if (found == now.end() && piece != QLatin1String("auto_save.zov3")) {
                finding(
                    QStringLiteral("after the kill the recovered work %1 (%2 positions), neither saved nor "
                                   "discarded, is gone")
                        .arg(piece)
                        .arg(positions));
                continue;
            }
            if (found != now.end()) {
                if (found->second < positions)
                    finding(
                        QStringLiteral("after the kill the recovered work %1 holds %2 positions; it held %3")
                            .arg(piece)
                            .arg(found->second)
                            .arg(positions));
                now.erase(found);
            }
        }
        int best = now.empty() ? 0 : -1;
        for (const auto& [piece, positions] : now)
            best = std::max(best, positions);
        if (offer_expected_ > 0 && best < offer_expected_)
            finding(QStringLiteral("after the kill the next start offers recovered work with %1 measured "
                                   "positions at most; %2 were measured before the kill or in its auto-save")
                        .arg(best)
                        .arg(offer_expected_));
        return;
    }
    // The offer comes once the recovered work is read, which a loaded machine takes a while for.
    if (workflow_of(s.main_view()) != launch_workflow || !s.prompt.isEmpty() || s.recovering)
        return;
    if (++offer_looks_ >= 3) {
        offer_due_ = false;
        finding(
            QStringLiteral("after a kill with %1 positions measured and %2 pieces of recovered work the next "
                           "start offers no recovered work")
                .arg(offer_expected_)
                .arg(recovered_at_kill_.size()));
    }
}

// A file dialog the walk answered: once it is gone, accepted, the program owes the file.
// The open work is saved to the file its title names (empty: no file, nothing expected).
void walker::expect_save_of(const QString& titled, const QString& how) {
    if (titled.isEmpty())
        return;
    pending_write write;
    write.path = titled;
    write.before = stamp_of(titled);
    write.work = true;
    write.how = how;
    write.idle.start();
    write.asked_at = result_.actions.size() + 1; // the asking action is recorded once performed
    save_pending_ = write;
}

void walker::follow_dialog(const snapshot& s) {
    if (s.file_dialog() || !answered_)
        return;
    const answered_dialog answered = *std::exchange(answered_, std::nullopt);
    const QString yes = std::exchange(yes_question_, QString());
    if (!dialog_accepted_) {
        if (!yes.isEmpty())
            ++result_.coverage.actions[QStringLiteral("file dialog dismissed after \"%1\" → Yes").arg(yes)];
        return;
    }
    if (answered.title != save_title && answered.title != export_title)
        return;
    pending_write write;
    write.report = answered.title == export_title;
    write.path = with_suffix(answered.path, write.report ? QStringLiteral(".pdf") : QStringLiteral(".zov3"));
    write.before = answered.before;
    write.offered = answered.question == offer_title;
    write.work = !write.report && !write.offered;
    write.how = write.report    ? QStringLiteral("the PDF export")
                : write.offered ? QStringLiteral("the save of the offered auto-save")
                                : QStringLiteral("Save As");
    if (!yes.isEmpty())
        write.how += QStringLiteral(" after \"%1\" → Yes").arg(yes);
    if (QFileInfo(write.path).absolutePath() == locked_)
        ++result_.coverage.actions[QStringLiteral("saved into a read-only folder")];
    if (!full_.isEmpty() && QFileInfo(write.path).absolutePath() == full_)
        ++result_.coverage.actions[QStringLiteral("saved into a full folder")];
    write.idle.start();
    write.asked_at = result_.actions.size();
    (write.report ? export_pending_ : save_pending_) = write;
}

} // namespace zov3_app::walk
