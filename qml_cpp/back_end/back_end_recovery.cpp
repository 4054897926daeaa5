// The back end's auto-save and recovery: the work shown kept a moment after the user's input,
// and at start the offers of the work an earlier run left ("Autosave exists"), one at a time.
#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/behaviour_seams.h"

#include <memory>
#include <set>
#include <utility>

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include "core/atomic_file_writer.h"
#include "core/file_paths.h"
#include "qml_cpp/base/file_error_text.h"

namespace zov3_qml_cpp {

namespace {

// The dialogs' folder as stored in the settings: a plain path, or an address an earlier run wrote.
QUrl folder_url(const QString& stored) {
    if (stored.isEmpty())
        return {};
    const QUrl url(stored);
    return url.isLocalFile() ? url : QUrl::fromLocalFile(stored);
}

} // namespace

bool back_end::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchEnd:
        if (work_open() && !quitting())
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
    if (seams().auto_save_after_input && !seams().auto_save_after_input())
        return;
    if (quitting() || !work_open() || !zov::auto_save_due(document().profile_progress))
        return;
    // A step at work (a sweep) saves at its own points, where what it holds is whole.
    if (current_screen() && current_screen()->busy())
        return;
    const unsigned generation = document_generation();
    auto asked = std::make_shared<int>();
    auto_save_asked_ = asked;
    with_shown_document([this, generation, asked](const zov::persisted_file* shown) {
        // The work may have been closed or replaced while the step applied its changes.
        if (shown && generation == document_generation() && work_open() && !quitting())
            files().update_auto_save(*shown);
    });
}

bool back_end::auto_save_settled() const {
    return !auto_save_timer_.isActive() && auto_save_asked_.expired() && !files().auto_save_pending();
}

void back_end::tell_auto_save_failed(std::error_code error) {
    QString message = tr("Your work could not be kept for recovery after a crash. It stays open: save it "
                         "to a file to keep it.");
    const QString reason = file_error_text(error);
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n") + reason;
    prompt().show_ok(tr("Unable to auto-save"), message);
}

void back_end::offer_auto_save() {
    // Set aside, the recovered work outlives whatever this run auto-saves, saves or closes. The
    // disk's part runs on the writer; nothing is offered, nor a handed file opened, until it ends.
    set_offer_state(offer_state::reading);
    files().set_aside_auto_save([this, gate = outcomes_](std::vector<std::string> recovered) {
        gate->post([this, recovered = std::move(recovered)] {
            recovered_ = recovered;
            set_offer_state(offer_state::none);
            offer_recovered();
        });
    });
    // The dialogs open a folder only from an address with the file scheme.
    last_used_file_path_ = folder_url(QString::fromStdString(settings().load().last_used_file_path));
    if (last_used_file_path_.isEmpty())
        last_used_file_path_ =
            QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void back_end::offer_recovered() {
    // One offer at a time: the next once this one is answered.
    if (offer_ != offer_state::none)
        return;
    if (recovered_.empty()) {
        // Files asked for meanwhile open now that nothing recovered is left unanswered.
        check_handed_later();
        return;
    }
    set_offer_state(offer_state::reading);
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
    set_offer_state(offer_state::none);
    // The offers ended while it was read.
    if (recovered_.empty() || recovered_.front() != path) {
        offer_recovered();
        return;
    }
    if (!document) {
        // Kept under a name no start offers again, said once it is; the others still come.
        set_offer_state(offer_state::reading);
        files().set_aside_unreadable(path, [this, path, gate = outcomes_](std::string aside) {
            gate->post([this, path, aside] {
                set_offer_state(offer_state::none);
                if (recovered_.empty() || recovered_.front() != path) {
                    offer_recovered();
                    return;
                }
                recovered_.erase(recovered_.begin());
                prompt().show_ok(
                    tr("Recovered work unreadable"),
                    tr("Work recovered from an earlier run cannot be read. It was kept as:\n\n%1")
                        .arg(QString::fromStdString(zov::shown_path(aside))),
                    [this] { gui().post([this] { offer_recovered(); }); });
            });
        });
        return;
    }
    offered_ = std::move(document);
    set_offer_state(offer_state::asking);
    prompt().show(
        tr("Autosave exists"),
        tr("Save or discard progress?") + QStringLiteral("\n\n") + describe_recovered(path, *offered_),
        tr("Save"), tr("Discard"), QString(),
        [this] {
            gui().post([this] {
                go_to_save_as_window();
                // Only the dialog opened here saves the offered document.
                if (offer_ == offer_state::asking)
                    set_offer_state(offer_state::saving);
            });
        },
        [this] { gui().post([this] { discard_auto_save(); }); }, {});
}

void back_end::set_offer_state(offer_state next) {
    // The offered document lives only while it is asked about or saved.
    if (next != offer_state::asking && next != offer_state::saving)
        offered_ = nullptr;
    offer_ = next;
}

void back_end::discard_auto_save() {
    set_offer_state(offer_state::none);
    if (!recovered_.empty()) {
        // Removed on the writer, which logs a failure; the next offer does not wait for it. Work
        // that stays is offered again at the next start.
        files().discard_recovered(recovered_.front());
        recovered_.erase(recovered_.begin());
    }
    gui().post([this] { offer_recovered(); });
}

void back_end::save_offered_auto_save(const std::string& path) {
    const std::shared_ptr<const zov::file> offered = offered_;
    set_offer_state(offer_state::none);
    // go_to_save_as let a save being written end first. As the program ends, the work stays set
    // aside, offered again at the next start.
    if (!begin_save(path))
        return;
    saving_offered_ = true;
    const std::string recovered_path = recovered_.empty() ? std::string() : recovered_.front();
    // The recovered document only goes to its file, listed first among the recent files to open from
    // there: the launch page shows no document, so the title names none, and work the user opened
    // meanwhile stays open with its own path and its own auto-save.
    write_off_thread(
        path, [offered, path](std::error_code& error) { return zov::write_document(*offered, path, error); },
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

} // namespace zov3_qml_cpp
