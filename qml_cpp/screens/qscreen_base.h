#pragma once
// The base of every screen: the object that serves one page of the user
// interface. It knows its owner, says whether it is busy (a busy screen is
// never left), and is told when it becomes the current screen and when it
// stops being it. Screens are built once, without a Qt parent, and register
// themselves in their owner's table for their workflow; the owner outlives
// them. GUI thread only.

#include <functional>
#include <memory>

#include <QObject>

#include "qml_cpp/screens/back_end_base.h"

namespace zov {
struct persisted_file;
} // namespace zov

namespace zov3_qml_cpp {

class qscreen_base : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busy_changed)

public:
    // Built without a Qt parent; appends (state, this) to the owner's table of the state's workflow.
    template <workflow_state State>
    qscreen_base(back_end_base& owner, State state) : QObject(nullptr), owner_(owner) {
        owner.register_screen(state, this);
    }

    bool busy() const { return busy_; }
    back_end_base& owner() const { return owner_; }

    // The screen has become the current screen.
    virtual void activate() = 0;
    // The screen stops being the current screen.
    virtual void deactivate() = 0;
    // Asked before the owner leaves this screen; `proceed` makes the change.
    // True: the screen has taken the change over and runs `proceed` itself
    // later (or never); false: the owner proceeds at once.
    virtual bool intercept_leave(std::function<void()> proceed);
    // For a save: the open document as the screen shows it, with the changes
    // the document does not hold yet, handed to `shown` at once or after a
    // job; null when they cannot be applied. False: the document holds
    // everything shown and `shown` is not called. The document and the
    // screen stay as they are.
    using shown_document_handler = std::function<void(std::shared_ptr<const zov::persisted_file>)>;
    virtual bool shown_document(shown_document_handler shown);
    // Busy only because its work is stopping at the user's request: a command that leaves
    // the step waits for the stop rather than being refused. By default: as set_stopping said.
    virtual bool stopping() const { return stopping_ && busy_; }
    // The program must end while this screen is busy. False: the screen has
    // asked its work to stop, as its Cancel does (by default nothing). True:
    // its work writes into the device, which it would leave marked invalid
    // if cut, so it runs to its end. Either way the screen stops being busy
    // once the work is over.
    virtual bool stop_for_quit();
    // For the end of the program: leaving this screen writes into the device (it gives the device
    // back what it held), which the end waits for within its write bound.
    virtual bool device_writes_in_flight() const { return false; }
    // For the end of the program: the screen tells the user what its way out could not do, which
    // a person there reads before the windows close.
    virtual bool telling_user() const { return false; }
    // Home or Quit while this screen is busy. True: the screen has asked its work to stop, as its
    // Cancel does, and the command goes on once it has stopped. False (by default): the work must
    // not be cut, and the command is refused.
    virtual bool stop_for_leave();

public slots:
    // The screen's help prompt; by default there is none.
    virtual void show_help();

signals:
    void busy_changed();

protected:
    // Emits busy_changed only on a change.
    void set_busy(bool busy);
    // For screens without the work cycle: their work has been asked to stop (true) or has ended.
    void set_stopping(bool stopping) { stopping_ = stopping; }

private:
    back_end_base& owner_;
    bool busy_ = false;
    bool stopping_ = false;
};

} // namespace zov3_qml_cpp
