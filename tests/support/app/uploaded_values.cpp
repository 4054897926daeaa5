#include "tests/support/app/uploaded_values.h"
#include "tests/support/app/uploaded_values_small_devices.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "tests/support/app/uploaded_document.h"

namespace zov::testing {

namespace {

QStringList keys_of(const QJsonValue& list) {
    QStringList keys;
    for (const QJsonValue& item : list.toArray())
        keys.push_back(item.toObject().value(QStringLiteral("key")).toString());
    return keys;
}

// The values a level may be sent as: `x` rounded to steps of `step`, both neighbours at a tie, so
// that the check does not depend on the rounding mode; then limited to ±`limit`.
std::vector<double> rounded(double x, double step, double limit) {
    const double steps = x / step;
    std::vector<double> values{std::round(steps) * step};
    if (std::abs(steps - std::floor(steps) - 0.5) < 1e-9)
        values = {std::floor(steps) * step, std::ceil(steps) * step};
    for (double& v : values)
        v = std::clamp(v, -limit, limit);
    return values;
}

// A speaker's level as the document asks it: its offset, a subwoofer's with the room gain.
double sent_level(const QJsonValue& speaker_levels, const QString& speaker, double room_gain) {
    return listed_value(speaker_levels, speaker).toObject().value(QStringLiteral("db_offset")).toDouble() +
           (is_subwoofer(speaker) ? room_gain : 0.0);
}

struct comparing {
    const QJsonObject& state;
    upload_comparison& result;

    // The key's value as a number; nullopt (and nothing compared) when the device has no such key.
    std::optional<double> held(const QString& key) const {
        const QJsonValue value = state.value(key);
        if (!value.isString())
            return std::nullopt;
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        return ok ? std::optional(number) : std::optional(std::nan(""));
    }

    void number(const QString& what, const QString& key, const std::vector<double>& allowed,
                double tolerance = 0.01) {
        const std::optional<double> value = held(key);
        if (!value)
            return;
        ++result.compared;
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](double a) { return std::abs(*value - a) <= tolerance; }))
            result.differences.push_back(
                QStringLiteral("%1 (%2): the device holds %3, the document asks %4")
                    .arg(what, key, state.value(key).toString(), either_of(allowed)));
    }

    void text(const QString& what, const QString& key, const QStringList& allowed) {
        if (!state.value(key).isString())
            return;
        ++result.compared;
        if (!allowed.contains(state.value(key).toString()))
            result.differences.push_back(
                QStringLiteral("%1 (%2): the device holds %3, the document asks %4")
                    .arg(what, key, state.value(key).toString(), allowed.join(QStringLiteral(" or "))));
    }
};

// Generation 2: levels as whole dB, crossovers as three digits, both per profile index 0 to 3.
void compare_generation_2(const QJsonObject& document, comparing& c) {
    static const QStringList speakers{
        QStringLiteral("Front Left"),     QStringLiteral("Center"),         QStringLiteral("Front Right"),
        QStringLiteral("Surround Left"),  QStringLiteral("Surround Right"), QStringLiteral("Back Left"),
        QStringLiteral("Back Right"),     QStringLiteral("Subwoofer"),      QStringLiteral("Height 1 Left"),
        QStringLiteral("Height 1 Right"), QStringLiteral("Height 2 Left"),  QStringLiteral("Height 2 Right")};
    static const QStringList combinations{QStringLiteral("Fronts"),     QStringLiteral("Centers"),
                                          QStringLiteral("Surrounds"),  QStringLiteral("Backs"),
                                          QStringLiteral("Subwoofers"), QStringLiteral("Heights 1"),
                                          QStringLiteral("Heights 2")};
    for (int p = 0; p < profile_names().size(); ++p) {
        const QString source = profile_source(document, profile_names()[p]);
        const QJsonValue levels = listed_value(document.value(QStringLiteral("levels")), source);
        const QJsonObject customization = customization_of(document, source);
        if (levels.isUndefined() || customization.isEmpty())
            continue;
        const double room_gain = customization.value(QStringLiteral("room_curve"))
                                     .toObject()
                                     .value(QStringLiteral("room_gain_level"))
                                     .toDouble();
        const QJsonValue speaker_levels = levels.toObject().value(QStringLiteral("speaker_level"));
        for (const QString& speaker : keys_of(speaker_levels)) {
            const int code = int(speakers.indexOf(speaker));
            if (code < 0)
                continue;
            const double level = sent_level(speaker_levels, speaker, room_gain);
            c.number(QStringLiteral("%1, %2 level").arg(profile_names()[p], speaker),
                     QStringLiteral("ZOVSLS%1%2").arg(p).arg(code, 0, 16).toUpper(),
                     rounded(level, 1.0, 12.0));
        }
        const QJsonValue mains = customization.value(QStringLiteral("speaker_combination_infos"));
        for (const QString& combination : keys_of(mains)) {
            const int code = int(combinations.indexOf(combination));
            if (code < 0 || combination == QLatin1String("Subwoofers"))
                continue;
            const QJsonObject info = listed_value(mains, combination).toObject();
            const int fx = info.value(QStringLiteral("fx")).toInt();
            const bool full_range =
                info.value(QStringLiteral("high_pass_order_ordinal")).toInt() != 0 || fx == 0;
            c.text(QStringLiteral("%1, %2 crossover").arg(profile_names()[p], combination),
                   QStringLiteral("ZOVXOS%1%2").arg(p).arg(code),
                   full_range ? QStringList{QStringLiteral("000"), QStringLiteral("?00")}
                              : QStringList{QStringLiteral("%1").arg(fx, 3, 10, QLatin1Char('0'))});
        }
        if (!listed_value(customization.value(QStringLiteral("subwoofer_combination_infos")),
                          QStringLiteral("Subwoofers"))
                 .isUndefined())
            c.text(QStringLiteral("%1, Subwoofers low pass").arg(profile_names()[p]),
                   QStringLiteral("ZOVXOS%1%2").arg(p).arg(4), {QStringLiteral("120")});
    }
}

// Generation 3: per profile index 1 to 4, levels in half dB and distances in device steps by the
// speaker's channel character, crossovers by the combination's code.
void compare_generation_3(const QJsonObject& document, comparing& c, bool compact) {
    static const std::pair<const char*, const char*> channels[] = {
        {"Subwoofer 1", "1"},    {"Subwoofer 2", "2"},   {"Subwoofer 3", "3"},    {"Subwoofer 4", "4"},
        {"Front Left", "5"},     {"Front Right", "6"},   {"Left Wide", "7"},      {"Right Wide", "8"},
        {"Center", "9"},         {"Surround Left", "A"}, {"Surround Right", "B"}, {"Back Left", "C"},
        {"Back Right", "D"},     {"Height 1 Left", "E"}, {"Height 1 Right", "F"}, {"Height 2 Left", "G"},
        {"Height 2 Right", "H"}, {"Height 3 Left", "I"}, {"Height 3 Right", "J"}};
    static const std::pair<const char*, const char*> crossover_codes[] = {
        {"Fronts", "5"}, {"Wides", "6"}, {"Centers", "7"}, {"Surrounds", "8"}, {"Backs", "9"}};
    const auto channel_of = [](const QString& speaker) {
        for (const auto& [name, channel] : channels)
            if (speaker == QLatin1String(name))
                return QString::fromLatin1(channel);
        return QString();
    };
    // The combination a speaker belongs to.
    const auto combination_of = [](const QString& speaker) {
        if (is_subwoofer(speaker))
            return speaker;
        if (speaker.startsWith(QLatin1String("Height ")))
            return QStringLiteral("Heights ") + speaker.mid(7, 1);
        if (speaker.endsWith(QLatin1String(" Wide")))
            return QStringLiteral("Wides");
        if (speaker == QLatin1String("Center"))
            return QStringLiteral("Centers");
        return speaker.section(QLatin1Char(' '), 0, 0) + QLatin1Char('s'); // Fronts, Surrounds, Backs
    };
    const QJsonObject context = document.value(QStringLiteral("measurement_metadata"))
                                    .toObject()
                                    .value(QStringLiteral("measurement_context"))
                                    .toObject()
                                    .value(QStringLiteral("values"))
                                    .toObject();
    // Inches in steps of 2 up to 360 or centimetres in steps of 5 up to 900, counted by the device in
    // steps of 2 inches or 5 cm up to 180. The device is not told the unit: the context's, or the one
    // chosen on Levels, which the file does not keep; either is allowed.
    static constexpr distance_unit units[] = {{13.5, 2.0, 360.0, 6.75195, 180.0},
                                              {34.3, 5.0, 900.0, 6.86, 180.0}};
    const double reference_per_ms =
        units[context.value(QStringLiteral("units")).toInt(1) == 0 ? 0 : 1].shown_per_ms;
    for (int p = 0; p < profile_names().size(); ++p) {
        const int index = p + 1;
        const QString source = profile_source(document, profile_names()[p]);
        const QJsonObject customization = customization_of(document, source);
        if (customization.isEmpty())
            continue;
        const QJsonValue mains = customization.value(QStringLiteral("speaker_combination_infos"));
        const QJsonValue subwoofers = customization.value(QStringLiteral("subwoofer_combination_infos"));
        const auto enabled = [&](const QString& combination) {
            const QJsonValue info = listed_value(is_subwoofer(combination) ? subwoofers : mains, combination);
            return !info.isUndefined() && info.toObject().value(QStringLiteral("fx")).toInt() != 0;
        };
        // Two thirds of a value by the number of subwoofers lower each subwoofer's level.
        static const double by_count[] = {0.0, 0.0, 6.0, 9.5, 12.0};
        const int count = int(subwoofers.toArray().size());
        const double room_gain = customization.value(QStringLiteral("room_curve"))
                                     .toObject()
                                     .value(QStringLiteral("room_gain_level"))
                                     .toDouble() -
                                 2.0 / 3.0 * by_count[std::clamp(count, 0, 4)];
        const QJsonValue speaker_levels = listed_value(document.value(QStringLiteral("levels")), source)
                                              .toObject()
                                              .value(QStringLiteral("speaker_level"));
        const QJsonValue delays = listed_value(document.value(QStringLiteral("delays_ms")), source);
        const double reference = listed_value(context.value(QStringLiteral("profiles")), source)
                                     .toObject()
                                     .value(QStringLiteral("front_left_distance"))
                                     .toDouble();
        std::map<QString, std::vector<double>> distances;
        for (const distance_unit& unit : units)
            for (auto& [who, counts] : distance_counts(delays, reference, reference_per_ms, unit))
                distances[who].insert(distances[who].end(), counts.begin(), counts.end());
        for (const QString& speaker : keys_of(speaker_levels)) {
            const QString channel = channel_of(speaker);
            if (channel.isEmpty() || !enabled(combination_of(speaker)))
                continue;
            const double level = sent_level(speaker_levels, speaker, room_gain);
            c.number(QStringLiteral("%1, %2 level").arg(profile_names()[p], speaker),
                     QStringLiteral("LCSP%1%2").arg(index).arg(channel), rounded(level, 0.5, 12.0));
            if (const auto at = distances.find(speaker); at != distances.end())
                c.number(QStringLiteral("%1, %2 distance").arg(profile_names()[p], speaker),
                         QStringLiteral("LPSP%1%2").arg(index).arg(channel), at->second, distance_tolerance);
        }
        if (compact) // which of its combinations it sends depends on its height selection
            continue;
        for (const auto& [combination, code] : crossover_codes) {
            const QJsonValue info = listed_value(mains, QLatin1String(combination));
            if (!enabled(QLatin1String(combination)))
                continue;
            const bool full_range =
                info.toObject().value(QStringLiteral("high_pass_order_ordinal")).toInt() != 0;
            c.text(QStringLiteral("%1, %2 crossover").arg(profile_names()[p], QLatin1String(combination)),
                   QStringLiteral("BMSP%1%2").arg(index).arg(QLatin1String(code)),
                   {full_range ? QStringLiteral("30")
                               : QString::number(info.toObject().value(QStringLiteral("fx")).toInt())});
        }
        if (count > 0)
            c.text(QStringLiteral("%1, Subwoofers crossover").arg(profile_names()[p]),
                   QStringLiteral("BMSP%1").arg(index) + QLatin1Char('0'), {QStringLiteral("120")});
    }
}

} // namespace

QJsonObject simulated_device_state(const QString& folder, const QString& friendly_name,
                                   const QString& model) {
    QJsonObject found;
    int matches = 0;
    QDirIterator files(folder, {QStringLiteral("*_demo.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
        if (state.value(QStringLiteral("__friendly_name")).toString() == friendly_name &&
            (model.isEmpty() || state.value(QStringLiteral("__model_name")).toString() == model)) {
            found = state;
            ++matches;
        }
    }
    return matches == 1 ? found : QJsonObject();
}

upload_comparison compare_upload(const QJsonObject& document, const QJsonObject& device_state) {
    upload_comparison result;
    comparing c{device_state, result};
    if (device_state.contains(QStringLiteral("Z1ZOVVAL")) && device_state.contains(QStringLiteral("LCSP10")))
        compare_generation_3(document, c, device_state.contains(QStringLiteral("FTSC")));
    else if (device_state.contains(QStringLiteral("Z1ZOV")) &&
             device_state.contains(QStringLiteral("ZOVSLS00")))
        compare_generation_2(document, c);
    else if (!compare_small_device_upload(document, device_state, result))
        result.not_compared = QStringLiteral("a device whose upload these rules do not know (%1)")
                                  .arg(device_state.value(QStringLiteral("__model_name")).toString());
    if (result.compared == 0 && result.not_compared.isEmpty())
        result.not_compared = QStringLiteral("the document holds no value the device keeps");
    return result;
}

} // namespace zov::testing
