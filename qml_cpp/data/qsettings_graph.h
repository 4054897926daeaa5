#pragma once
// A settings page with a graph: the graph, its settings rows and a menu of
// actions. Binders fill the lists before the page is handed to the views.
// GUI thread only.

#include <memory>

#include <QAbstractListModel>
#include <QObject>
#include <QString>

#include "qml_cpp/controls/property_interface_base.h"
#include "qml_cpp/controls/qgraph.h"
#include "qml_cpp/data/list_items.h"
#include "qml_cpp/data/qt_vector.h"

namespace zov3_qml_cpp {

class QSettingsGraph : public QObject {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qgraph* graph READ graph CONSTANT)
    Q_PROPERTY(QAbstractListModel* settings READ settings CONSTANT)
    Q_PROPERTY(QAbstractListModel* menu READ menu CONSTANT)

public:
    // The graph is titled `title`.
    QSettingsGraph(QObject* parent, const QString& title);

    qgraph* graph() const { return graph_.get(); }
    // Through this plots are posted to the page's graph from other threads.
    std::weak_ptr<qgraph> weak_graph() const { return graph_; }
    // Expires when the page goes. Unlike the graph, which a pool run holds
    // while it works, nothing off the GUI thread keeps this alive.
    std::weak_ptr<const void> life() const { return life_; }
    QAbstractListModel* settings() { return &settings_; }
    QAbstractListModel* menu() { return &menu_; }
    qt_vector<QPropertyInterfaceBase>& settings_list() { return settings_; }
    qt_vector<qmenu_item>& menu_list() { return menu_; }

private:
    std::shared_ptr<qgraph> graph_;
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
    qt_vector<QPropertyInterfaceBase> settings_{this};
    qt_vector<qmenu_item> menu_{this};
};

} // namespace zov3_qml_cpp
