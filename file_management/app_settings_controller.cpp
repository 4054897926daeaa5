/*
 * Keeps the settings file and the records built from it in step. Each change reads the file
 * afresh, alters a copy and queues the whole record for writing, so fields saved by another
 * controller are not overwritten with old values.
 */
#include "file_management/app_settings_controller.h"

#include <fmt/format.h>

#include "core/file_paths.h"
#include "core/file_writer.h"
#include "file_management/file_log.h"
#include "file_management/json_file.h"
#include "file_management/own_files.h"

ZOV_DEFINE_LOGGER(app_settings_controller_log, "APP_SETTINGS");

namespace zov {

std::string app_settings_path(std::string_view configuration_folder) {
    // Also makes the folder's record of kept copies the one the settings' reads look in.
    return own_files(std::string(configuration_folder)).settings_path();
}

app_settings_controller::app_settings_controller(std::string_view configuration_folder)
    : defaults(), path(app_settings_path(configuration_folder)) {
    files_detail::log_as(app_settings_controller_log, "zov::app_settings_controller::app_settings_controller",
                         spdlog::level::info, "working path {}", path);
    // Content still queued in the writer counts as an existing file; otherwise a second controller
    // built before the first write finished would queue the defaults over it.
    if (!file_writer::shared().newest_content(path) && !open_ifstream_utf8(path).is_open()) {
        current = defaults;
        save();
    }
    preferences = read(path, defaults);
    in_effect = preferences;
}

app_settings& app_settings_controller::load() {
    current = read(path, defaults);
    return current;
}

void app_settings_controller::save() {
    write(current, path);
}

void app_settings_controller::set_grid_zoom(int zoom) {
    // A copy is edited, since load returns a reference to current itself.
    app_settings changed = load();
    changed.grid_zoom = zoom;
    current = std::move(changed);
    save();
}

void app_settings_controller::save_preferences() {
    const app_settings& edited = preferences;
    // The version, first-launch flag, two file paths and grid zoom come from the file as it is
    // now, not from the edited record, whose values for them may be old.
    app_settings merged = read(path, defaults);
    merged.is_demo_mode = edited.is_demo_mode;
    merged.is_opted_in_for_analytics = edited.is_opted_in_for_analytics;
    merged.beta_update = edited.beta_update;
    merged.is_professional_app_mode = edited.is_professional_app_mode;
    merged.language_code = edited.language_code;
    current = std::move(merged);
    save();
}

} // namespace zov
