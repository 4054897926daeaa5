#pragma once
// The firmware update over a connected device's holder. Every callback is
// posted to the holder's dispatcher; start, resume, cancel and the destructor
// are called from the screen's thread.

#include <functional>
#include <memory>
#include <string>

#include "core/version_t.h"
#include "device/firmware/firmware_manager.h"
#include "procs/async_base.h"
#include "procs/firmware_update_proc.h"

namespace zov {

class firmware_update_proc_impl final : public connected_async_base<firmware_update_proc> {
public:
    // Seconds of sleeping between two reconnect tries while the device restarts.
    static constexpr int reboot_sleeps_per_attempt = 20;
    static constexpr int reboot_attempts = 30;

    using completed_callback = std::function<void(version_t)>;
    // A percentage: 0, then 0.1 to 99.9 while programming, then 100.
    using progress_callback = std::function<void(double)>;

    firmware_update_proc_impl(std::shared_ptr<connection_holder> holder, std::string file_path,
                              error_callback on_error, std::function<void()> on_canceled,
                              completed_callback on_completed, progress_callback on_progress);
    ~firmware_update_proc_impl() override;

    void start() override;

private:
    last_report update();
    // Waits for the restarted device and reads its version; false after the last attempt.
    bool wait_for_reboot();
    // The device's "firmware_version" read afresh; false when it failed.
    bool read_version(version_t& out);
    // The programming commands of the chosen file, which is read and checked;
    // null after reporting why the file cannot be used.
    std::unique_ptr<command_generator> file_commands(firmware_manager& manager, const version_t& current,
                                                     uint32_t& build, const firmware_update_context* context);

    final_callback<version_t> on_completed;
    progress_callback on_progress;
    std::string file_path;
};

std::unique_ptr<firmware_update_proc>
make_firmware_update_proc(std::shared_ptr<connection_holder> holder, std::string file_path,
                          firmware_update_proc_impl::error_callback on_error,
                          std::function<void()> on_canceled,
                          firmware_update_proc_impl::completed_callback on_completed,
                          firmware_update_proc_impl::progress_callback on_progress);

} // namespace zov
