#include "app/ui_driver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "qml_cpp/base/item_lookup.h"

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

control widget_control(QWidget* top, const QString& name) {
    control found;
    QList<QWidget*> candidates = top->findChildren<QWidget*>();
    candidates.prepend(top);
    for (QWidget* widget : candidates) {
        if (!widget->isVisible() || (widget->objectName() != name && widget->accessibleName() != name))
            continue;
        ++found.count;
        if (found.widget)
            continue;
        found.object = found.widget = widget;
        found.window = top->windowHandle();
        found.area = QRectF(widget->mapTo(top, QPoint(0, 0)), widget->size());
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

std::unique_ptr<ui_driver> ui_driver::from_environment() {
    const QString path = qEnvironmentVariable("ZOV_UI_DRIVER");
    if (path.isEmpty())
        return nullptr;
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
    // A control that opens an event loop of its own delivers the next lines there.
    if (reading_ || !client_)
        return;
    reading_ = true;
    while (client_ && client_->canReadLine()) {
        const QByteArray line = client_->readLine();
        QJsonParseError error{};
        const QJsonDocument request = QJsonDocument::fromJson(line, &error);
        const QJsonObject reply = request.isObject()
                                      ? handle(request.object())
                                      : failure(QStringLiteral("not a JSON object: ") + error.errorString());
        if (!client_)
            break;
        client_->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
        client_->flush();
    }
    reading_ = false;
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
    if (op == QLatin1String("close")) {
        // As the window manager's close button: the window asks the program before it goes.
        for (QQuickWindow* window : visible_windows())
            if (!name.isEmpty() && window->objectName() == name) {
                window->close();
                return reply;
            }
        return failure(QStringLiteral("no visible window named ") + name);
    }
    if (op == QLatin1String("key")) {
        // The focused window, a dialog included, as a keyboard reaches it.
        QWindow* window = input_window();
        if (!window)
            return failure(QStringLiteral("no visible window"));
        // Shortcuts answer only in the active window, as the user's keyboard is.
        activate(window);
        const int key = request.value(QStringLiteral("key")).toInt();
        const auto modifiers = Qt::KeyboardModifiers(request.value(QStringLiteral("modifiers")).toInt());
        const QString text = key_text(key, modifiers);
        qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, false, 1);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text, false, 1);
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
    if (op == QLatin1String("resize")) {
        // Kept for the main window when it is not shown yet.
        pending_size_ = QSize(request.value(QStringLiteral("width")).toInt(),
                              request.value(QStringLiteral("height")).toInt());
        apply_pending_size();
        return reply;
    }

    control found = find_control(name);
    if (op == QLatin1String("click") && found.item) {
        if (auto* window = qobject_cast<QQuickWindow*>(found.window))
            settle_frame(*window);
        found = find_control(name);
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
        const QString property = request.value(QStringLiteral("property")).toString();
        reply.insert(QStringLiteral("value"), to_json(found.object->property(property.toUtf8().constData())));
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
        qt_handleMouseEvent(window, centre, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, timestamp_);
        qt_handleMouseEvent(window, centre, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, ++timestamp_);
        return reply;
    }
    // type: into the window the keyboard reaches, as after a click on it.
    activate(window);
    if (found.item)
        found.item->forceActiveFocus(Qt::OtherFocusReason);
    else
        found.widget->setFocus(Qt::OtherFocusReason);
    for (const QChar c : request.value(QStringLiteral("text")).toString()) {
        const QString text(c);
        qt_handleKeyEvent(window, QEvent::KeyPress, key_of(c), Qt::NoModifier, text, false, 1);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key_of(c), Qt::NoModifier, text, false, 1);
    }
    return reply;
}

} // namespace zov3_app
