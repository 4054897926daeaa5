// Ends while a write hangs, as on a disk that stops answering: the auto-save's (the test hook's
// hold), a save's (its hold, then Ctrl+S) or, in a start that holds them from its beginning
// (ZOV_HOLD_WRITE), the settings file's and the recent-file list's. The program is then ended by a
// termination signal, ZOV > Quit, Ctrl+Q or the window's close button; its questions are answered as
// a user answers them (the save question; "Closing Application" with Wait, now and then first, then
// Quit again, and Quit Without Saving), and the process must end within the bound of the signal or
// the answer that ends it. The next start finds the settings folder as the held writes left it: the
// files as they were, a temporary beside them at most, the work offered where it was not saved.

#include <algorithm>
#include <map>
#include <random>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/tests/walk/walker.h"
#include "file_management/app_settings_controller.h"

namespace zov3_app::walk {

namespace {

// The settings folder's own files a start may hold the first write of, for good.
const QString settings_file = QStringLiteral("app_settings.json");
const QString recent_list = QStringLiteral("recent_files.json");
// The ways a user or the system ends the program.
const QStringList ways{QStringLiteral("signal"), QStringLiteral("menu"), QStringLiteral("ctrl+q"),
                       QStringLiteral("close")};
// The question a Quit meets while a write it waits for hangs.
const QString wait_answer = QStringLiteral("Wait");
const QString quit_without = QStringLiteral("Quit Without Saving");

std::optional<QByteArray> content_of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QString way_text(const QString& way) {
    return way == QLatin1String("signal")   ? QStringLiteral("a termination signal")
           : way == QLatin1String("menu")   ? QStringLiteral("ZOV > Quit")
           : way == QLatin1String("ctrl+q") ? QStringLiteral("Ctrl+Q")
           : way == QLatin1String("answer") ? QStringLiteral("the question's answer")
                                            : QStringLiteral("the window's close button");
}

} // namespace

bool keeps_work_shown(const QJsonArray& action) {
    const QString kind = action.at(0).toString();
    if (kind == QLatin1String("term"))
        return true;
    if (kind != QLatin1String("end held"))
        return false;
    const QString what = action.at(1).toString();
    return what == QLatin1String("save") ||
           (action.at(2).toString() == QLatin1String("signal") && what != QLatin1String("auto-save"));
}

struct walker::ending_state {
    std::mt19937_64 rng; // its own stream, so that the walk's other choices stay what they were
    QString step;        // where the held writes stop
    QStringList armed;   // the files whose first write this start holds
    std::map<QString, std::optional<QByteArray>> at_start; // what they held as it started
    bool keep_settings = false; // the next start reads the settings file the held write left
    int steer = 0;              // towards the settings' write: Preferences opened, turned, closed
};

walker::ending_state& walker::ending() {
    if (!ending_) {
        ending_ = std::make_shared<ending_state>();
        ending_->rng.seed(options_.seed ^ 0x0e4d'5ea1'ed00ULL);
    }
    return *ending_;
}

bool walker::arm_held_writes(program_options& options) {
    ending_state& e = ending();
    e.armed.clear();
    e.at_start.clear();
    e.steer = 0;
    // Where the last held write left the settings file, the start reads it as it lies.
    if (std::exchange(e.keep_settings, false)) {
        options.write_settings = false;
        zov::app_settings_controller settings(
            home_.filePath(QStringLiteral("config/ZOV Solvane")).toStdString());
        options.professional = settings.load().is_professional_app_mode == zov::app_mode::professional;
        ++result_.coverage.actions[QStringLiteral("a start on the settings a held write left")];
    }
    // One start in six but the first holds the settings file's first write, the recent list's or
    // both; not in a walk of roads only, which leads a program with a fault to its check.
    if (result_.restarts == 0 || options_.roads_only || !options_.test_fault.isEmpty() || e.rng() % 6 != 0)
        return false;
    const int which = int(e.rng() % 3);
    if (which != 1)
        e.armed.push_back(settings_file);
    if (which != 0)
        e.armed.push_back(recent_list);
    e.step = e.rng() % 2 == 0 ? QStringLiteral("temporary_created") : QStringLiteral("synced");
    options.environment.insert(QStringLiteral("ZOV_HOLD_WRITE"),
                               e.step + QLatin1Char(':') + e.armed.join(QLatin1Char(':')));
    ++result_.coverage.actions[QStringLiteral("a start holding the first write of %1 at %2")
                                   .arg(e.armed.join(QStringLiteral(" and ")), e.step)];
    return true;
}

void walker::note_held_at_start() {
    ending_state& e = ending();
    for (const QString& name : e.armed)
        e.at_start[name] = content_of(config_file(name.toLatin1().constData()));
}

QStringList walker::writes_held() const {
    QStringList held;
    if (!program_ || !ending_)
        return held;
    const QString log = program_->log();
    for (const QString& name : ending_->armed)
        if (log.contains(QStringLiteral("%1' held at").arg(name)))
            held.push_back(name);
    return held;
}

// Towards the held writes of a start that holds them: Preferences turned and closed write the
// settings file, a recent file opened writes the list; once one hangs, now and then the end.
std::optional<QJsonArray> walker::held_end_step(const snapshot& s) {
    ending_state& e = ending();
    if (e.armed.isEmpty())
        return std::nullopt;
    const window_state* main = s.window(main_window);
    const bool resting = main && main->popups.isEmpty() && !busy_ && s.prompt.isEmpty() && !s.file_dialog();
    const QStringList held = writes_held();
    if (!held.isEmpty() && resting && chance(0.08))
        return held_end_choice(s);
    if (!held.contains(settings_file) && e.armed.contains(settings_file) && s.prompt.isEmpty() &&
        !s.file_dialog()) {
        if (s.popup_open(QStringLiteral("preferences"))) {
            // The last of its switches (Beta Update), whose turn changes nothing else; then closed.
            const control_ref* turned = nullptr;
            for (const control_ref& c : s.controls)
                if (c.window == main_window && !c.covered && c.name == QLatin1String("switch"))
                    turned = &c;
            if (e.steer == 1 && turned) {
                e.steer = 2;
                return QJsonArray{QStringLiteral("click"), turned->window, turned->name, turned->index};
            }
            if (e.steer == 2) {
                e.steer = 3;
                return QJsonArray{QStringLiteral("key"), QStringLiteral("Escape")};
            }
        } else if (resting && e.steer == 0 && chance(0.1)) {
            e.steer = 1;
            return QJsonArray{QStringLiteral("menu"), QStringLiteral("ZOV"), 1};
        }
    }
    if (!held.contains(recent_list) && e.armed.contains(recent_list) && resting &&
        workflow_of(s.main_view()) == launch_workflow && chance(0.1))
        if (const control_ref* recent = s.control(QStringLiteral("recent_0")))
            return QJsonArray{QStringLiteral("click"), recent->window, recent->name, recent->index};
    return std::nullopt;
}

// "Closing Application" naming a write that hangs, met while wandering: answered as the held ends
// answer it.
std::optional<QJsonArray> walker::hung_write_answer(const snapshot& s) {
    const control_ref* secondary = s.control(QStringLiteral("promptSecondary"));
    if (s.prompt != QLatin1String("Closing Application") || !secondary || secondary->text != quit_without)
        return std::nullopt;
    return QJsonArray{QStringLiteral("end held"), QStringLiteral("named write"), QStringLiteral("answer"),
                      chance(0.4) ? QStringLiteral("w") : QString()};
}

// An end with a write held, from a step at rest: the write, the way and how its questions are
// answered ("y": Yes to the save question, else No; "w": Wait first where asked to).
std::optional<QJsonArray> walker::held_end_choice(const snapshot& s) {
    const window_state* main = s.window(main_window);
    if (!main || !main->popups.isEmpty() || busy_ || !s.prompt.isEmpty() || s.file_dialog())
        return std::nullopt;
    QStringList writes{QStringLiteral("auto-save")};
    if (saving_step(s) && !locate(titled_file(main->title)).isEmpty())
        writes.push_back(QStringLiteral("save"));
    if (!writes_held().isEmpty())
        writes = QStringList{QStringLiteral("settings folder")};
    QString plan = chance(0.5) ? QStringLiteral("y") : QStringLiteral("n");
    if (chance(0.4))
        plan += QLatin1Char('w');
    return QJsonArray{QStringLiteral("end held"), writes.at(below(int(writes.size()))),
                      ways.at(below(int(ways.size()))), plan};
}

void walker::quit_by(const QString& way) {
    if (way == QLatin1String("menu")) {
        request({{QStringLiteral("op"), QStringLiteral("click")},
                 {QStringLiteral("name"), menu_control(QStringLiteral("ZOV"))}});
        for (int i = 0; i <= zov_quit; ++i)
            press(QStringLiteral("Down"));
        press(QStringLiteral("Return"));
    } else if (way == QLatin1String("ctrl+q")) {
        press(QLatin1String(quit_key));
    } else {
        request({{QStringLiteral("op"), QStringLiteral("close")}, {QStringLiteral("window"), main_window}});
    }
}

void walker::judge_end_time(const QElapsedTimer& since, const QString& how) {
    const qint64 took = since.elapsed();
    const bool held = !writes_held().isEmpty() || how.contains(QLatin1String(" held"));
    auto& longest = result_.coverage.actions[held ? QStringLiteral("the longest end with a write held (ms)")
                                                  : QStringLiteral("the longest end by a signal (ms)")];
    longest = std::max(longest, int(took));
    if (took > std::chrono::milliseconds(end_bound).count())
        finding(QStringLiteral("the program took %1 ms to end after %2").arg(took).arg(how));
}

QString walker::end_while_held(const QJsonArray& action) {
    const QString what = action.at(1).toString();
    const QString way = action.at(2).toString();
    const QString plan = action.at(3).toString();
    const auto hold = [&](const char* op, bool on) {
        return request({{QStringLiteral("op"), QLatin1String(op)}, {QStringLiteral("hold"), on}})
            .value(QStringLiteral("ok"))
            .toBool();
    };
    // Left as it was: the holds let go, the work shown no longer owed to the next start.
    const auto abandon = [&](const QString& why) {
        if (what == QLatin1String("auto-save"))
            hold("hold_auto_save", false);
        if (what == QLatin1String("save"))
            hold("hold_saves", false);
        if (keeps_work_shown(action))
            drop_owed_work();
        return why;
    };
    const bool answering = way == QLatin1String("answer"); // a question that names a hung write, met
    if (what == QLatin1String("auto-save") && !hold("hold_auto_save", true))
        return abandon(QStringLiteral("not held"));
    if (what == QLatin1String("save")) {
        if (!hold("hold_saves", true))
            return abandon(QStringLiteral("not held"));
        press(QStringLiteral("Ctrl+S"));
        QElapsedTimer shown;
        shown.start();
        while (alive() && shown.elapsed() < 10000 &&
               !request({{QStringLiteral("op"), QStringLiteral("find")},
                         {QStringLiteral("name"), QStringLiteral("savingIndicator")}})
                    .value(QStringLiteral("visible"))
                    .toBool())
            pause(100ms);
        if (shown.elapsed() >= 10000)
            return abandon(QStringLiteral("no save"));
    }
    if (what == QLatin1String("settings folder") && writes_held().isEmpty())
        return abandon(QStringLiteral("nothing held"));
    const QString held =
        what == QLatin1String("settings folder")
            ? QStringLiteral("the write of %1 held").arg(writes_held().join(QStringLiteral(", ")))
        : answering ? QStringLiteral("a write it named hanging")
                    : QStringLiteral("its %1 held").arg(what);
    ++result_.coverage.actions[QStringLiteral("end by %1 with the %2 held").arg(way_text(way), what)];
    if (!answering)
        note_ending();
    QElapsedTimer since;
    since.start();
    QString answer = way_text(way);
    if (way == QLatin1String("signal")) {
        const int code = program_->quit();
        judge_end_time(since, QStringLiteral("%1 with %2").arg(answer, held));
        if (what == QLatin1String("auto-save"))
            expect_offer_of_what_is_left(0);
        end_program(QStringLiteral("ended by %1 with %2").arg(answer, held));
        return QStringLiteral("exit %1").arg(code);
    }
    // Quit again the way it was first asked for; a question met is asked again by Ctrl+Q.
    const QString again = answering ? QStringLiteral("ctrl+q") : way;
    if (!answering)
        quit_by(way);
    bool waited = false;
    while (alive() && result_.failure.isEmpty()) {
        const qint64 left = std::chrono::milliseconds(end_bound).count() - since.elapsed();
        if (left <= 0)
            break;
        const std::optional<snapshot> s = look_while_ending(std::chrono::milliseconds(left));
        if (!s) {
            // Its window's loop is over: the process ends by itself.
            while (alive() && since.elapsed() < std::chrono::milliseconds(end_bound).count())
                pause(100ms);
            break;
        }
        seen_ = s;
        if (!s->prompt.isEmpty())
            ++result_.coverage.windows[QStringLiteral("prompt \"%1\"").arg(s->prompt)];
        const control_ref* primary = s->control(QStringLiteral("promptPrimary"));
        const control_ref* secondary = s->control(QStringLiteral("promptSecondary"));
        const auto click = [&](const control_ref& c) {
            request({{QStringLiteral("op"), QStringLiteral("click")},
                     {QStringLiteral("window"), c.window},
                     {QStringLiteral("name"), c.name},
                     {QStringLiteral("index"), c.index}});
        };
        if (s->prompt == QLatin1String("Closing Application") && secondary &&
            secondary->text == quit_without) {
            // The write it waits for is named: Wait now and then first, and Quit again; then without it.
            ++result_.coverage.actions[QStringLiteral("asked whether to wait for the %1").arg(what)];
            if (plan.contains(QLatin1Char('w')) && !std::exchange(waited, true) && primary &&
                primary->text == wait_answer) {
                click(*primary);
                pause(1500ms);
                quit_by(again);
                answer = QStringLiteral("Wait, then %1 again").arg(way_text(again));
            } else {
                click(*secondary);
                answer = quit_without;
            }
            since.start();
            continue;
        }
        if (save_questions.contains(s->prompt) && primary && primary->text == QLatin1String("Yes") &&
            secondary) {
            const bool yes = plan.contains(QLatin1Char('y'));
            if (!yes)
                positions_kept_ = positions_; // the work let go on purpose
            click(yes ? *primary : *secondary);
            answer = QStringLiteral("\"%1\" answered %2")
                         .arg(s->prompt, yes ? QStringLiteral("Yes") : QStringLiteral("No"));
            since.start();
            continue;
        }
        if (const window_state* dialog = s->file_dialog(); dialog && dialog->title == save_title) {
            // Yes to work with no file yet: saved under a new name in the walk's folder.
            const QString path = QDir(folder_).filePath(QStringLiteral("walk-%1.zov3").arg(++names_));
            must_open_.insert(path);
            answer_dialog(dialog->key, path);
            answer = QStringLiteral("the save's file dialog answered");
            since.start();
            continue;
        }
        if ((!s->prompt.isEmpty() && s->prompt != QLatin1String("Closing Application")) || s->file_dialog()) {
            // Asked something else: the end waits for the user, who walks on.
            ++result_.coverage.actions[QStringLiteral("end with a write held met \"%1\"").arg(s->prompt)];
            return abandon(QStringLiteral("asked \"%1\"").arg(s->prompt));
        }
        pause(200ms);
    }
    if (!result_.failure.isEmpty())
        return QStringLiteral("failed");
    if (alive()) {
        finding(QStringLiteral("the program still ran %1 ms after %2 with %3")
                    .arg(since.elapsed())
                    .arg(answer, held));
        return QStringLiteral("not ended");
    }
    judge_end_time(since, QStringLiteral("%1 with %2").arg(answer, held));
    if (what == QLatin1String("auto-save"))
        expect_offer_of_what_is_left(0);
    end_program(QStringLiteral("ended by %1 with %2").arg(way_text(way), held));
    return QStringLiteral("ended");
}

// The settings file whose first write hung holds what it held as the start began, which the next
// start then reads (its temporary is no settings file).
bool walker::held_settings_kept(const QString& how) {
    if (!writes_held().contains(settings_file))
        return false;
    ending_state& e = ending();
    if (content_of(config_file("app_settings.json")) != e.at_start[settings_file])
        finding(
            QStringLiteral("after the program %1 its settings file, whose write hung, no longer holds what "
                           "it held as the program started")
                .arg(how));
    e.keep_settings = true;
    ++result_.coverage.actions[QStringLiteral("settings file kept as it was by a held write")];
    return true;
}

bool walker::held_recent_list_kept(const QString& how) {
    if (!writes_held().contains(recent_list))
        return false;
    if (content_of(config_file("recent_files.json")) != ending().at_start[recent_list])
        finding(
            QStringLiteral("after the program %1 its recent-files list, whose write hung, no longer holds "
                           "what it held as the program started")
                .arg(how));
    ++result_.coverage.actions[QStringLiteral("recent-files list kept as it was by a held write")];
    return true;
}

// A temporary the held write of one of the settings folder's files left, which a kill would leave
// too.
bool walker::left_by_held_write(const QString& folder, const QString& of) {
    return QDir(folder) == QDir(home_.filePath(QStringLiteral("config/ZOV Solvane"))) &&
           writes_held().contains(of);
}

} // namespace zov3_app::walk
