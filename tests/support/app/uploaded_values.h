#pragma once
// What a simulated receiver of demonstration mode holds after an upload, against what the device
// protocol makes of the uploaded document: the channel levels, the crossovers and the distances,
// read from the device's own state file and worked out here from the document's JSON by the
// protocol's arithmetic, independently of the program's upload code. The correction filters the
// receivers keep are compared in uploaded_filters.h; the amplifier's and the subwoofers' coefficient
// images are judged in uploaded_values_small_devices.cpp.

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace zov::testing {

// The state file of the simulated device named `friendly_name` ("Demo_VLTjc"), of the model `model` when
// given, under `folder` (the program's data folder, searched through), as JSON; empty when there is
// none, or more than one.
QJsonObject simulated_device_state(const QString& folder, const QString& friendly_name,
                                   const QString& model = QString());

struct upload_comparison {
    // Each value the device holds otherwise than the document asks: "Profile 1, Front Left level
    // (ZOVSLS00): the device holds 2, the document asks -1".
    QStringList differences;
    int compared = 0;     // values compared
    QString not_compared; // why none were: a device whose protocol this does not know
};

// The device's state after an upload of `document` (the document's JSON, as saved) to it.
upload_comparison compare_upload(const QJsonObject& document, const QJsonObject& device_state);

} // namespace zov::testing
