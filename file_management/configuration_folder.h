#pragma once
// Where the program keeps its own files (settings, recent files, auto-save):
// the per-user configuration folder of the XDG base directories.

#include <string>

namespace zov {

// "$XDG_CONFIG_HOME/ZOV Solvane" when that variable holds an absolute path,
// else "$HOME/.config/ZOV Solvane"; empty when neither is set.
std::string configuration_folder();

// Creates the folder and its parents; true when it exists afterwards.
bool make_configuration_folder(const std::string& folder);

} // namespace zov
