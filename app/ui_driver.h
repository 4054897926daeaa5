#pragma once
// A test hook that lets a test program work the running program's views as a
// user does. It exists only when the environment variable ZOV_UI_DRIVER names
// a local socket path: then the program listens there, for its own user only,
// and serves ONE client. With it, ZOV_HOLD_WRITE="<step>:<file name>" (a step
// of zov::write_step, such as copying_in) stops the first write of a file of
// that name at that step for good, saying "write of '<path>' held at <step>"
// on stderr, so that a test can kill the program there. Each request is a line of JSON, each reply a line of
// JSON {"ok": bool, "error": "...", ...}:
//
//   {"op":"find","name":N}            found, visible, enabled, text, checked, x, y, width, height, window
//   {"op":"click","name":N}           a mouse click at the control's centre, scrolled into sight first
//   {"op":"type","name":N,"text":T}   focus on the control, then a key per character
//   {"op":"key","key":K,"modifiers":M} a key press and release as the focused control gets it
//   {"op":"property","name":N,"property":P}
//   {"op":"screenshot","path":P}      the topmost window as a PNG
//   {"op":"resize","width":W,"height":H}  the main window, now or once it shows
//   {"op":"windows"}                  the visible windows, topmost first
//   {"op":"controls"}                 every visible window, topmost first: key (objectName, else
//                                     title), title, kind (quick or dialog), active, blocked (by a
//                                     modal window), its enabled named controls {name, index, type,
//                                     text (a drop-down's shown entry), label (the accessible name of
//                                     one named by objectName), covered (under a modal pop-up)}, its
//                                     open pop-ups {name, modal}, its busy indicators (paths of the
//                                     named items they lie in) and how many of them turn, the frames it
//                                     has drawn, the views its named loaders show ("<loader>/<view
//                                     file's name>") and a digest of its texts and values
//   {"op":"click","window":W,"name":N,"index":I}  the Ith control named N that "controls" lists for W
//   {"op":"close","window":W}         the window's close button ("name":N: the window of that objectName)
//   {"op":"document"}                 the open work as a save would write it now (the step's changes
//                                     applied): work_open, due (for the auto-save), busy (the step),
//                                     text (the document's JSON; only with work open)
//   {"op":"preferences"}              settings: what the Preferences window holds, as the settings
//                                     file names its keys
//   {"op":"hold_saves","hold":B}      true: the back end's save writes wait on their worker (a disk
//                                     that stops answering) until false lets them go
//   {"op":"hold_auto_save","hold":B} true: every auto-save write stops before it starts, as on a
//                                     hung disk, until false; held: how many are stopped now
//   {"op":"offer_demonstration_microphone"}  the microphone steps offer the demonstration microphone
//                                     whatever device is connected (app/stand_in_microphone.h)
//
// Controls are found by objectName, else by Accessible.name, among the visible
// items of every visible window, topmost window first, and likewise by
// objectName, else accessibleName, among the widgets of the dialogs Qt shows
// for files (an active dialog first). It touches only user-interface controls,
// but for the two reads of what the program keeps, the holds of its saves and auto-saves and the
// stand-in microphone, and runs no outside code.
// GUI thread only.

#include <functional>
#include <memory>

#include <QJsonObject>
#include <QObject>
#include <QSize>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QQuickItem;
class QQuickWindow;

namespace zov3_app {

class ui_driver : public QObject {
public:
    // Listens on `path`; an error is logged when it cannot.
    explicit ui_driver(const QString& path);
    ~ui_driver() override;

    bool listening() const;
    // One request, one reply: what a client's line gets.
    QJsonObject handle(const QJsonObject& request);

    // A driver when ZOV_UI_DRIVER is set, else null.
    static std::unique_ptr<ui_driver> from_environment();

private:
    void accept();
    void read();
    void serve();
    void send(const QJsonObject& reply);
    // Hands `input` to the program. Input that opens an event loop of its own (a question asked
    // with exec) answers its request from inside that loop and serves the next requests there.
    void deliver(const std::function<void()>& input);
    void apply_pending_size();

    std::unique_ptr<QLocalServer> server_;
    QLocalSocket* client_ = nullptr;
    int timestamp_ = 0;
    bool reading_ = false;
    bool* replied_ = nullptr; // whether the request being handled has had its reply
    QSize pending_size_;
};

} // namespace zov3_app
