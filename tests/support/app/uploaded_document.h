#pragma once
// An uploaded document's JSON read as the device rules read it: its maps are lists of
// {"key", "value"}, and a profile that is not enabled is sent the first profile's values.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <map>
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

// A distance unit of a device: as shown and edited (inches or centimetres in steps), and as the
// device counts it, each per millisecond of sound.
struct distance_unit {
    double shown_per_ms, shown_step, shown_most;
    double counts_per_ms, counts_most;
};

// The counts a device may hold for each speaker of a profile's delays: the reference speaker (the
// front left, or channel 1) stands at `reference` (shown in a unit of `reference_per_ms`) and the
// rest as much farther as their delays; when one falls outside what the unit can hold, all move so
// the nearest stands at 0, none beyond the most. Near an edge, moved or not is allowed.
std::map<QString, std::vector<double>> distance_counts(const QJsonValue& delays, double reference,
                                                       double reference_per_ms, const distance_unit& unit);

// A distance rounded to the shown unit's step, then to a count, and moved by a rounded distance:
// a count and a half either way.
inline constexpr double distance_tolerance = 1.5;

} // namespace zov::testing
