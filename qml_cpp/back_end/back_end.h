#pragma once
// The application's back end as QML knows it ("QBACK_END"): the workflows
// and the document commands of the menus, dialogs and the launch page (open,
// save, save as, close, quit, remove a recent file) with their questions
// before work is thrown away, the offer of the auto-saved document at start,
// the folder of the file dialogs, the Tools and Help commands. GUI thread only.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <QString>
#include <QTimer>
#include <QUrl>

#include "file_management/auto_save_pace.h"
#include "qml_cpp/back_end/back_end_model_impl.h"
#include "qml_cpp/back_end/handed_answer.h"

namespace zov3_qml_cpp {

class back_end : public back_end_model_impl {
    Q_OBJECT
    Q_PROPERTY(bool show_save_as READ show_save_as WRITE set_show_save_as NOTIFY show_save_as_changed)
    Q_PROPERTY(QUrl last_used_file_path READ last_used_file_path WRITE set_last_used_file_path NOTIFY
                   last_used_file_path_changed)
    // The roots of the Help menu's pages: the download site and the main site; empty where no host is set.
    Q_PROPERTY(QString download_site READ download_site CONSTANT)
    Q_PROPERTY(QString main_site READ main_site CONSTANT)
    // A document is being written: the window says so, and the file commands wait.
    Q_PROPERTY(bool saving READ saving NOTIFY saving_changed)

public:
    // Enters the first state, then offers an auto-save left by an earlier run.
    explicit back_end(options given);
    ~back_end() override;

    bool show_save_as() const { return show_save_as_; }
    // Signals every time, so the dialog shows again.
    void set_show_save_as(bool show);
    QUrl last_used_file_path() const { return last_used_file_path_; }
    void set_last_used_file_path(const QUrl& folder);

    bool saving() const { return save_ != save_state::idle; }
    // `step` runs on the worker before each save's write (a test holds the write there, as a disk
    // that stops answering would).
    void run_before_save_writes(std::function<void()> step) { hold_save_ = std::move(step); }

    static QString download_site();
    static QString main_site();

    void go_to_save_as_window(std::function<void()> save_as_completion);
    // Whether wizard work past the discovery step is open.
    bool work_open() const;
    // The work shown is in the auto-save as far as this program knows: none is due after an input,
    // none is being taken from the step, none is queued or being written.
    bool auto_save_settled() const;
    // Work recovered from an earlier run is still being set aside or read: its offer is still owed.
    bool recovered_work_pending() const {
        return offer_ == offer_state::reading || (offer_ == offer_state::none && !recovered_.empty());
    }
    // Leaves the current screen the way Home does, so its device clean-up
    // runs, then `before_quit` and the end of the program. A clean-up that
    // takes longer than the bound (3 s) is given up on, and logged; the device
    // is then given up too, so that nothing waits on it any more. A busy step
    // stops its work first, except a write into the device that would leave it
    // marked invalid: that one finishes within its own bound (30 s). Used by
    // Quit, the window's close button and the system's request to end.
    void quit_after_leaving(std::function<void()> before_quit = {});
    // The system's request to end (a termination signal): the menu's Quit
    // without its question, which nobody is there to answer. Preferences open
    // are kept, the work as shown (the step's changes applied) stays in the
    // auto-save for the next start. A save being written ends first, within the
    // write bound, so that no file is left half written; past the bound the
    // program ends without it (save_hangs).
    void quit_on_request();
    bool nobody_answers() const override { return ended_by_request_; }
    bool refuse_while_ending() override;
    // Once the program's loop has ended: a save still hangs in its write (a disk or a network
    // folder that stopped answering), which the end gave up on after the write bound. Its worker
    // cannot be joined; the work shown went to the auto-save instead.
    bool save_hangs() const { return saving(); }
    // Once the program's loop has ended: a save or an auto-save write still runs, needed or not;
    // its worker cannot be joined.
    bool writes_in_flight() const;
    // Waits at most until `deadline` for the last auto-save write of work kept (one of work
    // dropped is not waited for); false when it has not ended.
    bool wait_for_kept_work(std::chrono::steady_clock::time_point deadline);
    // The program is on its way out, or the system's request to end waits for a save: a file
    // handed over now would not be shown. Not while the user's Quit waits for a save, which a
    // dismissed dialog, a failed save or Wait on its question turns back.
    bool ending() const { return quit_ != quit_state::running && quit_ != quit_state::saving_before_quit; }
    // When the writes the end waits for are given up: the write bound after the end was first
    // asked for (now, when it was not).
    std::chrono::steady_clock::time_point end_deadline() const;
    std::chrono::milliseconds clean_up_bound() const { return clean_up_bound_; }
    // How long after the user's last input the work shown is auto-saved (steady input is
    // auto-saved at least every 10 s all the same).
    void set_auto_save_delay(std::chrono::milliseconds delay) { auto_save_pace_.set_rest(delay); }
    // Hands `save` what the user sees: the open document with the current step's
    // changes that it does not hold yet (null when they cannot be applied); later
    // when applying them takes a job.
    void with_shown_document(std::function<void(const zov::persisted_file*)> save);
    // Tests on a loaded machine give the clean-up and a write longer.
    void set_clean_up_bound(std::chrono::milliseconds bound) { clean_up_bound_ = bound; }
    void set_write_bound(std::chrono::milliseconds bound) { write_bound_ = bound; }
    // How long the user's Quit waits for a save before it asks whether to go on waiting.
    void set_hung_save_question_delay(std::chrono::milliseconds delay) { hung_save_delay_ = delay; }
    // Opens the file at `path`, named as the system names it (bytes, which need
    // not be text); a name shown with U+FFFD leads back to the file it shows.
    void go_to_open_path(const std::string& path);
    // A file the program was handed to open (its command line, a later start told that it was
    // taken): every one opens, in the order handed, once nothing is in its way (recovered work
    // offered, a question, a save, a busy step), from the launch page at once and from other
    // work after the question whether to save it. One whose end comes first is given back to
    // whoever handed it, when `told` says it took it back.
    void open_handed(const std::string& path, handed_answer told = {});
    // Files handed and not opened yet.
    std::size_t handed_waiting() const { return handed_.size(); }
    // Says once that the log cannot be written in `folder`, and why; the
    // program goes on without its log file.
    void tell_log_not_written(const QString& folder, std::error_code error);

public slots:
    void go_to_open_file(const QUrl& url) { go_to_open_file(url.toLocalFile()); }
    void go_to_open_file(const QString& file_path);
    // True when the window may close now.
    bool go_to_quit();
    void go_to_close_zov_file();
    void go_to_save();
    void go_to_save_as_window() {
        if (!refuse_while_ending() && !saving())
            go_to_save_as_window([] {});
    }
    void go_to_save_as(const QUrl& file_path);
    void go_remove_recent_file(const QString& file_path);
    void save_as_dismissed();
    void go_to_data_terminal();
    // Opens web pages only.
    void open_website(const QUrl& url);

protected:
    // Notes the user's input, which may have changed the work shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void show_save_as_changed();
    void last_used_file_path_changed();
    // The recent list changed on disk; the launch page reads it again.
    void recent_files_changed();
    void saving_changed();

private:
    // The save, recovery and quit flows, each in one state on the GUI thread; the members under
    // them say what waits for a change of state.
    //
    // A save: idle -> writing (begin_save), writing -> writing_then_again (Save while it is
    // written), either -> idle (end_save, which saves again from writing_then_again when the save
    // ended well, then runs the commands that waited, after_save_).
    enum class save_state { idle, writing, writing_then_again };
    // The recovered work at start, recovered_.front() at a time: none -> reading (offer_recovered,
    // on the pool) -> asking ("Autosave exists" shows offered_) or none (unreadable) -> saving (its
    // Save As dialog) -> none once it is discarded, saved, or the dialog dismissed. A file asked for
    // meanwhile waits among the handed files (handed_), which open once none is left.
    enum class offer_state { none, reading, asking, saving };
    // The end of the program: running -> waiting_for_save (the system asked to end while a save is
    // written; back to running when it ends or at the write bound, and on to the end; a step that
    // gives the device back goes to leaving at once, the save waited for with the kept writes) -> leaving
    // (quit_after_leaving: the step's clean-up runs) -> finishing_write (a write into the device
    // ends first, within the write bound) -> writing_kept (the windows still answer while the
    // program's own files and the auto-save of work kept are written; one that takes long is named
    // and the user may quit without it; the system's end waits for them until the end's deadline)
    // -> done (quit_now). leaving and later are never left.
    // running -> saving_before_quit: the user's Quit waits for a save (its Yes, or Quit during a
    // save); back to running when the save ends (its follow-up then quits) or its dialog is
    // dismissed, on to leaving when the user quits without it.
    enum class quit_state {
        running,
        waiting_for_save,
        saving_before_quit,
        leaving,
        finishing_write,
        writing_kept,
        done
    };

    // The program is on its way out: no question is asked, nothing more is auto-saved.
    bool quitting() const { return quit_ >= quit_state::leaving; }

    // Sets aside an auto-save left by an earlier run and offers the recovered work.
    void offer_auto_save();
    // Reads the oldest recovered work not yet answered and offers it, named; once every offer is
    // answered, opens the file asked for meanwhile.
    void offer_recovered();
    // The offer of recovered work read from `path`; null: it cannot be read.
    void show_offer(const std::string& path, std::shared_ptr<const zov::file> document);
    // The device, the time of the last change and the positions measured.
    static QString describe_recovered(const std::string& path, const zov::file& document);
    void discard_auto_save();
    // Passes the next handed file on when nothing stands in its way, and watches for what may
    // clear the way.
    void open_next_handed();
    // The end came first: the files handed over go back to those who handed them.
    void give_back_handed();
    bool can_open_handed();
    void check_handed_later();
    void open_document(const std::string& path);
    void close_document();
    void quit_now();
    // Says that the program ends once the write into the device being finished is done.
    void tell_finishing_write();
    // Submits what Preferences hold and closes the window.
    void close_preferences();
    // A busy step refuses a command: the user is told so. True when refused.
    bool refuse_while_busy();
    // A step that is stopping at the user's request, or that stops for it (stop_for_leave), does
    // not refuse: `command` is made again once the step has stopped (a later command replaces it).
    // True when it waits.
    bool after_step_stops(std::function<void()> command);
    // Marks a save as begun, the window showing that it saves; false (nothing begun) while one runs.
    bool begin_save(const std::string& path);
    // Writes `path` on the writer's lane of that file, then on the GUI thread ends the save begun
    // and calls `done` with the outcome (false for whatever reason; the error then holds the
    // system's reason where there is one).
    void write_off_thread(std::string path, std::function<bool(std::error_code&)> write,
                          std::function<void(bool, std::error_code)> done);
    // Ends the save begun: `done` tells its outcome, then a Save asked for meanwhile, then what
    // waited for the save follows.
    void end_save(bool saved, const std::function<void()>& done);
    // Says when the window's "saving" changes with it.
    void set_save_state(save_state next);
    // The one place offer_ changes; the offered document goes once the offer is neither asked
    // nor saved.
    void set_offer_state(offer_state next);
    // The one place quit_ changes; leaving and later are never left, and the end's deadline
    // runs from the first request that ends the program.
    void set_quit_state(quit_state next);
    // Runs `command` once the save being written has ended well, after that save's own follow-up:
    // a file command takes the place of one waiting, and a Quit (`quit`) comes after it. True when
    // it waits.
    bool after_save_ends(std::function<void()> command, bool quit = false);
    // Runs what waited for the save that ended, in order, until a command begins another save: the
    // rest wait for that one.
    void run_after_save();
    // quit_on_request once no save holds it up.
    void keep_work_and_quit();
    // Says that the program ends once the save being written is done.
    void tell_finishing_save();
    // Once the end has begun: tells again what it waits for (a write into the device, the writes
    // it keeps, which the user may then quit without).
    void tell_what_the_end_waits_for();
    // The question shown is one the program's end asks, or what it waits for.
    bool asks_about_the_end();
    // The user's Quit waits for the save being written (or about to be): asked after a while
    // whether to go on waiting (ask_about_hung_save).
    void quit_once_saved();
    // The Quit that waited for a save, once it has ended well.
    void quit_after_save();
    // Names the folder of the save that has not ended, and lets the user wait for it or quit
    // without it, the work shown kept in the auto-save.
    void ask_about_hung_save();
    // The user's Quit waits for a save being written: a step that changed the device is left at
    // once, and gives the device back beside the save (bound_put_back).
    void leave_step_beside_save();
    // The user's Quit stopped a step that gives the device back what it held: that write into the
    // device has the write bound from this first call, at which the device is given up
    // (check_put_back) if the step still writes into it.
    void bound_put_back();
    void check_put_back();
    // The user's Quit is turned back (Cancel, a failed or dismissed save): the step's put-back runs
    // as its Cancel's does, and a device given up at the Quit's bound is taken back once the step
    // lets it go, so that the program goes on with it.
    void turn_quit_back();
    // The program's end once the step is left: waits, the windows answering, for the writes the end
    // keeps (kept_write), then quits; asks about them after a while (ask_about_kept_writes).
    void quit_once_written();
    void check_kept_writes();
    // Names each kept write that has not ended, with its folder and what quitting without it
    // loses, and lets the user wait for it or quit without it.
    void ask_about_kept_writes();
    // Notes when the end was first asked for, from which the end's writes have the write bound.
    void note_end_asked();
    // Writes what the user sees to `path`; `on_saved` follows a success while the
    // same document is open, `after_failure` the "Unable to save" prompt's OK. A
    // read-only file offers Save As, after which `save_as_then` runs (no offer when empty).
    void save_shown(std::string path, std::function<void()> on_saved, std::function<void()> after_failure,
                    std::function<void()> save_as_then = {});
    // Saves to the open path, else asks for one; `then` follows a success.
    void save_then(std::function<void()> then, std::function<void()> after_failure);
    // The save-as of the "Autosave exists" offer: the document read at start goes to `path`, and
    // stays there: it does not replace what is open.
    void save_offered_auto_save(const std::string& path);
    // Save As onto one of the program's own files (file_management/own_files.h): said, and another
    // name asked for.
    void refuse_own_file(const std::string& path, zov::own_file own);
    // Auto-saves the work as shown, the step's changes applied, when there is work to keep.
    void auto_save_shown();
    // Said on screen once, until an auto-save succeeds again: the work stays open.
    void tell_auto_save_failed(std::error_code error);
    // "Unable to save", with the system's reason where there is one; for a read-only file
    // with Save As offered when `save_as_then` is given, which follows a save there.
    void show_unable_to_save(std::function<void()> on_ok = {}, std::error_code error = {},
                             std::function<void()> save_as_then = {});

    bool show_save_as_ = false;
    QUrl last_used_file_path_;
    std::function<void()> save_as_completion_ = [] {};
    // The flows' states, and what waits on them.
    save_state save_ = save_state::idle;
    // What waits for the save being written, in the order it runs: the file command made last, then
    // the Quit; dropped when the save fails.
    struct save_follower {
        std::function<void()> command;
        bool quit = false;
    };
    std::deque<save_follower> after_save_;
    offer_state offer_ = offer_state::none;
    // The recovered work offered, while asking or saving.
    std::shared_ptr<const zov::file> offered_;
    // Recovered work still to offer in this run, oldest first; the first is the one offered.
    std::vector<std::string> recovered_;
    // Files handed to open, oldest first; the next goes once the program can show it, and one
    // passed on (handing_) holds the next until the state, a question or the step's work changes.
    struct handed_file {
        std::string path;
        handed_answer told;
    };
    std::deque<handed_file> handed_;
    bool handing_ = false;
    bool handed_check_posted_ = false;
    // The user's Quit waits for the handed files to open first.
    bool quit_after_handed_ = false;
    QMetaObject::Connection handed_busy_watch_;
    // Undone before the members they touch go.
    std::vector<QMetaObject::Connection> handed_watches_;
    quit_state quit_ = quit_state::running;
    std::optional<std::chrono::steady_clock::time_point> end_asked_;
    // The file being saved, named by the question about a save that does not end.
    std::string save_path_;
    // The save being written is the Save As of the recovered work offered at the start.
    bool saving_offered_ = false;
    QTimer hung_save_question_;
    // The end's wait for kept writes: polled while it runs; when the user is asked next.
    QTimer kept_writes_watch_;
    std::chrono::steady_clock::time_point kept_question_due_;
    bool kept_question_shown_ = false;
    // The system asked the program to end: nobody is asked, the end's deadline holds.
    bool ended_by_request_ = false;
    // The system's end left the step while a save was written: it waits for that save too.
    bool save_beside_end_ = false;
    std::chrono::milliseconds hung_save_delay_{5000};
    std::chrono::milliseconds clean_up_bound_{3000};
    std::chrono::milliseconds write_bound_{30000};
    // The end waits for a step that gives the device back what it held.
    bool giving_device_back_ = false;
    // The put-back the user's Quit began: at its deadline the device is given up.
    QTimer put_back_bound_;
    std::chrono::steady_clock::time_point put_back_deadline_;
    std::function<void()> after_stop_;
    QMetaObject::Connection stop_watch_;
    std::function<void()> hold_save_;
    // How the outcomes of writes reach the GUI thread while the back end lives; a write that ends
    // after it tells nobody.
    struct outcome_gate {
        std::mutex lock;
        context* gui = nullptr;
        // Any thread.
        void post(std::function<void()> step);
    };
    std::shared_ptr<outcome_gate> outcomes_ = std::make_shared<outcome_gate>();
    // Restarted by every input, to the rest or the ceiling that auto_save_pace_ says: a crash
    // loses at most the input of that interval.
    QTimer auto_save_timer_;
    zov::auto_save_pace auto_save_pace_;
    // Held by the step's answer to the last auto-save's request for the work shown, until that
    // answer has run or is dropped.
    std::weak_ptr<void> auto_save_asked_;
};

} // namespace zov3_qml_cpp
