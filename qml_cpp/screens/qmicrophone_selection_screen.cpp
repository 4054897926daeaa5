/*
 * Lists the attached microphones, lets the user pick one and configures it as the current
 * microphone. The work runs in two passes through do_work: the first lists and then hands control
 * back to the user, the second configures the picked entry. Picking a microphone, or a calibration
 * file for one that needs it, starts the second pass through on_pause_resume. Worker jobs get
 * copies and post their results back, so members are touched on the GUI thread only. Alongside,
 * the calibration folder is listed, downloaded into and deleted from, and each such change ends in
 * a fresh read of the folder.
 */
#include "qml_cpp/screens/qmicrophone_selection_screen.h"

#include <optional>
#include <stdexcept>

#include <QDebug>
#include <QPointer>
#include <QRegularExpression>

#include "core/worker_threadpool.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/shell/download_service.h"

namespace zov3_qml_cpp {
namespace {

using zov::mini_pals::acap::microphone_info;

constexpr qsub_screen::sub_screen_options options{0, 0, 0};

// The kind that needs a calibration file of its own ("Classic").
bool needs_own_calibration(const microphone_info& info) {
    return info.model == 0;
}

} // namespace

qmicrophone_selection_screen::qmicrophone_selection_screen(back_end_base& owner,
                                                           microphone_selection_links links)
    : qsub_screen(owner, RUN_ZOV_STATE::MICROPHONE_SELECTION, options), links_(std::move(links)) {}

// The unnamed last parameter carries no data; it only selects this overload, which names the steps
// before and after explicitly.
qmicrophone_selection_screen::qmicrophone_selection_screen(back_end_base& owner,
                                                           microphone_selection_links links,
                                                           quick_measurement_t)
    : qsub_screen(owner, QUICK_MEASURE_STATE::MICROPHONE_SELECTION, QUICK_MEASURE_STATE::DISCOVERY,
                  QUICK_MEASURE_STATE::QUICK_MEASURE, options),
      links_(std::move(links)) {}

qmicrophone_selection_screen::~qmicrophone_selection_screen() = default;

QString qmicrophone_selection_screen::web_download_url() const {
    return download_service::calibration_page_url().toString();
}

void qmicrophone_selection_screen::show_help() {
    owner().prompt().show_ok(
        tr("Microphone Selection Help"),
        tr("Microphone Selection tells the ZOV software which style of microphone you are using. This step "
           "is "
           "important because ZOV takes the performance of individual microphones into consideration when "
           "calculating correction curves.\n\nSome microphones feature a 6-digit serial number that allows "
           "the "
           "ZOV software to download very precise response curves for that specific microphone. If you have "
           "one of these microphones, input the serial number found on both the microphone itself and the "
           "product carton, hit 'Submit', and ZOV will automatically download the response curve for your "
           "microphone."),
        [] {});
}

void qmicrophone_selection_screen::show_list_error() {
    owner().prompt().show_ok(
        tr("Microphone Error"),
        tr("Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you "
           "have "
           "previously denied ZOV Solvane access to audio capture devices or if the current user does not "
           "have "
           "sufficient access rights to give this permission. Contact your system administrator for "
           "assistance."));
}

void qmicrophone_selection_screen::show_configure_error() {
    owner().prompt().show_ok(tr("Microphone Error"),
                             tr("Microphone Selection was unable to configure your selected microphone. It "
                                "is possible the microphone "
                                "is in use by another applicaiton or it has been disconnected. Press "
                                "'refresh devices' and try again."));
}

// microphones_listed_ decides which pass this is. It is set when a list job ends, even a failed
// one, and cleared by clean_up, so a visit lists once here and every later start configures.
void qmicrophone_selection_screen::do_work() {
    if (microphones_listed_)
        start_configure_job();
    else
        start_list_job();
}

void qmicrophone_selection_screen::start_list_job() {
    // Copied here: the connection is the back end's, changed on this thread only.
    std::shared_ptr<zov::connection_holder> connection = links_.connection ? *links_.connection : nullptr;
    // The worker never looks through this pointer: it is tested inside the posted call, on the GUI
    // thread. The screen may be destroyed while the job runs, and the result is then dropped.
    QPointer<qmicrophone_selection_screen> self(this);
    context& gui = owner().gui();
    // The factory is settled here, before the job is queued, so current_capture_enumerators is
    // called on the GUI thread and the worker only uses the copy.
    zov::microphone_enumerator_proc_impl::enumerator_factory factory = links_.capture_enumerators;
    if (!factory && links_.current_capture_enumerators)
        factory = links_.current_capture_enumerators();
    owner().pool().emplace([self, &gui, connection, factory = std::move(factory)] {
        auto result = std::make_shared<listing>();
        try {
            // Stored before start() is called, so that when start() throws the enumerator still
            // reaches the screen and a later refresh can ask it again.
            result->enumerator = std::make_shared<zov::microphone_enumerator_proc_impl>(connection, factory);
            result->microphones = result->enumerator->start();
        } catch (const std::exception& e) {
            qWarning() << "microphone listing failed:" << e.what();
            // Kept apart from an empty list: a computer without microphones gives no rows and no
            // error, while a failure shows the error prompt.
            result->failed = true;
        } catch (...) {
            result->failed = true;
        }
        gui.post([self, result] {
            if (self)
                self->on_listed(std::move(*result));
        });
    });
}

// Takes over a list job's result on the GUI thread. The rows are rebuilt from microphone_list_ in
// the same order, because the row index the view sends back is used directly as an index into that
// list.
void qmicrophone_selection_screen::on_listed(listing result) {
    if (result.enumerator)
        enumerator_ = std::move(result.enumerator);
    if (result.failed)
        show_list_error();
    else
        microphone_list_ = std::move(result.microphones);
    microphones_.clear();
    for (const microphone_info& info : microphone_list_)
        microphones_.append(std::make_unique<qt_microphone_handle>(info));
    microphones_listed_ = true;
    refresh_serial_numbers();
    emit microphones_changed();
    // A cancel made meanwhile is complete now; otherwise the user picks a microphone.
    if (stopping())
        on_work_cancelled();
    else
        on_work_failed();
}

// Copies the selection and the calibration choice, then opens the microphone on the pool. A job
// that throws for whatever reason posts a null handle, which on_configured reports to the user.
void qmicrophone_selection_screen::start_configure_job() {
    // Stays empty when nothing valid is selected; with two microphones listed, indexes 0 and 1
    // fill it, -1 and 2 do not.
    std::optional<microphone_info> entry;
    if (selected_index_ >= 0 && static_cast<std::size_t>(selected_index_) < microphone_list_.size())
        entry = microphone_list_[static_cast<std::size_t>(selected_index_)];
    // A selection of -1 wraps to a huge number here, but it is never used: entry is empty in that
    // case and the job throws before it reaches the enumerator.
    const unsigned index = static_cast<unsigned>(selected_index_);
    QPointer<qmicrophone_selection_screen> self(this);
    context& gui = owner().gui();
    // The job holds its own share of the enumerator, so a clean_up that resets the member
    // meanwhile does not destroy it under the job.
    owner().pool().emplace([self, &gui, enumerator = enumerator_, entry, index, own = needs_calibration_file_,
                            path = calibration_path_, name = calibration_file_name_] {
        std::shared_ptr<zov::microphone_handle> handle;
        try {
            if (!entry || !enumerator)
                throw std::out_of_range("no microphone selected");
            handle = own ? enumerator->select_by_serial(index, *entry, path, name)
                         : enumerator->select(index, *entry);
        } catch (const std::exception& e) {
            qWarning() << "microphone configuration failed:" << e.what();
        } catch (...) {
            qWarning() << "microphone configuration failed";
        }
        gui.post([self, handle] {
            if (self)
                self->on_configured(handle);
        });
    });
}

// Ends the configuring pass. Every path makes exactly one on_work_ call; since work_running always
// answers true, a cancel is completed only by such a call here or in on_listed.
void qmicrophone_selection_screen::on_configured(std::shared_ptr<zov::microphone_handle> handle) {
    // The user cancelled meanwhile: a microphone opened after all is let go, the cancel is complete.
    if (stopping()) {
        on_work_cancelled();
        return;
    }
    if (!handle) {
        show_configure_error();
        on_work_failed();
        return;
    }
    // Replaced only on success and before the work is reported finished, so the step that follows
    // finds the new microphone in place.
    if (links_.microphone)
        *links_.microphone = std::move(handle);
    on_work_finished();
}

// Forgets the visit, so the next do_work lists again. The calibration path and name stay, but
// without effect: they are passed on only while needs_calibration_file_ is set.
void qmicrophone_selection_screen::clean_up() {
    microphones_.clear();
    microphone_list_.clear();
    enumerator_.reset();
    microphones_listed_ = false;
    needs_calibration_file_ = false;
    selected_index_ = -1;
}

// Lists again directly on this thread with the enumerator the list job left, or empties the list
// when there is none. The old selection is dropped first because its index may mean another
// microphone in the new list.
void qmicrophone_selection_screen::on_refresh_microphone_list() {
    qDebug() << "on_refresh_microphone_list";
    if (busy()) {
        // The enumerator is in a job's hands; the job's own list follows.
        qDebug() << "refresh ignored while busy";
        return;
    }
    selected_index_ = -1;
    microphones_.clear();
    if (enumerator_) {
        try {
            // When start() throws, the assignment does not happen: the former entries stay, and
            // the rows below are rebuilt from them, so rows and list still match.
            microphone_list_ = enumerator_->start();
        } catch (const std::exception& e) {
            qWarning() << "microphone listing failed:" << e.what();
            show_list_error();
        }
    } else {
        microphone_list_.clear();
    }
    for (const microphone_info& info : microphone_list_)
        microphones_.append(std::make_unique<qt_microphone_handle>(info));
    needs_calibration_file_ = false;
    // This signal also announces selected_index, which was reset above.
    emit needs_calibration_file_changed();
    emit microphones_changed();
}

// A microphone that needs no calibration file is configured at once. For one that does, only the
// flag is raised, and configuring waits until a serial number or a browsed file is chosen.
void qmicrophone_selection_screen::on_microphone_selected(int index) {
    qDebug() << "on_microphone_selected:" << index;
    if (index < 0 || static_cast<std::size_t>(index) >= microphone_list_.size())
        return;
    selected_index_ = index;
    needs_calibration_file_ = needs_own_calibration(microphone_list_[static_cast<std::size_t>(index)]);
    emit needs_calibration_file_changed();
    if (!needs_calibration_file_)
        on_pause_resume();
}

// Checks against the rows shown, not the folder itself. After a failed read there are no rows, so
// every serial number is refused.
bool qmicrophone_selection_screen::is_listed_serial(const QString& serial) const {
    for (const auto& row : serial_numbers_.items())
        if (row->name() == serial)
            return true;
    qWarning() << "Error: serial number not listed:" << serial;
    return false;
}

// Both strings must be stored before on_pause_resume, since the configure job copies them when it
// starts.
void qmicrophone_selection_screen::use_calibration_file(const QString& path, const QString& name) {
    calibration_path_ = path.toStdString();
    calibration_file_name_ = name.toStdString();
    on_pause_resume();
}

// A serial number whose file is being removed is refused, so that configuring does not start on a
// file about to disappear.
void qmicrophone_selection_screen::on_serial_number_selected(QString serial_number) {
    qDebug() << "on_serial_number_selected" << serial_number;
    if (!is_listed_serial(serial_number) || !links_.calibration_files ||
        removing_serials_.contains(serial_number))
        return;
    const QString path = links_.calibration_files->file_path(serial_number);
    if (path.isEmpty())
        return;
    use_calibration_file(path, serial_number + QLatin1Char('.') + links_.calibration_files->extension);
}

void qmicrophone_selection_screen::go_to_open_calibration_file(QUrl file_path) {
    qDebug() << "path" << file_path;
    if (!file_path.isLocalFile()) {
        qWarning() << "Error: not a local calibration file:" << file_path;
        return;
    }
    // The name is decoded like the path: a URL ending in my%20mic.txt gives the name "my mic.txt".
    use_calibration_file(file_path.toLocalFile(), file_path.fileName(QUrl::FullyDecoded));
}

void qmicrophone_selection_screen::on_submit_serial_number(QString serial_number) {
    qDebug() << "on_submit_serial_number" << serial_number;
    // Exactly six ASCII digits: 012345 passes, 12345 and 12a456 are refused before a URL or a path
    // is made from them.
    static const QRegularExpression six_digits(QStringLiteral("^[0-9]{6}$"));
    if (!six_digits.match(serial_number).hasMatch() || !links_.downloads || !links_.calibration_files) {
        qWarning() << "Error: serial number refused:" << serial_number;
        return;
    }
    // Disabled until the download ends; both the error and the finished callback have to enable it
    // again, or no further number could be submitted.
    submit_button_.set_enabled(false);
    QPointer<qmicrophone_selection_screen> self(this);
    // The download controller outlives the screen and keeps these callbacks, so each one tests the
    // pointer first. The loading state begins with the first progress report, not with the click.
    links_.downloads->progress_callback = [self](qint64, qint64) {
        if (self)
            self->submit_button_.set_loading(true);
    };
    links_.downloads->error_callback = [self] {
        if (!self)
            return;
        self->submit_button_.set_loading(false);
        self->submit_button_.set_enabled(true);
        self->owner().prompt().show_ok(tr("Calibration file not found"),
                                       tr("Error: Unable to download calibration file"));
    };
    links_.downloads->finished_callback = [self](QString name) {
        qDebug() << "on_calibration_download_finished:" << name;
        if (!self)
            return;
        self->submit_button_.set_loading(false);
        self->submit_button_.set_enabled(true);
        // The downloaded file only becomes a row in the list; the user still selects it to start
        // configuring.
        self->refresh_serial_numbers();
    };
    links_.downloads->download(download_service::calibration_file_url(serial_number),
                               links_.calibration_files->file_path(serial_number));
}

void qmicrophone_selection_screen::on_delete_serial_number(QString serial_number) {
    qDebug() << "on_delete_serial_number" << serial_number;
    if (!is_listed_serial(serial_number) || !links_.calibration_files ||
        removing_serials_.contains(serial_number))
        return;
    // The row stays, marked, until the file is gone.
    removing_serials_.append(serial_number);
    emit serial_numbers_changed();
    QPointer<qmicrophone_selection_screen> self(this);
    links_.calibration_files->remove_file(serial_number, [self, serial_number](bool removed) {
        if (self)
            self->on_calibration_file_removed(serial_number, removed);
    });
}

// The mark is taken off whether or not the removal worked, so the number can be selected or
// deleted again if its file is still there. The refresh emits the signal that covers the marks
// too.
void qmicrophone_selection_screen::on_calibration_file_removed(const QString& serial, bool removed) {
    removing_serials_.removeAll(serial);
    if (!removed)
        owner().prompt().show_ok(tr("Calibration file not removed"),
                                 tr("The calibration file of serial number %1 could not be removed from "
                                    "this computer: its folder may not be writable.")
                                     .arg(serial));
    refresh_serial_numbers();
}

void qmicrophone_selection_screen::refresh_serial_numbers() {
    if (!links_.calibration_files)
        return;
    // Numbers the reads so that only the newest counts. If read 4 is still running when a deletion
    // starts read 5, the end of 4 finds 5 here and is ignored, and the reading flag stays set
    // until 5 ends.
    const std::uint64_t number = ++serial_listing_;
    serial_numbers_reading_ = true;
    emit serial_numbers_changed();
    QPointer<qmicrophone_selection_screen> self(this);
    // An older read that ends later, or never, is not shown.
    links_.calibration_files->list_files([self, number](file_controller::listing names) {
        if (self && number == self->serial_listing_)
            self->on_serial_numbers_read(std::move(names));
    });
}

void qmicrophone_selection_screen::on_serial_numbers_read(file_controller::listing names) {
    serial_numbers_reading_ = false;
    // No listing means the read failed; a listing without names means the folder was read and
    // holds none. Both leave the rows empty, and this flag lets the view tell them apart.
    serial_numbers_unread_ = !names;
    serial_numbers_.clear();
    if (names)
        for (const QString& name : *names)
            serial_numbers_.append(std::make_unique<qt_serial_number>(name));
    emit serial_numbers_changed();
}

} // namespace zov3_qml_cpp
