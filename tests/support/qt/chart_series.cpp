/*
 * Evaluates a small script in each chart's own QML context and gathers the numbers it returns into
 * a vector.
 */
#include "tests/support/qt/chart_series.h"

#include <cmath>

#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>

namespace zov::testing {

std::vector<double> first_levels_of_series(const view_rig& rig, const QString& name) {
    std::vector<double> out;
    for (QQuickItem* chart : rig.find_all(QStringLiteral("chartView"))) {
        QQmlExpression e(qmlContext(chart), chart,
                         QStringLiteral("(function() { for (var i = 0; i < count; ++i)"
                                        " if (series(i).name === '%1' && series(i).count > 0)"
                                        " return series(i).at(0).y; return NaN })()")
                             .arg(name));
        const double y = e.evaluate().toDouble();
        // NaN marks a chart without a non-empty series of that name; it is skipped, so results of
        // -3, NaN and 2 give {-3, 2}.
        if (!std::isnan(y))
            out.push_back(y);
    }
    return out;
}

} // namespace zov::testing
