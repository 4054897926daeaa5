/*
 * Keeps a graph's legend as two lists in which equal indexes form one row, so every change touches
 * both before legend_changed is emitted. A map from key to shown name lets remove find the row
 * again.
 */
#include "qml_cpp/data/qgraph_legend.h"

#include "qml_cpp/data/plot_colors.h"

namespace zov3_qml_cpp {

void qgraph_legend::add(const QString& key, const QString& shown_name) {
    add(key, shown_name, plot_color_for_name(key));
}

void qgraph_legend::add(const QString& key, const QString& shown_name, const QColor& colour) {
    const QString name = shown_name.isEmpty() ? key : shown_name;
    // Keys with the same shown name share one row, in the colour of the first; the later key is
    // not recorded.
    if (names_.contains(name))
        return;
    shown_names_[key] = name;
    names_.append(name);
    colors_.append(colour.name());
    emit legend_changed();
}

void qgraph_legend::remove(const QString& key) {
    const auto it = shown_names_.find(key);
    const int index = it == shown_names_.end() ? -1 : names_.indexOf(it->second);
    if (index < 0)
        return;
    names_.removeAt(index);
    colors_.removeAt(index);
    emit legend_changed();
}

void qgraph_legend::removeAll() {
    names_.clear();
    colors_.clear();
    emit legend_changed();
}

} // namespace zov3_qml_cpp
