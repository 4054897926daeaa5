/*
 * Walks the item tree for the charts and legends in view, then pairs each legend with the charts
 * in the nearest enclosing item that holds one. The curves those charts draw are merged by name
 * and set against the legend's count of names and its sorted colours, and against each other for
 * colours too close. Pairing also marks charts as named, so the second pass, over the charts, must
 * follow the legend loop to know which curves lack a legend. Curves are read by evaluating
 * JavaScript in the chart's QML context. Findings gather in one list, empty when nothing is wrong.
 */
#include "tests/support/qt/graph_legends.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include <QColor>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlListReference>
#include <QQuickItem>

namespace zov::testing {
namespace {

// Opacity has to be checked on every ancestor, since an item reports only its own value: a chart
// at opacity 1 in a card at opacity 0 is not seen.
bool seen(const QQuickItem* item) {
    for (const QQuickItem* up = item; up; up = up->parentItem())
        if (!up->isVisible() || up->opacity() <= 0)
            return false;
    return true;
}

// Goes depth first, a parent before its children. A hidden item ends the descent, so nothing below
// it is tested. Opacity is left to the caller, which filters with seen().
void find_all(QQuickItem* item, bool (*wanted)(const QQuickItem*), std::vector<QQuickItem*>& out) {
    if (!item->isVisible())
        return;
    if (wanted(item))
        out.push_back(item);
    for (QQuickItem* child : item->childItems())
        find_all(child, wanted, out);
}

bool is_chart(const QQuickItem* item) {
    return item->inherits("QtCharts::DeclarativeChart");
}

bool is_legend(const QQuickItem* item) {
    return item->objectName() == QLatin1String("graphLegend");
}

// An item counts as inside itself, and a null item is inside nothing.
bool inside(const QQuickItem* item, const QQuickItem* ancestor) {
    for (const QQuickItem* up = item; up; up = up->parentItem())
        if (up == ancestor)
            return true;
    return false;
}

// The curves a chart draws: name to colour (#rrggbb); the hidden placeholders and series without a
// point left out.
std::map<QString, QString> curves_of(QQuickItem* chart) {
    // The chart is the scope object, so the bare count and series(i) in the script are its own
    // members.
    QQmlExpression e(qmlContext(chart), chart,
                     QStringLiteral("(function() { var out = []; for (var i = 0; i < count; ++i) {"
                                    " var s = series(i); if (s.visible && s.name !== '' && s.count > 0)"
                                    " out.push([s.name, String(s.color)]) } return out })()"));
    std::map<QString, QString> out;
    for (const QVariant& pair : e.evaluate().toList()) {
        const QVariantList two = pair.toList();
        // Series of one chart that share a name become one entry, with the colour of the last.
        if (two.size() == 2)
            out[two[0].toString()] = two[1].toString().toLower();
    }
    return out;
}

// Takes the first title found from the chart upwards, so a chart without one is called by the card
// or view around it.
QString chart_name(const QQuickItem* chart) {
    for (const QQuickItem* up = chart; up; up = up->parentItem()) {
        const QString name = up->property("title").toString();
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("a graph");
}

// Two colours (#rrggbb) a reader cannot tell apart on a line: closer than this in RGB.
bool alike(const QString& a, const QString& b) {
    const QColor x(a), y(b);
    const int r = x.red() - y.red(), g = x.green() - y.green(), bl = x.blue() - y.blue();
    // Compares squared distances, which needs no root: the limit is 1600. #ff0000 and #e01010
    // differ by 31, 16 and 16, giving 1473, so they are alike; #ff0000 and #d70000 differ by 40 in
    // red, giving exactly 1600, so they are not.
    return r * r + g * g + bl * bl < 40 * 40;
}

// Lower case matches the colours from curves_of, so #FF0000 and #ff0000 compare equal.
QStringList as_strings(const QVariant& value) {
    QStringList out;
    for (const QVariant& one : value.toList())
        out << one.toString().toLower();
    return out;
}

} // namespace

QStringList unnamed_plots(QQuickItem* root) {
    std::vector<QQuickItem*> charts, legends;
    find_all(root, is_chart, charts);
    find_all(root, is_legend, legends);
    std::erase_if(charts, [](QQuickItem* c) { return !seen(c); });
    std::erase_if(legends, [](QQuickItem* l) { return !seen(l); });

    QStringList out;
    std::set<QQuickItem*> named;
    for (QQuickItem* legend : legends) {
        // The nearest part of the view that holds a graph.
        std::vector<QQuickItem*> served;
        // The climb stops at the first ancestor with a chart in it, but the inner loop still
        // finishes, so all the charts of that ancestor are served.
        for (QQuickItem* up = legend->parentItem(); up && served.empty(); up = up->parentItem())
            for (QQuickItem* chart : charts)
                if (inside(chart, up))
                    served.push_back(chart);
        std::map<QString, QString> drawn;
        for (QQuickItem* chart : served) {
            named.insert(chart);
            // merge keeps the entry already there: a name drawn by two charts counts once, in the
            // colour of the first.
            drawn.merge(curves_of(chart));
        }
        // Each pair is looked at once. A pair implies that some chart was served, so
        // served.front() exists here.
        for (auto a = drawn.begin(); a != drawn.end(); ++a)
            for (auto b = std::next(a); b != drawn.end(); ++b)
                if (alike(a->second, b->second))
                    out << QStringLiteral("%1 draws %2 (%3) and %4 (%5) in colours too alike to tell apart")
                               .arg(chart_name(served.front()), a->first, a->second, b->first, b->second);
        const QStringList names = as_strings(legend->property("names"));
        QStringList colours = as_strings(legend->property("colors"));
        QStringList drawn_colours;
        for (const auto& [name, colour] : drawn)
            drawn_colours << colour;
        // The map is ordered by curve name and the legend in its own way, so both colour lists are
        // sorted before they are compared.
        std::sort(colours.begin(), colours.end());
        std::sort(drawn_colours.begin(), drawn_colours.end());
        // A legend that serves no chart passes only when it lists nothing.
        if (names.size() != static_cast<int>(drawn.size()) || colours != drawn_colours) {
            QStringList curves;
            for (const auto& [name, colour] : drawn)
                curves << name + QLatin1Char(' ') + colour;
            // The colours are read from the legend again because the local list has been sorted;
            // the message shows them in the legend's order.
            out << QStringLiteral("the legend of %1 lists %2 (%3), the graphs draw %4")
                       .arg(served.empty() ? QStringLiteral("no graph") : chart_name(served.front()),
                            names.join(QStringLiteral(", ")),
                            as_strings(legend->property("colors")).join(' '),
                            curves.join(QStringLiteral(", ")));
        }
    }
    for (QQuickItem* chart : charts) {
        // A chart without curves needs neither a legend nor axis titles.
        if (curves_of(chart).empty())
            continue;
        if (!named.count(chart))
            out << QStringLiteral("%1 draws curves that no legend names").arg(chart_name(chart));
        const QQmlListReference axes(chart, "axes");
        for (int i = 0; i < axes.count(); ++i)
            if (axes.at(i)->property("visible").toBool() &&
                axes.at(i)->property("titleText").toString().isEmpty())
                out << QStringLiteral("%1: an axis without a title").arg(chart_name(chart));
    }
    return out;
}

} // namespace zov::testing
