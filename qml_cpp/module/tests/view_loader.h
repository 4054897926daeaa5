#pragma once
// Loads one view from the resources into a shown window with its initial
// properties, and checks that nothing was warned about while it ran.

#include <functional>
#include <vector>

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "tests/support/qt/qt_message_log.h"

namespace zov3_qml_cpp::testing {

inline void load_view(QQuickView& view, const QUrl& source, const QVariantMap& properties, QSize size) {
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties(properties);
    view.resize(size);
    view.setSource(source);
    QStringList errors;
    for (const auto& e : view.errors())
        errors << e.toString();
    ASSERT_EQ(view.status(), QQuickView::Ready) << errors.join('\n').toStdString();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
}

inline void load_view(QQuickView& view, const QString& path, const QVariantMap& properties, QSize size) {
    load_view(view, QUrl(QStringLiteral("qrc:/") + path), properties, size);
}

inline void collect_items(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& out) {
    if (item->objectName() == name && item->isVisible())
        out.push_back(item);
    for (QQuickItem* child : item->childItems())
        collect_items(child, name, out);
}

// The visible items called `name` under `root`, in tree order.
inline std::vector<QQuickItem*> items_named(QQuickItem* root, const QString& name) {
    std::vector<QQuickItem*> found;
    collect_items(root, name, found);
    return found;
}

inline QPoint centre_of(QQuickItem* item) {
    return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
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
