#include "app/test_hooks/driver_views.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "app/test_hooks/test_faults.h"
#include "qml_cpp/base/item_lookup.h"
#include "qml_cpp/base/pop_ups.h"

// Qt's own input entry points, the ones its test library drives: events take
// the path of the platform's, through shortcuts, focus and pop-ups.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);
QT_END_NAMESPACE

namespace zov3_app::driver {

namespace {

using namespace std::chrono_literals;

// Runs `then` once, from the event loop: after the first `signal` of `sender` (that `arrived`
// accepts, when given), or after `bound`; never once `context` has gone.
template <typename Sender, typename Signal>
void on_first(const Sender* sender, Signal signal, QObject* context, std::chrono::milliseconds bound,
              std::function<void()> then, std::function<bool()> arrived = nullptr) {
    struct state {
        std::function<void()> then;
        QMetaObject::Connection connection;
    };
    const auto shared = std::make_shared<state>();
    shared->then = std::move(then);
    const QPointer<QObject> alive = context;
    const auto fire = [shared, alive] {
        QObject::disconnect(shared->connection);
        if (auto go = std::exchange(shared->then, nullptr); go && alive)
            QTimer::singleShot(0, alive.data(), std::move(go));
    };
    // Direct: a frame's signals may come from the thread that renders it; `then` runs on this one.
    shared->connection = QObject::connect(
        sender, signal, context,
        [fire, arrived = std::move(arrived)] {
            if (!arrived || arrived())
                fire();
        },
        Qt::DirectConnection);
    QTimer::singleShot(bound, context, fire);
}

// The window last typed or clicked into.
QPointer<QWindow> last_input_window;

// By objectName, else (none has it) by accessible name, as among the items of a view.
control widget_control(QWidget* top, const QString& name) {
    control found;
    QList<QWidget*> candidates = top->findChildren<QWidget*>();
    candidates.prepend(top);
    for (const bool by_object_name : {true, false}) {
        for (QWidget* widget : candidates) {
            if (!widget->isVisible() ||
                (by_object_name ? widget->objectName() : widget->accessibleName()) != name)
                continue;
            ++found.count;
            if (found.widget)
                continue;
            found.object = found.widget = widget;
            found.window = top->windowHandle();
            found.area = QRectF(widget->mapTo(top, QPoint(0, 0)), widget->size());
        }
        if (found.widget)
            break;
    }
    return found;
}

// The text a key carries, as a keyboard gives it.
QString key_text(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        break;
    }
    if (key >= 0x20 && key < 0x7f && !(modifiers & Qt::ControlModifier)) {
        const QChar c(key);
        return (modifiers & Qt::ShiftModifier) ? QString(c) : QString(c.toLower());
    }
    return {};
}

// The key code of a typed character.
int key_of(QChar c) {
    if (c.isLetter() && c.unicode() < 0x80)
        return c.toUpper().unicode();
    return c.unicode();
}

// The name a control is found by: its objectName, else its accessible name.
QString quick_name(const QQuickItem* item) {
    return item->objectName().isEmpty() ? zov3_qml_cpp::accessible_name(item) : item->objectName();
}

QString widget_name(const QWidget* widget) {
    return widget->objectName().isEmpty() ? widget->accessibleName() : widget->objectName();
}

// What takes a click or the keyboard: buttons and list entries, fields, sliders, drop-downs, mouse areas.
bool is_quick_control(const QQuickItem* item) {
    for (const char* type :
         {"QQuickAbstractButton", "QQuickComboBox", "QQuickSlider", "QQuickRangeSlider", "QQuickSpinBox",
          "QQuickDial", "QQuickTextInput", "QQuickTextEdit", "QQuickMouseArea"})
        if (item->inherits(type))
            return true;
    return false;
}

bool is_widget_control(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget);
}

// A spinner turning: the views' own (drawn on a canvas) or the controls' indicator.
bool is_busy_indicator(const QQuickItem* item) {
    if (QLatin1String(item->metaObject()->className()).startsWith(QLatin1String("BusySpinner_QMLTYPE")))
        return true;
    return item->inherits("QQuickBusyIndicator") && item->property("running").toBool();
}

// Whether a busy indicator turns as the user looks: the animation that turns it runs. A test that
// asks for a frozen view has every such animation stopped where it stands.
bool indicator_turns(QQuickItem* item) {
    if (item->inherits("QQuickBusyIndicator"))
        return item->property("running").toBool();
    bool runs = false;
    for (QObject* animation : item->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!animation->inherits("QQuickAbstractAnimation"))
            continue;
        if (test_fault("freeze_busy_view"))
            animation->setProperty("paused", true);
        runs = runs || (animation->property("running").toBool() && !animation->property("paused").toBool());
    }
    return runs;
}

// The frames each window has drawn since the driver first looked at it.
QHash<const QQuickWindow*, int>& frames_drawn() {
    static QHash<const QQuickWindow*, int> frames;
    return frames;
}

struct listed_control {
    QString name;
    QQuickItem* item = nullptr;
    QWidget* widget = nullptr;
    bool covered = false; // under a modal pop-up window of its window
};

// What a window shows: its named controls in paint order, its open pop-ups, the busy
// indicators (each by the path of named items it lies in) and a digest of its texts.
struct window_view {
    std::vector<listed_control> controls;
    QJsonArray popups;
    QJsonArray busy;
    int turning = 0;  // of those, the ones whose animation runs
    QJsonArray views; // "<loader>/<view>" for each named loader showing a view
    QByteArray texts;
};

// A view's type as its file names it: "Review" for an item of Review.qml.
QString view_type(const QObject* view) {
    const QString type = QLatin1String(view->metaObject()->className());
    const int mark = type.indexOf(QLatin1String("_QML"));
    return mark > 0 ? type.left(mark) : type;
}

void walk_items(QQuickItem* item, const QString& path, QQuickItem* reachable_from, bool inside_reachable,
                const QList<QQuickItem*>& above, window_view& view) {
    if (!item->isVisible())
        return;
    const bool reachable = inside_reachable || item == reachable_from || above.contains(item);
    const QString name = quick_name(item);
    if (!name.isEmpty() && is_quick_control(item) && item->isEnabled())
        view.controls.push_back({name, item, nullptr, reachable_from && !reachable});
    if (!name.isEmpty() && item->inherits("QQuickLoader"))
        if (const auto* shown = item->property("item").value<QObject*>())
            view.views.append(name + QLatin1Char('/') + view_type(shown));
    if (is_busy_indicator(item)) {
        view.busy.append(name.isEmpty() ? path : path + QLatin1Char('/') + name);
        view.turning += indicator_turns(item) ? 1 : 0;
    }
    // Texts and progress, as the eye reads them changing.
    if (item->inherits("QQuickText") || item->inherits("QQuickTextInput"))
        view.texts += item->property("text").toString().toUtf8() + '\x1f';
    else if (item->inherits("QQuickProgressBar") || item->inherits("QQuickSlider"))
        view.texts += QByteArray::number(item->property("value").toDouble()) + '\x1f';
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    const QString inner = name.isEmpty() ? path : (path.isEmpty() ? name : path + QLatin1Char('/') + name);
    for (QQuickItem* child : children)
        walk_items(child, inner, reachable_from, reachable, above, view);
}

window_view view_of(QQuickWindow* window) {
    window_view view;
    // Under a modal pop-up only it and what opened above it take a click; a click elsewhere
    // goes to the pop-up's outside.
    const std::vector<QQuickItem*> popups = zov3_qml_cpp::open_pop_up_items(*window);
    QQuickItem* top_modal = nullptr;
    QList<QQuickItem*> above;
    for (QQuickItem* item : popups) {
        QObject* popup = zov3_qml_cpp::pop_up_of(item);
        const bool modal = popup && popup->property("modal").toBool();
        view.popups.append(QJsonObject{{QStringLiteral("name"), popup ? popup->objectName() : QString()},
                                       {QStringLiteral("modal"), modal}});
        if (modal) {
            top_modal = item;
            above.clear();
        } else if (top_modal) {
            above.push_back(item);
        }
    }
    walk_items(window->contentItem(), QString(), top_modal, false, above, view);
    return view;
}

window_view view_of(QWidget* dialog) {
    window_view view;
    QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisible() || !widget->isEnabled() || !is_widget_control(widget))
            continue;
        const QString name = widget_name(widget);
        if (!name.isEmpty())
            view.controls.push_back({name, nullptr, widget, false});
    }
    return view;
}

QJsonObject describe(const window_view& view) {
    QJsonArray controls;
    QHash<QString, int> seen;
    for (const listed_control& entry : view.controls) {
        QObject* object = entry.item ? static_cast<QObject*>(entry.item) : entry.widget;
        // A drop-down shows its entry as its text; a control found by its objectName also says
        // its accessible name, the label a user reads beside it.
        QVariant text = object->property("text");
        if (!text.isValid())
            text = object->property("displayText");
        QJsonObject described{{QStringLiteral("name"), entry.name},
                              {QStringLiteral("index"), seen[entry.name]++},
                              {QStringLiteral("type"), QLatin1String(object->metaObject()->className())},
                              {QStringLiteral("text"), to_json(text)}};
        const QString label = entry.item ? zov3_qml_cpp::accessible_name(entry.item) : QString();
        if (!label.isEmpty() && label != entry.name)
            described.insert(QStringLiteral("label"), label);
        if (entry.covered)
            described.insert(QStringLiteral("covered"), true);
        controls.append(described);
    }
    return {{QStringLiteral("controls"), controls},
            {QStringLiteral("popups"), view.popups},
            {QStringLiteral("busy"), view.busy},
            {QStringLiteral("turning"), view.turning},
            {QStringLiteral("views"), view.views},
            {QStringLiteral("digest"), QString::number(qHash(view.texts), 16)}};
}

} // namespace

QList<QQuickWindow*> visible_windows() {
    QList<QQuickWindow*> windows;
    const QWindowList all = QGuiApplication::topLevelWindows();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto* window = qobject_cast<QQuickWindow*>(*it);
        if (window && window->isVisible())
            windows.push_back(window);
    }
    auto* focused = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
    if (focused && windows.removeOne(focused))
        windows.push_front(focused);
    return windows;
}

QQuickWindow* topmost_window() {
    const QList<QQuickWindow*> windows = visible_windows();
    return windows.isEmpty() ? nullptr : windows.front();
}

QWindow* input_window() {
    QWindow* focused = QGuiApplication::focusWindow();
    if (focused && focused->isVisible())
        return focused;
    if (last_input_window && last_input_window->isVisible())
        return last_input_window;
    return topmost_window();
}

QList<QWidget*> visible_widget_windows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowHandle())
            windows.push_back(widget);
    for (QWidget* widget : windows)
        if (widget->windowHandle() == input_window()) {
            windows.removeOne(widget);
            windows.push_front(widget);
            break;
        }
    return windows;
}

// The control a user sees under `name`: in an active dialog, else in the topmost window
// that has one (the one painted last), else in another dialog.
control find_control(const QString& name) {
    if (name.isEmpty())
        return {};
    const QList<QWidget*> dialogs = visible_widget_windows();
    if (!dialogs.isEmpty() && dialogs.front()->windowHandle() == input_window()) {
        const control found = widget_control(dialogs.front(), name);
        if (found.object)
            return found;
    }
    for (QQuickWindow* window : visible_windows()) {
        const auto items = zov3_qml_cpp::find_named_items(window->contentItem(), name);
        if (!items.empty()) {
            control found;
            found.object = found.item = items.back();
            found.window = window;
            found.area = QRectF(found.item->mapToScene({0, 0}), found.item->size());
            found.count = int(items.size());
            return found;
        }
    }
    for (QWidget* dialog : dialogs) {
        const control found = widget_control(dialog, name);
        if (found.object)
            return found;
    }
    return {};
}

QJsonValue to_json(const QVariant& value) {
    if (!value.isValid())
        return QJsonValue::Null;
    // An object by its objectName, else by its class and address (two reads compare).
    if (auto* object = value.value<QObject*>())
        return object->objectName().isEmpty() ? QStringLiteral("%1(0x%2)")
                                                    .arg(QLatin1String(object->metaObject()->className()))
                                                    .arg(quintptr(object), 0, 16)
                                              : object->objectName();
    if (value.userType() == QMetaType::QUrl)
        return value.toUrl().toString();
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isNull() && value.canConvert<QString>())
        return value.toString();
    return json;
}

// A window as a request names it: its objectName, else its title.
QString window_key(const QString& object_name, const QString& title) {
    return object_name.isEmpty() ? title : object_name;
}

int frames_of(QQuickWindow* window) {
    auto& frames = frames_drawn();
    if (!frames.contains(window)) {
        frames.insert(window, 0);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [window] { ++frames_drawn()[window]; });
        QObject::connect(window, &QObject::destroyed, [window] { frames_drawn().remove(window); });
    }
    return frames.value(window);
}

// A window blocked by a modal one: the application-modal one blocks every other window, a
// window-modal one the windows it stands over.
bool blocked(const QWindow* window) {
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || modal == window)
        return false;
    if (modal->modality() == Qt::ApplicationModal)
        return true;
    for (const QWindow* parent = modal->transientParent(); parent; parent = parent->transientParent())
        if (parent == window)
            return true;
    return false;
}

// The `index`th listed control named `name` in the window named `key`.
control listed(const QString& key, const QString& name, int index) {
    control found;
    const auto pick = [&](const std::vector<listed_control>& controls, QWindow* window) {
        for (const listed_control& entry : controls)
            if (entry.name == name && index-- == 0) {
                found.object = entry.item ? static_cast<QObject*>(entry.item) : entry.widget;
                found.item = entry.item;
                found.widget = entry.widget;
                found.window = window;
                found.count = 1;
                found.area = entry.item ? QRectF(entry.item->mapToScene({0, 0}), entry.item->size())
                                        : QRectF(entry.widget->mapTo(entry.widget->window(), QPoint(0, 0)),
                                                 entry.widget->size());
                return;
            }
    };
    for (QQuickWindow* window : visible_windows())
        if (window_key(window->objectName(), window->title()) == key)
            pick(view_of(window).controls, window);
    if (!found.object)
        for (QWidget* dialog : visible_widget_windows())
            if (window_key(dialog->objectName(), dialog->windowTitle()) == key)
                pick(view_of(dialog).controls, dialog->windowHandle());
    return found;
}

// Scrolls each list or page the item lies in so that the item is in sight, as a user scrolls to
// a control before clicking it. True when anything moved.
bool scroll_into_sight(QQuickItem* item) {
    // A pop-up's list (a menu, a drop-down's entries) opens sized to show what it can; it may
    // still be growing as it opens, and is not scrolled.
    for (const QQuickItem* outer = item->parentItem(); outer; outer = outer->parentItem())
        if (outer->inherits("QQuickPopupItem"))
            return false;
    bool moved = false;
    for (QQuickItem* outer = item->parentItem(); outer; outer = outer->parentItem()) {
        if (!outer->inherits("QQuickFlickable"))
            continue;
        const QRectF area = item->mapRectToItem(outer, QRectF(0, 0, item->width(), item->height()));
        for (const bool vertical : {true, false}) {
            const char* position = vertical ? "contentY" : "contentX";
            const qreal start = vertical ? area.top() : area.left();
            const qreal end = vertical ? area.bottom() : area.right();
            const qreal size = vertical ? outer->height() : outer->width();
            qreal shift = 0;
            if (end > size)
                shift = std::min(end - size, start); // its end in sight, its start kept in sight
            else if (start < 0)
                shift = start;
            if (shift == 0)
                continue;
            const qreal origin = outer->property(vertical ? "originY" : "originX").toReal();
            const qreal content = outer->property(vertical ? "contentHeight" : "contentWidth").toReal();
            const qreal now = outer->property(position).toReal();
            const qreal wanted = std::clamp(now + shift, origin, std::max(origin, origin + content - size));
            if (wanted != now) {
                outer->setProperty(position, wanted);
                moved = true;
            }
        }
    }
    return moved;
}

bool control::enabled() const {
    return item ? item->isEnabled() : widget && widget->isEnabled();
}

void remember_input_window(QWindow* window) {
    last_input_window = window;
}

QJsonObject describe(QQuickWindow* window) {
    return describe(view_of(window));
}

QJsonObject describe(QWidget* dialog) {
    return describe(view_of(dialog));
}

void click(QWindow* window, QPointF centre, int timestamp) {
    const QPointF global = window->mapToGlobal(centre.toPoint());
    // The press may close the window.
    const QPointer<QWindow> target = window;
    qt_handleMouseEvent(target, centre, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, timestamp);
    if (target)
        qt_handleMouseEvent(target, centre, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, timestamp + 1);
}

void press_key(QWindow* window, int key, Qt::KeyboardModifiers modifiers) {
    const QString text = key_text(key, modifiers);
    const QPointer<QWindow> target = window;
    qt_handleKeyEvent(target, QEvent::KeyPress, key, modifiers, text, false, 1);
    if (target)
        qt_handleKeyEvent(target, QEvent::KeyRelease, key, modifiers, text, false, 1);
}

void type_text(QWindow* window, const QString& typed) {
    const QPointer<QWindow> target = window;
    for (const QChar c : typed) {
        const QString text(c);
        if (target)
            qt_handleKeyEvent(target, QEvent::KeyPress, key_of(c), Qt::NoModifier, text, false, 1);
        if (target)
            qt_handleKeyEvent(target, QEvent::KeyRelease, key_of(c), Qt::NoModifier, text, false, 1);
    }
}

// The offscreen platform activates a popup as it shows it, so a popup shown as a dialog closes (the
// file dialog's list of completions) may be activated only once it is hidden again. The window then
// gets the focus back from a popup, which a Qt Quick window does not take as its own: none of its
// items has the keyboard. A window manager's activation gives it back; so does this.
void give_back_focus(QWindow* window) {
    auto* quick = qobject_cast<QQuickWindow*>(window);
    if (!quick || QGuiApplication::focusWindow() != window || !quick->contentItem() ||
        quick->contentItem()->hasFocus())
        return;
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(window, &in);
}

// (isActive() also holds while a hidden dialog of the window keeps the focus.)
void when_active(QWindow* window, QObject* context, std::function<void()> then) {
    const QPointer<QWindow> target = window;
    auto focused = [target, then = std::move(then)] {
        give_back_focus(target);
        then();
    };
    if (QGuiApplication::focusWindow() == window) {
        focused();
        return;
    }
    on_first(qApp, &QGuiApplication::focusWindowChanged, context, 2s, std::move(focused),
             [target] { return QGuiApplication::focusWindow() == target; });
    window->requestActivate();
}

void when_frame_prepared(QQuickWindow& window, QObject* context, std::function<void()> then) {
    on_first(&window, &QQuickWindow::beforeSynchronizing, context, 2s, std::move(then));
    window.update();
}

void when_frame_drawn(QQuickWindow& window, QObject* context, std::function<void()> then) {
    on_first(&window, &QQuickWindow::frameSwapped, context, 10s, std::move(then));
    window.update();
}

// The software renderer on the offscreen platform grabs no window, so its content item is rendered
// into an image, which arrives through the event loop.
void when_grabbed(QQuickWindow& window, QObject* context, std::function<void(const QImage&)> then) {
    const QImage image = window.grabWindow();
    if (!image.isNull()) {
        then(image);
        return;
    }
    const QSharedPointer<QQuickItemGrabResult> result = window.contentItem()->grabToImage();
    if (!result) {
        then({});
        return;
    }
    on_first(result.data(), &QQuickItemGrabResult::ready, context, 5s,
             [result, then = std::move(then)] { then(result->image()); });
}

} // namespace zov3_app::driver
