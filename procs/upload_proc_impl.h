#pragma once
// The upload of the open session's correction, levels, distances, phase
// filters and settings into the connected device. The progress callback runs
// on the procedure thread; the others arrive through the holder's dispatcher.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "calculations/persisted_file.h"
#include "procs/upload_session_base.h"

namespace zov {

// The name written with a correction when the session has no file yet.
inline constexpr std::string_view default_upload_name = "ZOV Solvane";

// The name for a session saved at `file_path`: its base name without folder
// and extension, or the default name without a file.
std::string upload_name(std::string_view file_path);

class upload_proc_impl final : public upload_session_base {
public:
    // `session` is not owned and must outlive the procedure. The name is made
    // safe for a device command here; an empty one becomes the default name.
    upload_proc_impl(std::shared_ptr<connection_holder> holder, std::string name,
                     const persisted_file* session, error_callback on_error,
                     std::function<void()> on_canceled, std::function<void()> on_completed,
                     progress_callback on_progress);
    ~upload_proc_impl() override;

    void start() override;

private:
    last_report upload();

    std::string name;
    const persisted_file* session;
    progress_callback on_progress;
};

std::unique_ptr<upload_proc>
make_upload_proc(std::shared_ptr<connection_holder> holder, std::string name, const persisted_file* session,
                 upload_proc_impl::error_callback on_error, std::function<void()> on_canceled,
                 std::function<void()> on_completed, upload_proc_impl::progress_callback on_progress);

} // namespace zov
