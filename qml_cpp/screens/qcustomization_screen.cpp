#include "qml_cpp/screens/qcustomization_screen.h"

#include <mutex>
#include <utility>

#include "core/worker_threadpool.h"

namespace zov3_qml_cpp {

qcustomization_screen::qcustomization_screen(back_end_base& owner, RUN_ZOV_STATE state,
                                             document_access document, zov::named_logger& logger)
    : qsub_screen(owner, state, sub_screen_options{0, 0, -1}), document_(std::move(document)),
      step_(static_cast<int>(state)), logger_(logger) {}

qcustomization_screen::~qcustomization_screen() = default;

namespace {

std::mutex follower_mutex;
std::shared_ptr<const qcustomization_screen::apply_follower> follower;

} // namespace

void qcustomization_screen::follow_applies_with(apply_follower follow) {
    const std::lock_guard lock(follower_mutex);
    follower = follow ? std::make_shared<const apply_follower>(std::move(follow)) : nullptr;
}

qcustomization_screen::apply_step qcustomization_screen::applying() const {
    std::shared_ptr<const apply_follower> follow;
    {
        const std::lock_guard lock(follower_mutex);
        follow = follower;
    }
    if (!follow)
        return make_apply();
    return [apply = make_apply(), follow, step = step_](zov::persisted_file& document,
                                                        const zov::calculations::calculator_base_args& args) {
        apply(document, args);
        (*follow)(step, document);
    };
}

std::optional<zov::profile_stage> qcustomization_screen::stage_needed() const {
    return std::nullopt;
}

void qcustomization_screen::release() {}

zov::calculations::calculator_base_args
qcustomization_screen::args_of(const zov::persisted_file& document) const {
    return {&owner().pool(), &logger_, document.settings,
            document.measurement_metadata.measurement_context.get()};
}

void qcustomization_screen::on_ready() {
    applied_ = false;
    valid_count_ = 0;
    deferred_ = nullptr;
    // Busy until every page is drawn: the step cannot be left half-built.
    set_state(initializing);
    prepare();
}

void qcustomization_screen::prepare() {
    const zov::persisted_file& document = document_();
    const std::optional<zov::profile_stage> stage = stage_needed();
    const zov::speaker_profile* profile = document.current_profile;
    if (!stage || profile == nullptr) {
        bind_now();
        return;
    }
    // A profile already past the stage has nothing to run: the pages are bound
    // on a later turn, as after a job, without copying the document.
    const zov::profile_stage* reached = document.profile_progress.try_get(profile);
    if (reached && static_cast<int>(*reached) > static_cast<int>(*stage)) {
        QMetaObject::invokeMethod(
            this,
            [this, visit = visit_] {
                if (visit == visit_)
                    bind_now();
            },
            Qt::QueuedConnection);
        return;
    }
    // The earlier stages run on a copy, so the GUI thread never waits for the pool.
    auto copy = std::make_shared<zov::persisted_file>(document);
    const zov::calculations::calculator_base_args args = args_of(*copy);
    run_job_then([copy, args, profile, bound = *stage] { copy->advance_to_stage(args, profile, bound); },
                 [this, copy](const std::optional<QString>& failure) {
                     if (failure) {
                         report_work_error(*failure);
                         return;
                     }
                     document_() = std::move(*copy);
                     bind_now();
                 });
}

void qcustomization_screen::bind_now() {
    if (settings_) {
        auto old = std::move(settings_);
        emit settings_changed();
    }
    keep_alive_.reset();
    replot_ = nullptr;
    valid_count_ = 0;
    bound_ = false;
    try {
        const zov::persisted_file& document = document_();
        args_ = args_of(document);
        bind(document, args_);
    } catch (const std::exception& error) {
        report_work_error(QString::fromStdString(error.what()));
        return;
    }
    // Without pages no valid signal comes: the step is ready at once.
    draw_once_all_valid();
}

void qcustomization_screen::watch(QSettingsGraph* page) {
    connect(page->graph(), &qgraph::valid_changed, this, &qcustomization_screen::on_page_valid);
}

void qcustomization_screen::watch(qsettings_room_3d* page) {
    connect(page->room(), &qt_3d_room::valid_changed, this, &qcustomization_screen::on_page_valid);
}

void qcustomization_screen::on_page_valid(bool valid) {
    valid_count_ += valid ? 1 : -1;
    if (valid)
        draw_once_all_valid();
}

void qcustomization_screen::draw_once_all_valid() {
    if (!bound_ || !settings_ || valid_count_ != settings_->rowCount())
        return;
    // Once per visit: a page that comes back later is not drawn again.
    if (auto replot = std::exchange(replot_, nullptr)) {
        replot();
        on_work_failed();
    } else if (settings_->rowCount() == 0) {
        on_work_failed();
    }
}

void qcustomization_screen::do_work() {
    if (!bound_) {
        // The pages could not be built: Continue builds them again.
        prepare();
        return;
    }
    auto copy = std::make_shared<zov::persisted_file>(document_());
    const zov::calculations::calculator_base_args args = args_of(*copy);
    run_job_then([copy, args, apply = applying()] { apply(*copy, args); },
                 [this, copy](const std::optional<QString>& failure) { on_applied(*copy, failure); });
}

void qcustomization_screen::on_applied(zov::persisted_file& result, const std::optional<QString>& failure) {
    if (failure) {
        // The leave that waited for the apply does not happen: the user sees why and may retry.
        deferred_ = nullptr;
        report_work_error(*failure);
        return;
    }
    document_() = std::move(result);
    args_ = args_of(document_());
    applied_ = true;
    if (!deferred_) {
        on_work_finished();
        return;
    }
    on_work_failed();
    auto change = std::exchange(deferred_, nullptr);
    const unsigned visit = visit_;
    change();
    // The change did not leave the step (a save whose dialog was dismissed): later edits apply again.
    if (visit == visit_)
        applied_ = false;
}

bool qcustomization_screen::intercept_leave(std::function<void()> proceed) {
    if (applied_ || !bound_ || unchanged(document_()))
        return false;
    deferred_ = std::move(proceed);
    on_pause_resume();
    return true;
}

bool qcustomization_screen::shown_document(shown_document_handler shown) {
    if (applied_ || !bound_ || unchanged(document_()))
        return false;
    auto copy = std::make_shared<zov::persisted_file>(document_());
    const zov::calculations::calculator_base_args args = args_of(*copy);
    // The save waits for it even when the user leaves the step meanwhile.
    run_side_job_then([copy, args, apply = applying()] { apply(*copy, args); },
                      [this, copy, shown = std::move(shown)](const std::optional<QString>& failure) {
                          if (failure) {
                              ZOV_WARN(logger_, "the changes could not be applied for a save: {}",
                                       failure->toStdString());
                              shown(nullptr);
                              return;
                          }
                          shown(copy);
                      });
    return true;
}

void qcustomization_screen::clean_up() {
    ++visit_;
    replot_ = nullptr;
    bound_ = false;
    deferred_ = nullptr;
    auto model = std::move(settings_);
    emit settings_changed();
    model.reset();
    keep_alive_.reset();
    release();
}

} // namespace zov3_qml_cpp
