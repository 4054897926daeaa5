#pragma once
// The only way binders and screens change a graph: each helper does its
// conversion on the calling thread (any thread) and posts one task to the
// GUI-thread context, which touches the graph only if it still exists. Tasks
// run in the order they were posted; without a context, or after it has shut
// down, they are dropped.

#include <functional>
#include <memory>
#include <string>

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVector>

#include "core/curve.h"
#include "qml_cpp/controls/qgraph.h"

namespace zov3_qml_cpp {

// The chart points of a curve in ascending frequency order: x = log10 of the
// frequency, y = the first value array, for 15 Hz <= f <= 20 kHz only.
QVector<QPointF> curve_to_points(const zov::CCurve& curve);

namespace qhelpers {

using graph_ref = std::weak_ptr<qgraph>;

// Sets the title and always announces it, also when it is unchanged.
void set_title(graph_ref graph, QString title);
// Adds or replaces the plot `name` in the colour of its name.
void add_plot(graph_ref graph, QString name, const zov::CCurve& curve);
// The same in `colour` rather than the name's.
void add_plot(graph_ref graph, QString name, const zov::CCurve& curve, const QColor& colour);
// The same under the curve's own name.
void add_curve_plot(graph_ref graph, const zov::CCurve& curve);
// The same on the right (equalisation) axis.
void add_plot_secondary(graph_ref graph, QString name, const zov::CCurve& curve);
// The plot task of add_plot, converted here and returned unposted: the caller
// runs it on the GUI thread.
std::function<void()> add_plot_fn(graph_ref graph, QString name, const zov::CCurve& curve);
std::function<void()> add_curve_plot_fn(graph_ref graph, const zov::CCurve& curve);
void remove_plot(graph_ref graph, QString name);
void remove_plot(graph_ref graph, const std::string& name);
void remove_plot_secondary(graph_ref graph, const std::string& name);
void remove_all_plots(graph_ref graph);
void set_max(graph_ref graph, double maximum);

// Posts `task` to the GUI-thread context; dropped when there is none.
void post(std::function<void()> task);

} // namespace qhelpers
} // namespace zov3_qml_cpp
