#pragma once
// Whether a window shows its controls where a user sees them:
//
//   QStringList unseen = unseen_controls(window.contentItem(), QRectF(0, 0, 1280, 690));
//   EXPECT_TRUE(seen_whole(row, QRectF(0, 0, 1280, 690)));
//
// A control (what a user acts on: buttons, drop-downs, sliders, text fields,
// whatever Tab reaches) must lie whole inside the window and inside every box
// that clips it. A scrolled area may cut it only while that area shows its
// scroll bar in that direction and the control fits in the area once
// scrolled to; the area itself must then be seen. Each finding is one line
// naming the control and where it is. GUI thread only.

#include <QRectF>
#include <QStringList>

class QQuickItem;

namespace zov::testing {

QStringList unseen_controls(QQuickItem* root, const QRectF& window);

// The item is visible and lies whole inside `window` and every box that clips
// it, as it stands now (not scrolled to).
bool seen_whole(QQuickItem* item, const QRectF& window);

} // namespace zov::testing
