/*
 * Finds the pop-ups open in a window through its overlay's items, and closes those that are not
 * modal. An item is only the visual side, so the pop-up object is reached through the owner of the
 * item's children.
 */
#include "qml_cpp/base/pop_ups.h"

#include <algorithm>

#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace zov3_qml_cpp {

std::vector<QQuickItem*> open_pop_up_items(QQuickWindow& window) {
    std::vector<QQuickItem*> items;
    for (QQuickItem* child : window.contentItem()->childItems())
        if (child->inherits("QQuickOverlay"))
            for (QQuickItem* item : child->childItems())
                if (item->isVisible() && item->inherits("QQuickPopupItem"))
                    items.push_back(item);
    // Stable, so equal z keeps child order: 1, 0, 1 becomes 0, 1, 1 with the first 1 still ahead.
    // The topmost comes last.
    std::stable_sort(items.begin(), items.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    return items;
}

QObject* pop_up_of(QQuickItem* pop_up_item) {
    // The pop-up owns the items it holds (its content, its background).
    for (const QQuickItem* child : pop_up_item->childItems())
        if (child->parent() && child->parent()->inherits("QQuickPopup"))
            return child->parent();
    return nullptr;
}

int close_open_pop_ups(QObject* window) {
    auto* quick = qobject_cast<QQuickWindow*>(window);
    if (!quick)
        return 0;
    int closed = 0;
    for (QQuickItem* item : open_pop_up_items(*quick)) {
        // Null when no child leads to a pop-up; such an item is neither closed nor counted.
        QObject* pop_up = pop_up_of(item);
        if (pop_up && !pop_up->property("modal").toBool() && QMetaObject::invokeMethod(pop_up, "close"))
            ++closed;
    }
    return closed;
}

} // namespace zov3_qml_cpp
