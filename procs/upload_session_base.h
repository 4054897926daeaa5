#pragma once
// What the upload and the erase share: the device session taken with the
// profile's exclusive-control commands, the retry loops that wait for the
// user, the commit point and the completion.
// Threads: as every procedure (procs/async_base.h); the body runs on the pool.

#include <functional>
#include <memory>

#include "procs/async_base.h"
#include "procs/upload_proc.h"

namespace zov {

class upload_session_base : public connected_async_base<upload_proc> {
public:
    using progress_callback = std::function<void(unsigned done, unsigned total)>;

protected:
    upload_session_base(std::shared_ptr<connection_holder> holder, error_callback on_error,
                        std::function<void()> on_canceled, std::function<void()> on_completed,
                        named_logger& log);

    // Takes control of the device (with `context` for the profile), runs the
    // generator `make_commands` returns with `progress` as the helper's
    // progress function and releases the device; returns the completion, or
    // the refusal of a document the profile cannot write. Runs on the
    // procedure thread.
    last_report run_session(const measurement_context* context,
                            const std::function<std::unique_ptr<command_generator>()>& make_commands,
                            progress_callback progress, const char* completion_text);

    final_callback<> on_completed;
};

} // namespace zov
