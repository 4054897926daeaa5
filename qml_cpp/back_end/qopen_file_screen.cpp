#include "qml_cpp/back_end/qopen_file_screen.h"

#include <algorithm>
#include <cerrno>
#include <future>
#include <stdexcept>
#include <utility>

#include <unistd.h>

#include <QPointer>

#include "core/atomic_file_writer.h"
#include "core/disk_reads.h"
#include "core/file_paths.h"
#include "core/kept_copy_records.h"
#include "core/named_logger.h"
#include "core/time_source.h"
#include "file_management/document_json.h"
#include "file_management/json_file.h"
#include "file_management/own_files.h"
#include "qml_cpp/back_end/back_end_core.h"
#include "qml_cpp/back_end/behaviour_seams.h"
#include "qml_cpp/base/gui_thread_context.h"

namespace zov3_qml_cpp {

namespace {
ZOV_DEFINE_LOGGER(open_file_log, "qopen_file_screen");

// How soon a job whose step was left notices it while the page shows out its time.
constexpr auto sleep_slice = std::chrono::milliseconds(50);

// What the read of the file found, off the pool.
struct file_read {
    std::optional<zov::persisted_file> document;
    zov::file_read_result result = zov::file_read_result::ok;
    std::vector<std::string> kept; // beside a file that did not read
    std::vector<std::string> left; // beside a file that read whole
};

// Reads the file on a reader thread that nothing joins: a disk that stops answering, or a large file
// parsed on a slow machine, holds neither the job nor the end of the program, whose pool waits for its
// jobs. The job waits in slices and gives up once the step is left.
file_read read_unless_left(const std::string& path, const std::atomic<bool>& stop) {
    auto promise = std::make_shared<std::promise<file_read>>();
    std::future<file_read> reading = promise->get_future();
    const bool started = zov::read_off_thread([path, promise] {
        file_read found;
        try {
            zov::reaching_disk(path);
            found.document = zov::read<zov::persisted_file>(path, &found.result);
            // A save that never ended kept what the file held before beside it.
            if (!found.document && found.result != zov::file_read_result::in_use)
                found.kept = zov::kept_copies(path);
            // Copies that earlier saves of the file which never ended left, not named to the user yet.
            if (found.document)
                found.left = zov::own_files::untold_kept_copies(path);
            promise->set_value(std::move(found));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    if (!started)
        throw std::runtime_error("the file could not be read");
    while (reading.wait_for(sleep_slice) != std::future_status::ready)
        if (stop.load())
            throw zov::calculations::calculation_stopped();
    return reading.get();
}

// An empty progress list, or a profile still at stage 0 or 1.
bool measurements_incomplete(const zov::persisted_file& document) {
    const auto& progress = document.profile_progress;
    return progress.empty() || std::any_of(progress.begin(), progress.end(), [](const auto& entry) {
               return static_cast<int>(entry.second) <= 1;
           });
}
} // namespace

qopen_file_screen::qopen_file_screen(back_end_core& owner, qt_device_information& device)
    : qsub_screen(owner, RUN_ZOV_STATE::OPENING_FILE, APP_STATE::LAUNCH, sub_screen_options{0, 0, 0}),
      core_(owner), device_(device) {}

void qopen_file_screen::show_help() {
    owner().prompt().show_ok(tr("Open File Help"), tr("Open File allows you to open an ZOV measurement and "
                                                      "correction that was previously saved."));
}

void qopen_file_screen::do_work() {
    const std::string path = core_.opening_path();
    auto opened = std::make_shared<zov::persisted_file>();
    auto text = std::make_shared<std::shared_ptr<const std::string>>();
    auto kept = std::make_shared<std::vector<std::string>>();
    auto in_use = std::make_shared<bool>(false);
    auto left = std::make_shared<std::vector<std::string>>();
    // A visit of its own: the job of an earlier one may still be on its way out.
    stop_->store(true);
    stop_ = std::make_shared<std::atomic<bool>>(false);
    zov::worker_threadpool& pool = owner().pool();
    context& gui = owner().gui();
    QPointer<qopen_file_screen> self(this);
    run_job_then(
        [path, opened, text, kept, in_use, left, stop = stop_, &pool, &gui, self] {
            const auto start = zov::time_now();
            const auto throw_if_left = [&stop] {
                if (stop->load())
                    throw zov::calculations::calculation_stopped();
            };
            file_read read = read_unless_left(path, *stop);
            if (read.result == zov::file_read_result::in_use) {
                *in_use = true;
                throw std::runtime_error("another program is writing the file");
            }
            if (!read.document) {
                *kept = std::move(read.kept);
                throw std::runtime_error("the file could not be read");
            }
            throw_if_left();
            *opened = std::move(*read.document);
            *left = std::move(read.left);
            // The list and the page change on the GUI thread, unless the step was left meanwhile.
            gui.post([self, stop, path, info = opened->info] {
                if (self && !stop->load())
                    self->on_read(path, info);
            });
            if (!opened->load_file(pool, &open_file_log, stop.get()))
                throw std::runtime_error("the file's results could not be rebuilt");
            throw_if_left();
            // What the file holds as this program writes it: work that still holds just that needs
            // no auto-save.
            try {
                *text = std::make_shared<const std::string>(zov::document_text(*opened));
            } catch (const std::exception& e) {
                ZOV_WARN(open_file_log, "the opened document cannot be written back: {}", e.what());
            }
            // The page shows for its shortest time, in short sleeps, so that a leave is not kept waiting.
            auto until = start + minimum_display;
            if (seams().open_file_page_until)
                until = seams().open_file_page_until(until);
            for (auto now = zov::time_now(); now < until && !stop->load(); now = zov::time_now())
                zov::sleep_for(std::min<zov::time_source::clock::duration>(until - now, sleep_slice));
        },
        [this, path, opened, text, kept, in_use, left](std::optional<QString> failure) {
            saved_text_ = *text;
            kept_copies_ = std::move(*kept);
            in_use_ = *in_use;
            left_copies_ = std::move(*left);
            on_job_end(path, opened, std::move(failure));
        });
}

void qopen_file_screen::clean_up() {
    stop_->store(true);
}

void qopen_file_screen::on_read(const std::string& path, const zov::device_description& info) {
    core_.files().record_opened(path, info);
    device_.set(info);
}

void qopen_file_screen::on_job_end(const std::string& path,
                                   const std::shared_ptr<zov::persisted_file>& opened,
                                   std::optional<QString> failure) {
    if (failure) {
        ZOV_WARN(open_file_log, "{}: {}", zov::shown_path(path), failure->toStdString());
        show_corrupted(path);
        return;
    }
    if (!left_copies_.empty()) {
        show_left_copies(std::exchange(left_copies_, {}), [this, path, opened] { on_opened(path, opened); });
        return;
    }
    on_opened(path, opened);
}

void qopen_file_screen::show_left_copies(std::vector<std::string> copies, std::function<void()> then) {
    QStringList shown;
    for (const std::string& copy : copies)
        shown << QString::fromStdString(zov::shown_path(copy));
    zov::worker_threadpool& pool = owner().pool();
    auto named = std::make_shared<const std::vector<std::string>>(std::move(copies));
    // Named once: kept, they are not named again; removed, their records go with them.
    owner().prompt().show(
        tr("Copies of earlier saves"),
        tr("Saves of this file that did not end kept what the file held before them in these copies. The "
           "file itself opened whole.\n\n%1\n\nRemove the copies?")
            .arg(shown.join(QLatin1Char('\n'))),
        tr("Remove"), tr("Keep"), QString(),
        [&pool, named, then] {
            (void)pool.emplace([named] {
                for (const std::string& copy : *named)
                    if (::unlink(copy.c_str()) == 0 || errno == ENOENT)
                        zov::forget_kept_copy(copy);
            });
            then();
        },
        [&pool, named, then] {
            (void)pool.emplace([named] { zov::mark_kept_copies_told(*named); });
            then();
        },
        {}, {.escape = prompt_button::secondary});
}

void qopen_file_screen::on_opened(const std::string& path,
                                  const std::shared_ptr<zov::persisted_file>& opened) {
    if (measurements_incomplete(*opened)) {
        owner().prompt().show_ok(tr("Incomplete Measurements Detected"),
                                 tr("The file you have opened has an incomplete measurement.\n\nClick OK to "
                                    "connect to a device and resume measurements."),
                                 [this, path, opened] { finish(path, opened); });
        return;
    }
    finish(path, opened);
}

void qopen_file_screen::show_corrupted(const std::string& path) {
    // A file being written by another program is whole once that write ends.
    if (in_use_) {
        owner().prompt().show_ok(tr("File in use"),
                                 tr("Another program is saving this file. Open it again once the save "
                                    "has ended.\n\n%1")
                                     .arg(QString::fromStdString(zov::shown_path(path))),
                                 [this] { on_work_cancelled(); });
        return;
    }
    QString message = tr("Unable to open the file. The file location is not found or the file is "
                         "corrupt.\n\n%1")
                          .arg(QString::fromStdString(path));
    if (!kept_copies_.empty()) {
        QStringList copies;
        for (const std::string& copy : kept_copies_)
            copies << QString::fromStdString(zov::shown_path(copy));
        message += QStringLiteral("\n\n") +
                   tr("What the file held before a save that did not end was kept as:\n\n%1")
                       .arg(copies.join(QLatin1Char('\n')));
    }
    owner().prompt().show_ok(tr("File Corrupted"), message, [this] { on_work_cancelled(); });
}

void qopen_file_screen::finish(const std::string& path, const std::shared_ptr<zov::persisted_file>& opened) {
    on_work_finished([this, path, opened] {
        core_.reset_workspace();
        core_.document() = std::move(*opened);
        core_.files().set_saved_document(std::move(saved_text_));
        // Only a document that opened takes the path, and with it the title.
        core_.set_file_path(path);
    });
}

} // namespace zov3_qml_cpp
