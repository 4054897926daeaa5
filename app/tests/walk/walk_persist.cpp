// What outlives the program, checked across its ends and starts: the work as shown before a kill
// or a termination signal, which the next start offers; what Preferences were last given; the
// simulated devices' corrections after a way out with one connected. And the roads to those moments.

#include <algorithm>
#include <set>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include "app/tests/walk/walker.h"

namespace zov3_app::walk {

namespace {

// The program auto-saves the work as shown this long after the user's last input (its auto-save
// timer), on a step at rest whose work the auto-save keeps. The margin covers applying the step's
// changes and writing them on a loaded machine.
constexpr auto auto_save_delay = 2s;
constexpr auto auto_save_margin = 10s;
constexpr auto quiet_bound = auto_save_delay + auto_save_margin;

// What the program says when a termination signal finds the step's changes not applied within its
// bound: it ends without them, by design.
const QString not_ready = QStringLiteral("was not ready for the auto-save within");

// The keys of the settings file that Preferences edit.
const char* const preference_keys[] = {"is_professional_app_mode", "is_demo_mode", "language_code",
                                       "is_opted_in_for_analytics", "beta_update"};
// Of them, those the walk itself writes at each start (the mode, demonstration mode, the language):
// what Preferences last showed of these is not held against the file an end leaves.
const QStringList written_at_start{QStringLiteral("is_professional_app_mode"), QStringLiteral("is_demo_mode"),
                                   QStringLiteral("language_code")};

// The steps of a measured document, from which the header leads to Levels.
const QStringList measured_steps{QStringLiteral("MeasurementReview"), QStringLiteral("SpeakerProfile"),
                                 QStringLiteral("SpeakerEnables"),    QStringLiteral("Levels"),
                                 QStringLiteral("Targets"),           QStringLiteral("Review"),
                                 QStringLiteral("PhaseAdjust")};

// The number in a recovered piece's name ("recovered_12.zov3"); -1 for another file.
int piece_number(const QString& name) {
    static const QRegularExpression numbered(QStringLiteral("^recovered_(\\d+)\\.zov3$"));
    const QRegularExpressionMatch match = numbered.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The recovered pieces among `names`, lowest number first.
QStringList pieces_of(QStringList names) {
    names.erase(
        std::remove_if(names.begin(), names.end(), [](const QString& n) { return piece_number(n) < 0; }),
        names.end());
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return piece_number(a) < piece_number(b); });
    return names;
}

QString differences(const QJsonObject& held, const QJsonObject& wanted, const QStringList& besides = {}) {
    QStringList differ;
    for (const char* key : preference_keys) {
        const QString name = QLatin1String(key);
        if (!besides.contains(name) && held.value(name) != wanted.value(name))
            differ.push_back(QStringLiteral("%1 %2 (%3 wanted)")
                                 .arg(name, held.value(name).toVariant().toString(),
                                      wanted.value(name).toVariant().toString()));
    }
    return differ.join(QStringLiteral(", "));
}

} // namespace

struct walker::persist_state {
    // --- the work ---
    QElapsedTimer since_input; // since the last action that gave the program input
    bool first_look = false;   // the look after that input is still to come
    QString settled_view;      // the view that look showed
    bool settled = false;      // every look since showed that view at rest
    // What the next start owes after a kill or a signal: the work as shown before it.
    struct owed_work {
        QString how;
        QString shown;      // the document's text
        QString file;       // the open work's file, where it has one
        QStringList pieces; // the recovered work on the disk before it
    };
    std::optional<owed_work> owed;
    // The work as the open step left it: it rebuilds what the file holds (its results, the stages
    // reached), and work that still holds just that is the file's, with nothing unsaved.
    struct opened_work {
        QString file;
        std::optional<file_stamp> stamp;
        QString text;
    };
    std::optional<opened_work> opened;
    // The piece that holds it, taken when offered: saved to `taken_to`, then compared.
    std::optional<owed_work> taking;
    QString take_piece;
    QString taken_to;
    int take_looks = 0;
    bool save_clicked = false;
    // --- Preferences ---
    std::optional<QJsonObject> given; // as last given: the settings file must hold them
    std::optional<QJsonObject> held;  // what the open window held before the last action
    bool open = false;                // the window at the last look
    bool start_check = false;         // the next look at the main window is a start's first
    // --- the devices' corrections: the last completed upload to each, by the device's name ---
    struct upload {
        QDateTime began; // the last look off the Upload step before it
        QDateTime completed;
        bool waited = false; // for the device to save its state, once
        QString document;    // the work uploaded; empty once a step may have changed the device
        // What the Curve Viewer showed of it on the review, once looked at.
        std::shared_ptr<const zov::testing::shown_corrections> shown;
        bool viewer_looked = false;
    };
    std::map<QString, upload> uploads;
    std::set<QString> keeps_time; // the devices seen to keep an upload time
    QDateTime off_upload;
    QString view;      // at the last look
    int workflow = -1; // at the last look; -1: none since the start
    // --- the roads ---
    int road_stage = 0;
};

walker::persist_state& walker::persist() {
    if (!persist_)
        persist_ = std::make_shared<persist_state>();
    return *persist_;
}

bool walker::rested_past_auto_save(const QJsonObject& shown) {
    const persist_state& p = persist();
    // A loaded machine may take longer than the margin to write it.
    return p.since_input.isValid() &&
           p.since_input.elapsed() >= std::chrono::milliseconds(quiet_bound).count() && p.settled &&
           shown.value(QStringLiteral("auto_saved")).toBool();
}

bool walker::persist_settled() {
    const persist_state& p = persist();
    return !p.owed && !p.start_check && !p.taking && !end_held();
}

void walker::persist_before(const QJsonArray& action) {
    persist_state& p = persist();
    const QString kind = action.at(0).toString();
    if (kind == QLatin1String("start")) {
        p.start_check = true;
        return;
    }
    if (!alive() || !seen_)
        return;
    // The look this action answers: the step rests as the first look after the last input showed it.
    const QString view = seen_->main_view();
    const bool resting = !busy_ && seen_->prompt.isEmpty() && !seen_->file_dialog();
    if (std::exchange(p.first_look, false)) {
        p.settled_view = view;
        p.settled = resting;
    } else if (!resting || view != p.settled_view) {
        p.settled = false;
    }
    // What the open Preferences window holds, which an end other than a kill keeps.
    p.held.reset();
    if (seen_->popup_open(QStringLiteral("preferences"))) {
        const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("preferences")}});
        if (reply.value(QStringLiteral("ok")).toBool())
            p.held = reply.value(QStringLiteral("settings")).toObject();
    }
    const bool killing = kind == QLatin1String("kill");
    if (killing || keeps_work_shown(action)) {
        // Before a signal the program keeps the work as shown, and so does Quit Without Saving
        // during a save that hangs; before a kill only what its auto-save wrote, which holds the work
        // as shown once the step has rested past the auto-save's delay since the last input.
        const bool quitting =
            kind == QLatin1String("end held") && action.at(2).toString() != QLatin1String("signal");
        const QString how = killing    ? QStringLiteral("the kill")
                            : quitting ? QStringLiteral("Quit Without Saving during a save that hung")
                                       : QStringLiteral("the termination signal");
        const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("document")}});
        QString skipped;
        if (!reply.value(QStringLiteral("ok")).toBool())
            skipped = QStringLiteral("unread");
        else if (!reply.value(QStringLiteral("work_open")).toBool() ||
                 !reply.value(QStringLiteral("due")).toBool())
            skipped = QStringLiteral("nothing to keep");
        else if (reply.value(QStringLiteral("busy")).toBool())
            skipped = QStringLiteral("busy");
        else if (killing && !rested_past_auto_save(reply))
            skipped = QStringLiteral("not rested past the auto-save");
        if (!skipped.isEmpty()) {
            ++result_.coverage.actions[QStringLiteral("work before %1 not compared: %2").arg(how, skipped)];
            return;
        }
        const window_state* main = seen_->window(main_window);
        QStringList pieces;
        for (const auto& [piece, positions] : recovered_work())
            pieces.push_back(piece);
        p.owed =
            persist_state::owed_work{how, reply.value(QStringLiteral("text")).toString(),
                                     main ? locate(titled_file(main->title)) : QString(), pieces_of(pieces)};
        note_seen_work(how);
    }
    if (kind != QLatin1String("wait") && !killing && kind != QLatin1String("term") &&
        kind != QLatin1String("second")) {
        p.since_input.start();
        p.first_look = true;
    }
}

void walker::drop_owed_work() {
    persist().owed.reset();
    drop_seen_work();
}

void walker::persist_after_end(const QString& how) {
    persist_state& p = persist();
    const bool killed = how == QLatin1String("killed");
    if (p.owed && !killed && program_->log().contains(not_ready)) {
        ++result_.coverage.actions[QStringLiteral("work before the termination signal not compared: not "
                                                  "ready within the quit's bound")];
        p.owed.reset();
        drop_seen_work();
    }
    p.taking.reset();
    p.take_piece.clear();
    p.taken_to.clear();
    p.since_input.invalidate();
    p.first_look = false;
    // An end but a kill keeps what the open Preferences window held.
    if (!killed && p.open && p.held)
        p.given = p.held;
    p.open = false;
    p.held.reset();
    // Its write hung: the file holds what it held at the start, which the next start shows.
    if (held_settings_kept(how))
        p.given.reset();
    if (p.given) {
        QFile file(config_file("app_settings.json"));
        const QJsonObject kept =
            file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
        const QString differ = differences(kept, *p.given, written_at_start);
        if (!differ.isEmpty())
            finding(
                QStringLiteral("after the program %1 its settings file does not hold what Preferences were "
                               "last given: %2")
                    .arg(how, differ));
    }
    // A killed program's simulated devices keep only what they saved before.
    if (killed)
        p.uploads.clear();
    else
        check_corrections(QStringLiteral("after the program %1").arg(how));
    p.workflow = -1;
}

void walker::follow_persist(const snapshot& s) {
    persist_state& p = persist();
    const QString view = s.main_view();
    if (view.isEmpty())
        return;
    // A start's first look at the main window, whose back end has read the program's files.
    if (std::exchange(p.start_check, false)) {
        check_recovered_work();
        const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("preferences")}});
        QFile file(config_file("app_settings.json"));
        if (reply.value(QStringLiteral("ok")).toBool() && file.open(QIODevice::ReadOnly)) {
            const QJsonObject shown = reply.value(QStringLiteral("settings")).toObject();
            const QString differ = differences(shown, QJsonDocument::fromJson(file.readAll()).object());
            if (!differ.isEmpty())
                finding(
                    QStringLiteral("after the start, Preferences do not hold what the settings file does: %1")
                        .arg(differ));
            // The walk's start sets the mode, the language and demonstration mode anew.
            p.given = shown;
        }
    }
    // Preferences closed: what they held is given.
    const bool open = s.popup_open(QStringLiteral("preferences"));
    if (p.open && !open) {
        const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("preferences")}});
        if (reply.value(QStringLiteral("ok")).toBool())
            p.given = reply.value(QStringLiteral("settings")).toObject();
    }
    p.open = open;
    // The recovered work taken, once saved.
    if (!p.taken_to.isEmpty() && QFileInfo::exists(expand(p.taken_to))) {
        const QString differ = same_work(p.taking->shown, expand(p.taken_to));
        if (!differ.isEmpty())
            finding(QStringLiteral(
                        "after %1 the recovered work, saved as %2 from its offer, is not the work shown "
                        "before it: %3")
                        .arg(p.taking->how, p.taken_to, differ));
        else
            ++result_.coverage.actions[QStringLiteral("recovered work taken and compared")];
        p.taking.reset();
        p.take_piece.clear();
        p.taken_to.clear();
    }
    // The devices: a completed upload is what the device holds until another begins, a tool works
    // it, or an upload ends otherwise.
    const QString name = view_name(view);
    const int workflow = workflow_of(view);
    const QDateTime now = QDateTime::currentDateTime();
    // An upload begun, cancelled or failed leaves the device it went to unknown to the walk, and
    // any device may then hold no correction.
    const bool ended_otherwise = name == QLatin1String("Upload") &&
                                 s.prompt.startsWith(QLatin1String("Upload ")) &&
                                 s.prompt != upload_done_title && s.prompt != upload_offer_title &&
                                 s.prompt != QLatin1String("Upload Help");
    if (name != QLatin1String("Upload"))
        p.off_upload = now;
    else if (view_name(p.view) != QLatin1String("Upload") || ended_otherwise)
        p.uploads.clear();
    if (name == QLatin1String("Upload") && s.prompt == upload_done_title &&
        std::none_of(p.uploads.begin(), p.uploads.end(),
                     [&](const auto& done) { return done.second.began == p.off_upload; })) {
        // The device by the name and model the uploaded document gives it.
        const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("document")}});
        const QJsonObject uploaded =
            QJsonDocument::fromJson(reply.value(QStringLiteral("text")).toString().toUtf8()).object();
        const QString name = uploaded.value(QStringLiteral("info"))
                                 .toObject()
                                 .value(QStringLiteral("friendly_name"))
                                 .toString();
        const QString device = device_identity(name, uploaded.value(QStringLiteral("measurement_metadata"))
                                                         .toObject()
                                                         .value(QStringLiteral("model_name"))
                                                         .toString());
        if (!name.isEmpty())
            p.uploads[device] = {p.off_upload, now,  false, reply.value(QStringLiteral("text")).toString(),
                                 {},           false};
    }
    // An upload done again without leaving the step began after the first (the walk was on the step
    // all along) but ended later, and the device keeps its time: the last look at a completion counts.
    if (name == QLatin1String("Upload") && s.prompt == upload_done_title)
        for (auto& [device, upload] : p.uploads)
            if (upload.began == p.off_upload)
                upload.completed = std::max(upload.completed, now);
    // A measurement or a phase adjustment changes what the device holds.
    if (name == QLatin1String("Measure") || name == QLatin1String("PhaseAdjust"))
        for (auto& [device, upload] : p.uploads)
            upload.document.clear();
    if (workflow != launch_workflow && workflow != wizard_workflow)
        p.uploads.clear(); // a tool may erase or rewrite the device
    if (name == QLatin1String("Review"))
        read_uploaded_correction(s);
    if (view_name(p.view) == QLatin1String("OpenFile") && name != QLatin1String("OpenFile") &&
        workflow == wizard_workflow) {
        const window_state* main = s.window(main_window);
        const QString file = main ? locate(titled_file(main->title)) : QString();
        const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("document")}});
        if (!file.isEmpty() && reply.value(QStringLiteral("ok")).toBool())
            p.opened = persist_state::opened_work{file, stamp_of(file),
                                                  reply.value(QStringLiteral("text")).toString()};
    }
    if (workflow == launch_workflow && p.workflow >= 0 && p.workflow != launch_workflow)
        check_corrections(QStringLiteral("back on the launch page after %1").arg(action_line(last_action_)));
    p.workflow = workflow;
    p.view = view;
}

// After a kill or a signal, the next start offers the work as shown before it, edits included: the
// newest recovered piece holds it, or (none new) its file already did.
void walker::check_recovered_work() {
    persist_state& p = persist();
    if (!p.owed)
        return;
    const persist_state::owed_work owed = *std::exchange(p.owed, std::nullopt);
    QStringList now;
    for (const auto& [piece, positions] : recovered_work())
        now.push_back(piece);
    now = pieces_of(now);
    QStringList added = now;
    added.erase(
        std::remove_if(added.begin(), added.end(), [&](const QString& n) { return owed.pieces.contains(n); }),
        added.end());
    ++result_.coverage
          .actions[QStringLiteral("work shown before %1 compared at the next start").arg(owed.how)];
    if (added.isEmpty()) {
        QString differ =
            owed.file.isEmpty() ? QStringLiteral("it has no file") : same_work(owed.shown, owed.file, true);
        if (!differ.isEmpty() && p.opened && p.opened->file == owed.file &&
            p.opened->stamp == stamp_of(owed.file) && same_work_texts(owed.shown, p.opened->text).isEmpty()) {
            differ.clear(); // the file as its opening rebuilt it, untouched since
            ++result_.coverage.actions[QStringLiteral("work shown before an end was its file as opened")];
        }
        if (!differ.isEmpty())
            finding(QStringLiteral(
                        "after %1 the next start offers no recovered work, and the work shown before it is "
                        "not in its file %2: %3")
                        .arg(owed.how, owed.file, differ));
        else if (!owed.file.isEmpty())
            check_seen_work(owed.file);
        drop_seen_work();
        return;
    }
    const QString piece = added.back();
    const QString differ = same_work(owed.shown, config_file(piece.toUtf8().constData()));
    if (!differ.isEmpty()) {
        finding(QStringLiteral("after %1 the recovered work %2 is not the work shown before it: %3")
                    .arg(owed.how, piece, differ));
        drop_seen_work();
        return;
    }
    // Held against what the user saw, read from the step's controls rather than from the program.
    check_seen_work(config_file(piece.toUtf8().constData()));
    // Offered first (the oldest first): taken, as a user does.
    if (now.front() == piece) {
        p.taking = owed;
        p.take_piece = piece;
        p.take_looks = 0;
        p.save_clicked = false;
    }
}

// The recovered work being followed is taken when offered: Save, and a new name in the walk's folder.
std::optional<QJsonArray> walker::persist_step(const snapshot& s) {
    persist_state& p = persist();
    // Not offered after all, or not saved: the comparison at the start stands alone.
    if (p.taking && ++p.take_looks > 40) {
        p.taking.reset();
        p.take_piece.clear();
        p.taken_to.clear();
    }
    if (p.taking && p.taken_to.isEmpty()) {
        const window_state* dialog = s.file_dialog();
        if (p.save_clicked && dialog && dialog->title == save_title) {
            p.taken_to = in_folder(QStringLiteral("recovered-%1.zov3").arg(++names_));
            return QJsonArray{QStringLiteral("dialog"), dialog->key, p.taken_to};
        }
        if (s.prompt == offer_title && !p.save_clicked)
            if (const control_ref* save = s.control(QStringLiteral("promptPrimary"))) {
                p.save_clicked = true;
                return QJsonArray{QStringLiteral("click"), save->window, save->name, save->index};
            }
    }
    // A walk of roads only waits for its checks once the roads are played.
    if (options_.roads_only && roads_played_ >= options_.roads.size() && road_.goal.isEmpty()) {
        if (s.window(QStringLiteral("releaseNotes")))
            return QJsonArray{QStringLiteral("close"), QStringLiteral("releaseNotes")};
        return QJsonArray{QStringLiteral("wait"), 500};
    }
    return std::nullopt;
}

// The roads to the moments these checks are after: a Levels value edited, then a termination signal
// or (rested past the auto-save) a kill or a signal with the auto-save held; a Preferences switch turned,
// then a termination signal; an upload completed, then Home.
std::optional<QJsonArray> walker::persist_road_step(const snapshot& s) {
    const QString& goal = road_.goal;
    const bool editing = goal == QLatin1String("edit then signal") ||
                         goal == QLatin1String("edit then kill") ||
                         goal == QLatin1String("edit then held signal");
    if (!editing && goal != QLatin1String("preferences then signal") &&
        goal != QLatin1String("upload then home"))
        return std::nullopt;
    persist_state& p = persist();
    const window_state* main = s.window(main_window);
    if (!main || s.file_dialog())
        return std::nullopt;
    const auto click = [](const control_ref& c) {
        return QJsonArray{QStringLiteral("click"), c.window, c.name, c.index};
    };
    const auto played = [&](const QJsonArray& last) {
        ++result_.coverage.actions[QStringLiteral("road to %1 played to its end").arg(goal)];
        road_ = {};
        p.road_stage = 0;
        return last;
    };
    const QString view = s.main_view();
    const QString name = view_name(view);
    const bool named_popup = std::any_of(main->popups.begin(), main->popups.end(),
                                         [](const QString& popup) { return !popup.isEmpty(); });
    if (goal == QLatin1String("preferences then signal")) {
        if (!s.prompt.isEmpty())
            return std::nullopt;
        if (s.popup_open(QStringLiteral("preferences"))) {
            if (p.road_stage >= 2)
                return played(QJsonArray{QStringLiteral("term")});
            // The last of its switches (Beta Update), whose turn changes nothing else.
            const control_ref* turned = nullptr;
            for (const control_ref& c : s.controls)
                if (c.window == main_window && !c.covered && c.name == QLatin1String("switch"))
                    turned = &c;
            if (!turned)
                return std::nullopt;
            p.road_stage = 2;
            return click(*turned);
        }
        if (named_popup || busy_ || view.isEmpty())
            return std::nullopt;
        p.road_stage = 1;
        return QJsonArray{QStringLiteral("menu"), QStringLiteral("ZOV"), 1};
    }
    if (goal == QLatin1String("upload then home")) {
        if (s.prompt == upload_offer_title)
            if (const control_ref* now = s.control(QStringLiteral("promptPrimary")))
                return click(*now);
        if (s.prompt == upload_done_title) {
            p.road_stage = 1;
            return std::nullopt;
        }
        if (p.road_stage == 2 && save_questions.contains(s.prompt))
            if (const control_ref* no = s.control(QStringLiteral("promptSecondary")))
                return click(*no); // the work let go: the device is what the road is after
        if (p.road_stage == 2 && workflow_of(view) == launch_workflow)
            return played(QJsonArray{QStringLiteral("wait"), 500});
        if (p.road_stage == 1 && s.prompt.isEmpty() && !busy_ && !named_popup &&
            workflow_of(view) == wizard_workflow) {
            p.road_stage = 2;
            return QJsonArray{QStringLiteral("menu"), QStringLiteral("ZOV"), zov_home};
        }
        return std::nullopt;
    }
    // Editing: Levels reached through the header, once the work is measured.
    if (!s.prompt.isEmpty() || named_popup || workflow_of(view) != wizard_workflow ||
        !measured_steps.contains(name))
        return std::nullopt;
    if (busy_)
        return name == QLatin1String("Levels") ? std::optional(QJsonArray{QStringLiteral("wait"), 1000})
                                               : std::nullopt;
    if (name != QLatin1String("Levels")) {
        p.road_stage = 0;
        // Back to it once past it; on the way there the step's own Continue leads on.
        if (const control_ref* step = s.control(QStringLiteral("headerCustomization_2")))
            return click(*step);
        static const QStringList past_levels{QStringLiteral("Targets"), QStringLiteral("Review"),
                                             QStringLiteral("PhaseAdjust")};
        if (const control_ref* header = s.control(QStringLiteral("headerMain_2")))
            if (past_levels.contains(name))
                return click(*header);
        return std::nullopt;
    }
    // A level moved two steps by its buttons, then the end.
    const bool killing = goal == QLatin1String("edit then kill");
    if (p.road_stage < 2) {
        for (const char* button : {"plus", "minus"})
            if (const control_ref* nudge = s.control(QLatin1String(button))) {
                ++p.road_stage;
                return click(*nudge);
            }
        return std::nullopt;
    }
    // Rested past the auto-save: what the auto-save wrote is what a kill, or a signal whose auto-save
    // then hangs, leaves for the next start.
    const bool held = goal == QLatin1String("edit then held signal");
    if ((killing || held) && p.road_stage == 2) {
        p.road_stage = 3;
        return QJsonArray{QStringLiteral("wait"), int(std::chrono::milliseconds(quiet_bound + 1s).count())};
    }
    // A loaded machine writes it later: waited for as the program tells, within a bound of its own.
    if ((killing || held) && p.road_stage == 3 && p.since_input.isValid() &&
        p.since_input.elapsed() < std::chrono::milliseconds(3 * quiet_bound).count() &&
        !request({{QStringLiteral("op"), QStringLiteral("document")}})
             .value(QStringLiteral("auto_saved"))
             .toBool())
        return QJsonArray{QStringLiteral("wait"), 1000};
    return played(QJsonArray{killing ? QStringLiteral("kill")
                             : held  ? QStringLiteral("term held")
                                     : QStringLiteral("term")});
}

// After a way out with a simulated device connected: a device an upload completed to holds a valid
// correction, and the upload time it keeps (the minute the upload began in) is that upload's: not
// an earlier one's, and none only on a device that keeps none. The simulated devices keep no
// correction itself in their state, only its mark and its time.
void walker::check_corrections(const QString& after) {
    persist_state& p = persist();
    if (p.uploads.empty())
        return;
    const QString data = home_.filePath(QStringLiteral("data"));
    std::map<QString, device_correction> states = device_corrections(data);
    // A device's state is saved as the program lets it go: waited for once.
    const auto unsaved = [&] {
        return std::any_of(p.uploads.begin(), p.uploads.end(), [&](const auto& entry) {
            const auto state = states.find(entry.first);
            return !entry.second.waited && state != states.end() &&
                   state->second.written < entry.second.completed.toMSecsSinceEpoch();
        });
    };
    QElapsedTimer waited;
    waited.start();
    while (unsaved() && alive() && waited.elapsed() < 10000) {
        pause(200ms);
        states = device_corrections(data);
    }
    for (auto& [device, upload] : p.uploads) {
        upload.waited = true;
        const auto state = states.find(device);
        if (state == states.end() || state->second.shared ||
            state->second.written < upload.completed.toMSecsSinceEpoch())
            continue; // not told apart, or not saved yet (a later way out looks again)
        const device_correction& kept = state->second;
        // Some devices keep no upload time: one that kept one keeps the last upload's.
        if (kept.uploaded.isValid())
            p.keeps_time.insert(device);
        ++result_.coverage.actions[QStringLiteral("device's correction compared after a way out")];
        QDateTime began = upload.began;
        began.setTime(QTime(began.time().hour(), began.time().minute()));
        if (kept.valid != QLatin1String("1"))
            finding(
                QStringLiteral(
                    "%1, %2 holds no valid correction (%3 is %4), though an upload to it completed at "
                    "%5")
                    .arg(after, device, kept.valid_key, kept.valid, upload.completed.toString(Qt::ISODate)));
        else if (kept.uploaded.isValid() ? kept.uploaded < began || kept.uploaded > upload.completed
                                         : p.keeps_time.count(device) > 0)
            finding(QStringLiteral(
                        "%1, %2 keeps the upload time %3, not that of the last upload, begun after %4 and "
                        "completed at %5")
                        .arg(after, device, kept.uploaded.toString(Qt::ISODate), began.toString(Qt::ISODate),
                             upload.completed.toString(Qt::ISODate)));
        if (kept.valid == QLatin1String("1"))
            check_uploaded_values(after, device, upload.document, upload.shown);
    }
}

void walker::read_uploaded_correction(const snapshot& s) {
    persist_state& p = persist();
    const auto unread = std::find_if(p.uploads.begin(), p.uploads.end(), [](const auto& entry) {
        return !entry.second.viewer_looked && !entry.second.document.isEmpty();
    });
    const window_state* main = s.window(main_window);
    if (unread == p.uploads.end() || !main || busy_ || !s.prompt.isEmpty() || s.file_dialog() ||
        std::any_of(main->popups.begin(), main->popups.end(),
                    [](const QString& popup) { return !popup.isEmpty(); }) ||
        std::any_of(s.windows.begin(), s.windows.end(),
                    [](const window_state& w) { return w.key != main_window; }) ||
        !s.control(QStringLiteral("curveViewer")))
        return;
    // The review shows the work uploaded, not one edited since.
    const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("document")}});
    if (reply.value(QStringLiteral("text")).toString() != unread->second.document)
        return;
    unread->second.viewer_looked = true;
    // The first profile (the one it opens on), its first speaker and three more spread over the list:
    // the whole list would take minutes here.
    const auto some = [](const QStringList& speakers) {
        QStringList picked;
        for (int i = 0; i < 4; ++i)
            if (const int at = i * int(speakers.size()) / 4;
                at < speakers.size() && !picked.contains(speakers[at]))
                picked.push_back(speakers[at]);
        return picked;
    };
    QString failure;
    auto shown = std::make_shared<zov::testing::shown_corrections>(zov::testing::read_curve_viewer(
        [this](const QJsonObject& message) { return request(message); },
        [this](const QString& what, const std::function<bool()>& done) {
            return program_->wait_until(what, done, std::chrono::seconds(60));
        },
        [this](const QString& text) { return language_.english_exact(text); }, failure, 1, some));
    // Its clicks were input: the auto-save's delay runs from them.
    p.since_input.start();
    if (!failure.isEmpty()) {
        if (alive())
            finding(
                QStringLiteral("on the review of the work uploaded to %1, %2").arg(unread->first, failure));
        return;
    }
    ++result_.coverage.actions[QStringLiteral("Curve Viewer read on the review of an uploaded work")];
    unread->second.shown = std::move(shown);
}

} // namespace zov3_app::walk
