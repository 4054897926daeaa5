#pragma once
// The colour of a plotted curve, from its plot name: fixed names (targets,
// results, speakers, sampling rates ...) from a table, numbered names
// ("Curve 3", "Position 14") from a cycle of 11 colours. Any thread.

#include <QColor>
#include <QString>

namespace zov3_qml_cpp {

QColor plot_color_for_name(const QString& name);

// The colour returned when none can be determined.
QColor default_plot_color();

// The colour of a curve redrawn as it is measured, apart from the numbered curves kept beside it.
QColor live_plot_color();

} // namespace zov3_qml_cpp
