#pragma once
// The upload rules of the simulated stereo amplifier and subwoofers, for compare_upload.

#include <QJsonObject>

#include "tests/support/app/uploaded_values.h"

namespace zov::testing {

// Adds to `result` what the device holds otherwise than `document` asks; false for another device.
bool compare_small_device_upload(const QJsonObject& document, const QJsonObject& device_state,
                                 upload_comparison& result);

} // namespace zov::testing
