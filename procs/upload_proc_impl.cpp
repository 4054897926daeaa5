/*
 * Sends the open session's correction to the connected device as one asynchronous task. The
 * constructor cleans the name once; start then runs upload as the task, which hands the base class
 * two callbacks, one that asks the profile for the commands and one that relays progress. The base
 * takes control of the device before it calls the first, so the session is read while the task
 * runs and must not change until it ends.
 */
#include "procs/upload_proc_impl.h"

#include <filesystem>
#include <limits>

#include "core/device_safe_text.h"

namespace zov {

ZOV_DEFINE_LOGGER(upload_proc_impl_log, "UPLOAD");

namespace {

std::string device_name(std::string_view name) {
    // The profiles cut the name to their field widths; only separators and
    // controls must go before it can reach a command.
    std::string safe = device_safe_text(name, std::numeric_limits<std::size_t>::max());
    // Tested after the cleaning, so a name that loses all its characters there also becomes the
    // default.
    return safe.empty() ? std::string(default_upload_name) : safe;
}

} // namespace

std::string upload_name(std::string_view file_path) {
    // Only the last extension goes: "/music/Hall.v2.zov" gives "Hall.v2".
    std::string stem = std::filesystem::path(file_path).stem().string();
    return stem.empty() ? std::string(default_upload_name) : stem;
}

upload_proc_impl::upload_proc_impl(std::shared_ptr<connection_holder> h, std::string n,
                                   const persisted_file* s, error_callback error,
                                   std::function<void()> canceled, std::function<void()> completed,
                                   progress_callback progress)
    : upload_session_base(std::move(h), std::move(error), std::move(canceled), std::move(completed),
                          upload_proc_impl_log),
      name(device_name(n)), session(s), on_progress(std::move(progress)) {}

upload_proc_impl::~upload_proc_impl() {
    // The task uses this object's own members, which are destroyed before the base destructor
    // runs, so it has to end here.
    end_task_for_destruction("~upload_proc_impl()");
}

void upload_proc_impl::start() {
    start_async_task([this] { return upload(); });
}

last_report upload_proc_impl::upload() {
    const measurement_context* context = session->measurement_metadata.measurement_context.get();
    return run_session(
        context,
        [this, context] {
            // A std::exception thrown here is caught in run_session and reported as
            // document_refused, without a retry.
            return holder->profile->upload_commands(
                name, context, session->levels, session->distance_units, session->speaker_distances,
                session->phase_filters, session->target_customizations_map, session->rate_filters,
                session->speaker_mapping.profile_enables, session->speaker_mapping.profile_names);
        },
        // A cancel stops the upload at the next command boundary.
        [this](unsigned done, unsigned total) {
            // Checked first, so a canceled upload reports no further progress.
            token.check();
            if (on_progress)
                on_progress(done, total);
        },
        "Upload completed");
}

std::unique_ptr<upload_proc>
make_upload_proc(std::shared_ptr<connection_holder> holder, std::string name, const persisted_file* session,
                 upload_proc_impl::error_callback on_error, std::function<void()> on_canceled,
                 std::function<void()> on_completed, upload_proc_impl::progress_callback on_progress) {
    return std::make_unique<upload_proc_impl>(std::move(holder), std::move(name), session,
                                              std::move(on_error), std::move(on_canceled),
                                              std::move(on_completed), std::move(on_progress));
}

} // namespace zov
