// The back end's end of the program: Quit and the window's close button with their question,
// the system's request to end, and the bounds within which the program ends whatever hangs.
#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/behaviour_seams.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>

#include "core/file_paths.h"
#include "core/file_writer.h"
#include "device/demo/demo_connection.h"
#include "qml_cpp/windows/qwindow_export_pdf.h"

namespace zov3_qml_cpp {
namespace {

// The writes the end keeps: the program's own files, the auto-save of work kept, what the simulated
// devices hold, and a report the user asked for, once its export handed it over (a download is
// fetched again). The user's own save is not among them: the quit waited for it, so one still
// running now is one the user quit without or the system's end gave up on; the work it held is in
// the auto-save.
bool kept_write(const zov::write_entry& e) {
    return !e.abandoned && (e.kind == zov::write_kind::auto_save || e.kind == zov::write_kind::settings ||
                            e.kind == zov::write_kind::recent_list || e.kind == zov::write_kind::recovered ||
                            e.kind == zov::write_kind::report || e.kind == zov::write_kind::device_state);
}

} // namespace

bool back_end::go_to_quit() {
    // Already on its way out: the program ends once the device is back and its writes are done,
    // which the user is told again.
    if (quitting()) {
        tell_what_the_end_waits_for();
        return quit_ == quit_state::done;
    }
    close_preferences();
    // A save being written ends first; one that takes long is named, and the user may quit without it.
    // A step that changed the device gives it back meanwhile.
    if (saving()) {
        after_save_ends([this] { quit_after_save(); }, true);
        quit_once_saved();
        leave_step_beside_save();
        return false;
    }
    // A step that stops for the Quit, as its Cancel stops it, is waited for; one that changed the
    // device gives it back as it stops, within the end's write bound.
    if (after_step_stops([this] { go_to_quit(); })) {
        bound_put_back();
        return false;
    }
    // A busy screen (a firmware flash, a sweep) refuses the change: the window stays open.
    if (refuse_while_busy())
        return false;
    // Files handed to the program before the Quit were promised to open: they open first (after
    // the offer of recovered work the user is asked), and the Quit then asks about them as about
    // any work. Not while the recovered work is still being set aside or read: that waits on a disk
    // that may have stopped answering, where nobody would be asked anything; the Quit goes on.
    if (!handed_.empty() && offer_ != offer_state::reading) {
        qInfo() << "Quit waits for" << handed_.size() << "handed files to open";
        quit_after_handed_ = true;
        check_handed_later();
        return false;
    }
    if (!work_open()) {
        quit_after_leaving();
        // The window closes once the program ends, after the device is put back.
        return quit_ == quit_state::done;
    }
    prompt().show(
        tr("Closing Application"), tr("Would you like to save your changes?"), tr("Yes"), tr("No"),
        tr("Cancel"),
        // Saved first: a dismissed dialog leaves the program open on the step as it was, and a
        // failed save leaves it open too. A step that changed the device gives it back once the
        // save's write has begun, beside it (begin_save). Work closed while the question waited
        // behind another has nothing to save: the Quit goes on as asked.
        // A save still written (the Close's it waited behind) is waited for first, either answer.
        [this] {
            if (!work_open() || saving()) {
                go_to_quit();
                return;
            }
            quit_once_saved();
            // Saved, the work needs no auto-save: one still being written is not waited for.
            save_then(
                [this] {
                    files().drop_auto_save();
                    quit_after_leaving();
                },
                {});
        },
        // The work is not kept: its auto-save write is not waited for.
        [this] {
            if (saving()) {
                go_to_quit();
                return;
            }
            files().drop_auto_save();
            quit_after_leaving([this] { files().drop_auto_save(); });
        },
        [this] { turn_quit_back(); }, {.escape = prompt_button::tertiary},
        {prompt_purpose::quit, document_generation()});
    return false;
}

void back_end::quit_after_save() {
    // Files handed meanwhile open first, as for any Quit: it goes on once they are shown, where the
    // open under way would refuse it.
    if (!handed_.empty() && offer_ != offer_state::reading) {
        quit_after_handed_ = true;
        check_handed_later();
        return;
    }
    // Once what the save and the command before it posted (a close) has run.
    gui().post([this] { go_to_quit(); });
}

bool back_end::refuse_while_ending() {
    if (!quitting())
        return false;
    qInfo() << "A command was refused: the program is ending";
    tell_what_the_end_waits_for();
    return true;
}

void back_end::tell_what_the_end_waits_for() {
    // A write being finished may take a while.
    if (quit_ == quit_state::finishing_write)
        tell_finishing_write();
    // The writes the end waits for are named at once, with the choice to quit without them.
    if (quit_ == quit_state::writing_kept && !ended_by_request_ && !kept_question_shown_)
        ask_about_kept_writes();
}

void back_end::quit_once_saved() {
    if (quit_ == quit_state::saving_before_quit) {
        // Quit again while it waits: asked at once.
        if (saving())
            ask_about_hung_save();
        return;
    }
    set_quit_state(quit_state::saving_before_quit);
    if (saving())
        hung_save_question_.start(hung_save_delay_);
}

void back_end::leave_step_beside_save() {
    qscreen_base* screen = current_screen();
    if (!saving() || quit_ != quit_state::saving_before_quit || !screen || !screen->device_writes_in_flight())
        return;
    // Left as Home leaves it, the work staying in the document: should the save fail, the program
    // stays open on what follows the step.
    if (!screen->stopping() && !screen->stop_for_leave())
        return;
    qInfo() << "The step gives the device back what it held beside the save the Quit waits for";
    bound_put_back();
}

void back_end::bound_put_back() {
    const qscreen_base* screen = current_screen();
    if (put_back_bound_.isActive() || !screen || !screen->device_writes_in_flight())
        return;
    put_back_deadline_ = std::chrono::steady_clock::now() + write_bound_;
    // The step's own end drives the Quit on: only the deadline needs a timer.
    put_back_bound_.setSingleShot(true);
    connect(&put_back_bound_, &QTimer::timeout, this, &back_end::check_put_back, Qt::UniqueConnection);
    put_back_bound_.start(write_bound_);
}

void back_end::check_put_back() {
    const qscreen_base* screen = current_screen();
    if (!screen || !screen->device_writes_in_flight())
        return;
    // Given up, the device fails what is left of the put-back at once: the step names what it holds.
    qWarning() << "The device did not take back what it held within" << write_bound_.count()
               << "ms of the Quit; it is given up";
    give_up_device_after(std::chrono::milliseconds(0));
}

void back_end::turn_quit_back() {
    put_back_bound_.stop();
    if (!device_given_up() || quitting())
        return;
    qscreen_base* screen = current_screen();
    if (!screen || !screen->busy()) {
        take_device_back();
        return;
    }
    // Given up, the device fails what is left of the put-back at once.
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = connect(screen, &qscreen_base::busy_changed, this, [this, screen, watch] {
        if (screen->busy())
            return;
        disconnect(*watch);
        turn_quit_back();
    });
}

void back_end::ask_about_hung_save() {
    hung_save_question_.stop();
    if (!saving() || quit_ != quit_state::saving_before_quit)
        return;
    const QString folder =
        QString::fromStdString(zov::shown_path(std::filesystem::path(save_path_).parent_path().string()));
    qWarning() << "The save into" << folder << "has not ended: the user is asked whether to wait for it";
    // What quitting without the save keeps: the work as the auto-save keeps it, once it is due;
    // recovered work being saved stays set aside where it is.
    const bool kept = work_open() && zov::auto_save_due(document().profile_progress);
    QStringList after;
    if (saving_offered_)
        after << tr("If you quit without the save, the recovered work is offered again at the next start.");
    if (kept)
        after << tr("If you quit without the save, the program offers your latest work at the next start, "
                    "provided its own settings folder can still be written.");
    else if (work_open() || !saving_offered_)
        after << tr("If you quit without the save, the changes not yet saved are lost.");
    const QString message =
        tr("Your work is still being saved in the folder %1, which may have stopped answering.").arg(folder) +
        QStringLiteral("\n\n") + after.join(QLatin1Char(' '));
    prompt().show(
        tr("Closing Application"), message, tr("Wait"), tr("Quit Without Saving"), QString(),
        // Asked again if the save still has not ended a while later, or at the next Quit.
        [this] {
            if (saving() && quit_ == quit_state::saving_before_quit)
                hung_save_question_.start(write_bound_);
        },
        [this] {
            if (!saving() || quit_ != quit_state::saving_before_quit)
                return;
            after_save_.clear();
            set_quit_state(quit_state::running);
            qWarning() << "The user quits without the save into" << QString::fromStdString(save_path_);
            keep_work_and_quit();
        },
        {}, {.escape = prompt_button::primary}, {.purpose = prompt_purpose::hung_save});
}

void back_end::set_quit_state(quit_state next) {
    // Leaving and later are never left: a second end waits for the first.
    if (quitting() && next < quit_)
        return;
    // The end's writes have the write bound from the end's first request.
    if (next == quit_state::waiting_for_save || next == quit_state::leaving)
        note_end_asked();
    const bool was_quitting = quitting();
    quit_ = next;
    // From here the program only ends: a file handed and not opened yet is opened by its start.
    if (quitting() && !was_quitting)
        give_back_handed();
}

void back_end::note_end_asked() {
    if (!end_asked_)
        end_asked_ = std::chrono::steady_clock::now();
}

std::chrono::steady_clock::time_point back_end::end_deadline() const {
    return end_asked_.value_or(std::chrono::steady_clock::now()) + write_bound_;
}

void back_end::quit_on_request() {
    note_end_asked();
    // Nobody answers a question now: the end waits for its writes until its deadline.
    ended_by_request_ = true;
    if (kept_question_shown_) {
        kept_question_shown_ = false;
        prompt().close();
    }
    close_preferences();
    // A save being written ends first, so that no file is left half written; one that takes longer
    // than the bound does not hold the end up (it goes to a temporary file, renamed once whole).
    if (saving() && !quitting()) {
        if (quit_ == quit_state::waiting_for_save)
            return;
        // A step that changed the device gives it back at once, beside the save: the end waits for
        // both within the same bound, the save among the writes it keeps.
        if (const qscreen_base* screen = current_screen(); screen && screen->device_writes_in_flight()) {
            save_beside_end_ = true;
            keep_work_and_quit();
            return;
        }
        set_quit_state(quit_state::waiting_for_save);
        tell_finishing_save();
        QTimer::singleShot(write_bound_, this, [this] {
            if (quit_ != quit_state::waiting_for_save)
                return;
            set_quit_state(quit_state::running);
            qWarning() << "The save did not end within" << write_bound_.count() << "ms; quitting anyway";
            keep_work_and_quit();
        });
        return;
    }
    keep_work_and_quit();
}

void back_end::keep_work_and_quit() {
    if (!work_open() || quitting()) {
        quit_after_leaving();
        return;
    }
    // Nobody answers a question now: what the step shows, its changes applied, stays in the
    // auto-save for the next start (work just as saved or opened deletes it instead); then the step
    // is left as Quit leaves it. A step that cannot show its changes in time does not hold the end up.
    auto_save_timer_.stop();
    auto leave = [this, left = std::make_shared<bool>(false)](bool in_time) {
        if (std::exchange(*left, true))
            return;
        if (!in_time)
            qInfo() << "The work shown was not ready for the auto-save within" << clean_up_bound_.count()
                    << "ms; the program ends without waiting for it";
        quit_after_leaving();
    };
    auto keep = [this, leave](const zov::persisted_file* shown) {
        if (shown && zov::auto_save_due(shown->profile_progress))
            files().update_auto_save(*shown);
        leave(true);
    };
    if (const auto& replaced = seams().work_kept_on_signal) {
        replaced(document(), keep);
        return;
    }
    with_shown_document(keep);
    QTimer::singleShot(clean_up_bound_, this, [leave] { leave(false); });
}

bool back_end::wait_for_kept_work(std::chrono::steady_clock::time_point deadline) {
    return zov::file_writer::shared().wait_until(deadline, kept_write);
}

void back_end::quit_once_written() {
    if (quit_ != quit_state::writing_kept)
        return;
    kept_question_due_ = std::chrono::steady_clock::now() + hung_save_delay_;
    if (!kept_writes_watch_.isActive()) {
        connect(&kept_writes_watch_, &QTimer::timeout, this, &back_end::check_kept_writes,
                Qt::UniqueConnection);
        kept_writes_watch_.start(50);
    }
    check_kept_writes();
}

void back_end::check_kept_writes() {
    if (quit_ != quit_state::writing_kept) {
        kept_writes_watch_.stop();
        return;
    }
    const std::vector<zov::write_entry> writes = zov::file_writer::shared().in_flight();
    const auto now = std::chrono::steady_clock::now();
    // A report the user asked for is being made until its write is handed over: it needs the loop,
    // which the windows' end no longer runs.
    const qwindow_export_pdf* report = windows()->window_export_pdf();
    const bool reporting = report && report->making();
    // The user's save the end let run beside the step's write into the device.
    const bool save_kept = save_beside_end_ && saving();
    // A write still hanging at the system's deadline is left to the end, which does not wait for it.
    if ((!reporting && !save_kept && std::none_of(writes.begin(), writes.end(), kept_write)) ||
        (ended_by_request_ && now >= end_deadline())) {
        if (save_kept)
            qWarning() << "The save did not end within" << write_bound_.count() << "ms; quitting anyway";
        kept_writes_watch_.stop();
        set_quit_state(quit_state::done);
        quit_now();
        return;
    }
    if (!ended_by_request_ && !kept_question_shown_ && now >= kept_question_due_)
        ask_about_kept_writes();
}

void back_end::ask_about_kept_writes() {
    QStringList told;
    for (const zov::write_entry& write : zov::file_writer::shared().in_flight()) {
        if (!kept_write(write))
            continue;
        const QString folder =
            QString::fromStdString(zov::shown_path(std::filesystem::path(write.path).parent_path().string()));
        QString text;
        switch (write.kind) {
        case zov::write_kind::auto_save:
            // Written before the work was saved, or the copy's removal once it was: nothing is lost.
            text = files().auto_save_holds_unsaved_work()
                       ? tr("The copy of your work kept for the next start is still being written in the "
                            "folder %1, which may have stopped answering. If you quit without it, the latest "
                            "changes you have not saved may be lost.")
                       : tr("An older copy of your work, kept for the next start, is still being written or "
                            "removed in the folder %1, which may have stopped answering. Your work is saved; "
                            "if you quit without it, the next start may offer that older copy.");
            break;
        case zov::write_kind::settings:
            text = tr("The program's settings are still being written in the folder %1, which may have "
                      "stopped answering. If you quit without them, the latest changes to the settings, such "
                      "as those made in Preferences, are lost.");
            break;
        case zov::write_kind::recent_list:
            text = tr("The list of recent files is still being written in the folder %1, which may have "
                      "stopped answering. If you quit without it, the list may not show the files you used "
                      "last.");
            break;
        case zov::write_kind::report:
            text =
                tr("A report you asked for is still being written in the folder %1, which may have stopped "
                   "answering. If you quit without it, the report is not written there.");
            break;
        case zov::write_kind::device_state:
            text = tr("What the simulated devices hold is still being written in the folder %1, which may "
                      "have stopped answering. If you quit without it, they may not hold the latest changes "
                      "at the next start.");
            break;
        default:
            // Set aside at the start, removed once saved, or discarded.
            text = tr("Recovered work of an earlier run is still being set aside or removed in the folder "
                      "%1, which may have stopped answering. If you quit without it, the next start may "
                      "offer that work again.");
            break;
        }
        text = text.arg(folder);
        if (!told.contains(text))
            told.append(text);
    }
    if (told.isEmpty())
        return;
    kept_question_shown_ = true;
    qWarning() << "Writes the end keeps have not ended: the user is asked whether to wait for them";
    prompt().show(
        tr("Closing Application"), told.join(QStringLiteral("\n\n")), tr("Wait"), tr("Quit Without Saving"),
        QString(),
        // Asked again if they still have not ended a while later, or at the next Quit.
        [this] {
            kept_question_shown_ = false;
            kept_question_due_ = std::chrono::steady_clock::now() + write_bound_;
        },
        [this] {
            kept_question_shown_ = false;
            if (quit_ != quit_state::writing_kept)
                return;
            // Nobody waits for them any more, the end of the program included.
            const std::size_t left = zov::file_writer::shared().abandon(kept_write);
            qWarning() << "The user quits without" << left << "writes the end keeps";
            kept_writes_watch_.stop();
            set_quit_state(quit_state::done);
            quit_now();
        },
        {}, {.escape = prompt_button::primary}, {.purpose = prompt_purpose::kept_writes});
}

bool back_end::writes_in_flight() const {
    return saving() || !zov::file_writer::shared().in_flight().empty();
}

void back_end::tell_finishing_save() {
    prompt().show_ok(tr("Closing Application"),
                     tr("Your work is being saved. The program ends as soon as that is finished."), {},
                     {.purpose = prompt_purpose::ending});
}

void back_end::quit_after_leaving(std::function<void()> before_quit) {
    // A second request waits for the first.
    if (quitting())
        return;
    set_quit_state(quit_state::leaving);
    // Shared with the ends below, which may come after this call.
    const auto bound = std::make_shared<std::chrono::milliseconds>(clean_up_bound_);
    auto finish = [this, bound, before_quit = std::move(before_quit)](bool in_time) {
        if (quit_ == quit_state::writing_kept || quit_ == quit_state::done)
            return;
        set_quit_state(quit_state::writing_kept);
        // A simulated device still connected saves its state as its connection goes, with the
        // windows, after the wait below: saved now, what it was told (an upload) is among the writes
        // the end waits for.
        zov::device_shim::save_connected_devices();
        // A clean-up that the device's deadline ended was not in time either, though it returned first.
        if (!in_time || device_given_up())
            qWarning() << "The current step did not let the device go within" << bound->count()
                       << "ms; quitting anyway";
        if (before_quit)
            before_quit();
        quit_once_written();
    };
    // The screen's intercept_leave runs its clean-up.
    const auto leave = [this, finish] { set_current_state(APP_STATE::CLOSING, [finish] { finish(true); }); };
    qscreen_base* screen = current_screen();
    const bool busy = screen && screen->busy();
    if (busy) {
        // Only the system asks while a step is busy (the menu is refused): the step stops its work,
        // or lets a write into the device finish within a bound of its own, and is left once it is
        // no longer busy.
        connect(screen, &qscreen_base::busy_changed, this, [this, screen, leave] {
            if (quit_ < quit_state::writing_kept && !screen->busy() && current_screen() == screen)
                leave();
        });
        if (screen->stop_for_quit()) {
            *bound = write_bound_;
            // Unless the step already let go, and the program ended.
            if (quit_ == quit_state::leaving)
                set_quit_state(quit_state::finishing_write);
            tell_finishing_write();
        }
    }
    // A step that changed the device gives it back what it held: a write into the device, with what
    // is left of the end's write bound, beside any save; of the bound from the Quit that began it,
    // where one did.
    if (screen && screen->device_writes_in_flight() && *bound < write_bound_) {
        const auto deadline =
            put_back_bound_.isActive() ? std::min(end_deadline(), put_back_deadline_) : end_deadline();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        *bound = std::max(clean_up_bound_, left);
        if (quit_ == quit_state::leaving)
            set_quit_state(quit_state::finishing_write);
        giving_device_back_ = true;
        tell_finishing_write();
    }
    QTimer::singleShot(*bound, this, [this, finish] {
        // The device is given up at the bound, so the step's write ends at once and logs what it did
        // not send; the window waits for that a little.
        auto waited = std::make_shared<QElapsedTimer>();
        waited->start();
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll, waited, finish, held = false]() mutable {
            const qscreen_base* writing = current_screen();
            if (writing && writing->device_writes_in_flight() &&
                waited->elapsed() < clean_up_bound_.count() / 3)
                return;
            // A person there reads what the step could not give back before the windows close.
            if (writing && writing->telling_user() && !ended_by_request_) {
                if (!std::exchange(held, true))
                    qInfo() << "The end waits past its bound for the user to read what the step tells";
                return;
            }
            poll->deleteLater();
            finish(false);
        });
        poll->start(20);
    });
    // The GUI thread may wait in the step's clean-up for a device that does not answer: at the
    // bound the device is given up, which ends that wait and every later one.
    give_up_device_after(*bound);
    if (!busy)
        leave();
}

void back_end::tell_finishing_write() {
    if (asks_about_the_end())
        return;
    // What the step tells of its write is not replaced.
    if (const qscreen_base* screen = current_screen(); screen && screen->telling_user())
        return;
    prompt().show_ok(tr("Closing Application"),
                     giving_device_back_
                         ? tr("The device is being written to: it is given back the settings it held before "
                              "this step. The program ends as soon as that is finished.")
                         : tr("The device is being written to. The program ends as soon as that is finished, "
                              "so that the device is not left with a broken correction."),
                     {}, {.purpose = prompt_purpose::ending});
}

bool back_end::asks_about_the_end() {
    switch (prompt().about().purpose) {
    case prompt_purpose::quit:
    case prompt_purpose::hung_save:
    case prompt_purpose::kept_writes:
    case prompt_purpose::ending:
        return true;
    default:
        return false;
    }
}

void back_end::close_preferences() {
    // Closing the window keeps what was changed in it.
    if (windows()->show_preferences())
        submit_application_settings();
    windows()->set_show_preferences(false);
}

void back_end::quit_now() {
    set_connection(nullptr);
    set_microphone(nullptr);
    if (prompt().active())
        prompt().close();
    set_file_path({});
    QCoreApplication::quit();
}

} // namespace zov3_qml_cpp
