// The settings grid's zoom as a user meets it, over the real back end: the
// buttons move the stored zoom in steps of 15 and stop at the bounds.

#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/module/qml_types.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp {
namespace {

// Writes a small QML file with a grid of six cards, loads it through the rig and clicks the grid's
// own zoom buttons. After the clicks it compares the number kept by the back end with the width a
// card really gets. The width before the first click serves as the 100 percent yardstick, so the
// back end must start from a fresh folder.
TEST(GridZoomView, TheZoomButtonsMoveTheStoredZoomWithinItsBounds) {
    init_qml_resources();
    set_controls_style();
    QTemporaryDir folder;
    back_end_model_impl::options options;
    options.configuration_folder = folder.path().toStdString();
    back_end owner(std::move(options));
    zov::testing::view_rig rig;
    rig.set_context_property(QStringLiteral("back_end_singleton"), &owner);

    QFile view(folder.filePath(QStringLiteral("grid.qml")));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    view.write(R"(
import QtQuick 2.15
import "qrc:/views/components/grid"
CustomGridView {
    model: 6
    delegate: Rectangle {
        objectName: "card"
        width: cardWidth
        height: 120
        color: "#3a4a5a"
    }
}
)");
    view.close();
    ASSERT_TRUE(rig.load(QUrl::fromLocalFile(view.fileName()).toString()));
    const auto card_width = [&] { return rig.find(QStringLiteral("card"))->width(); };
    const double at_100 = card_width();

    ASSERT_TRUE(rig.click(QStringLiteral("zoomIn")));
    EXPECT_EQ(owner.grid_zoom(), 115);
    EXPECT_DOUBLE_EQ(card_width(), at_100 * 1.15);
    // One click gave 115; fifteen more would reach 340, but the eleventh already lands on 280.
    for (int i = 0; i < 15; ++i)
        rig.click(QStringLiteral("zoomIn"));
    EXPECT_EQ(owner.grid_zoom(), 280);
    rig.screenshot(QStringLiteral("back_end_grid_zoom_280"));

    // From 280, fourteen clicks reach 70 and the other six must change nothing.
    for (int i = 0; i < 20; ++i)
        rig.click(QStringLiteral("zoomOut"));
    EXPECT_EQ(owner.grid_zoom(), 70);
    EXPECT_DOUBLE_EQ(card_width(), at_100 * 0.7);
    rig.screenshot(QStringLiteral("back_end_grid_zoom_70"));
}

} // namespace
} // namespace zov3_qml_cpp
