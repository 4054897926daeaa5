#include "procs/upload_session_base.h"

#include "procs/session_end_guard.h"

namespace zov {

upload_session_base::upload_session_base(std::shared_ptr<connection_holder> h, error_callback error,
                                         std::function<void()> canceled, std::function<void()> completed,
                                         named_logger& log)
    : connected_async_base(std::move(h), upload_failed, log), on_completed(std::move(completed)) {
    on_error = std::move(error);
    on_canceled = std::move(canceled);
}

last_report
upload_session_base::run_session(const measurement_context* context,
                                 const std::function<std::unique_ptr<command_generator>()>& make_commands,
                                 progress_callback progress, const char* completion_text) {
    auto& helper = holder->helper;
    const target_profile& profile = *holder->profile;
    // Declared before the hook's guard, so the hook is gone and a cancel
    // cannot cut the session's end short.
    session_end_guard session(helper);
    auto hook = install_hook();
    token.check();

    for (;;) {
        // Fresh generators each time: the helper keeps the ones it was given.
        auto stop = profile.control_commands(false, false, context);
        auto start = profile.control_commands(true, false, context);
        if (helper.start_session(std::move(start), std::move(stop)))
            break;
        do {
            token.check();
            ZOV_ERROR(*logger, "Critical network error - couldn't prepare for upload");
            report_error(upload_failed);
        } while (!helper.reconnect());
    }
    ZOV_INFO(*logger, "Upload start");

    std::unique_ptr<command_generator> commands;
    try {
        commands = make_commands();
    } catch (const std::exception& e) {
        // The profile refuses the document: there is nothing to retry. The
        // session's end puts the device back.
        ZOV_ERROR(*logger, "The device's commands could not be made: {}", e.what());
        mark_failed();
        return report_at_end(on_error, document_refused);
    }
    token.check();
    auto restore = helper.push_settings({.progress = std::move(progress), .retry = true, .reconnect = true});
    bool ok = helper.execute_commands(commands.get());
    while (!ok) {
        token.check();
        ZOV_ERROR(*logger, "Critical network error - couldn't send upload commands to target");
        report_error(upload_failed);
        // The helper starts the generator from its first command again.
        if (helper.reconnect())
            ok = helper.execute_commands(commands.get());
    }

    token.check();
    session.end();
    token.commit();
    helper.hook = {};
    ZOV_INFO(*logger, "{}", completion_text);
    return report_at_end(on_completed);
}

} // namespace zov
