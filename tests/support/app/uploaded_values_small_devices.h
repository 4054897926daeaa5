#pragma once
// The upload rules of the simulated stereo amplifier and subwoofers, for compare_upload.

#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <QVector>

#include "tests/support/app/uploaded_values.h"

namespace zov::testing {

// Adds to `result` what the device holds otherwise than `document` asks; false for another device.
bool compare_small_device_upload(const QJsonObject& document, const QJsonObject& device_state,
                                 upload_comparison& result);

// The amplifier's correction of `speaker` ("Front Left", "Front Right") in `profile` ("Profile 1"), as
// its coefficient image holds it, against the curve the review's Curve Viewer shows for them (`shown`:
// the frequency's log10 and dB). Empty when they agree within 0.5 dB, the device's capped gain aside;
// else what differs.
QString compare_shown_correction(const QJsonObject& device_state, const QString& profile,
                                 const QString& speaker, const QVector<QPointF>& shown);

} // namespace zov::testing
