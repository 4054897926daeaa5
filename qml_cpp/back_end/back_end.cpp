#include "qml_cpp/back_end/back_end.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <utility>

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTimer>

#include "core/atomic_file_writer.h"
#include "core/file_paths.h"
#include "core/test_fault.h"
#include "qml_cpp/back_end/own_files.h"
#include "qml_cpp/base/file_error_text.h"
#include "qml_cpp/data/product_pages.h"
#include "qml_cpp/shell/download_service.h"

namespace zov3_qml_cpp {

namespace {

// The dialogs' folder as stored in the settings: a plain path, or an address an earlier run wrote.
QUrl folder_url(const QString& stored) {
    if (stored.isEmpty())
        return {};
    const QUrl url(stored);
    return url.isLocalFile() ? url : QUrl::fromLocalFile(stored);
}

// A name typed without the extension gets it, so that File > Open lists the file.
QString with_zov3_suffix(const QString& path) {
    const QString suffix = QStringLiteral(".zov3");
    if (path.isEmpty() || path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

// A document the writer refuses is a failed save, never the end of the program.
bool written(const std::function<bool()>& write) {
    try {
        return write();
    } catch (const std::exception& e) {
        qWarning() << "The document could not be written:" << e.what();
        return false;
    }
}

} // namespace

back_end::back_end(options given) : back_end_model_impl(std::move(given)) {
    connect(this, &back_end::recent_files_changed, launch_screen(), &qlaunch_screen::refresh_recent_files);
    auto_save_timer_.setSingleShot(true);
    auto_save_timer_.setInterval(2000);
    connect(&auto_save_timer_, &QTimer::timeout, this, &back_end::auto_save_shown);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
    // Told on a worker; said on the GUI thread. Unset before this object goes.
    files().on_auto_save_failure([this, &gui = gui()](std::error_code error) {
        gui.post([this, error] { tell_auto_save_failed(error); });
    });
    offer_auto_save();
}

back_end::~back_end() {
    files().on_auto_save_failure(nullptr);
}

bool back_end::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchEnd:
        if (work_open() && !quit_requested_)
            auto_save_timer_.start(
                std::chrono::ceil<std::chrono::milliseconds>(auto_save_pace_.after_input(zov::time_now())));
        break;
    default:
        break;
    }
    return back_end_model_impl::eventFilter(watched, event);
}

void back_end::auto_save_shown() {
    auto_save_pace_.kept();
    // A test's fault: the work shown after the user's input is never kept for a crash.
    if (zov::test_fault("drop_edits_on_kill"))
        return;
    if (quit_requested_ || !work_open() || !zov::auto_save_due(document().profile_progress))
        return;
    // A step at work (a sweep) saves at its own points, where what it holds is whole.
    if (current_screen() && current_screen()->busy())
        return;
    const unsigned generation = document_generation();
    with_shown_document([this, generation](const zov::persisted_file* shown) {
        // The work may have been closed or replaced while the step applied its changes.
        if (shown && generation == document_generation() && work_open() && !quit_requested_)
            files().update_auto_save(*shown);
    });
}

void back_end::tell_auto_save_failed(std::error_code error) {
    QString message = tr("Your work could not be kept for recovery after a crash. It stays open: save it "
                         "to a file to keep it.");
    const QString reason = file_error_text(error);
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n") + reason;
    prompt().show_ok(tr("Unable to auto-save"), message);
}

bool back_end::work_open() const {
    return current_state() == APP_STATE::RUN_ZOV && run_zov_state() != RUN_ZOV_STATE::DISCOVERY;
}

void back_end::set_show_save_as(bool show) {
    show_save_as_ = show;
    emit show_save_as_changed();
}

void back_end::set_last_used_file_path(const QUrl& folder) {
    last_used_file_path_ = folder;
    settings().load().last_used_file_path = folder.path(QUrl::FullyDecoded).toStdString();
    settings().save();
    emit last_used_file_path_changed();
}

void back_end::offer_auto_save() {
    // Set aside, the recovered work outlives whatever this run auto-saves, saves or closes.
    recovered_ = files().set_aside_auto_save();
    offer_recovered();
    // The dialogs open a folder only from an address with the file scheme.
    last_used_file_path_ = folder_url(QString::fromStdString(settings().load().last_used_file_path));
    if (last_used_file_path_.isEmpty())
        last_used_file_path_ =
            QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void back_end::offer_recovered() {
    // One offer at a time: the next once this one is answered.
    if (offer_reading_ || offered_)
        return;
    if (recovered_.empty()) {
        // A file asked for meanwhile opens now that nothing recovered is left unanswered.
        if (std::string path = std::exchange(open_after_offers_, {}); !path.empty())
            go_to_open_path(path);
        return;
    }
    offer_reading_ = true;
    // Read on the pool; the offer names what it holds once it is read.
    (void)pool().emplace([path = recovered_.front(), &gui = gui(), this] {
        auto read = zov::file_manager::read_recovered(path);
        std::shared_ptr<const zov::file> document;
        if (read)
            document = std::make_shared<const zov::file>(std::move(*read));
        gui.post([this, path, document] { show_offer(path, document); });
    });
}

QString back_end::describe_recovered(const std::string& path, const zov::file& document) {
    const std::string& name =
        document.info.friendly_name.empty() ? document.info.model_name : document.info.friendly_name;
    std::set<const zov::measurement_position*> positions;
    for (const auto& [profile, speakers] : document.measurements)
        for (const auto& [speaker, curves] : speakers)
            for (const auto& [position, curve] : curves)
                positions.insert(position);
    const QDateTime changed = QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).lastModified();
    return tr("Device: %1\nLast changed: %2\nPositions measured: %3")
        .arg(QString::fromStdString(name), QLocale().toString(changed, QLocale::ShortFormat))
        .arg(positions.size());
}

void back_end::show_offer(const std::string& path, std::shared_ptr<const zov::file> document) {
    offer_reading_ = false;
    // The offers ended while it was read.
    if (recovered_.empty() || recovered_.front() != path) {
        offer_recovered();
        return;
    }
    if (!document) {
        // Kept under a name no start offers again; the others still come.
        const std::string aside = files().set_aside_unreadable(path);
        recovered_.erase(recovered_.begin());
        prompt().show_ok(tr("Recovered work unreadable"),
                         tr("Work recovered from an earlier run cannot be read. It was kept as:\n\n%1")
                             .arg(QString::fromStdString(zov::shown_path(aside))),
                         [this] { gui().post([this] { offer_recovered(); }); });
        return;
    }
    offered_ = std::move(document);
    prompt().show(
        tr("Autosave exists"),
        tr("Save or discard progress?") + QStringLiteral("\n\n") + describe_recovered(path, *offered_),
        tr("Save"), tr("Discard"), QString(),
        [this] {
            gui().post([this] {
                go_to_save_as_window();
                // Only the dialog opened here saves the offered document.
                offer_saving_ = true;
            });
        },
        [this] { gui().post([this] { discard_auto_save(); }); }, {});
}

void back_end::discard_auto_save() {
    offered_ = nullptr;
    offer_saving_ = false;
    if (!recovered_.empty()) {
        files().discard_recovered(recovered_.front());
        recovered_.erase(recovered_.begin());
    }
    gui().post([this] { offer_recovered(); });
}

void back_end::open_document(const std::string& path) {
    // A step that got busy while the question was open keeps the document.
    if (refuse_while_busy())
        return;
    set_current_state(APP_STATE::LAUNCH, [this, path] {
        run_zov_controller()->reset_device();
        reset_workspace();
        // The path becomes the document's once the file has opened.
        set_opening_path(path);
        set_current_run_zov_state(RUN_ZOV_STATE::OPENING_FILE, document().current_profile);
    });
}

void back_end::close_document() {
    if (refuse_while_busy())
        return;
    files().drop_auto_save();
    if (prompt().active())
        prompt().close();
    set_file_path({});
    set_current_state(APP_STATE::LAUNCH, {});
    emit recent_files_changed();
}

void back_end::quit_now() {
    set_connection(nullptr);
    set_microphone(nullptr);
    if (prompt().active())
        prompt().close();
    set_file_path({});
    QCoreApplication::quit();
}

void back_end::quit_after_leaving(std::function<void()> before_quit) {
    // A second request waits for the first.
    if (quit_requested_)
        return;
    quit_requested_ = true;
    // Shared with the ends below, which may come after this call.
    const auto bound = std::make_shared<std::chrono::milliseconds>(clean_up_bound_);
    auto finish = [this, bound, before_quit = std::move(before_quit)](bool in_time) {
        if (quit_done_)
            return;
        quit_done_ = true;
        // A clean-up that the device's deadline ended was not in time either, though it returned first.
        if (!in_time || device_given_up())
            qWarning() << "The current step did not let the device go within" << bound->count()
                       << "ms; quitting anyway";
        if (before_quit)
            before_quit();
        quit_now();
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
            if (!quit_done_ && !screen->busy() && current_screen() == screen)
                leave();
        });
        if (screen->stop_for_quit()) {
            *bound = write_bound_;
            finishing_write_ = true;
            tell_finishing_write();
        }
    }
    QTimer::singleShot(*bound, this, [finish] { finish(false); });
    // The GUI thread may wait in the step's clean-up for a device that does not answer: at the
    // bound the device is given up, which ends that wait and every later one.
    give_up_device_after(*bound);
    if (!busy)
        leave();
}

void back_end::tell_finishing_write() {
    if (prompt().active() && prompt().title() == tr("Closing Application"))
        return;
    prompt().show_ok(tr("Closing Application"),
                     tr("The device is being written to. The program ends as soon as that is finished, so "
                        "that the device is not left with a broken correction."));
}

void back_end::close_preferences() {
    // Closing the window keeps what was changed in it.
    if (windows()->show_preferences())
        submit_application_settings();
    windows()->set_show_preferences(false);
}

void back_end::quit_on_request() {
    close_preferences();
    // A save being written ends first, so that no file is left half written; one that takes longer
    // than the bound does not hold the end up (it goes to a temporary file, renamed once whole).
    if (saving_ && !quit_requested_) {
        if (std::exchange(quit_after_save_, true))
            return;
        tell_finishing_save();
        QTimer::singleShot(write_bound_, this, [this] {
            if (!std::exchange(quit_after_save_, false))
                return;
            qWarning() << "The save did not end within" << write_bound_.count() << "ms; quitting anyway";
            keep_work_and_quit();
        });
        return;
    }
    keep_work_and_quit();
}

void back_end::keep_work_and_quit() {
    if (!work_open() || quit_requested_) {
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
    // A test's fault: the step's changes that the document does not hold yet are dropped.
    if (zov::test_fault("drop_edits_on_signal")) {
        if (zov::auto_save_due(document().profile_progress))
            files().update_auto_save(document());
        leave(true);
        return;
    }
    with_shown_document([this, leave](const zov::persisted_file* shown) {
        if (shown && zov::auto_save_due(shown->profile_progress))
            files().update_auto_save(*shown);
        leave(true);
    });
    QTimer::singleShot(clean_up_bound_, this, [leave] { leave(false); });
}

bool back_end::wait_for_kept_work() {
    const std::future<bool>& written = files().auto_save_done;
    return !written.valid() || written.wait_for(clean_up_bound_) == std::future_status::ready;
}

void back_end::tell_finishing_save() {
    prompt().show_ok(tr("Closing Application"),
                     tr("Your work is being saved. The program ends as soon as that is finished."));
}

bool back_end::after_step_stops(std::function<void()> command) {
    qscreen_base* screen = current_screen();
    // A step whose work may be cut is stopped here, as its Cancel stops it.
    if (!screen || !screen->busy() || (!screen->stopping() && !screen->stop_for_leave()))
        return false;
    after_stop_ = std::move(command);
    if (stop_watch_)
        return true;
    stop_watch_ = connect(screen, &qscreen_base::busy_changed, this, [this, screen] {
        if (screen->busy())
            return;
        disconnect(std::exchange(stop_watch_, {}));
        // Once the report that ended the stop has run: it may leave the step first.
        gui().post([this] {
            if (auto command = std::exchange(after_stop_, nullptr))
                command();
        });
    });
    return true;
}

bool back_end::refuse_while_busy() {
    if (!current_screen() || !current_screen()->busy())
        return false;
    qInfo() << "A command was refused: the current step is busy";
    // Once the question that asked for the command has closed; the step's own question is never replaced.
    gui().post([this] {
        if (!prompt().active())
            prompt().show_ok(
                tr("Step in progress"),
                tr("The current step is still working. Pause or cancel it first, then try again."));
    });
    return true;
}

void back_end::show_unable_to_save(std::function<void()> on_ok, std::error_code error,
                                   std::function<void()> save_as_then) {
    QString message = tr("Error: Unable to save file");
    const QString reason = file_error_text(error);
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n") + reason;
    // A read-only file is the user's to keep: the work can go elsewhere.
    if (error == zov::write_error::read_only_file && save_as_then) {
        message += QStringLiteral("\n\n") + tr("Choose Save As to save your work under another name.");
        prompt().show(
            tr("Unable to save"), message, tr("Save As"), tr("Cancel"), QString(),
            [this, save_as_then = std::move(save_as_then)] {
                gui().post([this, save_as_then] { go_to_save_as_window(save_as_then); });
            },
            [on_ok = std::move(on_ok)] {
                if (on_ok)
                    on_ok();
            },
            {}, {.escape = prompt_button::secondary});
        return;
    }
    prompt().show_ok(tr("Unable to save"), message, std::move(on_ok));
}

void back_end::tell_log_not_written(const QString& folder, std::error_code error) {
    qWarning().noquote() << "The log cannot be written in" << folder << "-"
                         << QString::fromStdString(error.message()) << "- told the user";
    QString message = tr("ZOV Solvane cannot write its log file in the folder %1.").arg(folder);
    const QString reason = file_error_text(error);
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n") + reason;
    message +=
        QStringLiteral("\n\n") + tr("The program works as usual and shows its log in the terminal only.");
    prompt().show_ok(tr("Log not written"), message);
}

bool back_end::begin_save() {
    if (saving_) {
        qInfo() << "A save was asked for while one is written: not started again";
        return false;
    }
    set_saving(true);
    return true;
}

void back_end::set_saving(bool saving) {
    if (saving_ == saving)
        return;
    saving_ = saving;
    emit saving_changed();
}

void back_end::write_off_thread(std::function<bool(std::error_code&)> write,
                                std::function<void(bool, std::error_code)> done) {
    (void)pool().emplace(
        [this, &gui = gui(), write = std::move(write), done = std::move(done), hold = hold_save_] {
            if (hold)
                hold();
            std::error_code error;
            const bool saved = written([&] { return write(error); });
            gui.post([this, saved, error, done] { end_save(saved, [&] { done(saved, error); }); });
        });
}

void back_end::end_save(bool saved, const std::function<void()>& done) {
    set_saving(false);
    done();
    auto command = std::exchange(after_save_, nullptr);
    // A Save asked for meanwhile follows only a save that ended well.
    const bool save_again = std::exchange(save_again_, false) && saved;
    if (std::exchange(quit_after_save_, false)) {
        keep_work_and_quit();
        return;
    }
    if (save_again && !quit_requested_) {
        go_to_save();
        // A command made meanwhile waits for that save too.
        if (saving_) {
            after_save_ = std::move(command);
            return;
        }
    }
    // After a failure the user reads why first.
    if (saved && command && !quit_requested_)
        command();
}

bool back_end::after_save_ends(std::function<void()> command) {
    if (!saving_)
        return false;
    qInfo() << "A file command waits for the save being written";
    after_save_ = std::move(command);
    return true;
}

void back_end::with_shown_document(std::function<void(const zov::persisted_file*)> save) {
    qscreen_base* screen = current_state() == APP_STATE::RUN_ZOV ? current_screen() : nullptr;
    if (screen && screen->shown_document(
                      [save](std::shared_ptr<const zov::persisted_file> shown) { save(shown.get()); }))
        return;
    save(&document());
}

void back_end::save_shown(std::string path, std::function<void()> on_saved,
                          std::function<void()> after_failure, std::function<void()> save_as_then) {
    if (!begin_save())
        return;
    const unsigned generation = document_generation();
    with_shown_document([this, path = std::move(path), generation, on_saved = std::move(on_saved),
                         after_failure = std::move(after_failure),
                         save_as_then = std::move(save_as_then)](const zov::persisted_file* shown) {
        if (!shown) {
            end_save(false, [&] { show_unable_to_save(after_failure, {}, save_as_then); });
            return;
        }
        // Written from a copy: the work shown may change meanwhile.
        auto copy = std::make_shared<const zov::persisted_file>(*shown);
        const zov::device_description info = copy->info;
        write_off_thread(files().save_writer(std::move(copy), path),
                         [this, path, info, generation, on_saved, after_failure,
                          save_as_then](bool saved, std::error_code error) {
                             if (!saved) {
                                 show_unable_to_save(after_failure, error, save_as_then);
                                 return;
                             }
                             files().record_saved(path, info);
                             emit recent_files_changed();
                             // Another document opened meanwhile: that one keeps its own path.
                             if (generation == document_generation())
                                 on_saved();
                         });
    });
}

void back_end::save_then(std::function<void()> then, std::function<void()> after_failure) {
    if (file_path().empty()) {
        go_to_save_as_window(std::move(then));
        return;
    }
    save_shown(file_path(), then, std::move(after_failure), then);
}

void back_end::go_to_open_file(const QString& file_path) {
    go_to_open_path(QFile::encodeName(file_path).toStdString());
}

void back_end::go_to_open_path(const std::string& file_path) {
    // The recent list and the title keep where the file is, whatever folder the program runs in.
    std::string path = file_path;
    if (!path.empty()) {
        std::error_code ignored;
        path = zov::resolve_shown_path(std::filesystem::absolute(path, ignored).lexically_normal().string());
    }
    // Recovered work is answered first: the file opens after it, never under its offer.
    if (offer_reading_ || offered_ || !recovered_.empty()) {
        qInfo() << "Opened once the recovered work is answered:" << QString::fromStdString(path);
        open_after_offers_ = path;
        return;
    }
    if (after_save_ends([this, path] { go_to_open_path(path); }) || refuse_while_busy())
        return;
    // The program rewrites and deletes its own files as the work changes: they are never documents.
    if (own_file_at(files(), path) != own_file::none) {
        prompt().show_ok(tr("File in use"),
                         tr("This file is the program's own copy of the work in progress, kept for "
                            "recovery after a crash, and cannot be opened as a document. Open a copy of "
                            "it instead.\n\n%1")
                             .arg(QString::fromStdString(zov::shown_path(path))));
        return;
    }
    if (!work_open()) {
        open_document(path);
        return;
    }
    prompt().show(
        tr("Opening a new file"), tr("Opening a new file, would you like to save your changes?"), tr("Yes"),
        tr("No"), tr("Cancel"),
        // Saved first: a dismissed dialog or a failed save leaves the step as it was.
        [this, path] { save_then([this, path] { open_document(path); }, {}); },
        [this, path] { open_document(path); }, [] {}, {.escape = prompt_button::tertiary});
}

bool back_end::go_to_quit() {
    // Already on its way out: the program ends once the device is back. A write being finished
    // may take a while, which the user is told again.
    if (quit_requested_) {
        if (!quit_done_ && finishing_write_)
            tell_finishing_write();
        return quit_done_;
    }
    close_preferences();
    // A busy screen (a firmware flash, a sweep) refuses the change: the window stays open. A save
    // being written ends first.
    if (after_save_ends([this] { go_to_quit(); }) || after_step_stops([this] { go_to_quit(); }) ||
        refuse_while_busy())
        return false;
    if (!work_open()) {
        quit_after_leaving();
        // The window closes once the program ends, after the device is put back.
        return quit_done_;
    }
    prompt().show(
        tr("Closing Application"), tr("Would you like to save your changes?"), tr("Yes"), tr("No"),
        tr("Cancel"),
        // Saved first, while the step still runs: a dismissed dialog or a failed save leaves the
        // program open on the step as it was. Then the step puts the device back.
        [this] { save_then([this] { quit_after_leaving(); }, {}); },
        [this] { quit_after_leaving([this] { files().drop_auto_save(); }); }, [] {},
        {.escape = prompt_button::tertiary});
    return false;
}

void back_end::go_to_close_zov_file() {
    if (current_state() == APP_STATE::LAUNCH || after_save_ends([this] { go_to_close_zov_file(); }) ||
        after_step_stops([this] { go_to_close_zov_file(); }) || refuse_while_busy())
        return;
    if (!work_open()) {
        gui().post([this] { close_document(); });
        return;
    }
    prompt().show(
        tr("Closing File"), tr("Would you like to save your changes?"), tr("Yes"), tr("No"), tr("Cancel"),
        // Saved first: a dismissed dialog or a failed save leaves the step as it was.
        [this] { save_then([this] { gui().post([this] { close_document(); }); }, {}); },
        [this] { gui().post([this] { close_document(); }); }, [] {}, {.escape = prompt_button::tertiary});
}

void back_end::go_to_save() {
    // A second Save while one is written saves again once it has ended, with the work shown then:
    // the file never holds less than the window claims saved.
    if (saving_) {
        qInfo() << "Save asked for while the document is written: saved again once that ends";
        save_again_ = true;
    } else if (file_path().empty())
        go_to_save_as_window();
    else
        save_shown(
            file_path(), [] {}, {}, [] {});
}

void back_end::go_to_save_as_window(std::function<void()> save_as_completion) {
    save_as_completion_ = std::move(save_as_completion);
    offer_saving_ = false;
    set_show_save_as(true);
}

void back_end::save_as_dismissed() {
    // A dismissed offer of the auto-save ends the offers of this run; the recovered work stays
    // for the next start.
    if (offer_saving_) {
        offered_ = nullptr;
        offer_saving_ = false;
        recovered_.clear();
        gui().post([this] { offer_recovered(); });
    }
    set_show_save_as(false);
}

void back_end::go_to_save_as(const QUrl& file_path) {
    // A folder shown with U+FFFD (its name on the disk is not text) is the one it shows.
    const std::string path =
        zov::resolve_shown_path(QFile::encodeName(with_zov3_suffix(file_path.toLocalFile())).toStdString());
    set_show_save_as(false);
    if (after_save_ends([this, file_path] { go_to_save_as(file_path); }))
        return;
    // The program deletes its own files or offers them back as recovered work: a document saved
    // there would be lost.
    if (own_file_at(files(), path) != own_file::none) {
        refuse_own_file(path);
        return;
    }
    if (offer_saving_ && offered_) {
        save_offered_auto_save(path);
        return;
    }
    save_shown(
        path,
        [this, path] {
            set_file_path(path);
            save_as_completion_();
        },
        {}, save_as_completion_);
}

void back_end::refuse_own_file(const std::string& path) {
    qInfo() << "Save As refused: the program's own file" << QString::fromStdString(zov::shown_path(path));
    // The offer's save is offered again; any other save asks for another name, its follow-up kept.
    const bool offer = std::exchange(offer_saving_, false) && offered_;
    if (offer)
        offered_ = nullptr;
    prompt().show_ok(tr("File in use"),
                     tr("This file is the program's own copy of the work in progress, kept for recovery "
                        "after a crash, and cannot be replaced by a document. Save your work under another "
                        "name.\n\n%1")
                         .arg(QString::fromStdString(zov::shown_path(path))),
                     [this, offer] {
                         gui().post([this, offer] {
                             if (offer)
                                 offer_recovered();
                             else
                                 go_to_save_as_window(save_as_completion_);
                         });
                     });
}

void back_end::save_offered_auto_save(const std::string& path) {
    offer_saving_ = false;
    // go_to_save_as let a save being written end first.
    begin_save();
    const std::shared_ptr<const zov::file> offered = std::exchange(offered_, nullptr);
    const std::string recovered_path = recovered_.empty() ? std::string() : recovered_.front();
    // The recovered document only goes to its file, listed first among the recent files to open from
    // there: the launch page shows no document, so the title names none, and work the user opened
    // meanwhile stays open with its own path and its own auto-save.
    write_off_thread(
        [offered, path](std::error_code& error) { return zov::write_document(*offered, path, error); },
        [this, offered, recovered_path, path](bool saved, std::error_code error) {
            if (!saved) {
                // Offered again once the user has read why: it may go elsewhere or be discarded.
                show_unable_to_save([this] { gui().post([this] { offer_recovered(); }); }, error);
                return;
            }
            files().record_saved_recovered(recovered_path, path, offered->info);
            emit recent_files_changed();
            // Recovered work of further runs comes next.
            if (!recovered_.empty())
                recovered_.erase(recovered_.begin());
            gui().post([this] { offer_recovered(); });
        });
}

void back_end::go_remove_recent_file(const QString& file_path) {
    const std::string path =
        QDir::toNativeSeparators(QUrl::fromLocalFile(file_path).toLocalFile()).toStdString();
    auto remove = [this, path](bool delete_file) {
        // Only a listed ZOV file is ever deleted from here.
        const auto& listed = files().recent_files();
        const bool known = std::any_of(listed.begin(), listed.end(),
                                       [&](const zov::recent_file_entry& e) { return e.file_path == path; });
        const bool deletable = known && QString::fromStdString(path).endsWith(QLatin1String(".zov3"));
        files().remove_recent_file(path, delete_file && deletable);
        gui().post([this] { emit recent_files_changed(); });
    };
    prompt().show(
        tr("Removing File"), tr("Would you like to remove the actual file source too?"), tr("Yes"), tr("No"),
        tr("Cancel"), [remove] { remove(true); }, [remove] { remove(false); }, [] {},
        {.escape = prompt_button::tertiary});
}

void back_end::go_to_data_terminal() {
    // As the launch page's tools start: at the tool's own discovery, which searches once shown.
    reset_workspace();
    set_current_data_terminal_state(DATA_TERMINAL_STATE::DISCOVERY);
}

QString back_end::download_site() {
    return download_service::site();
}

QString back_end::main_site() {
    return zov3_qml_cpp::main_site();
}

void back_end::open_website(const QUrl& url) {
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        qWarning() << "Not a web page, not opened:" << url.toString();
        return;
    }
    QDesktopServices::openUrl(url);
}

} // namespace zov3_qml_cpp
