#pragma once
// What the settings binders hand to their screens: the owned pages, the
// redraw of every page and what the pages' controls are bound to.

#include <functional>
#include <memory>
#include <vector>

#include "core/dictionary.h"
#include "core/measurement_position.h"
#include "core/speaker.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/data/qsettings_graph.h"
#include "qml_cpp/data/qsettings_room_3d.h"

namespace zov3_qml_cpp {

struct graph_settings_bind_result {
    std::vector<std::unique_ptr<QSettingsGraph>> settings;
    std::function<void()> replot;
    std::shared_ptr<void> keep_alive;
};

struct room_settings_bind_result {
    std::vector<std::unique_ptr<qsettings_room_3d>> settings;
    std::function<void()> replot;
    std::shared_ptr<void> keep_alive;
};

using remeasure_flags =
    zov::dictionary<const zov::speaker*, zov::dictionary<const zov::measurement_position*, bool>>;

struct remeasure_graph_settings_bind_result {
    std::vector<std::unique_ptr<QSettingsGraph>> settings;
    std::function<void()> replot;
    // The check boxes are bound to these flags by address: move, never copy or grow.
    remeasure_flags remeasure;
    std::shared_ptr<qbutton> remeasure_button;
};

} // namespace zov3_qml_cpp
