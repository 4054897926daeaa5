/*
 * Walks the real program through its wizard by chosen or recorded actions and judges it after each
 * one. The constructor lays out the home, test files, an unwritable folder and, where it can be
 * mounted, a full one. run() then loops: it starts the program if none runs, else looks at its
 * windows, checks them and picks an action, then performs and records that action. What it sees,
 * the action before and the work still pending are kept in members that start() and end_program()
 * reset, so a new program is not judged by the last one's state. The free functions at the end
 * turn the collected coverage into a table and a list of wizard steps missed.
 */
#include "app/tests/walk/random_walk.h"

#include <algorithm>
#include <utility>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QKeySequence>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "app/tests/walk/walker.h"
#include "core/file_writer.h"
#include "file_management/app_settings_controller.h"
#include "profiles/registry_blocks.h"

namespace zov3_app::walk {

// The wizard's steps by their views, the places the walk is meant to reach.
const QStringList wizard_views{QStringLiteral("Discovery"),      QStringLiteral("Connecting"),
                               QStringLiteral("Configuration"),  QStringLiteral("MicrophoneSelection"),
                               QStringLiteral("Measure"),        QStringLiteral("MeasurementReview"),
                               QStringLiteral("SpeakerProfile"), QStringLiteral("SpeakerEnables"),
                               QStringLiteral("Levels"),         QStringLiteral("Targets"),
                               QStringLiteral("Calculate"),      QStringLiteral("Review"),
                               QStringLiteral("Upload"),         QStringLiteral("PhaseAdjust"),
                               QStringLiteral("OpenFile"),       QStringLiteral("ReconnectingTo")};

namespace {

// The English texts the walk reads; a translation that several sources share reads as one of these.
QStringList walk_words() {
    return save_questions + QStringList{open_title,
                                        save_title,
                                        export_title,
                                        calibration_title,
                                        offer_title,
                                        unable_title,
                                        export_failed_title,
                                        refused_title,
                                        upload_offer_title,
                                        upload_done_title,
                                        QStringLiteral("File Corrupted"),
                                        QStringLiteral("Cancel"),
                                        QStringLiteral("Pause"),
                                        QStringLiteral("Measurements Complete")};
}

// The settings' language of a code the settings store ("de"); English for one they do not know.
zov::language language_of(const QString& code) {
    // Goes through the languages by number up to japanese, so that one must stay the last of the
    // enumeration: a language added after it would be read as English here.
    for (int i = 0; i <= int(zov::language::japanese); ++i) {
        const std::string_view known = zov::language_code(zov::language(i));
        if (code.toStdString() == known)
            return zov::language(i);
    }
    return zov::language::english;
}

} // namespace

// The members are set in the order the class declares them, and language_ and rng_ read options_,
// so options_ has to be declared before both. The parameter is moved from and not to be read in
// the body.
walker::walker(walk_options options)
    : options_(std::move(options)), language_(options_.language, walk_words()), rng_(options_.seed) {
    zov::install_profile_blocks();
    folder_ = home_.filePath(QStringLiteral("Documents"));
    QDir().mkpath(folder_);
    corpus_ = write_corpus(folder_);
    make_walk_folders();
    // A folder the program may not write: a read-only file system where the walk may make one (as
    // root, whom permissions do not stop), else a folder without write permission.
    locked_ = QDir(folder_).filePath(QStringLiteral("locked"));
    full_ = QDir(folder_).filePath(QStringLiteral("full"));
    QDir().mkpath(locked_);
    QDir().mkpath(full_);
    // Mounts a file system over the folder and tells whether that worked. The folder must exist
    // already, and a false answer sends the caller to its fallback.
    const auto mount = [&](const QString& folder, const QString& options) {
        if (geteuid() != 0)
            return false;
        const bool made =
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), options,
                               QStringLiteral("tmpfs"), folder}) == 0;
        // Only what was really mounted is remembered, since the destructor unmounts whatever
        // stands in this list.
        if (made)
            mounted_.push_back(folder);
        return made;
    };
    // Without the mount the folder keeps its read and enter permissions but loses write for
    // everybody, so it can still be opened and listed while a new file in it is refused.
    if (!mount(locked_, QStringLiteral("ro,size=64k")))
        QFile::setPermissions(locked_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // A full folder: a small file system filled but for a page, so a name fits and a document or
    // a report does not.
    if (mount(full_, QStringLiteral("size=128k"))) {
        // The filler takes 128 * 1024 - 4096 = 126976 of the 131072 bytes, which leaves at most
        // one page of 4096.
        QFile filler(QDir(full_).filePath(QStringLiteral(".filler")));
        if (filler.open(QIODevice::WriteOnly))
            filler.write(QByteArray(128 * 1024 - 4096, 'x'));
    } else {
        // An ordinary folder cannot stand in for a full disk. The empty name marks that there is
        // none, and folders() leaves it out.
        QDir(full_).removeRecursively();
        full_.clear();
    }
    // The dialogs start in the walk's folder.
    const QString settings_folder = home_.filePath(QStringLiteral("config/ZOV Solvane"));
    // Done before the first start(), which hands the program this same home: the settings it finds
    // there already name the walk's folder as the last one used.
    QDir().mkpath(settings_folder);
    zov::app_settings_controller settings(settings_folder.toStdString());
    settings.load().last_used_file_path = folder_.toStdString();
    settings.save();
    // Written off this thread: on the disk before the program reads it.
    zov::file_writer::shared().wait_for(std::chrono::seconds(30));
    // The listing comes after the corpus is written and the folders are set up, so later checks of
    // the files have the state before any action to compare with.
    files_ = listing(folders(), QStringLiteral("zov3"));
    must_open_.insert(QDir(folder_).filePath(QStringLiteral("valid.zov3")));
}

// The program goes first, so it no longer uses the mounted folders. The lazy unmount (-l) detaches
// a folder even if something still holds it, and the write permission comes back last, on the
// plain folder beneath, so that it can be cleaned up.
walker::~walker() {
    program_.reset();
    for (const QString& folder : mounted_)
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder});
    QFile::setPermissions(locked_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The order matters to locate(), which takes the first match: a name that lies both in the walk's
// folder and in the locked one is found in the walk's folder.
QStringList walker::folders() const {
    QStringList all{folder_, locked_};
    if (!full_.isEmpty())
        all.push_back(full_);
    return all + further_folders();
}

// A file the title names, in whichever of the walk's folders it lies.
QString walker::locate(const QString& name) const {
    for (const QString& folder : folders())
        if (QFileInfo::exists(QDir(folder).filePath(name)))
            return QDir(folder).filePath(name);
    return {};
}

// Each round goes through look, checks, choice, action and record. A replay takes its actions from
// the record and ends with its last line, whatever the clock says; a free walk ends by its time or
// its roads. A failure set anywhere ends the loop, and the program is then not asked to end
// politely but dropped with its driver.
walk_result walker::run() {
    clock_.start();
    int replayed = 0;
    // The walk's time is up (this much before its end for one that closes its session), and the
    // roads asked for first are played to their end (a slow machine walks them longer). A walk that
    // wanders for minutes closes its session; one of roads only, or a short one for a fault, ends as
    // it stands.
    const bool closes = !options_.roads_only && options_.duration >= 2min;
    // A walk of 2 minutes thus starts closing at 105 s, if its first roads are played by then.
    const std::chrono::seconds closing_time = closes ? 15s : 0s;
    // The early part shortens only the first condition. Roads still unplayed hold the walk open
    // until the full duration plus the grace is over, so a road that never finishes cannot keep it
    // running for good.
    const auto time_up = [&](std::chrono::seconds early) {
        return clock_.elapsed() > std::chrono::milliseconds(options_.duration - early).count() &&
               (first_roads_played() ||
                clock_.elapsed() > std::chrono::milliseconds(options_.duration + first_roads_grace).count());
    };
    while (result_.failure.isEmpty()) {
        // A round: the look, the checks, the choice and the action, as the walk's pace counts it.
        QElapsedTimer round;
        round.start();
        QJsonArray recorded;
        if (options_.replay) {
            if (replayed >= options_.replay->size())
                break;
            // A line that cannot be parsed becomes an empty array and not an early end of the
            // replay.
            recorded = parse_action(options_.replay->at(replayed)).value_or(QJsonArray());
        } else if (time_up(closing_time) && (!closes || closing_done(time_up(0s)))) {
            // A walk that closes its session does not stop when the closing time begins: it goes
            // on with closing actions until closing_done() agrees, which is told whether the full
            // time has passed too.
            break;
        } else if (options_.roads_only && roads_played_ >= options_.roads.size() && road_.goal.isEmpty() &&
                   alive() && persist_settled()) {
            // The count alone is not enough: a road may still be under way, and what the walk
            // waits to see persisted must have settled in a running program.
            break;
        }
        QJsonArray action;
        QString view;
        QString frame;
        QString digest;
        bool passed = false; // a replayed action over a busy step the program had already left
        // Also true in the very first round, when there is no program yet; only one that had been
        // started is wound up by end_program() before the next start.
        if (!alive()) {
            // Ended by a quit (code 0) it starts again; any other end is a fault.
            if (program_)
                end_program(QStringLiteral("ended by itself"));
            if (!result_.failure.isEmpty())
                break;
            if (options_.replay && core_of(recorded).at(0).toString() != QLatin1String("start")) {
                diverge(replayed, QStringLiteral("the program has ended, and the record goes on with %1")
                                      .arg(action_line(core_of(recorded))));
                break;
            }
            // The first start takes its mode from the options. A later one is professional if a
            // road ahead needs that, else in three of ten cases.
            action = options_.replay
                         ? core_of(recorded)
                         : QJsonArray{QStringLiteral("start"),
                                      result_.restarts == 0 ? options_.professional_first
                                                            : professional_road_ahead() || chance(0.3)};
        } else {
            seen_ = look();
            // The counter of replayed lines has not moved yet, so the next round, which finds the
            // program ended, takes up the same recorded line again.
            if (!seen_)
                continue; // ended meanwhile (or failed)
            // These warnings belong to the action of the round before, so they are judged with the
            // fresh look in hand, and before this round chooses anything that would replace
            // last_action_ and acted_on_.
            judge_warnings(&*seen_);
            observe(*seen_);
            if (!result_.failure.isEmpty())
                break;
            // A broken rule ends the walk only if finding() says so; otherwise the round goes on
            // over the same look.
            const QString broken = check(*seen_);
            if (!broken.isEmpty() && finding(broken))
                break;
            if (options_.replay) {
                action = core_of(recorded);
                if (action.at(0).toString() == QLatin1String("start")) {
                    diverge(replayed,
                            QStringLiteral("the record starts the program, which still runs (over %1)")
                                .arg(seen_->main_view()));
                    break;
                }
                const replay_view met = await_view(record_of(recorded), action, replayed);
                if (met == replay_view::diverged)
                    break;
                passed = met == replay_view::passed;
                // The recorded action has nothing left to act on, so a wait of no length takes its
                // place. The record keeps its count, and the reply is not compared further down.
                if (passed)
                    action = QJsonArray{QStringLiteral("wait"), 0};
            } else {
                action = closes && time_up(closing_time) ? closing_action(*seen_) : choose_resting(*seen_);
            }
            view = seen_->main_view();
            frame = digest_of(*seen_, false);
            digest = digest_of(*seen_, true);
        }
        // Counted before an empty action is skipped, or a replay would come back to the same line
        // for ever. From here on the line being played is replayed - 1.
        if (options_.replay)
            ++replayed;
        if (action.isEmpty())
            continue;
        // Waits, starts and kills take the time they are about; a busy step slows every answer.
        static const QStringList slow_kinds{QStringLiteral("wait"),      QStringLiteral("start"),
                                            QStringLiteral("kill"),      QStringLiteral("term"),
                                            QStringLiteral("term held"), QStringLiteral("end held"),
                                            QStringLiteral("second"),    QStringLiteral("menu then prompt"),
                                            QStringLiteral("save again")};
        // Settled before perform(), as the action itself may change busy_: what counts is the
        // state in which it was chosen.
        const bool quick = !slow_kinds.contains(action.at(0).toString()) && !busy_;
        const bool chosen_busy = busy_;
        // The action and the look it was chosen over are noted before it is performed, so a fault
        // found while it runs can already be told together with them.
        note_moments(action);
        last_action_ = action;
        acted_on_ = seen_;
        const QString reply = perform(action);
        // A line of the record is the action's own parts with one object appended. A replay takes
        // the two apart again with core_of() and record_of(), so that object has to stay the last
        // element.
        QJsonArray kept = action;
        QJsonObject record{{QStringLiteral("view"), view},
                           {QStringLiteral("frame"), frame},
                           {QStringLiteral("seen"), digest},
                           {QStringLiteral("reply"), reply}};
        if (chosen_busy)
            record.insert(QStringLiteral("busy"), true);
        kept.append(record);
        result_.actions.push_back(action_line(kept));
        if (options_.replay && !passed) {
            const QJsonValue expected = record_of(recorded).value(QStringLiteral("reply"));
            // A record without a reply is not held against the program; only a reply that is there
            // and differs counts as a divergence.
            if (!expected.isUndefined() && expected.toString() != reply) {
                diverge(replayed - 1,
                        QStringLiteral("the program answered \"%1\" where the record says \"%2\"")
                            .arg(reply, expected.toString()));
                break;
            }
        }
        // If the action ended the program, these checks are left to end_program(), which makes
        // them with the exit in view.
        if (result_.failure.isEmpty() && alive()) {
            check_files();
            check_warnings();
        }
        // Only rounds that leave the program running count, and the time is that of the whole
        // round, with the look and the checks, turned from nanoseconds into seconds.
        if (quick && alive()) {
            ++result_.quick_actions;
            result_.quick_seconds += double(round.nsecsElapsed()) / 1e9;
        }
        // The driver reports through the test framework and not through result_. A failure
        // recorded earlier in the same test counts here as well, so the walk then stops after its
        // first action.
        if (result_.failure.isEmpty() && ::testing::Test::HasFailure())
            fail(QStringLiteral("the program driver reported a failure (above)"));
    }
    // The end of the session: the system asks the program to end, as a termination signal does. As
    // in every round, the last action's warnings are judged by what it led to, and the end's own by
    // what it was sent over.
    if (result_.failure.isEmpty() && alive()) {
        // Collected before the last look and judged after it. Sending the signal first would mix
        // the last action's warnings with those of the end.
        check_warnings();
        const std::optional<snapshot> last = look();
        if (last) {
            seen_ = last;
            judge_warnings(&*last);
        }
        // Goes through perform() and into the record like a chosen action, but with the reply
        // alone, without view and digests.
        const QJsonArray end{QStringLiteral("term")};
        note_moments(end);
        last_action_ = end;
        acted_on_ = last;
        const QString reply = perform(end);
        QJsonArray kept = end;
        kept.append(QJsonObject{{QStringLiteral("reply"), reply}});
        result_.actions.push_back(action_line(kept));
    }
    result_.seconds = double(clock_.elapsed()) / 1000;
    program_.reset();
    // Each entry holds the number of the action at which the expected thing was first met and how
    // often it was met in all.
    for (const auto& [met, when] : met_)
        result_.expected_met.push_back(
            QStringLiteral("%1 (first after action %2, %3 times)").arg(met).arg(when.first).arg(when.second));
    return result_;
}

// Used for the first start and for each later one on the same home. All that the walk knew of the
// program before is forgotten here, but not its files.
void walker::start(bool professional) {
    // The old driver must be gone before the new one is made: the assignment below would build the
    // second while the first still exists, both on the same home.
    program_.reset();
    program_options options;
    options.home = home_.path();
    options.professional = professional;
    options.caller_judges = true;
    options.language = int(language_of(options_.language));
    options.size = options_.window_size;
    if (!options_.test_fault.isEmpty())
        options.environment.insert(QStringLiteral("ZOV_TEST_FAULT"), options_.test_fault);
    // Both calls get the options before the program is made from them, so whatever they set there
    // takes effect; after the driver is built it would come too late.
    folders_at_start(options);
    serve_phase_device(options);
    professional_ = options.professional; // a start on the settings as they lie reads its mode there
    program_ = std::make_unique<program_driver>(QStringLiteral("walk_%1").arg(options_.seed), options);
    // Counts the first start as well; run() tells that one by the count still being 0.
    ++result_.restarts;
    busy_ = false;
    expected_title_.clear();
    seen_.reset();
    question_.clear();
    warnings_seen_ = 0;
    unjudged_.clear();
    report_.clear();
    answered_.reset();
    yes_question_.clear();
    // The start does not return early on this failure; run() sees it in result_ and leaves its
    // loop.
    if (!program_->connected())
        fail(QStringLiteral("the program did not start"));
    note_held_at_start();
}

// Judges a program that has ended and clears what hung on it. It needs a program_ that is set. The
// checks come first and the clearing after, since some of them read that state, as ending_during_
// is read for the upload.
void walker::end_program(const QString& how) {
    const QStringList faults = program_->faults();
    if (!faults.isEmpty())
        finding(QStringLiteral("the program printed%1:\n").arg(during()) + faults.join(QLatin1Char('\n')));
    check_warnings();
    // There is no further look to judge the last warnings by, which the null stands for.
    judge_warnings(nullptr);
    // A killed program has no exit code of its own making, so the code is left unjudged, and so
    // are the devices after an upload it was killed in.
    const bool killed = how == QLatin1String("killed");
    if (!killed && program_->exit_code() != 0)
        finding(QStringLiteral("the program %1%2 with code %3; its last words:\n%4")
                    .arg(how, during())
                    .arg(program_->exit_code())
                    .arg(program_->log().right(3000)));
    if (!killed && ending_during_ == QLatin1String("an upload"))
        check_devices();
    check_writes(nullptr);
    check_reports(true);
    check_files();
    check_left_files(how);
    persist_after_end(how);
    phase_after_end(how);
    ending_during_.clear();
    menu_keys_prompt_.clear();
    save_pending_.reset();
    export_pending_.reset();
    handed_.clear();
    busy_ = false;
    // The work ends with the program: what it measured is the auto-save's to keep.
    positions_ = positions_before_ = positions_kept_ = 0;
    positions_known_ = false;
    // After a failure the driver stays, so its log can still be read; run() resets it at its end.
    if (result_.failure.isEmpty())
        program_.reset();
}

// Returns early if the program ends. Otherwise it may run over by up to one sleep: a pause of 100
// ms takes two or three rounds of 50 ms.
void walker::pause(std::chrono::milliseconds time) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < time.count() && alive()) {
        QThread::msleep(50);
        program_->log(); // keeps the program's stderr flowing
    }
}

// Sends only the first key combination of the sequence, split into key and modifiers as the hook
// takes them: "Ctrl+S" is 0x04000053, which gives the key 0x53 and the modifier 0x04000000.
QString walker::press(const QString& sequence) {
    const int combined = QKeySequence::fromString(sequence)[0];
    return reply_of(request({{QStringLiteral("op"), QStringLiteral("key")},
                             {QStringLiteral("key"), combined & ~int(Qt::KeyboardModifierMask)},
                             {QStringLiteral("modifiers"), combined & int(Qt::KeyboardModifierMask)}}));
}

QString walker::text_of(const QString& name) {
    return language_.english(request({{QStringLiteral("op"), QStringLiteral("property")},
                                      {QStringLiteral("name"), name},
                                      {QStringLiteral("property"), QStringLiteral("text")}})
                                 .value(QStringLiteral("value"))
                                 .toString());
}

// The prompt's title takes a second request to the program, so reading can last up to the limit
// again after the reply that was handed in. It goes to the driver directly, to keep to the
// caller's limit.
snapshot walker::read_snapshot(const QJsonObject& reply, std::chrono::milliseconds limit) {
    snapshot s = parse_snapshot(reply);
    // Read in English, whatever the program's language.
    for (window_state& w : s.windows)
        w.title = language_.english(w.title);
    for (control_ref& c : s.controls) {
        c.text = language_.english_exact(c.text);
        c.label = language_.english_exact(c.label);
    }
    // Asked only while the prompt is open; otherwise the title stays as parse_snapshot() left it.
    if (s.popup_open(QStringLiteral("prompt")))
        s.prompt = language_.english(program_
                                         ->request({{QStringLiteral("op"), QStringLiteral("property")},
                                                    {QStringLiteral("name"), QStringLiteral("promptTitle")},
                                                    {QStringLiteral("property"), QStringLiteral("text")}},
                                                   limit)
                                         .value(QStringLiteral("value"))
                                         .toString());
    return s;
}

// For a program that is expected to go: no answer is simply no snapshot here, where look() would
// wait for the end and fail the walk.
std::optional<snapshot> walker::look_while_ending(std::chrono::milliseconds limit) {
    const QJsonObject reply = program_->request({{QStringLiteral("op"), QStringLiteral("controls")}}, limit);
    if (!reply.value(QStringLiteral("ok")).toBool())
        return std::nullopt;
    return read_snapshot(reply, limit);
}

// Without a snapshot, either the program has ended or the walk has failed. A caller has to test
// for that before it reads the result, as run() does by starting its next round.
std::optional<snapshot> walker::look() {
    const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("controls")}});
    if (reply.value(QStringLiteral("ok")).toBool())
        return read_snapshot(reply, answer_bound);
    // Not answered: a program whose window's loop is over waits for a write there (the hook is
    // served by that loop) and ends within the end's bound; any other stopped answering.
    const bool answering = program_->connected();
    // Whether the hook was still connected is read before this wait, because the connection may
    // close during it and the message below would then blame the wrong thing.
    QElapsedTimer timer;
    timer.start();
    while (alive() && timer.elapsed() < std::chrono::milliseconds(end_bound).count())
        pause(100ms);
    if (alive())
        fail(answering ? QStringLiteral("the program did not answer within %1 s").arg(answer_bound.count())
                       : QStringLiteral("the program closed its test hook but did not end within %1 s")
                             .arg(end_bound.count()));
    return std::nullopt;
}

QString coverage_table(const walk_coverage& coverage) {
    QString table;
    // A negative width pads the name on its right to 56 characters, and the count is set to the
    // right in 6, so the numbers line up in one column.
    const auto section = [&](const char* title, const std::map<QString, int>& entries) {
        table += QLatin1String(title) + QLatin1Char('\n');
        for (const auto& [name, count] : entries)
            table += QStringLiteral("  %1 %2\n").arg(name, -56).arg(count, 6);
    };
    section("views reached (rounds)", coverage.views);
    section("windows, pop-ups, dialogs and prompts (rounds)", coverage.windows);
    section("actions", coverage.actions);
    const QStringList missing = not_reached(coverage);
    table += QStringLiteral("not reached: %1\n")
                 .arg(missing.isEmpty() ? QStringLiteral("nothing") : missing.join(QStringLiteral(", ")));
    return table;
}

// The steps that the given roads should lead through, each once and in the wizard's order. The
// road "upload" alone gives eight, from Discovery to Upload; "hand over" alone gives OpenFile. A
// road without an entry in the table adds nothing.
QStringList steps_aimed_for(const QStringList& roads) {
    const QStringList connected{QStringLiteral("Discovery"), QStringLiteral("Connecting"),
                                QStringLiteral("Configuration")};
    const QStringList to_review =
        connected + QStringList{QStringLiteral("MicrophoneSelection"), QStringLiteral("Measure"),
                                QStringLiteral("Calculate"), QStringLiteral("Review")};
    const std::map<QString, QStringList> leads{
        {QStringLiteral("review"), to_review},
        {QStringLiteral("upload"), to_review + QStringList{QStringLiteral("Upload")}},
        {QStringLiteral("export"), to_review},
        {QStringLiteral("curve viewer"), to_review},
        // Saved at a step that can save, the Configuration at the earliest.
        {QStringLiteral("save as"), connected},
        // Reconnecting comes only where the file's device is not the one still connected.
        {QStringLiteral("reopen"), connected + QStringList{QStringLiteral("OpenFile")}},
        {QStringLiteral("customize"),
         to_review + QStringList{QStringLiteral("MeasurementReview"), QStringLiteral("SpeakerProfile"),
                                 QStringLiteral("SpeakerEnables"), QStringLiteral("Levels"),
                                 QStringLiteral("Targets")}},
        {QStringLiteral("phase"), to_review + QStringList{QStringLiteral("PhaseAdjust")}},
        {QStringLiteral("hand over"), {QStringLiteral("OpenFile")}},
    };
    QStringList aimed;
    // The steps are the outer loop, which keeps the wizard's order whatever the order of the
    // roads; the break keeps a step that two roads share from being listed twice.
    for (const QString& view : wizard_views)
        for (const QString& road : roads) {
            const auto found = leads.find(road);
            if (found != leads.end() && found->second.contains(view)) {
                aimed.push_back(view);
                break;
            }
        }
    return aimed;
}

// The coverage names a step with its "wizard/" prefix, which is left off in the result so that it
// can be compared with steps_aimed_for().
QStringList steps_reached(const walk_coverage& coverage) {
    QStringList reached;
    for (const QString& view : wizard_views)
        if (coverage.views.count(QStringLiteral("wizard/") + view))
            reached.push_back(view);
    return reached;
}

// Empty if nothing is missing. For the road "reopen" and a walk that saw only Discovery,
// Connecting and Configuration, it names OpenFile. Steps reached beyond the roads' own do no harm.
QString steps_missed(const QStringList& roads, const walk_coverage& coverage) {
    QStringList missed = steps_aimed_for(roads);
    for (const QString& reached : steps_reached(coverage))
        missed.removeAll(reached);
    if (missed.isEmpty())
        return {};
    return QStringLiteral("did not reach the wizard's steps its roads (%1) lead through: %2")
        .arg(roads.join(QStringLiteral(", ")), missed.join(QStringLiteral(", ")));
}

// Measures against the whole wizard and three further goals, whatever roads were asked for, so a
// short walk will list much here; steps_missed() is the one that goes by the roads.
QStringList not_reached(const walk_coverage& coverage) {
    QStringList missing;
    for (const QString& view : wizard_views)
        if (!coverage.views.count(QStringLiteral("wizard/") + view))
            missing.push_back(QStringLiteral("wizard/") + view);
    // Searches for a part of the key, as the keys may carry more text around it. The parts looked
    // for below must match the wording under which the walk notes them.
    const auto any = [](const std::map<QString, int>& entries, const QString& part) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const auto& entry) { return entry.first.contains(part); });
    };
    if (!any(coverage.windows, QStringLiteral("prompt \"Upload Completed\"")))
        missing.push_back(QStringLiteral("a completed upload"));
    if (!any(coverage.actions, QStringLiteral("PDF report written")))
        missing.push_back(QStringLiteral("a PDF report written"));
    if (!any(coverage.windows, QStringLiteral("pop-up curveViewerWindow")))
        missing.push_back(QStringLiteral("the curve viewer"));
    return missing;
}

// The walker is a temporary, destroyed before this returns: by the time the caller has the result,
// the program is gone and the folders have been unmounted.
walk_result run_walk(const walk_options& options) {
    return walker(options).run();
}

} // namespace zov3_app::walk
