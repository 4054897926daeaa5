#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest.h>

#include "qml_cpp/base/item_lookup.h"

namespace {

// A view whose objectNames and Accessible.names cross: the stable objectName a test knows wins over
// the name a screen reader hears, which follows the shown (and translated) text.
TEST(item_lookup, an_object_name_comes_before_an_accessible_name) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick 2.15
        Item {
            Item { objectName: "back"; Accessible.name: "continue" }
            Item { objectName: "continue"; Accessible.name: "Weiter" }
            Item { objectName: "hidden"; visible: false; Item { objectName: "inside"; Accessible.name: "Zurück" } }
        })",
                      QUrl());
    std::unique_ptr<QObject> view(component.create());
    ASSERT_NE(view, nullptr) << component.errorString().toStdString();
    auto* root = qobject_cast<QQuickItem*>(view.get());

    const auto named = [&](const char* name) {
        QStringList found;
        for (QQuickItem* item : zov3_qml_cpp::find_named_items(root, QString::fromUtf8(name)))
            found << item->objectName();
        return found;
    };
    EXPECT_EQ(named("continue"), QStringList{"continue"});
    EXPECT_EQ(named("Weiter"), QStringList{"continue"});
    EXPECT_EQ(named("back"), QStringList{"back"});
    // A hidden item hides what is below it, under either name.
    EXPECT_TRUE(named("inside").isEmpty());
    EXPECT_TRUE(named("Zurück").isEmpty());
    EXPECT_TRUE(named("").isEmpty());
    EXPECT_EQ(zov3_qml_cpp::accessible_name(root->childItems().at(1)), "Weiter");
}

} // namespace
