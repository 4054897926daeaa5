/*
 * Walks the item tree below a root and reports the controls a user could not see whole, each with
 * the reason. find_unseen picks out the controls, and cut follows each one up through its clipping
 * parents to the window, comparing everything in scene coordinates. seen_whole puts the same
 * question for one item, but gives no credit for scrolling. No state is kept between calls.
 */
#include "tests/support/qt/visible_controls.h"

#include <algorithm>

#include <QQuickItem>

namespace zov::testing {
namespace {

constexpr qreal slack = 1.0; // px of rounding

// Classes are matched by name through the meta-object, so types derived from these, such as a
// button written in QML, count as well.
bool is_control(const QQuickItem* item) {
    if (item->activeFocusOnTab())
        return true;
    for (const char* kind : {"QQuickAbstractButton", "QQuickComboBox", "QQuickSlider", "QQuickTextInput"})
        if (item->inherits(kind))
            return true;
    return false;
}

// Seen at all: visible, not faded out, not empty.
bool shown(const QQuickItem* item) {
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    // isVisible already takes the parents into account but opacity is each item's own, so a faded
    // parent has to be looked for here.
    for (const QQuickItem* up = item; up; up = up->parentItem())
        if (up->opacity() <= 0)
            return false;
    return true;
}

// Each side may stick out by the slack: for a box starting at 100, a left edge of 99.2 passes and
// 98.9 does not.
bool within(const QRectF& inner, const QRectF& outer) {
    return inner.left() >= outer.left() - slack && inner.top() >= outer.top() - slack &&
           inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

QRectF scene_rect(const QQuickItem* item) {
    return item->mapRectToScene(item->boundingRect());
}

// A scroll bar of `area` in that direction that a user sees: the area's own
// (an attached one lives there) or its parent's (a scroll view's).
bool shows_scroll_bar(const QQuickItem* area, Qt::Orientation orientation) {
    QList<QQuickItem*> candidates = area->childItems();
    if (area->parentItem())
        candidates += area->parentItem()->childItems();
    for (const QQuickItem* bar : candidates) {
        // A bar's size is the share of the content in view, so at 1.0 there is nothing to scroll
        // and the bar does not count.
        if (!bar->inherits("QQuickScrollBar") || bar->property("orientation").toInt() != orientation ||
            !shown(bar) || bar->property("size").toReal() >= 1.0)
            continue;
        // The bar can be visible while its handle is faded out, so the handle must be seen too.
        const auto* handle = bar->property("contentItem").value<QQuickItem*>();
        if (handle && shown(handle))
            return true;
    }
    return false;
}

QString owner_name(const QQuickItem* item) {
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (!up->objectName().isEmpty())
            return up->objectName();
    return QString();
}

QString place(const QRectF& rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Why the item is not seen whole, or empty. With `scrolling`, a scrolled area
// that shows its scroll bar may cut it, as it brings it into view.
QString cut(const QQuickItem* item, const QRectF& window, bool scrolling) {
    QRectF rect = scene_rect(item);
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->clip())
            continue;
        const QRectF box = scene_rect(up);
        if (within(rect, box))
            continue;
        const bool area = up->inherits("QQuickFlickable");
        const QString name = up->objectName().isEmpty() ? QString::fromLatin1(up->metaObject()->className())
                                                        : up->objectName();
        if (!scrolling || !area)
            return QStringLiteral("cut by %1 at %2").arg(name, place(box));
        // Each direction needs its own bar: a control that only lies below the area is not excused
        // by a horizontal one.
        const bool across = rect.left() < box.left() - slack || rect.right() > box.right() + slack;
        const bool down = rect.top() < box.top() - slack || rect.bottom() > box.bottom() + slack;
        if ((across && !shows_scroll_bar(up, Qt::Horizontal)) ||
            (down && !shows_scroll_bar(up, Qt::Vertical)))
            return QStringLiteral("cut by %1 at %2, which shows no scroll bar").arg(name, place(box));
        if (rect.width() > box.width() + slack || rect.height() > box.height() + slack)
            return QStringLiteral("larger than %1 at %2, which scrolls").arg(name, place(box));
        // Scrolled to, it shows where the area is.
        rect.moveLeft(std::clamp(rect.left(), box.left(), box.right() - rect.width()));
        // A control 30 high at top 500, in an area from 100 to 400, moves to top 370. The outer
        // boxes and the window are then tested against that place, not the original one.
        rect.moveTop(std::clamp(rect.top(), box.top(), box.bottom() - rect.height()));
    }
    if (!within(rect, window))
        return QStringLiteral("outside the window %1").arg(place(window));
    return QString();
}

void find_unseen(QQuickItem* item, const QRectF& window, QStringList& out) {
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    // An item without size is not reported, yet its children are still visited, as they may be
    // drawn outside it.
    if (is_control(item) && shown(item)) {
        const QString why = cut(item, window, true);
        if (!why.isEmpty())
            out << QStringLiteral("%1 \"%2\" (in %3) at %4: %5")
                       .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName(),
                            owner_name(item), place(scene_rect(item)), why);
    }
    for (QQuickItem* child : item->childItems())
        find_unseen(child, window, out);
}

} // namespace

QStringList unseen_controls(QQuickItem* root, const QRectF& window) {
    QStringList out;
    find_unseen(root, window, out);
    return out;
}

// A null item gives false, so the result of a failed lookup can be passed straight in.
bool seen_whole(QQuickItem* item, const QRectF& window) {
    return item && shown(item) && cut(item, window, false).isEmpty();
}

} // namespace zov::testing
