#pragma once
// Whether the graphs a window shows are named as drawn:
//
//   QStringList wrong = unnamed_plots(window.contentItem());
//   EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
//
// A legend ("graphLegend") names the curves of the graphs ("chartView") in
// the nearest part of the view that holds one: its card, or the whole view.
// It must list exactly the curves they draw (one entry per curve name) in the
// colours they are drawn in, and every graph that draws a curve must have a
// legend. Every axis shown on a graph that draws a curve must have a title
// (which names its unit). Curves drawn together must be told apart: no two of
// a legend's curves in the same or a barely different colour. Each finding is
// one line. GUI thread only.

#include <QStringList>

class QQuickItem;

namespace zov::testing {

QStringList unnamed_plots(QQuickItem* root);

} // namespace zov::testing
