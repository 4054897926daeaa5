/*
 * Runs the profile's pre-measurement commands on the pool thread and posts the resulting context
 * with the model id as the task's last report. A failure is reported and the task blocks until
 * resume() retries or cancel() unwinds query().
 */
#include "procs/auto_meas_context_proc_impl.h"

namespace zov {

ZOV_DEFINE_LOGGER(auto_meas_context_proc_impl_log, "UPLOAD");

auto_meas_context_proc_impl::auto_meas_context_proc_impl(std::shared_ptr<connection_holder> h,
                                                         error_callback error, std::function<void()> canceled,
                                                         complete_callback complete)
    : connected_async_base(std::move(h), network_failure, auto_meas_context_proc_impl_log),
      on_complete(std::move(complete)) {
    on_error = std::move(error);
    on_canceled = std::move(canceled);
}

// The task must end here: on_complete, which query() reads, is destroyed before the base
// destructor waits for the pool.
auto_meas_context_proc_impl::~auto_meas_context_proc_impl() {
    end_task_for_destruction("~auto_meas_context_proc_impl()");
}

void auto_meas_context_proc_impl::start() {
    start_async_task([this] { return query(); });
}

last_report auto_meas_context_proc_impl::query() {
    auto hook = install_hook();
    auto& helper = holder->helper;
    // However the body is left, the helper's session ends.
    type_erased_guard session([&helper] {
        try {
            helper.end_session();
        } catch (...) {
            // A cancel reaching the helper here only ends the session early.
        }
    });
    token.check();
    auto [commands, context] = holder->profile->pre_measurement_commands();
    // A profile without commands counts as success.
    bool ok = !commands || helper.execute_commands(commands.get());
    while (!ok) {
        token.check();
        ZOV_ERROR(auto_meas_context_proc_impl_log,
                  "Critical network error - couldn't query measurement context");
        report_error(network_failure);
        // If reconnecting fails, ok stays false and the error is reported again.
        if (helper.reconnect())
            ok = !commands || helper.execute_commands(commands.get());
    }
    token.commit();
    // Guards unwind in reverse order, session before hook, so clearing it here keeps the token out
    // of end_session() after a success.
    helper.hook = {};
    ZOV_INFO(auto_meas_context_proc_impl_log, "Measurmeent context query complete");
    return report_at_end(on_complete, std::move(context), std::string(holder->profile->model_id()));
}

} // namespace zov
