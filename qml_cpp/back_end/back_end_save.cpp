// The back end's save pipeline: Save and Save As of the work shown, written on the pool, one
// write at a time, with what was asked for meanwhile made once it ends.
#include "qml_cpp/back_end/back_end.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include <QDebug>
#include <QFile>

#include "core/atomic_file_writer.h"
#include "core/file_paths.h"
#include "qml_cpp/base/file_error_text.h"

namespace zov3_qml_cpp {

namespace {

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

bool back_end::begin_save(const std::string& path) {
    // The end, once begun, waits for no save asked for after it: the work shown is kept in the
    // auto-save instead, as the end keeps it.
    if (ended_by_request_ || quitting()) {
        qInfo() << "A save was asked for as the program ends: not started";
        return false;
    }
    if (saving()) {
        qInfo() << "A save was asked for while one is written: not started again";
        return false;
    }
    save_path_ = path;
    set_save_state(save_state::writing);
    // The user's Quit waits for this save: asked after a while whether to go on waiting, and the
    // step gives the device back beside it.
    if (quit_ == quit_state::saving_before_quit) {
        hung_save_question_.start(hung_save_delay_);
        leave_step_beside_save();
    }
    return true;
}

void back_end::set_save_state(save_state next) {
    const bool was_saving = saving();
    save_ = next;
    if (!saving())
        saving_offered_ = false;
    if (saving() != was_saving)
        emit saving_changed();
}

void back_end::outcome_gate::post(std::function<void()> step) {
    const std::lock_guard hold(lock);
    if (gui)
        gui->post(step);
}

void back_end::write_off_thread(std::string path, std::function<bool(std::error_code&)> write,
                                std::function<void(bool, std::error_code)> done) {
    files().writer.replace(
        std::move(path), zov::write_kind::document,
        [write = std::move(write), hold = hold_save_](std::error_code& error) {
            if (hold)
                hold();
            return written([&] { return write(error); });
        },
        [this, gate = outcomes_, done = std::move(done)](bool saved, std::error_code error) {
            gate->post([this, saved, error, done] { end_save(saved, [&] { done(saved, error); }); });
        });
}

void back_end::end_save(bool saved, const std::function<void()>& done) {
    // A Save asked for meanwhile follows only a save that ended well.
    const bool save_again = save_ == save_state::writing_then_again && saved;
    set_save_state(save_state::idle);
    hung_save_question_.stop();
    if (quit_ == quit_state::saving_before_quit) {
        set_quit_state(quit_state::running);
        // A failed save leaves the program open.
        if (!saved)
            turn_quit_back();
        // The question whether to wait for this save is answered by its end.
        if (asks_about_the_end())
            prompt().close();
    }
    done();
    if (quit_ == quit_state::waiting_for_save) {
        after_save_.clear();
        set_quit_state(quit_state::running);
        keep_work_and_quit();
        return;
    }
    if (save_again && !quitting()) {
        go_to_save();
        // What was made meanwhile waits for that save too.
        if (saving())
            return;
    }
    // After a failure the user reads why first.
    if (!saved || quitting()) {
        after_save_.clear();
        return;
    }
    run_after_save();
}

bool back_end::after_save_ends(std::function<void()> command, bool quit) {
    if (!saving())
        return false;
    const auto quit_waits =
        std::find_if(after_save_.begin(), after_save_.end(), [](const save_follower& f) { return f.quit; });
    if (quit) {
        // Quit again: the one waiting stands.
        if (quit_waits == after_save_.end())
            after_save_.push_back({std::move(command), true});
        return true;
    }
    qInfo() << "A file command waits for the save being written";
    // Each file command replaces the work shown: the last one asked for stands.
    if (quit_waits != after_save_.begin())
        after_save_.front() = {std::move(command), false};
    else
        after_save_.push_front({std::move(command), false});
    return true;
}

void back_end::run_after_save() {
    while (!after_save_.empty() && !quitting()) {
        // A command began another save: the others wait for it, and the Quit is made again, so that
        // it waits for that save as a Quit does (asked about it should it hang).
        if (saving() && !after_save_.back().quit)
            return;
        save_follower next;
        if (!saving()) {
            next = std::move(after_save_.front());
            after_save_.pop_front();
        } else {
            next = std::move(after_save_.back());
            after_save_.pop_back();
        }
        next.command();
    }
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
    if (!begin_save(path))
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
        write_off_thread(path, files().save_writer(std::move(copy), path),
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

void back_end::go_to_save() {
    if (refuse_while_ending())
        return;
    // A second Save while one is written saves again once it has ended, with the work shown then:
    // the file never holds less than the window claims saved.
    if (saving()) {
        qInfo() << "Save asked for while the document is written: saved again once that ends";
        set_save_state(save_state::writing_then_again);
    } else if (file_path().empty())
        go_to_save_as_window();
    else
        save_shown(
            file_path(), [] {}, {}, [] {});
}

void back_end::go_to_save_as_window(std::function<void()> save_as_completion) {
    save_as_completion_ = std::move(save_as_completion);
    // Any other dialog than the one the offer opens saves the work shown.
    if (offer_ == offer_state::saving)
        set_offer_state(offer_state::asking);
    set_show_save_as(true);
}

void back_end::save_as_dismissed() {
    // A Quit that waited for this save stays open.
    if (quit_ == quit_state::saving_before_quit && !saving()) {
        set_quit_state(quit_state::running);
        turn_quit_back();
    }
    // A dismissed offer of the auto-save ends the offers of this run; the recovered work stays
    // for the next start.
    if (offer_ == offer_state::saving) {
        set_offer_state(offer_state::none);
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
    if (refuse_while_ending() || after_save_ends([this, file_path] { go_to_save_as(file_path); }))
        return;
    // The program deletes its own files or offers them back as recovered work: a document saved
    // there would be lost.
    if (const zov::own_file own = files().own().what_is(path); own != zov::own_file::none) {
        refuse_own_file(path, own);
        return;
    }
    if (offer_ == offer_state::saving) {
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

void back_end::refuse_own_file(const std::string& path, zov::own_file own) {
    qInfo() << "Save As refused: the program's own file" << QString::fromStdString(zov::shown_path(path));
    // The offer's save is offered again; any other save asks for another name, its follow-up kept.
    const bool offer = offer_ == offer_state::saving;
    if (offer)
        set_offer_state(offer_state::none);
    const QString shown = QString::fromStdString(zov::shown_path(path));
    prompt().show_ok(
        tr("File in use"),
        own == zov::own_file::auto_save || own == zov::own_file::recovered
            ? tr("This file is the program's own copy of the work in progress, kept for recovery "
                 "after a crash, and cannot be replaced by a document. Save your work under "
                 "another name.\n\n%1")
                  .arg(shown)
            : tr("This file is one the program keeps for itself, and cannot be replaced by a "
                 "document. Save your work under another name.\n\n%1")
                  .arg(shown),
        [this, offer] {
            gui().post([this, offer] {
                if (offer)
                    offer_recovered();
                else
                    go_to_save_as_window(save_as_completion_);
            });
        });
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

} // namespace zov3_qml_cpp
