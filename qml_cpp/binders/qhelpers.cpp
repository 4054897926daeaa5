/*
 * Turns curves into chart points and graph changes into tasks for the GUI thread. The helpers
 * share one path: on_graph joins a change with a weak graph reference, and post hands the result
 * to the GUI context. The _fn variants stop before the post, so a caller can bundle several plots
 * into one task.
 */
#include "qml_cpp/binders/qhelpers.h"

#include <cmath>
#include <utility>

#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/data/plot_colors.h"

namespace zov3_qml_cpp {

QVector<QPointF> curve_to_points(const zov::CCurve& curve) {
    const std::vector<double>& f = curve.m_ivIndex.values;
    const std::vector<double>& y = curve.m_cvData.RealVect;
    // The arrays may differ in length; values without a partner are left out.
    const std::size_t n = std::min(f.size(), y.size());
    std::size_t end = 0;
    // Both scans stop at the first frequency past their limit, so they rely on ascending order.
    // For 10, 15, 1000, 20000 and 21000 Hz, end becomes 4 and begin 1, which keeps the three
    // points from 15 to 20000 Hz, both limits included.
    while (end < n && !(f[end] > 20000.0))
        ++end;
    std::size_t begin = 0;
    // Bounded by end, so a curve wholly below 15 Hz gives an empty list and end - begin cannot
    // wrap around.
    while (begin < end && f[begin] < 15.0)
        ++begin;
    QVector<QPointF> points;
    points.reserve(static_cast<int>(end - begin));
    for (std::size_t i = begin; i < end; ++i)
        points.append(QPointF(std::log10(f[i]), y[i]));
    return points;
}

namespace qhelpers {
namespace {

// Runs `change` on the graph if it still exists; GUI thread.
template <class Change> std::function<void()> on_graph(graph_ref graph, Change change) {
    return [graph = std::move(graph), change = std::move(change)]() mutable {
        // The lock is taken when the task runs, so a waiting task does not keep the graph alive,
        // yet the graph cannot vanish during the change.
        if (std::shared_ptr<qgraph> g = graph.lock())
            change(*g);
    };
}

} // namespace

void post(std::function<void()> task) {
    if (context* gui = gui_context)
        gui->post(task);
}

void set_title(graph_ref graph, QString title) {
    post(on_graph(std::move(graph), [title = std::move(title)](qgraph& g) { g.set_title(title); }));
}

std::function<void()> add_plot_fn(graph_ref graph, QString name, const zov::CCurve& curve) {
    // The points are computed while the closure is built, so the caller may change or drop the
    // curve as soon as this returns.
    return on_graph(std::move(graph), [name = std::move(name), points = curve_to_points(curve)](qgraph& g) {
        g.add_or_replace_plot(name, points, plot_color_for_name(name));
    });
}

std::function<void()> add_curve_plot_fn(graph_ref graph, const zov::CCurve& curve) {
    return add_plot_fn(std::move(graph), QString::fromStdString(curve.m_Text), curve);
}

void add_plot(graph_ref graph, QString name, const zov::CCurve& curve) {
    post(add_plot_fn(std::move(graph), std::move(name), curve));
}

void add_plot(graph_ref graph, QString name, const zov::CCurve& curve, const QColor& colour) {
    post(on_graph(std::move(graph), [name = std::move(name), points = curve_to_points(curve),
                                     colour](qgraph& g) { g.add_or_replace_plot(name, points, colour); }));
}

void add_curve_plot(graph_ref graph, const zov::CCurve& curve) {
    post(add_curve_plot_fn(std::move(graph), curve));
}

void add_plot_secondary(graph_ref graph, QString name, const zov::CCurve& curve) {
    post(on_graph(std::move(graph), [name = std::move(name), points = curve_to_points(curve)](qgraph& g) {
        g.replace_plot_secondary(name, points, plot_color_for_name(name));
    }));
}

void remove_plot(graph_ref graph, QString name) {
    post(on_graph(std::move(graph), [name = std::move(name)](qgraph& g) { g.remove_plot(name); }));
}

void remove_plot(graph_ref graph, const std::string& name) {
    remove_plot(std::move(graph), QString::fromStdString(name));
}

void remove_plot_secondary(graph_ref graph, const std::string& name) {
    post(on_graph(std::move(graph),
                  [name = QString::fromStdString(name)](qgraph& g) { g.remove_plot_secondary(name); }));
}

void remove_all_plots(graph_ref graph) {
    post(on_graph(std::move(graph), [](qgraph& g) { g.remove_all(); }));
}

void set_max(graph_ref graph, double maximum) {
    post(on_graph(std::move(graph), [maximum](qgraph& g) { g.set_max(maximum); }));
}

} // namespace qhelpers
} // namespace zov3_qml_cpp
