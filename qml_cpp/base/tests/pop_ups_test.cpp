/*
 * Opens four kinds of pop-up in a real QML window and checks that close_open_pop_ups ends all but
 * the modal one. The stages build on each other: the window has to be exposed and all four pop-ups
 * counted as open before the close is asked for. Opening and closing are both awaited by polling
 * open_pop_up_items, so events are handled between the steps.
 */
#include "qml_cpp/base/pop_ups.h"
#include "tests/support/qt/user_wait.h"

#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A menu, a list, a tool tip and a modal window, all open.
constexpr const char* window_with_pop_ups = R"(
    import QtQuick 2.15
    import QtQuick.Window 2.15
    import QtQuick.Controls 2.15
    Window {
        width: 400; height: 300
        Item {
            objectName: "page"; anchors.fill: parent
            Menu { objectName: "menu"; MenuItem { text: "Open" } }
            Popup { objectName: "list"; width: 100; height: 100 }
            ToolTip { objectName: "tip"; text: "Explains" }
            Popup { objectName: "window"; modal: true; width: 200; height: 100 }
        }
    })";

TEST(pop_ups, a_question_closes_the_menus_lists_and_tool_tips_and_leaves_the_modal_windows) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(window_with_pop_ups, QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (const char* name : {"menu", "list", "tip", "window"})
        QMetaObject::invokeMethod(root->findChild<QObject*>(QLatin1String(name)), "open");
    // qWaitFor handles events while it polls. Going on with fewer than four open would make the
    // count of 3 below meaningless.
    ASSERT_TRUE(QTest::qWaitFor([&] { return zov3_qml_cpp::open_pop_up_items(*window).size() == 4; },
                                zov::testing::user_wait_ms));
    for (QQuickItem* item : zov3_qml_cpp::open_pop_up_items(*window))
        EXPECT_NE(zov3_qml_cpp::pop_up_of(item), nullptr);

    // Of the four, menu, list and tool tip are closed, 4 - 1 = 3. Their items may take longer to
    // go, hence the second wait.
    EXPECT_EQ(zov3_qml_cpp::close_open_pop_ups(window), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return zov3_qml_cpp::open_pop_up_items(*window).size() == 1; },
                                zov::testing::user_wait_ms));
    // front() needs a non-empty list, which the fatal check for size 1 has just ensured.
    QQuickItem* left = zov3_qml_cpp::open_pop_up_items(*window).front();
    EXPECT_EQ(zov3_qml_cpp::pop_up_of(left)->objectName(), QStringLiteral("window"));
    // Nothing left to close; a window that is not a Quick one has nothing to close.
    EXPECT_EQ(zov3_qml_cpp::close_open_pop_ups(window), 0);
    EXPECT_EQ(zov3_qml_cpp::close_open_pop_ups(&engine), 0);
}

} // namespace
