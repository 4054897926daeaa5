// The actions: each performed on the program as a user does it.

#include <algorithm>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "app/tests/walk/walker.h"

namespace zov3_app::walk {

namespace {

// A measured position is in the auto-save this long after the step showed it measured.
constexpr auto auto_save_delay = 15s;

} // namespace

// The moments the walk seeks, counted as they are met.
void walker::note_moments(const QJsonArray& action) {
    if (!seen_)
        return;
    const QString kind = action.at(0).toString();
    const bool quits = kind == QLatin1String("kill") || kind == QLatin1String("term") ||
                       kind == QLatin1String("term held") || kind == QLatin1String("end held") ||
                       (kind == QLatin1String("close") && action.at(1).toString() == main_window) ||
                       (kind == QLatin1String("menu") && action.at(1).toString() == QLatin1String("ZOV") &&
                        action.at(2).toInt() == zov_quit) ||
                       (kind == QLatin1String("key") && action.at(1).toString() == QLatin1String(quit_key));
    if (!quits)
        return;
    const QString how = kind == QLatin1String("kill")   ? QStringLiteral("kill")
                        : kind == QLatin1String("term") ? QStringLiteral("termination signal")
                                                        : QStringLiteral("quit");
    if (seen_->export_running())
        ++result_.coverage.actions[how + QStringLiteral(" during the PDF export")];
    if (view_name(seen_->main_view()) == QLatin1String("Upload") && busy_)
        ++result_.coverage.actions[how + QStringLiteral(" during the upload")];
}

void walker::expect_offer_of_what_is_left(int measured) {
    // Read once the program is gone: an auto-save it was writing or removing as it ended is the
    // next start's as the end left it.
    recovered_at_kill_ = recovered_work();
    // The auto-save on the disk now is the next start's to set aside and offer whole.
    const auto left = recovered_at_kill_.find(QStringLiteral("auto_save.zov3"));
    offer_expected_ = std::max(measured, left != recovered_at_kill_.end() ? left->second : 0);
    offer_due_ = offer_expected_ > 0 || !recovered_at_kill_.empty();
    offer_looks_ = 0;
}

// The program asked to end: what it was doing then.
void walker::note_ending() {
    if (!seen_)
        return;
    if (seen_->export_running() || export_pending_)
        ending_during_ = QStringLiteral("a PDF export");
    else if (view_name(seen_->main_view()) == QLatin1String("Upload") && busy_ && upload_cancelled_)
        // Still stopping: what the device holds is the cancel's doing.
        ending_during_ = QStringLiteral("a cancelled upload");
    else if (view_name(seen_->main_view()) == QLatin1String("Upload") && busy_) {
        ending_during_ = QStringLiteral("an upload");
        // What the devices held as the upload was cut short: a correction erased on purpose
        // earlier (the equalization reset) is not the upload's doing.
        validity_before_end_ = device_validity(home_.filePath(QStringLiteral("data")));
    } else if (view_name(seen_->main_view()) == QLatin1String("OpenFile"))
        ending_during_ = QStringLiteral("the opening of a file");
}

QString walker::perform(const QJsonArray& action) {
    const QString kind = action.at(0).toString();
    ++result_.coverage.actions[kind];
    persist_before(action);
    if (kind == QLatin1String("start")) {
        if (!alive())
            start(action.at(1).toBool());
        return alive() && program_->connected() ? QStringLiteral("ok") : QStringLiteral("not started");
    }
    if (!alive())
        return QStringLiteral("not running");
    const bool uploading = seen_ && view_name(seen_->main_view()) == QLatin1String("Upload") && busy_;
    if (!uploading)
        upload_cancelled_ = false;
    if (kind == QLatin1String("kill")) {
        // What the work measured is the auto-save's once it had time to write it.
        const int measured =
            positions_rose_.isValid() &&
                    positions_rose_.elapsed() >= std::chrono::milliseconds(auto_save_delay).count()
                ? positions_
                : positions_before_;
        program_->kill();
        expect_offer_of_what_is_left(measured > positions_kept_ ? measured : 0);
        end_program(QStringLiteral("killed"));
        return QStringLiteral("ok");
    }
    if (kind == QLatin1String("term") || kind == QLatin1String("term held")) {
        // The settings folder's disk stops answering: every auto-save write from now on hangs.
        const bool held = kind == QLatin1String("term held");
        if (held && !request({{QStringLiteral("op"), QStringLiteral("hold_auto_save")},
                              {QStringLiteral("hold"), true}})
                         .value(QStringLiteral("ok"))
                         .toBool())
            return QStringLiteral("not held");
        note_ending();
        QElapsedTimer ending;
        ending.start();
        const int code = program_->quit();
        judge_end_time(ending,
                       QStringLiteral("a termination signal%1%2")
                           .arg(held ? QStringLiteral(" with its auto-save held") : QString(), during()));
        // What the auto-save wrote before the hold is what the next start offers.
        if (held)
            expect_offer_of_what_is_left(0);
        end_program(held ? QStringLiteral("ended by a termination signal with its auto-save held")
                         : QStringLiteral("ended by a termination signal"));
        return QStringLiteral("exit %1").arg(code);
    }
    if (kind == QLatin1String("end held"))
        return end_while_held(action);
    if (kind == QLatin1String("wait")) {
        pause(std::chrono::milliseconds(action.at(1).toInt()));
        return QStringLiteral("ok");
    }
    if (kind == QLatin1String("click")) {
        const QString name = action.at(2).toString();
        const int index = action.at(3).toInt();
        if (name.startsWith(QLatin1String("Demo_")))
            device_ = name.section(QStringLiteral(", "), 0, 0);
        if (seen_ && save_questions.contains(seen_->prompt) && name == QLatin1String("promptPrimary")) {
            yes_question_ = seen_->prompt;
            // A titled document is saved to its file first.
            const QString titled = seen_->window(main_window)
                                       ? locate(titled_file(seen_->window(main_window)->title))
                                       : QString();
            expect_save_of(titled, QStringLiteral("\"%1\" → Yes").arg(seen_->prompt));
        }
        if (seen_ && seen_->prompt == QLatin1String("Removing File") &&
            name == QLatin1String("promptPrimary"))
            note_file_removal();
        if (seen_ &&
            (seen_->prompt == QLatin1String("Closing File") ||
             seen_->prompt == QLatin1String("Closing Application") ||
             seen_->prompt == QLatin1String("Opening a new file")) &&
            name == QLatin1String("promptSecondary"))
            positions_kept_ = positions_; // No: the work is let go on purpose
        QJsonObject message{{QStringLiteral("op"), QStringLiteral("click")}, {QStringLiteral("name"), name}};
        if (index >= 0) {
            message.insert(QStringLiteral("window"), action.at(1).toString());
            message.insert(QStringLiteral("index"), index);
        }
        const QString reply = reply_of(request(message));
        if (uploading && name == QLatin1String("cancel")) {
            upload_cancelled_ = true;
            ++result_.coverage.actions[QStringLiteral("upload cancelled")];
        }
        return reply;
    }
    if (kind == QLatin1String("key")) {
        const QString key = action.at(1).toString();
        if (seen_ && seen_->file_dialog()) {
            if (key == QLatin1String("Return"))
                dialog_accepted_ = true;
            else if (key == QLatin1String("Escape"))
                dialog_accepted_ = false;
        }
        // Ctrl+S on a document with a file, where the menu's Save is open to it, writes that file.
        if (key == QLatin1String("Ctrl+S") && seen_ && !seen_->file_dialog() && seen_->prompt.isEmpty() &&
            saving_step(*seen_) && !busy_) {
            const window_state* main = seen_->window(main_window);
            const QString titled =
                main && main->active && main->popups.isEmpty() ? locate(titled_file(main->title)) : QString();
            expect_save_of(titled, QStringLiteral("Ctrl+S"));
        }
        if (key == QLatin1String(quit_key) || key == QLatin1String("Ctrl+W") ||
            key == QLatin1String("Ctrl+F4"))
            note_ending();
        return press(key);
    }
    if (kind == QLatin1String("menu")) {
        // Its title clicked, then the entry chosen with the keyboard as the menu opens.
        const QString title = action.at(1).toString();
        const int entry = action.at(2).toInt();
        if (title == QLatin1String("ZOV") && entry == zov_quit)
            note_ending();
        if (title == QLatin1String("File") && entry == file_save && seen_ && seen_->prompt.isEmpty() &&
            !seen_->file_dialog() && saving_step(*seen_) && !busy_) {
            const window_state* main = seen_->window(main_window);
            const QString titled =
                main && main->popups.isEmpty() ? locate(titled_file(main->title)) : QString();
            expect_save_of(titled, QStringLiteral("File → Save"));
        }
        const QString reply = reply_of(request({{QStringLiteral("op"), QStringLiteral("click")},
                                                {QStringLiteral("name"), menu_control(title)}}));
        menu_missed_ = reply != QLatin1String("ok");
        for (int i = 0; i <= entry; ++i)
            press(QStringLiteral("Down"));
        press(QStringLiteral("Return"));
        return reply;
    }
    if (kind == QLatin1String("type")) {
        return reply_of(request({{QStringLiteral("op"), QStringLiteral("type")},
                                 {QStringLiteral("window"), action.at(1).toString()},
                                 {QStringLiteral("name"), action.at(2).toString()},
                                 {QStringLiteral("index"), action.at(3).toInt()},
                                 {QStringLiteral("text"), action.at(4).toString()}}));
    }
    if (kind == QLatin1String("close")) {
        const QString window = action.at(1).toString();
        if (seen_ && seen_->file_dialog() && seen_->file_dialog()->key == window)
            dialog_accepted_ = false;
        if (window == main_window)
            note_ending();
        return reply_of(
            request({{QStringLiteral("op"), QStringLiteral("close")}, {QStringLiteral("window"), window}}));
    }
    if (kind == QLatin1String("dialog")) {
        const QString window = action.at(1).toString();
        const QString path = expand(action.at(2).toString());
        const QString saved = with_suffix(path, QStringLiteral(".zov3"));
        const std::optional<file_stamp> before = stamp_of(saved);
        // The dialog answered is the one the last look found; a save over the wizard names its file.
        // Unless the save answers a question whose Yes then opens another file, closes or quits, or
        // the offer of recovered work, which is saved to its file without being opened.
        const window_state* shown = seen_ ? seen_->file_dialog() : nullptr;
        static const QStringList moving_on{
            QStringLiteral("Opening a new file"), QStringLiteral("Closing File"),
            QStringLiteral("Closing Application"), QStringLiteral("Autosave exists")};
        const bool saving_work = shown && shown->key == window && shown->title == save_title &&
                                 workflow_of(seen_->main_view()) == wizard_workflow &&
                                 !moving_on.contains(question_);
        if (shown && shown->key == window && shown->title == export_title)
            report_ = path;
        if (shown && shown->key == window)
            answered_ = answered_dialog{
                shown->title, path, question_,
                stamp_of(with_suffix(path, shown->title == export_title ? QStringLiteral(".pdf")
                                                                        : QStringLiteral(".zov3")))};
        dialog_accepted_ = true;
        const QString reply = answer_dialog(window, path);
        if (saving_work && stamp_of(saved) && stamp_of(saved) != before)
            expected_title_ = QFileInfo(saved).fileName();
        return reply;
    }
    if (kind == QLatin1String("save again"))
        return save_again(expand(action.at(1).toString()), expand(action.at(2).toString()));
    if (kind == QLatin1String("second"))
        return second_program(action.size() > 1 ? expand(action.at(1).toString()) : QString());
    if (kind == QLatin1String("menu then prompt"))
        return menu_then_prompt(action.at(1).toString(), action.at(2).toInt());
    if (kind == QLatin1String("cancel twice"))
        return cancel_twice(action.at(1).toString(), action.at(2).toInt());
    return QStringLiteral("unknown action");
}

QString walker::answer_dialog(const QString& window, const QString& path) {
    // The name field emptied and filled, as a user selects its text and types over it.
    const QJsonObject field{{QStringLiteral("op"), QStringLiteral("type")},
                            {QStringLiteral("window"), window},
                            {QStringLiteral("name"), QStringLiteral("fileNameEdit")},
                            {QStringLiteral("index"), 0},
                            {QStringLiteral("text"), QString()}};
    const QJsonObject emptied = request(field);
    if (!emptied.value(QStringLiteral("ok")).toBool())
        return reply_of(emptied);
    press(QStringLiteral("Ctrl+A"));
    QJsonObject typed = field;
    typed.insert(QStringLiteral("text"), path);
    request(typed);
    // A completion list that opened over the field is closed first, as Escape does.
    for (int i = 0; i < 3; ++i) {
        const std::optional<snapshot> s = look();
        if (!s)
            return QStringLiteral("ended");
        const bool listed = std::any_of(s->windows.begin(), s->windows.end(),
                                        [](const window_state& w) { return w.dialog && w.title.isEmpty(); });
        if (!listed)
            break;
        press(QStringLiteral("Escape"));
    }
    const QString reply = press(QStringLiteral("Return"));
    // The program takes the answer before the walk looks at the folder.
    pause(300ms);
    return reply;
}

// Saved a moment ago, the document is saved again under another name through the File menu's
// Save As: the two files hold the same.
QString walker::save_again(const QString& first, const QString& second) {
    const QString chosen =
        reply_of(request({{QStringLiteral("op"), QStringLiteral("click")},
                          {QStringLiteral("name"), menu_control(QStringLiteral("File"))}}));
    for (int i = 0; i <= file_save_as; ++i)
        press(QStringLiteral("Down"));
    press(QStringLiteral("Return"));
    QElapsedTimer timer;
    timer.start();
    QString dialog_key;
    QString prompt;
    while (dialog_key.isEmpty() && timer.elapsed() < 20000 && alive()) {
        const std::optional<snapshot> s = look();
        if (!s)
            return QStringLiteral("ended");
        const window_state* dialog = s->file_dialog();
        prompt = s->prompt;
        if (dialog && dialog->title == save_title)
            dialog_key = dialog->key;
        else if (!prompt.isEmpty())
            break;
        else
            pause(100ms);
    }
    if (dialog_key.isEmpty()) {
        if (!prompt.isEmpty() || !alive())
            return QStringLiteral("asked \"%1\"").arg(prompt); // a question came first
        finding(QStringLiteral(
                    "File → Save As (the menu title answered \"%1\") showed no file dialog within 20 s")
                    .arg(chosen));
        return QStringLiteral("no dialog");
    }
    answer_dialog(dialog_key, second);
    timer.start();
    while (!QFile::exists(second) && timer.elapsed() < 30000 && alive()) {
        const std::optional<snapshot> s = look();
        if (s && s->prompt == unable_title) {
            finding(QStringLiteral("\"%1\" answered Save As into the walk's writable folder: %2")
                        .arg(unable_title, QFileInfo(second).fileName()));
            return QStringLiteral("unable to save");
        }
        pause(100ms);
    }
    if (!QFile::exists(second)) {
        if (alive())
            finding(
                QStringLiteral("saved again as %1 through File → Save As, which never appeared").arg(second));
        return QStringLiteral("not written");
    }
    expected_title_ = QFileInfo(second).fileName();
    if (QFile::exists(first)) {
        const QString broken = same_documents(first, second);
        if (!broken.isEmpty())
            finding(broken);
    }
    return QStringLiteral("ok");
}

// A second copy of the program started on the same folders while the first rests: it leaves the
// first one's auto-save, recent files and settings as they were, whatever the user answers it.
// The first goes on writing its own auto-save (two seconds after the walk's last input to it), so
// that file counts as touched by the second copy only where it went or was set aside.
// Given a file, it hands that to the first one and says whether it was taken.
QString walker::second_program(const QString& file) {
    QStringList watched{config_file("recent_files.json"), config_file("app_settings.json")};
    std::map<QString, std::optional<file_stamp>> before;
    for (const QString& file : watched)
        before[file] = stamp_of(file);
    const QString auto_save = config_file("auto_save.zov3");
    const bool auto_saved = QFile::exists(auto_save);
    const std::map<QString, int> recovered_before = recovered_work();
    program_options options;
    options.home = home_.path();
    options.write_settings = false;
    options.may_end_at_start = true;
    options.caller_judges = true;
    if (!file.isEmpty())
        options.arguments = QStringList{file};
    // What the first one was showing as the file arrived.
    const bool at_launch = seen_ && workflow_of(seen_->main_view()) == launch_workflow;
    auto second =
        std::make_unique<program_driver>(QStringLiteral("walk_%1_second").arg(options_.seed), options);
    QString what;
    std::optional<bool> taken; // the file given: whether the first one took it, as the second says
    if (!second->connected()) {
        what = QStringLiteral("ended by itself with %1").arg(second->exit_code());
    } else {
        what = QStringLiteral("ran");
        QElapsedTimer timer;
        timer.start();
        // Until it asks something, or has shown its launch page a while without asking.
        int quiet = 0;
        while (timer.elapsed() < 30000 && second->running() && quiet < 15) {
            const snapshot s =
                parse_snapshot(second->request({{QStringLiteral("op"), QStringLiteral("controls")}}));
            if (s.popup_open(QStringLiteral("prompt"))) {
                const QString title = language_.english(
                    second->property(QStringLiteral("promptTitle"), QStringLiteral("text")).toString());
                what = QStringLiteral("asked \"%1\"").arg(title);
                if (title == offer_title) {
                    // Discarded, as a user who takes the offer for old work does.
                    second->request({{QStringLiteral("op"), QStringLiteral("click")},
                                     {QStringLiteral("name"), QStringLiteral("promptSecondary")}});
                    what = QStringLiteral("offered the auto-save, discarded");
                    // Until the offer has gone, as the user sees it.
                    second->wait_until(
                        QStringLiteral("the offer gone"),
                        [&] {
                            return language_.english(
                                       second->property(QStringLiteral("promptTitle"), QStringLiteral("text"))
                                           .toString()) != offer_title;
                        },
                        30s);
                }
                break;
            }
            // It says the program is already running, and ends once that is closed; told its file was
            // taken, it stays without its window until the first says it opens it.
            if (std::any_of(s.controls.begin(), s.controls.end(), [](const control_ref& c) {
                    return c.name == QLatin1String("alreadyRunningClose");
                })) {
                what = QStringLiteral("said the program is already running");
                if (!file.isEmpty())
                    taken = language_
                                .english(second
                                             ->property(QStringLiteral("alreadyRunningMessage"),
                                                        QStringLiteral("text"))
                                             .toString())
                                .startsWith(QLatin1String("The file was handed"));
                second->request({{QStringLiteral("op"), QStringLiteral("click")},
                                 {QStringLiteral("name"), QStringLiteral("alreadyRunningClose")}});
                // It ends with 1 where the file it was given was not taken. One taken may wait behind
                // the work the first offers: it is asked to end below, and the first keeps the file.
                if (taken != true) {
                    const int code = second->wait_for_end(30s);
                    if (code != (taken == false ? 1 : 0))
                        finding(QStringLiteral("a second copy of the program, closed, ended with %1%2")
                                    .arg(code)
                                    .arg(taken ? QStringLiteral(" (its file not taken)") : QString()));
                }
                break;
            }
            if (s.window(QStringLiteral("releaseNotes"))) // which the main window waits for
                second->request({{QStringLiteral("op"), QStringLiteral("close")},
                                 {QStringLiteral("window"), QStringLiteral("releaseNotes")}});
            if (workflow_of(s.main_view()) == launch_workflow) {
                what = QStringLiteral("showed its launch page");
                ++quiet;
            }
            QThread::msleep(300);
        }
        if (second->running()) {
            const int code = second->quit();
            if (code != 0)
                finding(QStringLiteral("a second copy of the program ended with %1 when asked").arg(code));
        } else if (taken == true && second->exit_code() != 0) {
            finding(QStringLiteral("a second copy of the program, its file taken, ended with %1")
                        .arg(second->exit_code()));
        }
    }
    // One program runs on one settings folder.
    if (what != QLatin1String("said the program is already running"))
        finding(
            QStringLiteral("a second copy of the program on the same folders %1 instead of saying that the "
                           "program is already running")
                .arg(what));
    const QStringList faults = second->faults();
    if (!faults.isEmpty())
        finding(QStringLiteral("a second copy of the program printed:\n") + faults.join(QLatin1Char('\n')));
    second.reset();
    if (taken) {
        // A file taken is the first one's to open, which it then lists among the recent files and
        // may auto-save over.
        if (*taken)
            watched = QStringList{config_file("app_settings.json")};
        what += follow_hand_over(file, *taken, at_launch);
    }
    for (const QString& file : watched)
        if (stamp_of(file) != before[file])
            finding(QStringLiteral("a second copy of the program on the same folders (%1) %2 %3")
                        .arg(what,
                             !stamp_of(file) ? QStringLiteral("removed")
                             : before[file]  ? QStringLiteral("rewrote")
                                             : QStringLiteral("wrote"),
                             QFileInfo(file).fileName()));
    // A file taken replaces the first one's work, and with it the auto-save.
    if (auto_saved && !QFile::exists(auto_save) && !taken.value_or(false))
        finding(QStringLiteral("a second copy of the program on the same folders (%1) removed auto_save.zov3")
                    .arg(what));
    for (const auto& [piece, positions] : recovered_work())
        if (piece != QLatin1String("auto_save.zov3") && !recovered_before.count(piece))
            finding(QStringLiteral("a second copy of the program on the same folders (%1) set aside %2")
                        .arg(what, piece));
    return what;
}

// A menu opened while a step works, and the keys meant for it pressed once a question arrives.
QString walker::menu_then_prompt(const QString& menu, int limit_ms) {
    const QString opened = reply_of(request(
        {{QStringLiteral("op"), QStringLiteral("click")}, {QStringLiteral("name"), menu_control(menu)}}));
    if (opened != QLatin1String("ok"))
        return opened;
    QElapsedTimer timer;
    timer.start();
    QString prompt;
    while (prompt.isEmpty() && timer.elapsed() < limit_ms && alive()) {
        const std::optional<snapshot> s = look();
        if (!s)
            return QStringLiteral("ended");
        prompt = s->prompt;
        if (prompt.isEmpty())
            pause(200ms);
    }
    if (prompt.isEmpty()) {
        press(QStringLiteral("Escape"));
        return QStringLiteral("no prompt");
    }
    ++result_.coverage.actions[QStringLiteral("keys for an open menu as \"%1\" arrived").arg(prompt)];
    press(QStringLiteral("Down"));
    press(QStringLiteral("Return"));
    pause(500ms);
    menu_keys_prompt_ = prompt;
    return QStringLiteral("prompt \"%1\"").arg(prompt);
}

// A prompt's Cancel, then at once the step's own Cancel (or the prompt's again, or Escape).
QString walker::cancel_twice(const QString& button, int index) {
    const QString first = reply_of(request({{QStringLiteral("op"), QStringLiteral("click")},
                                            {QStringLiteral("window"), main_window},
                                            {QStringLiteral("name"), button},
                                            {QStringLiteral("index"), index}}));
    if (first != QLatin1String("ok"))
        return first;
    pause(200ms);
    const std::optional<snapshot> s = look();
    if (!s)
        return QStringLiteral("ended");
    for (const char* name : {"cancel", "cancelButton", "exportCancel", "passcodeCancel"})
        if (const control_ref* cancel = s->control(QLatin1String(name)))
            return QStringLiteral("second: ") + name + QLatin1Char(' ') +
                   reply_of(request({{QStringLiteral("op"), QStringLiteral("click")},
                                     {QStringLiteral("window"), cancel->window},
                                     {QStringLiteral("name"), cancel->name},
                                     {QStringLiteral("index"), cancel->index}}));
    for (const control_ref& c : s->controls)
        if (c.window == main_window && !c.covered && c.name.startsWith(QLatin1String("prompt")) &&
            c.text == QLatin1String("Cancel"))
            return QStringLiteral("second: prompt ") +
                   reply_of(request({{QStringLiteral("op"), QStringLiteral("click")},
                                     {QStringLiteral("window"), c.window},
                                     {QStringLiteral("name"), c.name},
                                     {QStringLiteral("index"), c.index}}));
    return QStringLiteral("second: Escape ") + press(QStringLiteral("Escape"));
}

} // namespace zov3_app::walk
