#include "qml_cpp/base/item_lookup.h"

#include <algorithm>

#include <QQuickItem>

namespace zov3_qml_cpp {

namespace {

enum class by { object_name, accessible_name };

void collect(QQuickItem* item, const QString& name, by key, std::vector<QQuickItem*>& out) {
    if (!item->isVisible())
        return;
    if (key == by::object_name ? item->objectName() == name : accessible_name(item) == name)
        out.push_back(item);
    // Siblings paint in the order of their z, then of their place among the children.
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (QQuickItem* child : children)
        collect(child, name, key, out);
}

} // namespace

QString accessible_name(const QObject* item) {
    // The attached Accessible object is a child of the item it describes.
    for (const QObject* child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child->property("name").toString();
    return {};
}

std::vector<QQuickItem*> find_named_items(QQuickItem* root, const QString& name) {
    std::vector<QQuickItem*> found;
    if (!root || name.isEmpty())
        return found;
    collect(root, name, by::object_name, found);
    if (found.empty())
        collect(root, name, by::accessible_name, found);
    return found;
}

} // namespace zov3_qml_cpp
