/*
 * Reads values out of an uploaded document's JSON and works out which distance counts it may hold
 * for given delays. The document keeps its maps as arrays of key/value objects, so the lookups go
 * through listed_value(). distance_counts() can give two acceptable counts per speaker, a form
 * either_of() can put into words.
 */
#include "tests/support/app/uploaded_document.h"

#include <algorithm>

#include <QJsonArray>

namespace zov::testing {

// The first match wins. A list that is no array reads as empty, and the Undefined result then
// turns into false or an empty object in the callers.
QJsonValue listed_value(const QJsonValue& list, const QString& key) {
    for (const QJsonValue& item : list.toArray())
        if (item.toObject().value(QStringLiteral("key")).toString() == key)
            return item.toObject().value(QStringLiteral("value"));
    return QJsonValue(QJsonValue::Undefined);
}

const QStringList& profile_names() {
    static const QStringList names{QStringLiteral("Profile 1"), QStringLiteral("Profile 2"),
                                   QStringLiteral("Profile 3"), QStringLiteral("Profile 4")};
    return names;
}

// A profile that is missing from the enables counts as disabled and falls back to the first.
QString profile_source(const QJsonObject& document, const QString& profile) {
    const QJsonValue enabled = listed_value(
        document.value(QStringLiteral("speaker_mapping")).toObject().value(QStringLiteral("profile_enables")),
        profile);
    return enabled.toBool() ? profile : profile_names().front();
}

QJsonObject customization_of(const QJsonObject& document, const QString& profile) {
    return listed_value(document.value(QStringLiteral("target_customizations_map")), profile).toObject();
}

bool is_subwoofer(const QString& speaker) {
    return speaker.startsWith(QLatin1String("Subwoofer"));
}

QString either_of(const std::vector<double>& values) {
    QStringList texts;
    for (const double v : values)
        texts.push_back(QString::number(v));
    // Compared as text of six significant digits: 2 and 2.0000001 give a single "2".
    texts.removeDuplicates();
    return texts.join(QStringLiteral(" or "));
}

std::map<QString, std::vector<double>> distance_counts(const QJsonValue& delays, double reference,
                                                       double reference_per_ms, const distance_unit& unit) {
    double at_reference = 0.0;
    for (const char* name : {"Front Left", "Channel 1 (Speaker)", "Channel 1 (Sub)"})
        if (const QJsonValue delay = listed_value(delays, QLatin1String(name)); delay.isDouble()) {
            at_reference = delay.toDouble();
            break;
        }
    // Each distance is the reference's plus the delay difference: reference 3 at 0.3 per ms is 10
    // ms, so a delay 1 ms above the reference's gives 11 ms, then scaled to the shown unit.
    std::map<QString, double> shown;
    for (const QJsonValue& entry : delays.toArray()) {
        const QJsonObject e = entry.toObject();
        shown[e.value(QStringLiteral("key")).toString()] =
            (reference / reference_per_ms + e.value(QStringLiteral("value")).toDouble() - at_reference) *
            unit.shown_per_ms;
    }
    if (shown.empty())
        return {};
    const auto [nearest, farthest] =
        std::minmax_element(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.second < b.second; });
    const double least = nearest->second, most = farthest->second;
    const bool kept = least > -unit.shown_step && most < unit.shown_most + unit.shown_step;
    // Within one step of either limit both flags hold, as rounding could tip it either way, and
    // both counts are accepted.
    const bool moved = least < unit.shown_step || most > unit.shown_most - unit.shown_step;
    const auto counts = [&](double at) {
        return std::clamp(at / unit.shown_per_ms * unit.counts_per_ms, 0.0, unit.counts_most);
    };
    std::map<QString, std::vector<double>> result;
    for (const auto& [who, at] : shown) {
        if (kept)
            result[who].push_back(counts(at));
        // Shifts all so the nearest sits at 0, capping the farthest.
        if (moved)
            result[who].push_back(counts(std::min(at - least, unit.shown_most)));
    }
    return result;
}

} // namespace zov::testing
