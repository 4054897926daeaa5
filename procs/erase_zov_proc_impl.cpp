/*
 * Sends the erase commands of the device's profile through run_session(), the session routine
 * inherited from upload_session_base, as an asynchronous task. The base takes the holder and the
 * error, canceled and completed callbacks, while this class keeps the progress callback and passes
 * it on at each start. Callers get the object from make_erase_proc() as an upload_proc.
 */
#include "procs/erase_zov_proc_impl.h"

namespace zov {

ZOV_DEFINE_LOGGER(erase_log, "ERASE_ZOV");

erase_zov_proc_impl::erase_zov_proc_impl(std::shared_ptr<connection_holder> h, error_callback error,
                                         std::function<void()> canceled, std::function<void()> completed,
                                         progress_callback progress)
    : upload_session_base(std::move(h), std::move(error), std::move(canceled), std::move(completed),
                          erase_log),
      on_progress(std::move(progress)) {}

erase_zov_proc_impl::~erase_zov_proc_impl() {
    // The task is ended here and not left to a base destructor, because it uses on_progress, which
    // is already destroyed when the base destructors run.
    end_task_for_destruction("~erase_zov_proc_impl()");
}

void erase_zov_proc_impl::start() {
    // The erase commands run without a checkpoint each: a cancel takes effect
    // at the body's next checkpoint or in a blocking reconnect.
    start_async_task([this] {
        return run_session(
            nullptr, [this] { return holder->profile->erase_commands(); }, on_progress,
            "ZOV erase completed");
    });
}

std::unique_ptr<upload_proc> make_erase_proc(std::shared_ptr<connection_holder> holder,
                                             erase_zov_proc_impl::error_callback on_error,
                                             std::function<void()> on_canceled,
                                             std::function<void()> on_completed,
                                             erase_zov_proc_impl::progress_callback on_progress) {
    return std::make_unique<erase_zov_proc_impl>(std::move(holder), std::move(on_error),
                                                 std::move(on_canceled), std::move(on_completed),
                                                 std::move(on_progress));
}

} // namespace zov
