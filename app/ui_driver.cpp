#include "app/ui_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/stand_in_microphone.h"
#include "app/zov_application.h"
#include "core/atomic_file_writer.h"
#include "core/test_fault.h"
#include "file_management/document_json.h"
#include "file_management/file_manager.h"
#include "qml_cpp/back_end/back_end.h"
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

namespace zov3_app {

namespace {

QJsonObject failure(const QString& error) {
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
}

// The visible Quick windows, topmost first: the focused one, then the newest.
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

// The window the keyboard reaches: the focused one, else the one last typed or clicked into.
QPointer<QWindow> last_input_window;

QWindow* input_window() {
    QWindow* focused = QGuiApplication::focusWindow();
    if (focused && focused->isVisible())
        return focused;
    if (last_input_window && last_input_window->isVisible())
        return last_input_window;
    return topmost_window();
}

// The visible widget windows (the dialogs Qt shows for files), the keyboard's one first.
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

// A control of a view (an item of a Quick window) or of a dialog (a widget).
struct control {
    QObject* object = nullptr;
    QQuickItem* item = nullptr;
    QWidget* widget = nullptr;
    QWindow* window = nullptr;
    QRectF area;   // in its window
    int count = 0; // how many its window shows under the name
    bool enabled() const { return item ? item->isEnabled() : widget && widget->isEnabled(); }
};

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

// Makes `window` the one the keyboard reaches; the platform confirms it through the event loop.
// (isActive() also holds while a hidden dialog of the window keeps the focus.)
void activate(QWindow* window) {
    if (QGuiApplication::focusWindow() == window)
        return;
    window->requestActivate();
    QElapsedTimer waited;
    waited.start();
    while (QGuiApplication::focusWindow() != window && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The window's content as shown. The software renderer on the offscreen
// platform grabs no window, so its content item is rendered into an image,
// which arrives through the event loop.
QImage grab(QQuickWindow& window) {
    QImage image = window.grabWindow();
    if (!image.isNull())
        return image;
    const QSharedPointer<QQuickItemGrabResult> result = window.contentItem()->grabToImage();
    if (!result)
        return {};
    QEventLoop loop;
    QObject::connect(result.data(), &QQuickItemGrabResult::ready, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return result->image();
}

// --- The controls a user can work, for a test that picks among them ---

// A window as a request names it: its objectName, else its title.
QString window_key(const QString& object_name, const QString& title) {
    return object_name.isEmpty() ? title : object_name;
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
        if (zov::test_fault("freeze_busy_view"))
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

// Waits for the window's next frame. Positioners and layouts place their
// children only when a frame is prepared: a view loaded a moment ago still has
// them where they were made, one over another, and a click there lands on
// the wrong one.
void settle_frame(QQuickWindow& window) {
    QEventLoop loop;
    const QMetaObject::Connection prepared = QObject::connect(&window, &QQuickWindow::beforeSynchronizing,
                                                              &loop, &QEventLoop::quit, Qt::DirectConnection);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
    QObject::disconnect(prepared);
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

// Waits until a frame asked for now has been drawn and the handlers of its swap have run: a
// question takes the keyboard only once a frame has shown it, so a key typed before that was
// typed at what the user could not yet see.
void drawn_frame(QQuickWindow& window) {
    QEventLoop loop;
    const QMetaObject::Connection swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop,
                                                             &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
    QObject::disconnect(swapped);
}

// Auto-save writes stopped before they start, as a hung disk stops them, until a test lets them go.
class auto_save_gate {
public:
    void pass() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.wait(lock, [this] { return !holding_; });
        --waiting_;
    }
    void set_holding(bool holding) {
        const std::lock_guard lock(mutex_);
        holding_ = holding;
        changed_.notify_all();
    }
    int waiting() {
        const std::lock_guard lock(mutex_);
        return waiting_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holding_ = false;
    int waiting_ = 0;
};

const std::shared_ptr<auto_save_gate>& the_auto_save_gate() {
    static const auto gate = std::make_shared<auto_save_gate>();
    return gate;
}

// --- What the program keeps of the work and the settings, as the checks after its end compare ---

zov3_qml_cpp::back_end* program_back_end() {
    auto* shell = dynamic_cast<zov_application*>(QCoreApplication::instance());
    return shell ? shell->back_end : nullptr;
}

// The open work as a save or the auto-save would write it now: with the step's changes applied,
// which may take a job, waited for here.
QJsonObject shown_document(zov3_qml_cpp::back_end& back_end) {
    const zov3_qml_cpp::qscreen_base* screen = back_end.current_screen();
    QJsonObject reply{{QStringLiteral("ok"), true},
                      {QStringLiteral("work_open"), back_end.work_open()},
                      {QStringLiteral("due"), zov::auto_save_due(back_end.document().profile_progress)},
                      {QStringLiteral("busy"), screen && screen->busy()}};
    if (!back_end.work_open())
        return reply;
    // Shared with the handler, which a job may call after this request has given up.
    struct outcome {
        bool done = false;
        std::string text;
        QString error;
        QEventLoop* loop = nullptr;
    };
    const auto shown = std::make_shared<outcome>();
    back_end.with_shown_document([shown](const zov::persisted_file* document) {
        shown->done = true;
        if (!document)
            shown->error = QStringLiteral("the step's changes cannot be applied");
        else
            try {
                shown->text = zov::document_text(*document);
            } catch (const std::exception& e) {
                shown->error = QString::fromUtf8(e.what());
            }
        if (shown->loop)
            shown->loop->quit();
    });
    if (!shown->done) {
        QEventLoop loop;
        shown->loop = &loop;
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        shown->loop = nullptr;
    }
    if (!shown->done)
        return failure(QStringLiteral("the step did not show its changes within 60 s"));
    if (!shown->error.isEmpty())
        return failure(shown->error);
    reply.insert(QStringLiteral("text"), QString::fromStdString(shown->text));
    return reply;
}

// What holds the save writes while a test asks; shared with the writes, which may outlive it.
struct save_hold {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
};
std::shared_ptr<save_hold> held_saves;

} // namespace

ui_driver::ui_driver(const QString& path) : server_(std::make_unique<QLocalServer>()) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setMaxPendingConnections(1);
    connect(server_.get(), &QLocalServer::newConnection, this, &ui_driver::accept);
    if (server_->listen(path))
        qInfo().noquote() << "UI driver listening on" << path;
    else
        qWarning().noquote() << "UI driver cannot listen on" << path << ":" << server_->errorString();
}

ui_driver::~ui_driver() = default;

bool ui_driver::listening() const {
    return server_->isListening();
}

namespace {

// ZOV_HOLD_WRITE="<step>:<file name>": the first write of a file of that name stops at that step for
// good, as a write that hangs there, and says so on stderr; a test then kills the program.
void hold_write_as_asked() {
    const QString asked = qEnvironmentVariable("ZOV_HOLD_WRITE");
    const auto colon = asked.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return;
    static const std::pair<const char*, zov::write_step> steps[] = {
        {"temporary_created", zov::write_step::temporary_created},
        {"synced", zov::write_step::synced},
        {"copy_made", zov::write_step::copy_made},
        {"copying_in", zov::write_step::copying_in},
        {"copied_in", zov::write_step::copied_in},
        {"renamed", zov::write_step::renamed},
    };
    const std::string step_name = asked.left(colon).toStdString();
    const auto step = std::find_if(std::begin(steps), std::end(steps),
                                   [&](const auto& known) { return step_name == known.first; });
    if (step == std::end(steps)) {
        qWarning().noquote() << "ZOV_HOLD_WRITE names no step of a write:" << asked;
        return;
    }
    zov::set_write_step_observer([held = std::make_shared<std::atomic<bool>>(false), at = step->second,
                                  name = asked.mid(colon + 1).toStdString(),
                                  step_name](zov::write_step reached, const std::string& target) {
        if (reached != at || target.substr(target.rfind('/') + 1) != name || held->exchange(true))
            return;
        std::fprintf(stderr, "write of '%s' held at %s\n", target.c_str(), step_name.c_str());
        std::fflush(stderr);
        static std::mutex never;
        static std::condition_variable released;
        std::unique_lock lock(never);
        released.wait(lock, [] { return false; });
    });
}

} // namespace

std::unique_ptr<ui_driver> ui_driver::from_environment() {
    const QString path = qEnvironmentVariable("ZOV_UI_DRIVER");
    if (path.isEmpty())
        return nullptr;
    hold_write_as_asked();
    return std::make_unique<ui_driver>(path);
}

void ui_driver::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (client_) { // one client only
            socket->abort();
            socket->deleteLater();
            continue;
        }
        client_ = socket;
        client_->setParent(this);
        connect(client_, &QLocalSocket::readyRead, this, &ui_driver::read);
        connect(client_, &QLocalSocket::disconnected, this, [this] {
            client_->deleteLater();
            client_ = nullptr;
            server_->close(); // served its one client
        });
        server_->close();
        read();
    }
}

void ui_driver::read() {
    // Within a request a nested event loop serves the next ones (see deliver()).
    if (reading_ || !client_)
        return;
    reading_ = true;
    serve();
    reading_ = false;
}

void ui_driver::serve() {
    while (client_ && client_->canReadLine()) {
        const QByteArray line = client_->readLine();
        bool replied = false;
        bool* const outer = std::exchange(replied_, &replied);
        QJsonParseError error{};
        const QJsonDocument request = QJsonDocument::fromJson(line, &error);
        const QJsonObject reply = request.isObject()
                                      ? handle(request.object())
                                      : failure(QStringLiteral("not a JSON object: ") + error.errorString());
        replied_ = outer;
        if (!client_)
            break;
        if (!replied)
            send(reply);
    }
}

void ui_driver::send(const QJsonObject& reply) {
    client_->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
    client_->flush();
}

void ui_driver::deliver(const std::function<void()>& input) {
    // The socket tells of new lines only once its handler has returned, so a loop that runs
    // inside the input is looked into now and then: the input has arrived, its request is
    // answered, and what the client asks next is served there.
    QTimer inside;
    inside.setInterval(50);
    connect(&inside, &QTimer::timeout, this, [this] {
        if (!client_)
            return;
        if (replied_ && !*replied_) {
            *replied_ = true;
            send({{QStringLiteral("ok"), true}});
        }
        serve();
    });
    inside.start();
    input();
}

void ui_driver::apply_pending_size() {
    if (!pending_size_.isValid())
        return;
    for (QQuickWindow* window : visible_windows())
        if (window->objectName() == QLatin1String("mainWindow")) {
            // A maximised window keeps the screen's size; the offscreen screen is small.
            if (window->windowState() != Qt::WindowNoState)
                window->showNormal();
            window->setGeometry(QRect(QPoint(0, 0), pending_size_));
            pending_size_ = {};
        }
}

QJsonObject ui_driver::handle(const QJsonObject& request) {
    apply_pending_size();
    const QString op = request.value(QStringLiteral("op")).toString();
    const QString name = request.value(QStringLiteral("name")).toString();
    QJsonObject reply{{QStringLiteral("ok"), true}};

    if (op == QLatin1String("windows")) {
        QJsonArray list;
        for (QQuickWindow* window : visible_windows())
            list.append(QJsonObject{{QStringLiteral("title"), window->title()},
                                    {QStringLiteral("objectName"), window->objectName()},
                                    {QStringLiteral("width"), window->width()},
                                    {QStringLiteral("height"), window->height()},
                                    {QStringLiteral("active"), window->isActive()}});
        for (QWidget* dialog : visible_widget_windows())
            list.append(QJsonObject{{QStringLiteral("title"), dialog->windowTitle()},
                                    {QStringLiteral("objectName"), dialog->objectName()},
                                    {QStringLiteral("width"), dialog->width()},
                                    {QStringLiteral("height"), dialog->height()},
                                    {QStringLiteral("active"), dialog->isActiveWindow()}});
        reply.insert(QStringLiteral("windows"), list);
        return reply;
    }
    if (op == QLatin1String("controls")) {
        // Every visible window, topmost first, with the enabled controls it shows.
        QJsonArray list;
        for (QQuickWindow* window : visible_windows()) {
            QJsonObject entry = describe(view_of(window));
            entry.insert(QStringLiteral("key"), window_key(window->objectName(), window->title()));
            entry.insert(QStringLiteral("title"), window->title());
            entry.insert(QStringLiteral("kind"), QStringLiteral("quick"));
            entry.insert(QStringLiteral("active"), window == QGuiApplication::focusWindow());
            entry.insert(QStringLiteral("blocked"), blocked(window));
            entry.insert(QStringLiteral("frames"), frames_of(window));
            list.append(entry);
        }
        for (QWidget* dialog : visible_widget_windows()) {
            QJsonObject entry = describe(view_of(dialog));
            entry.insert(QStringLiteral("key"), window_key(dialog->objectName(), dialog->windowTitle()));
            entry.insert(QStringLiteral("title"), dialog->windowTitle());
            entry.insert(QStringLiteral("kind"), QStringLiteral("dialog"));
            entry.insert(QStringLiteral("active"), dialog->windowHandle() == QGuiApplication::focusWindow());
            entry.insert(QStringLiteral("blocked"), blocked(dialog->windowHandle()));
            list.append(entry);
        }
        reply.insert(QStringLiteral("windows"), list);
        return reply;
    }
    if (op == QLatin1String("close")) {
        // The window's own close button, as the window manager offers it: the window asks the
        // program before it goes. Named by its key, or by its objectName as a control is.
        const QString key = request.contains(QStringLiteral("window"))
                                ? request.value(QStringLiteral("window")).toString()
                                : name;
        if (key.isEmpty())
            return failure(QStringLiteral("no window named"));
        for (QWidget* dialog : visible_widget_windows())
            if (window_key(dialog->objectName(), dialog->windowTitle()) == key) {
                dialog->close();
                return reply;
            }
        for (QQuickWindow* window : visible_windows())
            if (window_key(window->objectName(), window->title()) == key) {
                window->close();
                return reply;
            }
        return failure(QStringLiteral("no visible window named ") + key);
    }
    if (op == QLatin1String("key")) {
        // The focused window, a dialog included, as a keyboard reaches it.
        QWindow* window = input_window();
        if (!window)
            return failure(QStringLiteral("no visible window"));
        // Shortcuts answer only in the active window, as the user's keyboard is.
        activate(window);
        if (auto* quick = qobject_cast<QQuickWindow*>(window))
            drawn_frame(*quick);
        const int key = request.value(QStringLiteral("key")).toInt();
        const auto modifiers = Qt::KeyboardModifiers(request.value(QStringLiteral("modifiers")).toInt());
        const QString text = key_text(key, modifiers);
        // The press may close the window, or a request served meanwhile.
        const QPointer<QWindow> target = window;
        deliver([&] {
            qt_handleKeyEvent(target, QEvent::KeyPress, key, modifiers, text, false, 1);
            if (target)
                qt_handleKeyEvent(target, QEvent::KeyRelease, key, modifiers, text, false, 1);
        });
        return reply;
    }
    if (op == QLatin1String("screenshot")) {
        QQuickWindow* window = topmost_window();
        const QString path = request.value(QStringLiteral("path")).toString();
        const QList<QWidget*> dialogs = visible_widget_windows();
        if (!dialogs.isEmpty() && dialogs.front()->windowHandle() == input_window()) {
            if (path.isEmpty() || !dialogs.front()->grab().save(path, "PNG"))
                return failure(QStringLiteral("cannot save the screenshot to ") + path);
            return reply;
        }
        if (!window)
            return failure(QStringLiteral("no visible window"));
        if (path.isEmpty() || !grab(*window).save(path, "PNG"))
            return failure(QStringLiteral("cannot save the screenshot to ") + path);
        return reply;
    }
    if (op == QLatin1String("hold_saves")) {
        zov3_qml_cpp::back_end* back_end = program_back_end();
        if (!back_end)
            return failure(QStringLiteral("the main windows are not shown yet"));
        if (held_saves)
            std::exchange(held_saves, nullptr)->release.set_value();
        if (request.value(QStringLiteral("hold")).toBool()) {
            held_saves = std::make_shared<save_hold>();
            back_end->hold_saves_with([hold = held_saves] { hold->released.wait(); });
        } else {
            back_end->hold_saves_with(nullptr);
        }
        return reply;
    }
    if (op == QLatin1String("document") || op == QLatin1String("preferences")) {
        zov3_qml_cpp::back_end* back_end = program_back_end();
        if (!back_end)
            return failure(QStringLiteral("the main windows are not shown yet"));
        if (op == QLatin1String("document"))
            return shown_document(*back_end);
        const nlohmann::json preferences = back_end->settings().preferences;
        reply.insert(QStringLiteral("settings"),
                     QJsonDocument::fromJson(QByteArray::fromStdString(preferences.dump())).object());
        return reply;
    }
    if (op == QLatin1String("hold_auto_save")) {
        // {"hold": true} stops every auto-save write before it starts until {"hold": false}; the
        // reply says how many are stopped now.
        zov3_qml_cpp::back_end* back_end = program_back_end();
        if (!back_end)
            return failure(QStringLiteral("the main windows are not shown yet"));
        const std::shared_ptr<auto_save_gate>& gate = the_auto_save_gate();
        if (request.contains(QStringLiteral("hold"))) {
            const bool hold = request.value(QStringLiteral("hold")).toBool();
            gate->set_holding(hold);
            back_end->files().hold_auto_saves_with(hold ? std::function<void()>([gate] { gate->pass(); })
                                                        : std::function<void()>());
        }
        reply.insert(QStringLiteral("held"), gate->waiting());
        return reply;
    }
    if (op == QLatin1String("offer_demonstration_microphone")) {
        zov3_qml_cpp::back_end* back_end = program_back_end();
        if (!back_end)
            return failure(QStringLiteral("the main windows are not shown yet"));
        offer_demonstration_microphone(*back_end);
        return reply;
    }
    if (op == QLatin1String("resize")) {
        // Kept for the main window when it is not shown yet.
        pending_size_ = QSize(request.value(QStringLiteral("width")).toInt(),
                              request.value(QStringLiteral("height")).toInt());
        apply_pending_size();
        return reply;
    }

    // A listed control by its window and its place among those of its name, else by its name.
    const auto lookup = [&] {
        return request.contains(QStringLiteral("index"))
                   ? listed(request.value(QStringLiteral("window")).toString(), name,
                            request.value(QStringLiteral("index")).toInt())
                   : find_control(name);
    };
    control found = lookup();
    if (op == QLatin1String("click") && found.item) {
        auto* window = qobject_cast<QQuickWindow*>(found.window);
        if (window)
            settle_frame(*window);
        found = lookup();
        if (window && found.item && scroll_into_sight(found.item)) {
            settle_frame(*window);
            found = lookup();
        }
    }
    if (op == QLatin1String("find") && !found.object) {
        // A window answers to its objectName too.
        for (QQuickWindow* window : visible_windows())
            if (!name.isEmpty() && window->objectName() == name) {
                reply.insert(QStringLiteral("found"), true);
                reply.insert(QStringLiteral("visible"), true);
                reply.insert(QStringLiteral("enabled"), true);
                reply.insert(QStringLiteral("x"), window->x());
                reply.insert(QStringLiteral("y"), window->y());
                reply.insert(QStringLiteral("width"), window->width());
                reply.insert(QStringLiteral("height"), window->height());
                reply.insert(QStringLiteral("window"), window->title());
                return reply;
            }
    }
    if (op == QLatin1String("find")) {
        reply.insert(QStringLiteral("found"), found.object != nullptr);
        if (!found.object)
            return reply;
        reply.insert(QStringLiteral("count"), found.count);
        reply.insert(QStringLiteral("visible"), true);
        reply.insert(QStringLiteral("enabled"), found.enabled());
        reply.insert(QStringLiteral("text"), to_json(found.object->property("text")));
        reply.insert(QStringLiteral("checked"), to_json(found.object->property("checked")));
        reply.insert(QStringLiteral("x"), found.area.x());
        reply.insert(QStringLiteral("y"), found.area.y());
        reply.insert(QStringLiteral("width"), found.area.width());
        reply.insert(QStringLiteral("height"), found.area.height());
        reply.insert(QStringLiteral("window"), found.window ? found.window->title() : QString());
        return reply;
    }
    if (op != QLatin1String("click") && op != QLatin1String("type") && op != QLatin1String("property"))
        return failure(QStringLiteral("unknown op: ") + op);
    if (!found.object)
        return failure(QStringLiteral("no visible control named ") + name);
    if (op == QLatin1String("property")) {
        // "menu.opened" reads a property of the object a property holds.
        const QStringList path = request.value(QStringLiteral("property")).toString().split(QLatin1Char('.'));
        QVariant value = QVariant::fromValue(found.object);
        for (const QString& step : path) {
            const QObject* object = value.value<QObject*>();
            value = object ? object->property(step.toUtf8().constData()) : QVariant();
        }
        reply.insert(QStringLiteral("value"), to_json(value));
        return reply;
    }
    if (!found.enabled())
        return failure(QStringLiteral("the control named ") + name + QStringLiteral(" is disabled"));
    QWindow* window = found.window;
    if (!window)
        return failure(QStringLiteral("the control named ") + name + QStringLiteral(" has no window"));
    last_input_window = window;
    if (op == QLatin1String("click")) {
        activate(window); // a window comes forward under the pointer
        const QPointF centre = found.area.center();
        const QPointF global = window->mapToGlobal(centre.toPoint());
        // Far enough apart that two clicks never make a double click.
        timestamp_ += 1000;
        const int pressed = timestamp_;
        const QPointer<QWindow> target = window;
        deliver([&] {
            qt_handleMouseEvent(target, centre, global, Qt::LeftButton, Qt::LeftButton,
                                QEvent::MouseButtonPress, Qt::NoModifier, pressed);
            if (target)
                qt_handleMouseEvent(target, centre, global, Qt::NoButton, Qt::LeftButton,
                                    QEvent::MouseButtonRelease, Qt::NoModifier, pressed + 1);
        });
        ++timestamp_;
        return reply;
    }
    // type: into the window the keyboard reaches, as after a click on it.
    activate(window);
    if (found.item)
        found.item->forceActiveFocus(Qt::OtherFocusReason);
    else
        found.widget->setFocus(Qt::OtherFocusReason);
    const QString typed = request.value(QStringLiteral("text")).toString();
    const QPointer<QWindow> target = window;
    deliver([&] {
        for (const QChar c : typed) {
            const QString text(c);
            if (target)
                qt_handleKeyEvent(target, QEvent::KeyPress, key_of(c), Qt::NoModifier, text, false, 1);
            if (target)
                qt_handleKeyEvent(target, QEvent::KeyRelease, key_of(c), Qt::NoModifier, text, false, 1);
        }
    });
    return reply;
}

} // namespace zov3_app
