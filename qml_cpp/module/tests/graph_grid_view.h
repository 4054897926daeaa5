#pragma once
// Graph settings pages shown as a screen shows them: the settings grid in a
// window, with a stand-in for the back end's grid zoom.

#include <memory>

#include <QQmlComponent>
#include <QSize>
#include <gtest/gtest.h>

#include "qml_cpp/data/qsettings_graph.h"
#include "qml_cpp/module/qml_types.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp::grid_testing {

// The QML types the grid needs; once per test program is enough.
inline void register_grid_types() {
    init_qml_resources();
    set_controls_style();
    register_enum_types();
    register_back_end_types();
    register_control_types();
}

class graph_grid_view {
public:
    graph_grid_view(qt_vector<QSettingsGraph>& pages, QSize size) : rig(size) {
        QQmlComponent component(&rig.engine());
        component.setData("import QtQml 2.15\nQtObject { property int grid_zoom: 100 }\n", QUrl());
        back_end_.reset(component.create());
        rig.set_context_property(QStringLiteral("back_end_singleton"), back_end_.get());
        loaded = rig.load(QStringLiteral("qrc:/views/components/grid/GraphSettingsGrid.qml"),
                          {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&pages)}});
    }

    zov::testing::view_rig rig;
    bool loaded = false;

private:
    std::unique_ptr<QObject> back_end_;
};

} // namespace zov3_qml_cpp::grid_testing
