#pragma once
// Owns the settings record and its file: creates the file with the defaults,
// re-reads it on every load and writes it on save. Several controllers may
// share one file; each load sees the last save. The Preferences window edits
// a record of its own, which no load replaces, so edits not yet submitted
// survive whatever else reads or writes the file meanwhile. Writes go to the
// program's writer, off the GUI thread. GUI thread only.

#include <string>
#include <string_view>

#include "file_management/app_settings.h"

namespace zov {

// The settings file of a configuration folder.
std::string app_settings_path(std::string_view configuration_folder);

class app_settings_controller {
public:
    // Writes the defaults when the file cannot be read yet.
    explicit app_settings_controller(std::string_view configuration_folder);

    // Re-reads the file; the defaults when it is missing or unreadable.
    app_settings& load();
    // Queues a write of `current`; never waits; failures are only logged.
    void save();
    void set_grid_zoom(int zoom);
    // Writes the five fields the Preferences window edits from `preferences`
    // over the file as it is now, so keys another writer changed meanwhile
    // are kept; `current` then holds what was written.
    void save_preferences();

    app_settings current;
    const app_settings defaults;
    const std::string path;
    // What the Preferences rows are bound to: the file as the controller was built, then the user's edits.
    app_settings preferences;
    // What the running program follows of what Preferences edits: the file as the controller was
    // built (the mode chosen at the first start joins it). Preferences says its changes take effect
    // after a restart, so later edits wait for the next start.
    app_settings in_effect;
};

} // namespace zov
