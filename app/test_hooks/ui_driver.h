#pragma once
// A test hook that lets a test program work the running program's views as a
// user does (app/test_hooks/test_hooks.h starts it when the environment variable
// ZOV_UI_DRIVER names a local socket path): the program listens there, for its
// own user only, and serves ONE client. Each request is a line of JSON, each
// reply a line of JSON {"ok": bool, "error": "...", ...}:
//
//   {"op":"find","name":N}            found, visible, enabled, text, checked, x, y, width, height, window
//   {"op":"click","name":N}           a mouse click at the control's centre, scrolled into sight first
//   {"op":"type","name":N,"text":T}   focus on the control, then a key per character
//   {"op":"key","key":K,"modifiers":M} a key press and release as the focused control gets it
//   {"op":"property","name":N,"property":P}
//   {"op":"plot","name":N,"plot":P}   the points [[x, y], ...] the graph control N draws as its plot
//                                     named P, once the changes posted to the graph have landed;
//                                     found false when it draws none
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
//   {"op":"write_bound","ms":N}       how long the end waits for a write (30 s; a test that shows
//                                     the full bound once shortens it elsewhere)
//   {"op":"hold_auto_save","hold":B} true: every auto-save write stops before it starts, as on a
//                                     hung disk, until false; held: how many are stopped now
//   {"op":"hold_recovered","hold":B} the same for the moves and removals of recovered work
//   {"op":"memory","give_back":B}    the process's memory and threads (driver_state.h process_memory)
//   {"op":"offer_demonstration_microphone"}  the microphone steps offer the demonstration microphone
//                                     whatever device is connected (stand_in_microphone.h)
//
// Controls are found by objectName, else by Accessible.name, among the visible
// items of every visible window, topmost window first, and likewise by
// objectName, else accessibleName, among the widgets of the dialogs Qt shows
// for files (an active dialog first). It touches only user-interface controls,
// but for the two reads of what the program keeps, the holds of its saves and auto-saves and the
// stand-in microphone, and runs no outside code. One request is served at a time: a request that waits for
// the program (a frame, a window coming forward, the shown work) is answered when that arrives, through the
// program's own event loop, and the next is read after that answer. This file is the protocol and
// the table of requests; the views are worked in driver_views.h, the program's state read in
// driver_state.h.
// GUI thread only.

#include <functional>
#include <memory>
#include <utility>

#include <QJsonObject>
#include <QObject>
#include <QSize>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace zov3_app {

class ui_driver : public QObject {
public:
    // What answers one request: its first call sends the reply, later calls do nothing.
    using reply_fn = std::function<void(const QJsonObject& reply)>;

    // Listens on `path`; an error is logged when it cannot.
    explicit ui_driver(const QString& path);
    ~ui_driver() override;

    bool listening() const;
    // One request, one reply, given to `reply` now or once what the request waits for arrives.
    void handle(const QJsonObject& request, reply_fn reply);

private:
    using op_fn = void (ui_driver::*)(const QJsonObject& request, const reply_fn& reply);
    // The requests a client may make, by their "op".
    static const std::pair<const char*, op_fn> ops[];

    void windows(const QJsonObject& request, const reply_fn& reply);
    void controls(const QJsonObject& request, const reply_fn& reply);
    void close(const QJsonObject& request, const reply_fn& reply);
    void key(const QJsonObject& request, const reply_fn& reply);
    void screenshot(const QJsonObject& request, const reply_fn& reply);
    void resize(const QJsonObject& request, const reply_fn& reply);
    void find(const QJsonObject& request, const reply_fn& reply);
    void click(const QJsonObject& request, const reply_fn& reply);
    void type(const QJsonObject& request, const reply_fn& reply);
    void property(const QJsonObject& request, const reply_fn& reply);
    // {"name": a graph's control, "plot": a plot's name}: its points, as [x, y] pairs.
    void plot(const QJsonObject& request, const reply_fn& reply);
    void document(const QJsonObject& request, const reply_fn& reply);
    void preferences(const QJsonObject& request, const reply_fn& reply);
    void hold_saves(const QJsonObject& request, const reply_fn& reply);
    void hold_auto_save(const QJsonObject& request, const reply_fn& reply);
    void hold_recovered(const QJsonObject& request, const reply_fn& reply);
    void write_bound(const QJsonObject& request, const reply_fn& reply);
    void auto_save_delay(const QJsonObject& request, const reply_fn& reply);
    void memory(const QJsonObject& request, const reply_fn& reply);
    void offer_demonstration_microphone(const QJsonObject& request, const reply_fn& reply);

    void accept();
    void serve();
    void send(const QJsonObject& reply);
    // Hands `input` to the program, then answers `reply` with success. Input that opens an event
    // loop of its own (a question asked with exec) answers its request from inside that loop, and
    // the next requests are served there.
    void deliver(const std::function<void()>& input, const reply_fn& reply);
    void apply_pending_size();

    std::unique_ptr<QLocalServer> server_;
    QLocalSocket* client_ = nullptr;
    int timestamp_ = 0;
    bool waiting_ = false; // a request read is not answered yet
    QSize pending_size_;
};

} // namespace zov3_app
