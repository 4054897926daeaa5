#pragma once
// A curve as chart points: x = log10 of the frequency, y = the level in dB,
// the points from 15 Hz to 20 kHz. Reads a copy; the curve is not changed.

#include <QPointF>
#include <QVector>

#include "core/curve.h"

namespace zov3_qml_cpp {

QVector<QPointF> chart_points(const zov::CCurve& curve);

} // namespace zov3_qml_cpp
