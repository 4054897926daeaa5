#pragma once
// Finds the controls of a view the way a test names them: by objectName, which
// stays put, and only where no item has that objectName by the Accessible.name
// a screen reader announces (which follows the visible, translated text).
// GUI thread only.

#include <vector>

#include <QString>

class QObject;
class QQuickItem;

namespace zov3_qml_cpp {

// The Accessible.name of an item, or empty.
QString accessible_name(const QObject* item);

// The visible items under `root` (itself included) whose objectName is `name`
// or, when there is none, whose Accessible.name is `name`, in paint order:
// what is drawn last comes last. A hidden item hides all below it.
std::vector<QQuickItem*> find_named_items(QQuickItem* root, const QString& name);

} // namespace zov3_qml_cpp
