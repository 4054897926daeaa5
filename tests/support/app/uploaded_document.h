#pragma once
// An uploaded document's JSON read as the device rules read it: its maps are lists of
// {"key", "value"}, and a profile that is not enabled is sent the first profile's values.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <vector>

namespace zov::testing {

// The value under `key` in one of the document's lists; undefined when there is none.
QJsonValue listed_value(const QJsonValue& list, const QString& key);

// "Profile 1" to "Profile 4", in the devices' order.
const QStringList& profile_names();

// The profile whose values `profile` is sent: itself when enabled, else the first.
QString profile_source(const QJsonObject& document, const QString& profile);

QJsonObject customization_of(const QJsonObject& document, const QString& profile);

bool is_subwoofer(const QString& speaker);

// The values a device may hold, as a finding names them: "2 or 2.5".
QString either_of(const std::vector<double>& values);

} // namespace zov::testing
