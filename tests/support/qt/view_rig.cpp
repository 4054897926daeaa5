/*
 * Shows a QML component in a real window and drives it with synthetic clicks and keys, as a test
 * of a view needs. load() comes first, since lookups and input work on what it put into the
 * window. Waiting is done by polling while the event loop turns, by waiting for a frame, or by
 * settling posted events. Meanwhile a static message handler stores QML warnings in the active
 * rig, and the destructor turns them into a test failure.
 */
#include "tests/support/qt/view_rig.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "qml_cpp/base/accessible_state.h"
#include "qml_cpp/base/item_lookup.h"
#include "tests/support/qt/test_artefacts.h"

namespace zov::testing {

namespace {

// Held by the handler on any thread (the writer's threads log too) and by the rig as it starts and ends.
std::mutex rig_lock;
// Gives the static handler its way to the rig. There is one slot, so one rig at a time receives
// warnings.
view_rig* active_rig = nullptr;

// A warning counts only if it carries one of these marks, which keeps other Qt warnings from
// failing a test.
bool is_qml_warning(QtMsgType type, const QString& text) {
    if (type != QtWarningMsg && type != QtCriticalMsg)
        return false;
    for (const char* mark : {"qrc:", "file:", ".qml", "Binding loop", "ReferenceError", "TypeError", "QML "})
        if (text.contains(QLatin1String(mark)))
            return true;
    return false;
}

} // namespace

QString accessible_name(const QQuickItem* item) {
    return zov3_qml_cpp::accessible_name(item);
}

view_rig::view_rig(QSize size) {
    // Controls are heard as the program's users hear them.
    zov3_qml_cpp::install_accessible_state();
    window_.resize(size);
    {
        const std::lock_guard hold(rig_lock);
        active_rig = this;
    }
    // Installed after the rig is made active, because the handler drops messages while there is
    // none.
    previous_ = qInstallMessageHandler(&view_rig::handler);
}

view_rig::~view_rig() {
    // The view goes while the handler is still installed, so warnings from its teardown, including
    // deferred deletions run by settle(), are recorded too.
    root_.reset();
    settle();
    qInstallMessageHandler(previous_);
    {
        const std::lock_guard hold(rig_lock);
        active_rig = nullptr;
    }
    if (!warnings_.isEmpty())
        ADD_FAILURE() << "QML warnings:\n" << warnings_.join(QLatin1Char('\n')).toStdString();
}

void view_rig::handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard hold(rig_lock);
        if (!active_rig)
            return;
        if (is_qml_warning(type, text))
            active_rig->warnings_.push_back(text);
        // Copied under the lock but called after it is released: a previous handler that writes a
        // message itself would come back here and block on the same mutex.
        previous = active_rig->previous_;
    }
    if (previous)
        previous(type, context, text);
}

void view_rig::set_context_property(const QString& name, QObject* object) {
    engine_.rootContext()->setContextProperty(name, object);
}

bool view_rig::load(const QString& url, const QVariantMap& properties, placement where) {
    QQmlComponent component(&engine_, QUrl(url));
    // A component may load asynchronously, depending on its URL, and cannot be created until that
    // is done.
    if (component.isLoading())
        wait_until([&] { return !component.isLoading(); });
    // Creation is split in two so that the initial properties and the parent are set before
    // completeCreate() finishes the bindings and runs Component.onCompleted.
    QObject* object = component.isReady() ? component.beginCreate(engine_.rootContext()) : nullptr;
    if (!object) {
        ADD_FAILURE() << "cannot load " << url.toStdString() << ": " << component.errorString().toStdString();
        return false;
    }
    component.setInitialProperties(object, properties);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item)
        item->setParentItem(window_.contentItem());
    else // a pop-up is placed by its parent item
        object->setProperty("parent", QVariant::fromValue(window_.contentItem()));
    component.completeCreate();
    // Placed after completion, when the item has its own size: one 200 wide in a window 800 wide
    // lands at x = 300.
    if (item && where == placement::fill)
        item->setSize(window_.size());
    else if (item)
        item->setPosition({(window_.width() - item->width()) / 2, (window_.height() - item->height()) / 2});
    root_.reset(object);
    window_.show();
    window_.requestActivate();
    // Being active matters as well as being exposed, because items get active focus only in an
    // active window.
    const bool exposed = QTest::qWaitForWindowExposed(&window_) && QTest::qWaitForWindowActive(&window_);
    settle();
    EXPECT_TRUE(exposed) << "the window of " << url.toStdString() << " was never shown and active";
    return exposed;
}

std::vector<QQuickItem*> view_rig::find_all(const QString& name) const {
    std::vector<QQuickItem*> found =
        zov3_qml_cpp::find_named_items(const_cast<QQuickWindow&>(window_).contentItem(), name);
    // Orders the items from top to bottom of the scene, so find() returns the topmost. Items at
    // the same height keep the order of the lookup.
    std::stable_sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    return found;
}

QQuickItem* view_rig::find(const QString& name) const {
    const auto found = find_all(name);
    return found.empty() ? nullptr : found.front();
}

bool view_rig::click(const QString& name) {
    // A view places and enables its items as its model and state arrive: the click waits for
    // them, and reads the place in the frame that lays them out, as a user would see it.
    const auto usable = [&] {
        QQuickItem* item = find(name);
        return item && item->isEnabled();
    };
    if (!wait_until(usable)) {
        ADD_FAILURE() << "no visible, enabled control named " << name.toStdString();
        return false;
    }
    std::optional<QPointF> centre;
    const auto locate = [&] {
        // Looked up afresh, since the view may have replaced the item after the wait above.
        QQuickItem* item = find(name);
        if (item && item->isEnabled())
            centre = item->mapToScene({item->width() / 2, item->height() / 2});
    };
    // Without a frame in two seconds the place is read directly, so a window that has nothing to
    // redraw can still be clicked.
    if (!at_next_frame(window_, locate, std::chrono::seconds(2)))
        locate();
    if (!centre) {
        ADD_FAILURE() << "the control named " << name.toStdString() << " went before it was clicked";
        return false;
    }
    QTest::mouseClick(&window_, Qt::LeftButton, Qt::NoModifier, centre->toPoint());
    settle();
    return true;
}

void view_rig::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    view_rig::key(window_, key, modifiers);
}

void view_rig::type(const QString& text) {
    type(window_, text);
}

bool view_rig::focused(const QString& name) {
    // The item is looked up on each poll, as it may appear only later.
    const auto has_focus = [&] {
        QQuickItem* item = find(name);
        return item && item->hasActiveFocus();
    };
    // The focus may move as the frame that shows the control is drawn.
    if (!wait_until([&] { return drawn(window_) && has_focus(); })) {
        ADD_FAILURE() << "the control named " << name.toStdString() << " was never shown focused";
        return false;
    }
    return true;
}

bool view_rig::drawn(QQuickWindow& window, std::chrono::milliseconds limit) {
    bool swapped = false;
    // Connected before the update is requested, so that its frame cannot be missed. With the
    // window as context the lambda runs on the window's thread, even if a render thread emits the
    // signal.
    const auto connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { swapped = true; });
    window.update();
    const bool done = wait_until([&] { return swapped; }, limit);
    // The lambda refers to a local variable, so the connection must not outlive this call.
    QObject::disconnect(connection);
    settle();
    if (!done)
        ADD_FAILURE() << "no frame was drawn within " << limit.count() << " ms";
    return done;
}

void view_rig::key(QQuickWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // A frame is drawn first, so that focus changes which come with it are made before the key
    // arrives.
    drawn(window);
    QTest::keyClick(&window, key, modifiers);
    settle();
}

void view_rig::type(QQuickWindow& window, const QString& text) {
    drawn(window);
    for (const QChar c : text)
        QTest::keyClick(&window, c.toLatin1());
    settle();
}

bool view_rig::at_next_frame(QQuickWindow& window, const std::function<void()>& in_frame,
                             std::chrono::milliseconds limit) {
    bool prepared = false;
    // This signal comes on the GUI thread before the scene is synchronised for rendering, so the
    // callback may touch items. The flag limits it to one run, even if more frames follow before
    // the wait ends.
    const auto connection = QObject::connect(&window, &QQuickWindow::afterAnimating, &window, [&] {
        if (!prepared && in_frame)
            in_frame();
        prepared = true;
    });
    window.update();
    const bool drawn = wait_until([&] { return prepared; }, limit);
    QObject::disconnect(connection);
    return drawn;
}

// The condition is tested before the clock, so one that already holds succeeds without waiting,
// and it is tested once more after the last pause.
bool view_rig::wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count())
            return false;
        QTest::qWait(5);
    }
    return true;
}

void view_rig::settle() {
    // Handling an event can post others, hence several rounds. Deferred deletions are sent
    // explicitly because processEvents() does not handle them.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QString view_rig::screenshot(const QString& name) {
    settle();
    return save_screenshot(window_, name + QStringLiteral(".png"));
}

} // namespace zov::testing
