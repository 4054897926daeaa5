#include "qml_cpp/back_end/back_end.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>

#include "core/file_paths.h"
#include "qml_cpp/base/file_error_text.h"
#include "qml_cpp/data/product_pages.h"
#include "qml_cpp/shell/download_service.h"

namespace zov3_qml_cpp {

back_end::back_end(options given) : back_end_model_impl(std::move(given)) {
    connect(this, &back_end::recent_files_changed, launch_screen(), &qlaunch_screen::refresh_recent_files);
    auto_save_timer_.setSingleShot(true);
    auto_save_timer_.setInterval(2000);
    connect(&auto_save_timer_, &QTimer::timeout, this, &back_end::auto_save_shown);
    hung_save_question_.setSingleShot(true);
    connect(&hung_save_question_, &QTimer::timeout, this, &back_end::ask_about_hung_save);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
    outcomes_->gui = &gui();
    // Told on a worker; said on the GUI thread. Unset before this object goes.
    files().on_auto_save_failure([this, &gui = gui()](std::error_code error) {
        gui.post([this, error] { tell_auto_save_failed(error); });
    });
    // What may clear the way for a handed file: a new state or step (whose work is watched), a
    // question answered, a save ended, a dialog closed.
    const auto changed = [this] {
        handing_ = false;
        check_handed_later();
    };
    const auto step_changed = [this, changed] {
        disconnect(std::exchange(handed_busy_watch_, {}));
        if (qscreen_base* screen = current_screen())
            handed_busy_watch_ = connect(screen, &qscreen_base::busy_changed, this, changed);
        changed();
    };
    handed_watches_ = {
        connect(this, &back_end_core::current_state_changed, this, step_changed),
        connect(this, &back_end_core::current_run_zov_state_changed, this, step_changed),
        connect(this, &back_end_core::current_quick_measure_state_changed, this, step_changed),
        connect(this, &back_end_core::current_reset_equalization_state_changed, this, step_changed),
        connect(this, &back_end_core::current_firmware_update_state_changed, this, step_changed),
        connect(this, &back_end_core::current_pairing_tool_state_changed, this, step_changed),
        connect(this, &back_end_core::current_data_terminal_state_changed, this, step_changed),
        connect(&prompt(), &qprompt::active_changed, this, changed),
        connect(this, &back_end::saving_changed, this, changed),
        connect(this, &back_end::show_save_as_changed, this, changed),
    };
    offer_auto_save();
}

back_end::~back_end() {
    give_back_handed();
    for (const QMetaObject::Connection& watch : handed_watches_)
        disconnect(watch);
    disconnect(handed_busy_watch_);
    files().on_auto_save_failure(nullptr);
    const std::lock_guard lock(outcomes_->lock);
    outcomes_->gui = nullptr;
}

bool back_end::work_open() const {
    // Before the device's model is known there is nothing that could be written.
    return current_state() == APP_STATE::RUN_ZOV && run_zov_state() != RUN_ZOV_STATE::DISCOVERY &&
           !document().measurement_metadata.model_name.empty();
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
    // A Close asked again while this one waited is done by it: its question, waiting behind
    // another, would otherwise show over the launch page and save a document no longer there.
    prompt().withdraw(prompt_purpose::close, document_generation());
    // The Quit's question, shown once this Close was answered, stays: its answer goes on with the
    // Quit, which has no work left to save.
    if (prompt().active() && prompt().about().purpose != prompt_purpose::quit)
        prompt().close();
    set_file_path({});
    set_current_state(APP_STATE::LAUNCH, {});
    emit recent_files_changed();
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
    if (refuse_while_ending())
        return;
    // Recovered work is answered first: the file opens after it, never under its offer, after
    // any other file asked for meanwhile.
    if (offer_ != offer_state::none || !recovered_.empty()) {
        qInfo() << "Opened once the recovered work is answered:" << QString::fromStdString(path);
        handed_.push_back({path, {}});
        return;
    }
    if (after_save_ends([this, path] { go_to_open_path(path); }) || refuse_while_busy())
        return;
    // The program rewrites and deletes its own files as the work changes: they are never documents.
    if (const zov::own_file own = files().own().what_is(path); own != zov::own_file::none) {
        const QString shown = QString::fromStdString(zov::shown_path(path));
        prompt().show_ok(
            tr("File in use"),
            own == zov::own_file::auto_save || own == zov::own_file::recovered
                ? tr("This file is the program's own copy of the work in progress, kept for "
                     "recovery after a crash, and cannot be opened as a document. Open a copy of "
                     "it instead.\n\n%1")
                      .arg(shown)
                : tr("This file is one the program keeps for itself, not a document, and "
                     "cannot be opened.\n\n%1")
                      .arg(shown));
        return;
    }
    if (!work_open()) {
        open_document(path);
        return;
    }
    prompt().show(
        tr("Opening a new file"), tr("Opening a new file, would you like to save your changes?"), tr("Yes"),
        tr("No"), tr("Cancel"),
        // Saved first: a dismissed dialog or a failed save leaves the step as it was. Work closed
        // while the question waited behind another has nothing to save.
        [this, path] {
            if (!work_open()) {
                open_document(path);
                return;
            }
            save_then([this, path] { open_document(path); }, {});
        },
        [this, path] { open_document(path); }, [] {}, {.escape = prompt_button::tertiary},
        {prompt_purpose::open, document_generation()});
}

namespace {

// The program ends before it opened `path`: its start takes it back. One that has gone cannot, and
// nobody opens the file, so the log names it. Whether the start took it.
bool give_back_to_its_start(const std::string& path, const handed_answer& told) {
    if (told(false)) {
        qInfo() << "A file handed to the program goes back to its start, which opens it once this one has "
                   "ended:"
                << QString::fromStdString(path);
        return true;
    }
    qWarning() << "A file handed to the program is not opened: the program ends first, and the start that "
                  "handed it has gone:"
               << QString::fromStdString(path);
    return false;
}

} // namespace

void back_end::open_handed(const std::string& path, handed_answer told) {
    if (path.empty())
        return;
    if (quitting() && told) {
        // One whose start has gone stays, as do those handed before the end.
        if (!give_back_to_its_start(path, told))
            handed_.push_back({path, nullptr});
        return;
    }
    qInfo() << "A file handed to the program opens once it can be shown:" << QString::fromStdString(path);
    handed_.push_back({path, std::move(told)});
    open_next_handed();
}

void back_end::give_back_handed() {
    // One whose start has gone stays, never to open: the program only ends from here.
    std::erase_if(handed_, [](handed_file& file) {
        return file.told && give_back_to_its_start(file.path, std::exchange(file.told, nullptr));
    });
}

bool back_end::can_open_handed() {
    const APP_STATE state = current_state();
    // The start keeps its files until the first-start windows are done (start_up.h).
    if (state == APP_STATE::CLOSING || quit_ != quit_state::running)
        return false;
    if (offer_ != offer_state::none || !recovered_.empty() || saving() || show_save_as_)
        return false;
    if (prompt().active() || (current_screen() && current_screen()->busy()))
        return false;
    // The file being opened is shown first.
    return !(state == APP_STATE::RUN_ZOV && run_zov_state() == RUN_ZOV_STATE::OPENING_FILE);
}

void back_end::open_next_handed() {
    if (handing_ || !can_open_handed())
        return;
    if (handed_.empty()) {
        // The Quit asked while handed files waited comes once they are shown.
        if (std::exchange(quit_after_handed_, false))
            go_to_quit();
        return;
    }
    handed_file next = std::move(handed_.front());
    handed_.pop_front();
    if (next.told)
        next.told(true);
    // Held until what this file changes (the state, a question) is seen.
    handing_ = true;
    go_to_open_path(next.path);
}

void back_end::check_handed_later() {
    if ((handed_.empty() && !quit_after_handed_) || handed_check_posted_)
        return;
    handed_check_posted_ = true;
    // Once the change has run its course: a state's completion, a question's button.
    gui().post([this] {
        handed_check_posted_ = false;
        open_next_handed();
    });
}

void back_end::go_to_close_zov_file() {
    if (refuse_while_ending() || current_state() == APP_STATE::LAUNCH ||
        after_save_ends([this] { go_to_close_zov_file(); }) ||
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
        [this] { gui().post([this] { close_document(); }); }, [] {}, {.escape = prompt_button::tertiary},
        {prompt_purpose::close, document_generation()});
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
    if (refuse_while_ending())
        return;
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
