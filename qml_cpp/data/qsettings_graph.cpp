/*
 * Creates the page's graph under the given title; both lists start empty.
 */
#include "qml_cpp/data/qsettings_graph.h"

namespace zov3_qml_cpp {

QSettingsGraph::QSettingsGraph(QObject* parent, const QString& title)
    : QObject(parent), graph_(qgraph::create(title)) {}

} // namespace zov3_qml_cpp
