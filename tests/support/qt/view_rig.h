#pragma once
// Loads one view as a user meets it and fails the test on any QML warning.
//
//   view_rig rig;                                     // a 1280x720 window, offscreen
//   rig.set_context_property("back_end_singleton", &owner);
//   ASSERT_TRUE(rig.load("qrc:/views/widgets/Prompt.qml",
//                        {{"model", QVariant::fromValue<QObject*>(&prompt)}}));
//   ASSERT_TRUE(rig.click("promptPrimary"));          // objectName, else Accessible.name
//   rig.key(Qt::Key_Return);                          // to the focused control
//   rig.screenshot("prompt_three_buttons");           // <build>/screenshots/prompt_three_buttons.png
//
// The view's root may be an Item or a Popup; either is placed in the window.
// Load the resources and register the QML types first (the UI module does
// both). Declare the objects the view binds before the rig, so the view goes
// first. Every warning that names a QML file, a binding loop, a
// ReferenceError or a TypeError, from loading to the rig's end, fails the
// test. GUI thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtGlobal>

#include "tests/support/qt/user_wait.h"

class QQuickItem;

namespace zov::testing {

class view_rig {
public:
    explicit view_rig(QSize size = {1280, 720});
    ~view_rig();
    view_rig(const view_rig&) = delete;
    view_rig& operator=(const view_rig&) = delete;

    QQmlEngine& engine() { return engine_; }
    QQuickWindow& window() { return window_; }
    QObject* root() const { return root_.get(); }

    void set_context_property(const QString& name, QObject* object);
    // How an Item root sits in the window: a page fills it, a widget keeps
    // its own size in the middle.
    enum class placement { fill, centre };
    // Creates the view with `properties` set before its bindings first run,
    // shows the window and waits until it is exposed. False, with the errors
    // added to the test's failures, when the view does not load.
    bool load(const QString& url, const QVariantMap& properties = {}, placement where = placement::fill);

    // The visible items whose objectName is `name` (or, when none has it, whose
    // Accessible.name is), top to bottom.
    std::vector<QQuickItem*> find_all(const QString& name) const;
    // The first of them, or null.
    QQuickItem* find(const QString& name) const;
    // Clicks the centre of the control named `name` once it is shown, enabled
    // and laid out; false (with a failure added) when it is not within the
    // limit of wait_until.
    bool click(const QString& name);
    // A key press and release on the window, as the focused control gets it, once a frame has
    // shown what the view holds now: a user types at what is drawn.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The same for each character of `text`.
    void type(const QString& text);
    // Waits until the control named `name` holds the active focus in a drawn frame, as a user
    // sees it before pressing a key there; false (with a failure added) when it does not within
    // the limit of wait_until.
    bool focused(const QString& name);

    // Runs `in_frame` in the window's next frame, right after its items are laid out: positioners
    // place their children only when a frame is prepared, so a view loaded a moment ago still has
    // them where they were made, one over another. False when no frame came within `limit`.
    static bool at_next_frame(QQuickWindow& window, const std::function<void()>& in_frame,
                              std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Waits until a frame asked for now has been drawn and the handlers of its swap have run
    // (a question takes the focus only once a frame has shown it). False when none came within
    // `limit`.
    static bool drawn(QQuickWindow& window, std::chrono::milliseconds limit = user_wait);
    // A key press and release, or each character of `text`, on `window` once drawn() holds: for
    // tests that hold a window of their own rather than a rig.
    static void key(QQuickWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void type(QQuickWindow& window, const QString& text);
    // Turns the event loop until `done` holds; false after `limit`.
    static bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = user_wait);
    // Lets pending events and posted GUI tasks run.
    static void settle();

    // Saves the window as "<name>.png" in the build's screenshots folder; the path, or empty.
    QString screenshot(const QString& name);
    // The QML warnings so far (each also fails the test when the rig ends).
    const QStringList& warnings() const { return warnings_; }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QObject> root_;
    QStringList warnings_;
    QtMessageHandler previous_ = nullptr;
};

// The Accessible.name of an item, or empty.
QString accessible_name(const QQuickItem* item);

} // namespace zov::testing
