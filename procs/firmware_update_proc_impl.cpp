#include "procs/firmware_update_proc_impl.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <variant>

#include <fmt/format.h>

#include "core/time_source.h"
#include "device/firmware/firmware_update_file.h"
#include "device/properties/property_names.h"
#include "procs/session_end_guard.h"

namespace zov {

ZOV_DEFINE_LOGGER(firmware_log, "FIRMWARE_UPDATE");

firmware_update_proc_impl::firmware_update_proc_impl(std::shared_ptr<connection_holder> h, std::string path,
                                                     error_callback error, std::function<void()> canceled,
                                                     completed_callback completed, progress_callback progress)
    : connected_async_base(std::move(h), update_failed, firmware_log), on_completed(std::move(completed)),
      on_progress(std::move(progress)), file_path(std::move(path)) {
    on_error = std::move(error);
    on_canceled = std::move(canceled);
}

firmware_update_proc_impl::~firmware_update_proc_impl() {
    end_task_for_destruction("~firmware_update_proc_impl()");
}

void firmware_update_proc_impl::start() {
    start_async_task([this] { return update(); });
}

bool firmware_update_proc_impl::read_version(version_t& out) {
    if (!read_device_property(holder->properties, holder->helper, *holder->profile,
                              property_names::firmware_version))
        return false;
    const property_value* value = holder->properties.value(property_names::firmware_version);
    const version_t* version = value ? std::get_if<version_t>(value) : nullptr;
    if (!version)
        return false;
    out = *version;
    return true;
}

last_report firmware_update_proc_impl::update() {
    auto& helper = holder->helper;
    session_end_guard session(helper);
    auto hook = install_hook();
    token.check();

    firmware_manager* manager = holder->profile->fw_manager().get();
    if (!manager) {
        // A refusal, not a failure: nothing was tried.
        ZOV_INFO(firmware_log, "Product does not support firmware updates");
        report_error(cannot_begin);
        return {};
    }
    if (!manager->supports_file_update()) {
        // A unit that updates itself online: nothing to ask it, and nothing failed.
        ZOV_INFO(firmware_log, "Failed to get the firmware update firmware commands ({})",
                 "no update from a file");
        report_error(no_file_update);
        return {};
    }
    version_t current;
    if (!read_version(current)) {
        report_error(cannot_begin);
        return {};
    }
    token.check();

    // The file is read and checked before the device is touched: a file that
    // cannot be used must leave the device as it was, not in update mode.
    uint32_t build = 0;
    firmware_manager::update_parts parts = manager->make_update();
    if (!file_commands(*manager, current, build, std::get<2>(parts).get()))
        return {};
    if (!ends_with(file_path, fmt::format("{}.upd", build))) {
        // The user's file is refused before the device is touched: nothing failed.
        ZOV_WARN(firmware_log,
                 "The firmware update filename version does not match the embeded build version");
        report_error(wrong_file);
        return {};
    }
    // Only now does an update begin: a refused file never showed one in progress.
    post(on_progress, 0.0);

    // The helper takes the start and stop commands even when starting fails,
    // so every attempt starts from a fresh update: a retry without the start
    // sequence would program a device that was never prepared.
    while (!helper.start_session(std::move(std::get<0>(parts)), std::move(std::get<1>(parts)))) {
        report_error(session_failed);
        parts = manager->make_update();
    }
    // Built again with the context the start commands filled in (which units take part).
    std::unique_ptr<command_generator> commands =
        file_commands(*manager, current, build, std::get<2>(parts).get());
    if (!commands)
        return {};

    {
        unsigned last_per_mille = 0;
        auto progress = [this, &last_per_mille](unsigned position, unsigned size) {
            token.check();
            // An empty generator has no share to show.
            if (size == 0)
                return;
            const auto per_mille =
                static_cast<unsigned>(std::clamp<uint64_t>(uint64_t{position} * 1000 / size, 1, 999));
            if (per_mille != last_per_mille) {
                post(on_progress, per_mille * 0.1);
                last_per_mille = per_mille;
            }
        };
        auto restore = helper.push_settings({.progress = progress, .retry = true, .reconnect = true});
        if (!helper.execute_commands(commands.get())) {
            ZOV_ERROR(firmware_log, "Failed to update device firmware (upload failed)");
            report_error(update_failed);
            return {};
        }
    }
    post(on_progress, 100.0);
    // The restarting device must not get stop commands, nor start commands on reconnecting.
    helper.start_session(nullptr, nullptr);

    if (!wait_for_reboot()) {
        ZOV_ERROR(firmware_log, "Failed to update device firmware (couldn't find device after reboot)");
        report_error(update_failed);
        return {};
    }
    version_t updated;
    if (!read_version(updated)) {
        report_error(update_failed);
        return {};
    }
    if (!ends_with(file_path, " v" + updated.to_string() + ".upd") || updated.build != build) {
        ZOV_ERROR(firmware_log, "Failed to update device firmware (device refused update file)");
        report_error(update_failed);
        return {};
    }

    token.check();
    session.end();
    token.commit();
    helper.hook = {};
    ZOV_INFO(firmware_log, "Firmware update completed");
    return report_at_end(on_completed, updated);
}

std::unique_ptr<command_generator>
firmware_update_proc_impl::file_commands(firmware_manager& manager, const version_t& current, uint32_t& build,
                                         const firmware_update_context* context) {
    try {
        if (auto commands = manager.file_update_commands(file_path, current, build, context))
            return commands;
        // Files that do not fit the device are refused before it is touched: nothing failed.
        ZOV_WARN(firmware_log, "Failed to get the firmware update firmware commands ({})",
                 "no update from a file");
        report_error(cannot_begin);
    } catch (const firmware_file_mismatch& e) {
        ZOV_WARN(firmware_log, "Failed to get the firmware update firmware commands ({})", e.what());
        report_error(wrong_file);
    } catch (const std::exception& e) {
        ZOV_WARN(firmware_log, "Failed to get the firmware update firmware commands ({})", e.what());
        report_error(unreadable_file);
    }
    return nullptr;
}

bool firmware_update_proc_impl::wait_for_reboot() {
    using namespace std::chrono_literals;
    auto& helper = holder->helper;
    for (int attempt = 0; attempt < reboot_attempts; ++attempt) {
        for (int i = 0; i < reboot_sleeps_per_attempt; ++i) {
            token.check();
            sleep_for(1s);
        }
        // Read quietly, twice at most, with the helper's own retries off.
        if (helper.reconnect() && read_device_property(holder->properties, helper, *holder->profile,
                                                       property_names::firmware_version))
            return true;
    }
    return false;
}

std::unique_ptr<firmware_update_proc>
make_firmware_update_proc(std::shared_ptr<connection_holder> holder, std::string file_path,
                          firmware_update_proc_impl::error_callback on_error,
                          std::function<void()> on_canceled,
                          firmware_update_proc_impl::completed_callback on_completed,
                          firmware_update_proc_impl::progress_callback on_progress) {
    return std::make_unique<firmware_update_proc_impl>(std::move(holder), std::move(file_path),
                                                       std::move(on_error), std::move(on_canceled),
                                                       std::move(on_completed), std::move(on_progress));
}

} // namespace zov
