#include "qml_cpp/screens/qcalculate_screen.h"

#include <utility>

#include <QPointer>

#include "core/named_logger.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/base/gui_thread_context.h"

namespace zov3_qml_cpp {

namespace {
ZOV_DEFINE_LOGGER(qcalculate_screen_log, "qcalculate_screen");
} // namespace

qcalculate_screen::qcalculate_screen(back_end_base& owner, document_access document)
    : qsub_screen(owner, RUN_ZOV_STATE::CALCULATING, sub_screen_options{0, 0, -1},
                  posted(owner, &back_end_base::go_to_next_state),
                  // Back to the measured curves, where the document can be saved or measured again;
                  // the wizard's way back from here would be the launch page, which drops it.
                  owner.gui().shim([this] {
                      this->owner().set_current_run_zov_state(RUN_ZOV_STATE::MEASUREMENT_REVIEW,
                                                              document_().current_profile);
                  })),
      document_(std::move(document)) {}

void qcalculate_screen::show_help() {
    owner().prompt().show_ok(
        tr("Calculation Help"),
        tr("Calculate is the step where your ZOV correction curves are created. Here, the custom settings "
           "you "
           "configured in the last step are applied to your real in-room measurements to  adjust the output "
           "of each speaker or subwoofer so it matches its target curve as closely as possible."));
}

void qcalculate_screen::do_work() {
    // Copied here, so the open document is only ever touched on the GUI thread.
    auto copy = std::make_shared<zov::persisted_file>(document_());
    working_copy_ = copy;
    zov::worker_threadpool& pool = owner().pool();
    run_job_then(
        [copy, &pool] {
            copy->calculate({&pool, &qcalculate_screen_log, nullptr, nullptr});
        },
        [this, copy](std::optional<QString> failure) { on_job_end(copy, std::move(failure)); });
}

void qcalculate_screen::on_job_end(const std::shared_ptr<zov::persisted_file>& copy,
                                   std::optional<QString> failure) {
    // Cancelled meanwhile: the step is left (or on its way out) without the calculation, whatever
    // became of it.
    if (work_state() == cancelling)
        leave_stopped_work();
    if (work_state() == cancelling || work_state() == cancelled)
        return;
    if (failure) {
        report_work_error(*failure);
        return;
    }
    // The job is over: its copy is handed over rather than copied again on the GUI thread.
    document_() = std::move(*copy);
    on_work_finished();
}

void qcalculate_screen::report_work_error(const QString& detail) {
    ZOV_ERROR(qcalculate_screen_log, "the calculation failed: {}", detail.toStdString());
    // The open document was never touched: Continue tries again, Cancel goes back with it.
    owner().prompt().show_ok(
        tr("Calculation Failed"),
        tr("The correction could not be calculated from these measurements. Your document "
           "is kept as it was: try again with Continue, or go back with Cancel and save "
           "or measure again."));
    if (work_state() == cancel_pending)
        on_work_finished();
    else
        on_work_failed();
}

bool qcalculate_screen::cancel_work() {
    // Nothing of the user's is in the calculation: the step is not kept waiting for it.
    owner().gui().post([self = QPointer<qcalculate_screen>(this), visit = visits_ended_] {
        if (self && self->visits_ended_ == visit && self->work_state() == cancelling)
            self->leave_stopped_work();
    });
    return true;
}

void qcalculate_screen::clean_up() {
    ++visits_ended_;
    working_copy_.reset();
}

} // namespace zov3_qml_cpp
