#pragma once
// The UI driver's work on the program's views (app/test_hooks/ui_driver.h): the
// visible windows, the controls a user sees in them and their listing, the
// input a user gives, and the waits for what the event loop brings (a window
// coming forward, a frame prepared or drawn, a rendered image), each of which
// goes on when its signal arrives, or after its bound, through the event loop
// that runs anyway.
// GUI thread only.

#include <functional>

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>

class QObject;
class QQuickItem;
class QQuickWindow;
class QWidget;
class QWindow;

namespace zov3_app::driver {

// The visible Quick windows, topmost first: the focused one, then the newest.
QList<QQuickWindow*> visible_windows();
QQuickWindow* topmost_window();
// The visible widget windows (the dialogs Qt shows for files), the keyboard's one first.
QList<QWidget*> visible_widget_windows();
// The window the keyboard reaches: the focused one, else the one last typed or clicked into.
QWindow* input_window();
void remember_input_window(QWindow* window);

// A window as a request names it: its objectName, else its title.
QString window_key(const QString& object_name, const QString& title);

// A control of a view (an item of a Quick window) or of a dialog (a widget).
struct control {
    QObject* object = nullptr;
    QQuickItem* item = nullptr;
    QWidget* widget = nullptr;
    QWindow* window = nullptr;
    QRectF area;   // in its window
    int count = 0; // how many its window shows under the name
    bool enabled() const;
};

// The control a user sees under `name`: in an active dialog, else in the topmost window
// that has one (the one painted last), else in another dialog.
control find_control(const QString& name);
// The `index`th listed control named `name` in the window named `key`.
control listed(const QString& key, const QString& name, int index);

// What a window shows, as the "controls" request lists it (but for the window's own fields).
QJsonObject describe(QQuickWindow* window);
QJsonObject describe(QWidget* dialog);
// The frames the window has drawn since the driver first looked at it.
int frames_of(QQuickWindow* window);
// A window blocked by a modal one.
bool blocked(const QWindow* window);

QJsonValue to_json(const QVariant& value);

// Scrolls each list or page the item lies in so that the item is in sight, as a user scrolls to
// a control before clicking it. True when anything moved.
bool scroll_into_sight(QQuickItem* item);

// Input as the platform gives it: a left click at `centre` of the window (its press at
// `timestamp`), a key press and release, or a key per character.
void click(QWindow* window, QPointF centre, int timestamp);
void press_key(QWindow* window, int key, Qt::KeyboardModifiers modifiers);
void type_text(QWindow* window, const QString& text);

// The waits: `then` runs once, from the event loop, when the awaited comes or its bound passes;
// never when `context` has gone meanwhile.
// Once `window` is the one the keyboard reaches (asked for now; the platform confirms it).
void when_active(QWindow* window, QObject* context, std::function<void()> then);
// Once the window's next frame is prepared: positioners and layouts place their children only
// then, so a click on a view loaded a moment ago would land on the wrong one.
void when_frame_prepared(QQuickWindow& window, QObject* context, std::function<void()> then);
// Once a frame asked for now has been drawn and the handlers of its swap have run: a question
// takes the keyboard only once a frame has shown it.
void when_frame_drawn(QQuickWindow& window, QObject* context, std::function<void()> then);
// The window's content as shown (null when it cannot be had).
void when_grabbed(QQuickWindow& window, QObject* context, std::function<void(const QImage&)> then);

} // namespace zov3_app::driver
