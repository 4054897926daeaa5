/*
 * Serves one local-socket client that drives the running program: each line it sends is a JSON
 * request, looked up by its "op" in a table and answered by one line of JSON. One request is in
 * hand at a time, and the next line is read once the current one is answered. Many handlers answer
 * later, after a frame, an activation or an event-loop turn, so the reply travels as a callback
 * that counts once however often it is called. Input may run an event loop of its own, such as a
 * modal dialog's, and requests are then served from inside it.
 */
#include "app/test_hooks/ui_driver.h"

#include <QDebug>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtCharts/QXYSeries>

#include <chrono>
#include <iterator>
#include <memory>
#include <utility>

#include "app/test_hooks/driver_state.h"
#include "app/test_hooks/driver_views.h"
#include "app/test_hooks/stand_in_microphone.h"
#include "file_management/file_manager.h"
#include "qml_cpp/back_end/back_end.h"

namespace zov3_app {

namespace {

// A refused request is still answered, with "ok" false and the reason, because the client's next
// line waits on the reply.
QJsonObject failure(const QString& error) {
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
}

// Handlers with something to tell insert their own fields beside "ok". A search that finds nothing
// may also answer this way: find() and plot() put "found": false beside "ok": true.
QJsonObject success() {
    return {{QStringLiteral("ok"), true}};
}

QString no_back_end() {
    return QStringLiteral("the main windows are not shown yet");
}

// A control as a request names it: a listed one by its window and its place among those of its
// name, else the one a user sees under its name.
driver::control named_control(const QJsonObject& request) {
    const QString name = request.value(QStringLiteral("name")).toString();
    // The presence of "index" makes the choice, not its value, so an index of 0 still picks from
    // the listed controls. A missing "window" is passed on as an empty string.
    return request.contains(QStringLiteral("index"))
               ? driver::listed(request.value(QStringLiteral("window")).toString(), name,
                                request.value(QStringLiteral("index")).toInt())
               : driver::find_control(name);
}

// Why input cannot reach `found`, or empty.
QString unreachable(const driver::control& found, const QString& name) {
    // The order matters: the object is checked before anything is asked of it, and the first
    // reason found is the one reported. Callers take an empty string as leave to go on.
    if (!found.object)
        return QStringLiteral("no visible control named ") + name;
    if (!found.enabled())
        return QStringLiteral("the control named ") + name + QStringLiteral(" is disabled");
    if (!found.window)
        return QStringLiteral("the control named ") + name + QStringLiteral(" has no window");
    return {};
}

} // namespace

// The requests, by the "op" a client gives.
const std::pair<const char*, ui_driver::op_fn> ui_driver::ops[] = {
    // The views.
    {"windows", &ui_driver::windows},
    {"controls", &ui_driver::controls},
    {"find", &ui_driver::find},
    {"property", &ui_driver::property},
    {"plot", &ui_driver::plot},
    {"screenshot", &ui_driver::screenshot},
    {"resize", &ui_driver::resize},
    // Input, as a user gives it.
    {"click", &ui_driver::click},
    {"type", &ui_driver::type},
    {"key", &ui_driver::key},
    {"close", &ui_driver::close},
    // The program's state and its writes.
    {"document", &ui_driver::document},
    {"preferences", &ui_driver::preferences},
    {"hold_saves", &ui_driver::hold_saves},
    {"hold_auto_save", &ui_driver::hold_auto_save},
    {"hold_recovered", &ui_driver::hold_recovered},
    {"write_bound", &ui_driver::write_bound},
    {"auto_save_delay", &ui_driver::auto_save_delay},
    {"memory", &ui_driver::memory},
    {"offer_demonstration_microphone", &ui_driver::offer_demonstration_microphone},
};

// Starts listening at once. A failure to listen only leaves a warning and an object that serves
// nobody, which listening() tells apart.
ui_driver::ui_driver(const QString& path) : server_(std::make_unique<QLocalServer>()) {
    // The option shapes the socket as it is created, so it must be set before listen(). It limits
    // access to the user who runs the program.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setMaxPendingConnections(1);
    // Connected before listen(), so that the first client cannot arrive unnoticed.
    connect(server_.get(), &QLocalServer::newConnection, this, &ui_driver::accept);
    if (server_->listen(path))
        qInfo().noquote() << "UI driver listening on" << path;
    else
        qWarning().noquote() << "UI driver cannot listen on" << path << ":" << server_->errorString();
}

// Defined here, where QLocalServer is a complete type, as destroying the unique_ptr that holds it
// requires.
ui_driver::~ui_driver() = default;

// True only while a client is still awaited: accept() closes the server when it takes one, so
// false can mean a client is being served as well as that listening failed.
bool ui_driver::listening() const {
    return server_->isListening();
}

void ui_driver::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // A newcomer is dropped without a reply line, so its side just sees the connection end.
        if (client_) { // one client only
            socket->abort();
            socket->deleteLater();
            continue;
        }
        client_ = socket;
        // A socket from nextPendingConnection() is a child of the server. Taking it over ties its
        // life to the driver instead.
        client_->setParent(this);
        connect(client_, &QLocalSocket::readyRead, this, &ui_driver::serve);
        connect(client_, &QLocalSocket::disconnected, this, [this] {
            // The socket is emitting this very signal, so it is deleted later rather than here.
            // Clearing client_ is what stops serve() and a late reply from using it.
            client_->deleteLater();
            client_ = nullptr;
            server_->close(); // served its one client
        });
        server_->close();
        // Lines that came before readyRead was connected would raise no signal here, so what has
        // already arrived is looked at straight away.
        serve();
    }
}

// Runs from readyRead, from accept(), after each answer and from the timer in deliver(). These
// calls may nest, and waiting_ keeps them from starting a second request while one is unanswered.
// A partial line stays in the socket until its newline comes.
void ui_driver::serve() {
    while (client_ && !waiting_ && client_->canReadLine()) {
        const QByteArray line = client_->readLine();
        // Set before the request is handled, since handling may run an event loop that calls
        // serve() again.
        waiting_ = true;
        // The next line is read once this one is answered, here or from the event loop.
        const reply_fn reply = [this, alive = QPointer<ui_driver>(this)](const QJsonObject& answer) {
            // A handler can hold this callback past the driver's end, so the guarded pointer is
            // tested before any member is touched.
            if (!alive)
                return;
            // The client may have left while its request was under way. The answer is then
            // dropped, but the state below is still reset.
            if (client_)
                send(answer);
            waiting_ = false;
            // After a late answer the loop below has long ended, so reading must be started anew.
            // Going through the event loop lets the code that answered return first. After an
            // immediate answer the loop goes on by itself, and this extra call finds whatever is
            // left, perhaps nothing.
            QTimer::singleShot(0, this, &ui_driver::serve);
        };
        QJsonParseError error{};
        const QJsonDocument request = QJsonDocument::fromJson(line, &error);
        // Valid JSON is not enough: a line such as [1] parses but is no object, and is refused
        // like a broken one.
        if (request.isObject())
            handle(request.object(), reply);
        else
            reply(failure(QStringLiteral("not a JSON object: ") + error.errorString()));
    }
}

void ui_driver::send(const QJsonObject& reply) {
    // Compact JSON holds no line breaks, so the newline added here marks the end of the reply for
    // a client that reads by lines.
    client_->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
    // Pushes the reply out now instead of when the event loop next turns to the socket.
    client_->flush();
}

// Takes a reply that handle() has wrapped to count once, and calls it freely. Say a click opens a
// modal dialog that runs its own loop: about 50 ms later the timer answers the click and serves
// the next line, perhaps the click that closes the dialog. When the first input at last returns,
// the reply below does nothing. Without the wrapper it would send a second answer and clear
// waiting_ under another request.
void ui_driver::deliver(const std::function<void()>& input, const reply_fn& reply) {
    // The socket tells of new lines only once its handler has returned, so a loop that runs
    // inside the input is looked into now and then: the input has arrived, its request is
    // answered, and what the client asks next is served there.
    QTimer inside;
    // The timer ticks only if the input runs an event loop. An input that returns directly is
    // answered by the last line, and the timer goes with the function.
    inside.setInterval(50);
    connect(&inside, &QTimer::timeout, this, [this, reply] {
        reply(success());
        serve();
    });
    // The timer has to run before the input is given, because the call below may not return until
    // a dialog closes.
    inside.start();
    input();
    reply(success());
}

// Called by resize() and before every request, so a size given before the main window shows is
// applied by the first request that finds it visible. An invalid size means nothing is pending.
void ui_driver::apply_pending_size() {
    if (!pending_size_.isValid())
        return;
    for (QQuickWindow* window : driver::visible_windows())
        if (window->objectName() == QLatin1String("mainWindow")) {
            // A maximised window keeps the screen's size; the offscreen screen is small.
            if (window->windowState() != Qt::WindowNoState)
                window->showNormal();
            // The window is also moved to the origin, and the size is then forgotten, so later
            // requests do not undo a resize made by other means.
            window->setGeometry(QRect(QPoint(0, 0), pending_size_));
            pending_size_ = {};
        }
}

// Runs the first table entry whose name equals "op", matching case. The handler may return before
// it has answered.
void ui_driver::handle(const QJsonObject& request, reply_fn reply) {
    // Answered once, whichever way comes first (see deliver()).
    reply = [answer = std::make_shared<reply_fn>(std::move(reply))](const QJsonObject& outcome) {
        // The callback is shared by all copies of the wrapper, and it is emptied before it is
        // called. A second call, even one made from inside the first, finds nothing to do.
        if (const reply_fn go = std::exchange(*answer, nullptr))
            go(outcome);
    };
    // Comes before the lookup, so the request itself already meets the main window at its new
    // size.
    apply_pending_size();
    const QString op = request.value(QStringLiteral("op")).toString();
    for (const auto& [name, serve_op] : ops)
        if (op == QLatin1String(name)) {
            (this->*serve_op)(request, reply);
            return;
        }
    reply(failure(QStringLiteral("unknown op: ") + op));
}

// --- The views ---

void ui_driver::windows(const QJsonObject&, const reply_fn& reply) {
    QJsonArray list;
    for (QQuickWindow* window : driver::visible_windows())
        list.append(QJsonObject{{QStringLiteral("title"), window->title()},
                                {QStringLiteral("objectName"), window->objectName()},
                                {QStringLiteral("width"), window->width()},
                                {QStringLiteral("height"), window->height()},
                                {QStringLiteral("active"), window->isActive()}});
    // Widget dialogs are not among the Quick windows, so they are gathered apart and given the
    // same fields. A client can then read one list without telling the two kinds apart.
    for (QWidget* dialog : driver::visible_widget_windows())
        list.append(QJsonObject{{QStringLiteral("title"), dialog->windowTitle()},
                                {QStringLiteral("objectName"), dialog->objectName()},
                                {QStringLiteral("width"), dialog->width()},
                                {QStringLiteral("height"), dialog->height()},
                                {QStringLiteral("active"), dialog->isActiveWindow()}});
    QJsonObject answer = success();
    answer.insert(QStringLiteral("windows"), list);
    reply(answer);
}

void ui_driver::controls(const QJsonObject&, const reply_fn& reply) {
    // Every visible window, topmost first, with the enabled controls it shows.
    QJsonArray list;
    for (QQuickWindow* window : driver::visible_windows()) {
        QJsonObject entry = driver::describe(window);
        // This key is what close() compares with its "window" field, so both must build it from
        // the same objectName and title.
        entry.insert(QStringLiteral("key"), driver::window_key(window->objectName(), window->title()));
        entry.insert(QStringLiteral("title"), window->title());
        entry.insert(QStringLiteral("kind"), QStringLiteral("quick"));
        entry.insert(QStringLiteral("active"), window == QGuiApplication::focusWindow());
        entry.insert(QStringLiteral("blocked"), driver::blocked(window));
        entry.insert(QStringLiteral("frames"), driver::frames_of(window));
        list.append(entry);
    }
    for (QWidget* dialog : driver::visible_widget_windows()) {
        QJsonObject entry = driver::describe(dialog);
        entry.insert(QStringLiteral("key"), driver::window_key(dialog->objectName(), dialog->windowTitle()));
        entry.insert(QStringLiteral("title"), dialog->windowTitle());
        entry.insert(QStringLiteral("kind"), QStringLiteral("dialog"));
        entry.insert(QStringLiteral("active"), dialog->windowHandle() == QGuiApplication::focusWindow());
        entry.insert(QStringLiteral("blocked"), driver::blocked(dialog->windowHandle()));
        list.append(entry);
    }
    QJsonObject answer = success();
    answer.insert(QStringLiteral("windows"), list);
    // Nothing shows while recovered work is read: a client waits on this for its offer.
    const zov3_qml_cpp::back_end* back_end = driver::program_back_end();
    // False when there is no back end yet as well as when no recovered work is pending, so on its
    // own it does not prove that the program has started.
    answer.insert(QStringLiteral("recovering"), back_end && back_end->recovered_work_pending());
    reply(answer);
}

// Not finding anything is an answer here, not a failure, so a client can ask repeatedly until a
// control appears. A control is preferred to a window of the same name, and a window's answer has
// no count, text or checked field.
void ui_driver::find(const QJsonObject& request, const reply_fn& reply) {
    const QString name = request.value(QStringLiteral("name")).toString();
    const driver::control found = named_control(request);
    QJsonObject answer = success();
    if (!found.object) {
        // A window answers to its objectName too.
        for (QQuickWindow* window : driver::visible_windows())
            if (!name.isEmpty() && window->objectName() == name) {
                answer.insert(QStringLiteral("found"), true);
                answer.insert(QStringLiteral("visible"), true);
                answer.insert(QStringLiteral("enabled"), true);
                answer.insert(QStringLiteral("x"), window->x());
                answer.insert(QStringLiteral("y"), window->y());
                answer.insert(QStringLiteral("width"), window->width());
                answer.insert(QStringLiteral("height"), window->height());
                answer.insert(QStringLiteral("window"), window->title());
                reply(answer);
                return;
            }
        answer.insert(QStringLiteral("found"), false);
        reply(answer);
        return;
    }
    answer.insert(QStringLiteral("found"), true);
    answer.insert(QStringLiteral("count"), found.count);
    answer.insert(QStringLiteral("visible"), true);
    answer.insert(QStringLiteral("enabled"), found.enabled());
    answer.insert(QStringLiteral("text"), driver::to_json(found.object->property("text")));
    answer.insert(QStringLiteral("checked"), driver::to_json(found.object->property("checked")));
    answer.insert(QStringLiteral("x"), found.area.x());
    answer.insert(QStringLiteral("y"), found.area.y());
    answer.insert(QStringLiteral("width"), found.area.width());
    answer.insert(QStringLiteral("height"), found.area.height());
    answer.insert(QStringLiteral("window"), found.window ? found.window->title() : QString());
    reply(answer);
}

// A property that does not exist is not reported as a failure: the answer is then "ok" with the
// JSON form of an invalid value. Only a missing control fails.
void ui_driver::property(const QJsonObject& request, const reply_fn& reply) {
    const QString name = request.value(QStringLiteral("name")).toString();
    const driver::control found = named_control(request);
    if (!found.object) {
        reply(failure(QStringLiteral("no visible control named ") + name));
        return;
    }
    // "menu.opened" reads a property of the object a property holds.
    const QStringList path = request.value(QStringLiteral("property")).toString().split(QLatin1Char('.'));
    // The walk begins with the control itself as the value. For "menu.opened" the first step reads
    // "menu" from the control, and the second reads "opened" from the object that gave.
    QVariant value = QVariant::fromValue(found.object);
    for (const QString& step : path) {
        const QObject* object = value.value<QObject*>();
        // Once a step yields no object, the value turns invalid and stays so through the remaining
        // steps, so a broken path ends quietly.
        value = object ? object->property(step.toUtf8().constData()) : QVariant();
    }
    QJsonObject answer = success();
    answer.insert(QStringLiteral("value"), driver::to_json(value));
    reply(answer);
}

// Answers with the points of the first visible series whose name equals "plot", in the series' own
// data values rather than pixels. If none matches, "found" is false and the list is empty.
void ui_driver::plot(const QJsonObject& request, const reply_fn& reply) {
    // The views post their changes to a graph: read once those posted before this request landed.
    QTimer::singleShot(0, this, [request, reply] {
        // The lookup is made inside the delayed call, because a control found before it could be
        // gone by now.
        const QString name = request.value(QStringLiteral("name")).toString();
        const driver::control found = named_control(request);
        if (!found.item) {
            reply(failure(QStringLiteral("no visible control named ") + name));
            return;
        }
        const QString plot = request.value(QStringLiteral("plot")).toString();
        QJsonObject answer = success();
        QJsonArray points;
        bool drawn = false;
        // The chart view inside the graph control hands out its series by their place.
        for (QQuickItem* item : found.item->findChildren<QQuickItem*>()) {
            // The chart's class is matched by name and used through its meta-object, so nothing
            // here needs its C++ declaration.
            if (!item->inherits("QtCharts::DeclarativeChart"))
                continue;
            const int count = item->property("count").toInt();
            const QMetaObject* meta = item->metaObject();
            const int at = meta->indexOfMethod("series(int)");
            if (at < 0)
                continue;
            const QMetaMethod series_at = meta->method(at);
            for (int i = 0; i < count && !drawn; ++i) {
                QObject* series = nullptr;
                // The return argument carries the type name the method itself declares, since
                // invoke() refuses a differing one. The place behind it is a plain QObject
                // pointer, narrowed by the cast below.
                if (!series_at.invoke(item, Qt::DirectConnection,
                                      QGenericReturnArgument(series_at.typeName(), &series), Q_ARG(int, i)))
                    continue;
                const auto* xy = qobject_cast<const QtCharts::QXYSeries*>(series);
                if (!xy || !xy->isVisible() || xy->name() != plot)
                    continue;
                // Ends the search: the inner loop stops here, and for any further chart its
                // condition fails at once, so points of two series never mix.
                drawn = true;
                for (const QPointF& p : xy->pointsVector())
                    points.append(QJsonArray{p.x(), p.y()});
            }
        }
        answer.insert(QStringLiteral("found"), drawn);
        answer.insert(QStringLiteral("points"), points);
        reply(answer);
    });
}

void ui_driver::screenshot(const QJsonObject& request, const reply_fn& reply) {
    const QString path = request.value(QStringLiteral("path")).toString();
    const QString cannot = QStringLiteral("cannot save the screenshot to ") + path;
    const QList<QWidget*> dialogs = driver::visible_widget_windows();
    // A dialog is grabbed only when it is the window that input goes to, and this answers at once.
    // Otherwise the topmost Quick window is taken, and the answer waits for its image.
    if (!dialogs.isEmpty() && dialogs.front()->windowHandle() == driver::input_window()) {
        reply(path.isEmpty() || !dialogs.front()->grab().save(path, "PNG") ? failure(cannot) : success());
        return;
    }
    QQuickWindow* window = driver::topmost_window();
    if (!window) {
        reply(failure(QStringLiteral("no visible window")));
        return;
    }
    driver::when_grabbed(*window, this, [reply, path, cannot](const QImage& image) {
        reply(path.isEmpty() || !image.save(path, "PNG") ? failure(cannot) : success());
    });
}

void ui_driver::resize(const QJsonObject& request, const reply_fn& reply) {
    // Kept for the main window when it is not shown yet.
    pending_size_ = QSize(request.value(QStringLiteral("width")).toInt(),
                          request.value(QStringLiteral("height")).toInt());
    // Success is answered whether or not the main window was there to take the size. If it was
    // not, a later request applies it.
    apply_pending_size();
    reply(success());
}

// --- Input ---

void ui_driver::close(const QJsonObject& request, const reply_fn& reply) {
    // The window's own close button, as the window manager offers it: the window asks the
    // program before it goes. Named by its key, or by its objectName as a control is.
    const QString key = request.contains(QStringLiteral("window"))
                            ? request.value(QStringLiteral("window")).toString()
                            : request.value(QStringLiteral("name")).toString();
    // Stopped here because an empty key could otherwise match a window by accident instead of by
    // request.
    if (key.isEmpty()) {
        reply(failure(QStringLiteral("no window named")));
        return;
    }
    for (QWidget* dialog : driver::visible_widget_windows())
        if (driver::window_key(dialog->objectName(), dialog->windowTitle()) == key) {
            // The result of close() is not looked at: the window may refuse or ask a question
            // first, so "ok" means it was asked to close, not that it went.
            dialog->close();
            reply(success());
            return;
        }
    for (QQuickWindow* window : driver::visible_windows())
        if (driver::window_key(window->objectName(), window->title()) == key) {
            window->close();
            reply(success());
            return;
        }
    reply(failure(QStringLiteral("no visible window named ") + key));
}

void ui_driver::key(const QJsonObject& request, const reply_fn& reply) {
    // The focused window, a dialog included, as a keyboard reaches it.
    QWindow* window = driver::input_window();
    if (!window) {
        reply(failure(QStringLiteral("no visible window")));
        return;
    }
    // Both numbers are Qt's own enum values: Ctrl+S is key 83 with modifiers 67108864
    // (0x04000000). Left out, the modifiers are 0, for none.
    const int key = request.value(QStringLiteral("key")).toInt();
    const auto modifiers = Qt::KeyboardModifiers(request.value(QStringLiteral("modifiers")).toInt());
    // Activation and the frame are waited for, and the window may be destroyed meanwhile. The
    // guarded pointer then reads null, and the client is told so.
    const QPointer<QWindow> target = window;
    const auto press = [this, target, key, modifiers, reply] {
        if (!target) {
            reply(failure(QStringLiteral("the window went before the key reached it")));
            return;
        }
        // Capturing by reference is sound because deliver() calls the input before it returns and
        // does not keep it.
        deliver([&] { driver::press_key(target, key, modifiers); }, reply);
    };
    // Shortcuts answer only in the active window, as the user's keyboard is; a question takes the
    // keyboard only once a frame has shown it.
    driver::when_active(window, this, [this, target, press] {
        if (auto* quick = qobject_cast<QQuickWindow*>(target.data()))
            driver::when_frame_drawn(*quick, this, press);
        else
            press();
    });
}

// Looks the control up as many as three times: to choose the way, after a frame has placed it, and
// when pressing. Each wait can move or remove it, so only the last lookup decides where the click
// lands.
void ui_driver::click(const QJsonObject& request, const reply_fn& reply) {
    const QString name = request.value(QStringLiteral("name")).toString();
    const auto press = [this, request, name, reply] {
        const driver::control found = named_control(request);
        if (const QString why = unreachable(found, name); !why.isEmpty()) {
            reply(failure(why));
            return;
        }
        driver::remember_input_window(found.window);
        // Far enough apart that two clicks never make a double click.
        timestamp_ += 2;
        // With timestamp_ at 0, the first click is stamped 1002 and the next 2004. The member
        // keeps counting across requests, so the gap holds however fast they arrive.
        const int pressed = timestamp_ += 1000;
        const QPointer<QWindow> target = found.window;
        const QPointF centre = found.area.center();
        // A window comes forward under the pointer.
        driver::when_active(found.window, this, [this, target, centre, pressed, reply] {
            if (!target) {
                reply(failure(QStringLiteral("the window went before the click reached it")));
                return;
            }
            deliver([&] { driver::click(target, centre, pressed); }, reply);
        });
    };
    const driver::control found = named_control(request);
    auto* window = qobject_cast<QQuickWindow*>(found.window);
    // A widget's control has no Quick frame to wait for and is pressed directly. A control that
    // was not found takes the same way, since press() holds the check that reports it.
    if (!found.item || !window) {
        press();
        return;
    }
    // Placed by a prepared frame, then scrolled into sight and placed again.
    const QPointer<QQuickWindow> shown = window;
    driver::when_frame_prepared(*window, this, [this, request, shown, press] {
        const driver::control placed = named_control(request);
        // A second frame is awaited only if something was scrolled, so that press() reads the
        // position after the scroll.
        if (shown && placed.item && driver::scroll_into_sight(placed.item))
            driver::when_frame_prepared(*shown, this, press);
        else
            press();
    });
}

// Unlike click(), this needs no position, so it waits for no frame and gives the control the focus
// directly.
void ui_driver::type(const QJsonObject& request, const reply_fn& reply) {
    const QString name = request.value(QStringLiteral("name")).toString();
    const driver::control found = named_control(request);
    if (const QString why = unreachable(found, name); !why.isEmpty()) {
        reply(failure(why));
        return;
    }
    driver::remember_input_window(found.window);
    // Into the window the keyboard reaches, as after a click on it.
    const QPointer<QWindow> target = found.window;
    const QPointer<QObject> control = found.object;
    const QString typed = request.value(QStringLiteral("text")).toString();
    driver::when_active(found.window, this, [this, target, control, typed, reply] {
        if (!target || !control) {
            reply(failure(QStringLiteral("the control went before the text reached it")));
            return;
        }
        // Text goes to whatever has the focus in the window, so the focus is moved first. For a
        // Quick item, forceActiveFocus() also activates the focus scopes around it, which setting
        // its focus alone would not.
        if (auto* item = qobject_cast<QQuickItem*>(control.data()))
            item->forceActiveFocus(Qt::OtherFocusReason);
        else if (auto* widget = qobject_cast<QWidget*>(control.data()))
            widget->setFocus(Qt::OtherFocusReason);
        deliver([&] { driver::type_text(target, typed); }, reply);
    });
}

// --- The program's state and its writes ---

void ui_driver::document(const QJsonObject&, const reply_fn& reply) {
    zov3_qml_cpp::back_end* back_end = driver::program_back_end();
    if (!back_end) {
        reply(failure(no_back_end()));
        return;
    }
    // The reply is handed on, and whoever takes it must call it, or the client's next line is
    // never read.
    driver::shown_document(*back_end, this, reply);
}

void ui_driver::preferences(const QJsonObject&, const reply_fn& reply) {
    zov3_qml_cpp::back_end* back_end = driver::program_back_end();
    reply(back_end ? driver::preferences(*back_end) : failure(no_back_end()));
}

void ui_driver::hold_saves(const QJsonObject& request, const reply_fn& reply) {
    // {"hold": true} stops the back end's save writes on their worker until {"hold": false}.
    zov3_qml_cpp::back_end* back_end = driver::program_back_end();
    if (!back_end) {
        reply(failure(no_back_end()));
        return;
    }
    const std::shared_ptr<driver::write_gate>& gate = driver::save_gate();
    const bool hold = request.value(QStringLiteral("hold")).toBool();
    // The gate is set before the hook is, so a write that meets the new hook finds the gate
    // already holding. On release, this lets go the writes that wait, and the empty function then
    // removes the hook.
    gate->set_holding(hold);
    // The hook holds its own share of the gate, so the gate outlives this call while a worker
    // waits in it. A request without "hold" counts as false and releases.
    back_end->run_before_save_writes(hold ? std::function<void()>([gate] { gate->pass(); })
                                          : std::function<void()>());
    reply(success());
}

namespace {

// Holds the writes `gate` stops, set on the file manager by `hold_with`, while the request's "hold"
// is true; the reply says how many are stopped now.
void hold_writes(const QJsonObject& request, const ui_driver::reply_fn& reply,
                 const std::shared_ptr<driver::write_gate>& gate,
                 void (zov::file_manager::*hold_with)(std::function<void()>)) {
    zov3_qml_cpp::back_end* back_end = driver::program_back_end();
    if (!back_end) {
        reply(failure(no_back_end()));
        return;
    }
    // Without "hold" the state stays as it is and only the count is given, so a client can ask
    // again until the write it expects has been stopped.
    if (request.contains(QStringLiteral("hold"))) {
        const bool hold = request.value(QStringLiteral("hold")).toBool();
        gate->set_holding(hold);
        (back_end->files().*hold_with)(hold ? std::function<void()>([gate] { gate->pass(); })
                                            : std::function<void()>());
    }
    QJsonObject answer = success();
    answer.insert(QStringLiteral("held"), gate->waiting());
    reply(answer);
}

} // namespace

void ui_driver::hold_auto_save(const QJsonObject& request, const reply_fn& reply) {
    // {"hold": true} stops every auto-save write before it starts until {"hold": false}.
    hold_writes(request, reply, driver::auto_save_gate(), &zov::file_manager::run_before_auto_save_writes);
}

void ui_driver::hold_recovered(const QJsonObject& request, const reply_fn& reply) {
    // {"hold": true} stops every move or removal of recovered work before it starts until
    // {"hold": false}.
    hold_writes(request, reply, driver::recovered_gate(), &zov::file_manager::run_before_recovered_work);
}

void ui_driver::write_bound(const QJsonObject& request, const reply_fn& reply) {
    zov3_qml_cpp::back_end* back_end = driver::program_back_end();
    const int ms = request.value(QStringLiteral("ms")).toInt();
    // A missing or non-numeric "ms" reads as 0 and is refused along with negative values: 250 is
    // taken, 0 is not. The missing back end is named first when both are wrong.
    if (!back_end || ms <= 0) {
        reply(failure(back_end ? QStringLiteral("no bound given") : no_back_end()));
        return;
    }
    back_end->set_write_bound(std::chrono::milliseconds(ms));
    reply(success());
}

void ui_driver::auto_save_delay(const QJsonObject& request, const reply_fn& reply) {
    // {"ms": <n>}: the auto-save follows an input once the input has rested that long, so that a
    // test's every input asks for one.
    zov3_qml_cpp::back_end* back_end = driver::program_back_end();
    if (!back_end) {
        reply(failure(no_back_end()));
        return;
    }
    // No lower limit is checked here, unlike in write_bound(): a missing "ms" is passed on as 0.
    back_end->set_auto_save_delay(std::chrono::milliseconds(request.value(QStringLiteral("ms")).toInt()));
    reply(success());
}

// Needs no back end, so it answers even before the main windows show.
void ui_driver::memory(const QJsonObject& request, const reply_fn& reply) {
    reply(driver::process_memory(request.value(QStringLiteral("give_back")).toBool()));
}

void ui_driver::offer_demonstration_microphone(const QJsonObject&, const reply_fn& reply) {
    zov3_qml_cpp::back_end* back_end = driver::program_back_end();
    if (!back_end) {
        reply(failure(no_back_end()));
        return;
    }
    // The namespace must be spelled out, since the bare name would mean this member function
    // itself.
    zov3_app::offer_demonstration_microphone(*back_end);
    reply(success());
}

} // namespace zov3_app
