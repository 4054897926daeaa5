#pragma once
// Loads one view from the resources into a shown window with its initial
// properties, and checks that nothing was warned about while it ran.

#include <functional>

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "tests/support/qt/qt_message_log.h"

namespace zov3_qml_cpp::testing {

inline void load_view(QQuickView& view, const QString& path, const QVariantMap& properties, QSize size) {
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties(properties);
    view.resize(size);
    view.setSource(QUrl(QStringLiteral("qrc:/") + path));
    ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
}

inline bool wait_until(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Fails on every warning the log holds (QML errors, binding loops, type errors).
inline void expect_no_warnings(const zov::testing::qt_message_log& log) {
    for (const QString& m : log.messages())
        EXPECT_FALSE(m.startsWith(QStringLiteral("warning: "))) << m.toStdString();
}

} // namespace zov3_qml_cpp::testing
