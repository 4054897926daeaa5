#include "qml_cpp/base/accessible_state.h"

#include <memory>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include "qml_cpp/base/pop_ups.h"

namespace zov3_qml_cpp {

namespace {

// The item whose interface is being asked of Qt Quick's factory: ours declines it meanwhile.
thread_local const QObject* asking_qt_quick_for = nullptr;

// When the application ends, Qt's cache of interfaces deletes each one itself, in no set order.
// This clean-up routine, added after the cache's own, runs just before it (Qt runs them last
// added first) and tells the layers to leave Qt Quick's interfaces to it.
bool cache_ending = false;
bool watching_cache_end = false;

void on_cache_end() {
    cache_ending = true;
    watching_cache_end = false;
}

void watch_cache_end() {
    if (watching_cache_end)
        return;
    watching_cache_end = true;
    cache_ending = false;
    qAddPostRoutine(on_cache_end);
}

bool is_inside(const QQuickItem* item, const QQuickItem* ancestor) {
    for (const QQuickItem* up = item; up; up = up->parentItem())
        if (up == ancestor)
            return true;
    return false;
}

// A modal pop-up (a prompt, Preferences …) is open over the item's window and the item is neither in
// it nor in a pop-up above it. Qt Quick keeps the mouse and the keys from such an item, but not the
// actions assistive technology asks for.
bool under_modal_pop_up(const QQuickItem* item) {
    QQuickWindow* const window = item->window();
    if (!window)
        return false;
    const std::vector<QQuickItem*> open = open_pop_up_items(*window);
    for (auto above = open.rbegin(); above != open.rend(); ++above) {
        if (is_inside(item, *above))
            return false;
        const QObject* pop_up = pop_up_of(*above);
        if (pop_up && pop_up->property("modal").toBool())
            return true;
    }
    return false;
}

// What a control beneath a modal pop-up offers: its value to read, nothing to do.
class inert_control final : public QAccessibleActionInterface, public QAccessibleValueInterface {
public:
    explicit inert_control(QAccessibleInterface* inner) : inner_(inner) {}

    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override { return value() ? value()->currentValue() : QVariant(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return value() ? value()->maximumValue() : QVariant(); }
    QVariant minimumValue() const override { return value() ? value()->minimumValue() : QVariant(); }
    QVariant minimumStepSize() const override { return value() ? value()->minimumStepSize() : QVariant(); }

private:
    QAccessibleValueInterface* value() const { return inner_->valueInterface(); }

    QAccessibleInterface* const inner_;
};

// Qt Quick's interface of an item with the item's enabled state added. Qt keeps both cached: this
// one under the item, Qt Quick's under an id of its own, which this one deletes when it goes (Qt
// deletes this one when the item goes).
class enabled_state_layer final : public QAccessibleInterface {
public:
    enabled_state_layer(QQuickItem* item, QAccessibleInterface* inner)
        : item_(item), inner_(inner), inner_id_(QAccessible::uniqueId(inner)), inert_(inner) {
        // Qt Quick announces no change of an item's enabled state, its own or one inherited from an
        // item above (both emit enabledChanged). Announced from the event loop, so an item being
        // torn down meanwhile is left alone, and once for all the changes made before it runs.
        announcer_ = QObject::connect(item, &QQuickItem::enabledChanged, item,
                                      [item, pending = std::make_shared<bool>(false)] {
                                          if (std::exchange(*pending, true))
                                              return;
                                          QMetaObject::invokeMethod(
                                              item,
                                              [item, pending] {
                                                  *pending = false;
                                                  QAccessible::State changed;
                                                  changed.disabled = true;
                                                  QAccessibleStateChangeEvent event(item, changed);
                                                  QAccessible::updateAccessibility(&event);
                                              },
                                              Qt::QueuedConnection);
                                      });
    }

    bool isValid() const override { return inner_->isValid(); }
    // Held here: when the application ends, Qt may delete Qt Quick's interface first and then ask this one.
    QObject* object() const override { return item_; }
    QWindow* window() const override { return inner_->window(); }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return inner_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return inner_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return inner_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return inner_->parent(); }
    QAccessibleInterface* child(int index) const override { return inner_->child(index); }
    int childCount() const override { return inner_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return inner_->indexOfChild(child); }
    QString text(QAccessible::Text which) const override { return inner_->text(which); }
    void setText(QAccessible::Text which, const QString& text) override { inner_->setText(which, text); }
    QRect rect() const override { return inner_->rect(); }
    // Qt Quick Controls answers a menu bar's title as the menu bar itself, whatever the view declares:
    // the role declared (Accessible.role) is heard there.
    QAccessible::Role role() const override {
        const QAccessible::Role role = inner_->role();
        if (role == QAccessible::MenuBar && item_ && item_->inherits("QQuickMenuBarItem"))
            for (const QObject* child : item_->children())
                if (child->inherits("QQuickAccessibleAttached")) {
                    bool known = false;
                    const int declared = child->property("role").toInt(&known);
                    if (known && declared != QAccessible::NoRole)
                        return static_cast<QAccessible::Role>(declared);
                    break;
                }
        return role;
    }
    QAccessible::State state() const override {
        QAccessible::State state = inner_->state();
        // isEnabled() is false also below a disabled item.
        if (item_ && (!item_->isEnabled() || under_modal_pop_up(item_)))
            state.disabled = true;
        return state;
    }
    QColor foregroundColor() const override { return inner_->foregroundColor(); }
    QColor backgroundColor() const override { return inner_->backgroundColor(); }
    void virtual_hook(int id, void* data) override { inner_->virtual_hook(id, data); }
    // Qt Quick's action, value and text interfaces act on the item as they would without this layer,
    // except beneath a modal pop-up. Decided when asked: the bridge asks for each request it serves.
    void* interface_cast(QAccessible::InterfaceType type) override {
        void* const inner = inner_->interface_cast(type);
        if (!inner || !item_ || !under_modal_pop_up(item_))
            return inner;
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(&inert_);
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(&inert_);
        return inner;
    }

protected:
    ~enabled_state_layer() override {
        QObject::disconnect(announcer_);
        if (!cache_ending && QAccessible::accessibleInterface(inner_id_) == inner_)
            QAccessible::deleteAccessibleInterface(inner_id_);
    }

private:
    const QPointer<QQuickItem> item_;
    QAccessibleInterface* const inner_;
    const QAccessible::Id inner_id_;
    QMetaObject::Connection announcer_;
    inert_control inert_;
};

QAccessibleInterface* layered_interface(const QString& class_name, QObject* object) {
    // Qt asks once for each class up the object's hierarchy: the first answers for all.
    if (!object || object == asking_qt_quick_for ||
        class_name != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item)
        return nullptr;
    const QObject* const outer = asking_qt_quick_for;
    asking_qt_quick_for = item;
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(item);
    asking_qt_quick_for = outer;
    if (!inner)
        return nullptr;
    watch_cache_end();
    return new enabled_state_layer(item, inner);
}

} // namespace

void install_accessible_state() {
    if (QLibraryInfo::isDebugBuild()) {
        static const bool told = [] {
            qWarning() << "This Qt asserts against a second interface for an item: disabled controls are "
                          "heard as Qt Quick has them";
            return true;
        }();
        (void)told;
        return;
    }
    // Qt asks the factory installed last first.
    QAccessible::removeFactory(layered_interface);
    QAccessible::installFactory(layered_interface);
}

} // namespace zov3_qml_cpp
