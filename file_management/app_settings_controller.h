#pragma once
// Owns the settings record and its file: creates the file with the defaults,
// re-reads it on every load and writes it on save. Several controllers may
// share one file; each load sees the last save. GUI thread only.

#include <string>
#include <string_view>

#include "file_management/app_settings.h"

namespace zov {

class app_settings_controller {
public:
    // Writes the defaults when the file cannot be read yet.
    explicit app_settings_controller(std::string_view configuration_folder);

    // Re-reads the file; the defaults when it is missing or unreadable.
    app_settings& load();
    // Writes `current`; failures are only logged.
    void save();
    void set_grid_zoom(int zoom);
    // Writes the five fields the Preferences window edits from `current`
    // over the file as it is now, so keys another writer changed meanwhile
    // are kept; `current` then holds what was written.
    void save_preferences();

    app_settings current;
    const app_settings defaults;
    const std::string path;
};

} // namespace zov
