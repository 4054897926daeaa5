/*
 * Turns a curve into chart points, pairing frequencies and levels up to the shorter of the two
 * lists.
 */
#include "qml_cpp/windows/curve_points.h"

#include <cmath>

namespace zov3_qml_cpp {

QVector<QPointF> chart_points(const zov::CCurve& curve) {
    zov::CCurveValues values = curve.m_cvData;
    values.ToDecibels();
    const auto& x = curve.m_ivIndex.values;
    QVector<QPointF> points;
    // 1000 Hz at -3 dB becomes (3, -3). The lower limit also keeps zero away from the logarithm.
    for (size_t i = 0; i < x.size() && i < values.RealVect.size(); ++i)
        if (x[i] >= 15.0 && x[i] <= 20000.0)
            points.append(QPointF(std::log10(x[i]), values.RealVect[i]));
    return points;
}

} // namespace zov3_qml_cpp
