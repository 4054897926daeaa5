// What the simulated stereo amplifier and subwoofers hold after an upload. The amplifier keeps per
// profile its subwoofer mode, crossover, levels and distances as set commands leave them; both keep
// the coefficient image their blocks wrote (hex, header then sections), which is decoded here by the
// fixed-point scales of their protocols and held to what a correction can be: the header's length and
// CRC true to the sections, every section finite and stable, its response within bounds, and the
// image laid out as the document asks (a disabled profile a copy of the first, one subwoofer's
// correction on both subwoofer channels); and a correction's response against the curve the review's
// Curve Viewer draws for it.

#include "tests/support/app/uploaded_values_small_devices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QJsonArray>

#include "tests/support/app/uploaded_document.h"
#include "tests/support/app/uploaded_filters.h"

namespace zov::testing {

// Named rather than anonymous: the unity build compiles this file with the receivers' rules.
namespace small_device_rules {

// The amplifier's context keeps its profiles and units at its top level.
QJsonObject context_of(const QJsonObject& document) {
    return document.value(QStringLiteral("measurement_metadata"))
        .toObject()
        .value(QStringLiteral("measurement_context"))
        .toObject();
}

// The amplifier's units: inches in steps of 2 up to 354, centimetres in steps of 5 up to 900; the
// device counts steps of 2 inches up to 177 or of 5 cm up to 180.
constexpr distance_unit imperial{13.5, 2.0, 354.0, 6.75195, 177.0};
constexpr distance_unit metric{34.3, 5.0, 900.0, 6.86, 180.0};

// The values a level may be sent as: `x` limited to ±12 dB, then rounded to half dB, both neighbours
// at a tie so that the rule does not depend on the rounding mode.
std::vector<double> half_db(double x) {
    const double steps = std::clamp(x, -12.0, 12.0) * 2.0;
    if (std::abs(steps - std::floor(steps) - 0.5) < 1e-9)
        return {std::floor(steps) / 2.0, std::ceil(steps) / 2.0};
    return {std::round(steps) / 2.0};
}

struct comparing {
    const QJsonObject& state;
    upload_comparison& result;

    void differ(const QString& what, const QString& key, const QString& held, const QString& asked) {
        result.differences.push_back(
            QStringLiteral("%1 (%2): the device holds %3, the document asks %4").arg(what, key, held, asked));
    }

    void number(const QString& what, const QString& key, const std::vector<double>& allowed,
                double tolerance = 0.01) {
        const QJsonValue value = state.value(key);
        if (!value.isString())
            return;
        ++result.compared;
        bool ok = false;
        const double held = value.toString().toDouble(&ok);
        if (!ok || std::none_of(allowed.begin(), allowed.end(),
                                [&](double a) { return std::abs(held - a) <= tolerance; }))
            differ(what, key, value.toString(), either_of(allowed));
    }

    void text(const QString& what, const QString& key, const QString& asked) {
        if (!state.value(key).isString())
            return;
        ++result.compared;
        if (state.value(key).toString() != asked)
            differ(what, key, state.value(key).toString(), asked);
    }
};

// CRC-32 of the devices' images: MSB first, polynomial 0x04C11DB7, from 0xFFFFFFFF, final XOR 0x04C11DB7.
uint32_t image_crc(const uint8_t* bytes, std::size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= uint32_t{bytes[i]} << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc ^ 0x04C11DB7u;
}

int32_t word_at(const QByteArray& image, std::size_t at) {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= uint32_t{static_cast<uint8_t>(image[int(at) + i])} << (8 * i);
    return static_cast<int32_t>(word);
}

// How a channel's sections are laid out and scaled.
struct section_format {
    std::size_t bytes;                                         // per section
    kept_section (*decode)(const QByteArray&, std::size_t at); // the section at a byte offset
};

// Amplifier: three numerator words of a common shift c (scaled by 2^(c-1) and 2^31-1), the word -c,
// two negated denominator words in steps of 1/(2^30-0.5).
kept_section decode_q31(const QByteArray& image, std::size_t at) {
    const int c = -word_at(image, at + 12);
    const double scale = std::ldexp(2147483647.0, std::clamp(c, -64, 64) - 1);
    return {word_at(image, at) / scale, word_at(image, at + 4) / scale, word_at(image, at + 8) / scale,
            word_at(image, at + 16) / -1073741823.5, word_at(image, at + 20) / -1073741823.5};
}

// Subwoofers: five words over K, the denominators negated; K is 2^23-1 (first generation) or about
// 2^29 (second).
template <int generation> kept_section decode_fixed(const QByteArray& image, std::size_t at) {
    const double k = generation == 0 ? 8388607.0 : 536870911.75;
    return {word_at(image, at) / k, word_at(image, at + 4) / k, word_at(image, at + 8) / k,
            word_at(image, at + 12) / -k, word_at(image, at + 16) / -k};
}

struct channel_layout {
    QString name; // "Profile 2, Front Left"
    std::size_t sections;
    double rate;
    double top_hz; // the response is judged from 20 Hz to here
    // The channel whose bytes this one repeats, by the document; or none.
    std::optional<std::size_t> same_as;
};

// The image against its layout: the header, then each channel's sections in turn.
void compare_image(comparing& c, const QString& device, const section_format& format,
                   const std::vector<channel_layout>& channels) {
    const QJsonValue kept = c.state.value(QStringLiteral("__coefficient_image"));
    if (!kept.isString()) {
        ++c.result.compared;
        c.differ(QStringLiteral("%1 correction filters").arg(device), QStringLiteral("__coefficient_image"),
                 QStringLiteral("no coefficient image"), QStringLiteral("an uploaded one"));
        return;
    }
    const QByteArray image = QByteArray::fromHex(kept.toString().toLatin1());
    const auto what = [&](const QString& part) { return QStringLiteral("%1 %2").arg(device, part); };
    constexpr std::size_t header = 12;
    std::size_t expected = header;
    for (const channel_layout& channel : channels)
        expected += channel.sections * format.bytes;
    ++c.result.compared;
    if (std::size_t(image.size()) != expected) {
        c.differ(what(QStringLiteral("coefficient image")), QStringLiteral("__coefficient_image"),
                 QStringLiteral("%1 bytes").arg(image.size()), QStringLiteral("%1 bytes").arg(expected));
        return;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.constData());
    const auto held_crc = static_cast<uint32_t>(word_at(image, 0));
    const uint32_t crc = image_crc(bytes + header, expected - header);
    ++c.result.compared;
    if (held_crc != crc || word_at(image, 4) != int32_t(expected) || word_at(image, 8) != 2)
        c.differ(what(QStringLiteral("coefficient image header")), QStringLiteral("__coefficient_image"),
                 QStringLiteral("CRC %1, length %2, tag %3")
                     .arg(held_crc, 8, 16, QLatin1Char('0'))
                     .arg(word_at(image, 4))
                     .arg(word_at(image, 8)),
                 QStringLiteral("CRC %1, length %2, tag 2").arg(crc, 8, 16, QLatin1Char('0')).arg(expected));
    std::vector<std::size_t> starts;
    for (std::size_t i = 0, at = header; i < channels.size(); at += channels[i].sections * format.bytes, ++i)
        starts.push_back(at);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const channel_layout& channel = channels[i];
        const std::size_t length = channel.sections * format.bytes;
        const QString filters = what(channel.name + QStringLiteral(" correction filters"));
        ++c.result.compared;
        if (channel.same_as &&
            image.mid(int(starts[i]), int(length)) != image.mid(int(starts[*channel.same_as]), int(length))) {
            c.differ(filters, QStringLiteral("__coefficient_image"), QStringLiteral("other sections"),
                     QStringLiteral("those of %1").arg(channels[*channel.same_as].name));
            continue;
        }
        std::vector<kept_section> sections;
        QString fault;
        for (std::size_t k = 0; k < channel.sections && fault.isEmpty(); ++k) {
            const kept_section s = format.decode(image, starts[i] + k * format.bytes);
            sections.push_back(s);
            for (const double v : {s.b0, s.b1, s.b2, s.a1, s.a2})
                if (!std::isfinite(v))
                    fault = QStringLiteral("section %1 not a number").arg(k + 1);
            // Poles inside the unit circle: the stability triangle, with a little room for rounding.
            if (fault.isEmpty() && !(std::abs(s.a2) < 1.0 && std::abs(s.a1) < 1.0 + s.a2 + 1e-9))
                fault = QStringLiteral("section %1 unstable (a1 %2, a2 %3)").arg(k + 1).arg(s.a1).arg(s.a2);
        }
        // A correction cuts or lifts the room's response by tens of dB at most.
        for (double hz = 20.0; fault.isEmpty() && hz <= channel.top_hz; hz *= std::pow(2.0, 1.0 / 6.0)) {
            const double db = response_db(kept_filter{channel.rate, 1.0, sections}, hz);
            if (!std::isfinite(db) || std::abs(db) > 40.0)
                fault = QStringLiteral("a gain of %1 dB at %2 Hz").arg(db, 0, 'f', 1).arg(hz, 0, 'f', 0);
        }
        if (!fault.isEmpty())
            c.differ(filters, QStringLiteral("__coefficient_image"), fault,
                     QStringLiteral("a stable correction within 40 dB"));
    }
}

// The stereo amplifier: four profiles, two front channels and two subwoofer channels each.
void compare_amplifier(const QJsonObject& document, comparing& c) {
    static const QStringList subwoofers{QStringLiteral("Subwoofer"), QStringLiteral("Subwoofer 1"),
                                        QStringLiteral("Subwoofer 2"), QStringLiteral("Subwoofer Left"),
                                        QStringLiteral("Subwoofer Right")};
    const QJsonObject context = context_of(document);
    const distance_unit& context_unit =
        context.value(QStringLiteral("units")).toInt(1) == 0 ? imperial : metric;
    const QJsonValue records = context.value(QStringLiteral("profiles"));
    const QJsonValue levels = document.value(QStringLiteral("levels"));
    const QJsonValue delays = document.value(QStringLiteral("delays_ms"));
    const QJsonArray per_profile = delays.toArray();
    const bool any_distance = std::any_of(per_profile.begin(), per_profile.end(), [](const QJsonValue& d) {
        return !d.toObject().value(QStringLiteral("value")).toArray().isEmpty();
    });
    // The unit is the context's, or the one chosen on Levels, which the file does not keep: the
    // distances are judged in the unit the device holds.
    const QString held_units = c.state.value(QStringLiteral("ZOVSUMS")).toString();
    const distance_unit* unit = held_units == QLatin1String("0")   ? &imperial
                                : held_units == QLatin1String("1") ? &metric
                                                                   : nullptr;
    if (any_distance && c.state.value(QStringLiteral("ZOVSUMS")).isString()) {
        ++c.result.compared;
        if (!unit)
            c.differ(QStringLiteral("Distance units"), QStringLiteral("ZOVSUMS"), held_units,
                     QStringLiteral("0 or 1"));
    }
    // The first and the last subwoofer whose level a profile holds; Subwoofer 1 for both without one.
    const auto pair_of = [&](const QString& profile) {
        const QJsonValue measured =
            listed_value(levels, profile).toObject().value(QStringLiteral("speaker_level"));
        QStringList found;
        for (const QString& s : subwoofers)
            if (!listed_value(measured, s).isUndefined())
                found.push_back(s);
        if (found.isEmpty())
            return std::pair{QStringLiteral("Subwoofer 1"), QStringLiteral("Subwoofer 1")};
        return std::pair{found.front(), found.back()};
    };
    std::vector<channel_layout> channels;
    for (int p = 0; p < profile_names().size(); ++p) {
        const QString& profile = profile_names()[p];
        const QString source = profile_source(document, profile);
        const QJsonObject customization = customization_of(document, source);
        const int mode = listed_value(records, source).toObject().value(QStringLiteral("centers")).toInt();
        c.text(QStringLiteral("%1 subwoofer mode").arg(profile), QStringLiteral("ZOVSM%1").arg(p),
               QString::number(mode));
        const QJsonObject fronts =
            listed_value(customization.value(QStringLiteral("speaker_combination_infos")),
                         QStringLiteral("Fronts"))
                .toObject();
        const bool small =
            !fronts.isEmpty() && fronts.value(QStringLiteral("high_pass_order_ordinal")).toInt() == 0;
        c.text(QStringLiteral("%1, Fronts crossover").arg(profile),
               QStringLiteral("ZOVXOS%1").arg(p) + QLatin1Char('0'),
               QString::number(small ? fronts.value(QStringLiteral("fx")).toInt() : 0));

        const auto [first, second] = pair_of(source);
        const double room_gain = customization.value(QStringLiteral("room_curve"))
                                     .toObject()
                                     .value(QStringLiteral("room_gain_level"))
                                     .toDouble();
        const double mode_offset = mode == 2 ? -4.0 : 0.0; // "Two Mono"
        const QJsonValue trims =
            listed_value(levels, profile).toObject().value(QStringLiteral("speaker_level"));
        const QJsonValue source_of_distances = listed_value(document.value(QStringLiteral("speaker_mapping"))
                                                                .toObject()
                                                                .value(QStringLiteral("source_measurements")),
                                                            profile);
        const double reference =
            listed_value(records, source_of_distances.isString() ? source_of_distances.toString() : profile)
                .toObject()
                .value(QStringLiteral("front_left_distance"))
                .toDouble();
        const std::map<QString, std::vector<double>> distances =
            unit ? distance_counts(listed_value(delays, profile), reference, context_unit.shown_per_ms, *unit)
                 : std::map<QString, std::vector<double>>{};
        const QString measured[] = {QStringLiteral("Front Left"), QStringLiteral("Front Right"), first,
                                    second == first ? QStringLiteral("Subwoofer 2") : second};
        for (int code = 0; code < 4; ++code) {
            const QString& who = measured[code];
            const double level =
                listed_value(trims, who).toObject().value(QStringLiteral("db_offset")).toDouble() +
                (is_subwoofer(who) ? room_gain + mode_offset : 0.0);
            c.number(QStringLiteral("%1, %2 level").arg(profile, who),
                     QStringLiteral("ZOVSLS%1%2").arg(p).arg(code), half_db(level));
            if (const auto at = distances.find(who); at != distances.end())
                c.number(QStringLiteral("%1, %2 distance").arg(profile, who),
                         QStringLiteral("ZOVSDS%1%2").arg(p).arg(code), at->second, distance_tolerance);
        }
        // The image: each profile's channels from its source, 15 sections a front, 10 a subwoofer.
        const std::size_t base = channels.size();
        const std::optional<std::size_t> copied =
            source != profile ? std::optional<std::size_t>(0) : std::nullopt;
        const QString names[] = {QStringLiteral("Front Left"), QStringLiteral("Front Right"), first, second};
        for (std::size_t k = 0; k < 4; ++k) {
            std::optional<std::size_t> same = copied ? std::optional(*copied + k) : std::nullopt;
            if (!same && k == 3 && first == second)
                same = base + 2;
            channels.push_back({QStringLiteral("%1, %2").arg(profile, names[k]), k < 2 ? 15u : 10u, 192000.0,
                                k < 2 ? 20000.0 : 400.0, same});
        }
    }
    compare_image(c, QStringLiteral("The amplifier's"), {24, &decode_q31}, channels);
}

// The subwoofers: one profile, one channel; only the image is uploaded.
void compare_subwoofer(comparing& c, int generation) {
    std::vector<channel_layout> channels{{QStringLiteral("Profile 1, Subwoofer"), generation == 0 ? 10u : 15u,
                                          generation == 0 ? 46875.0 : 48000.0, 400.0, std::nullopt}};
    compare_image(c, QStringLiteral("The subwoofer's"),
                  {20, generation == 0 ? &decode_fixed<0> : &decode_fixed<1>}, channels);
}

} // namespace small_device_rules

bool compare_small_device_upload(const QJsonObject& document, const QJsonObject& device_state,
                                 upload_comparison& result) {
    static const QStringList first_generation{QStringLiteral("WV SUB10"), QStringLiteral("DV SUB12")};
    static const QStringList second_generation{QStringLiteral("DV SUB10S"), QStringLiteral("WV SUB12"),
                                               QStringLiteral("DV SUB15")};
    const QString model = device_state.value(QStringLiteral("__model_name")).toString();
    small_device_rules::comparing c{device_state, result};
    if (model == QLatin1String("QLNIA100"))
        small_device_rules::compare_amplifier(document, c);
    else if (first_generation.contains(model))
        small_device_rules::compare_subwoofer(c, 0);
    else if (second_generation.contains(model))
        small_device_rules::compare_subwoofer(c, 1);
    else
        return false;
    return true;
}

QString compare_shown_correction(const QJsonObject& device_state, const QString& profile,
                                 const QString& speaker, const QVector<QPointF>& shown) {
    const QByteArray image =
        QByteArray::fromHex(device_state.value(QStringLiteral("__coefficient_image")).toString().toLatin1());
    const int p = int(profile_names().indexOf(profile));
    const int channel = speaker == QLatin1String("Front Left")    ? 0
                        : speaker == QLatin1String("Front Right") ? 1
                                                                  : -1;
    // A profile's channels: two fronts of 15 sections, two subwoofers of 10, 24 bytes a section.
    const int at = 12 + p * 50 * 24 + channel * 15 * 24;
    if (p < 0 || channel < 0 || image.size() < at + 15 * 24)
        return QStringLiteral("the device holds no correction of %1, %2").arg(profile, speaker);
    if (shown.isEmpty())
        return QStringLiteral("the Curve Viewer shows no correction of %1, %2").arg(profile, speaker);
    std::vector<kept_section> sections;
    for (int k = 0; k < 15; ++k)
        sections.push_back(small_device_rules::decode_q31(image, std::size_t(at + k * 24)));
    std::vector<double> apart; // the device's response less the shown curve, in dB
    for (const QPointF& point : shown)
        apart.push_back(response_db(kept_filter{192000.0, 1.0, sections}, std::pow(10.0, point.x())) -
                        point.y());
    // The device's cascade takes at most a gain of 1.5: it may stand lower by a constant, never higher.
    std::vector<double> sorted = apart;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
    const double offset = sorted[sorted.size() / 2];
    double worst = 0.0, worst_hz = 0.0;
    for (std::size_t i = 0; i < apart.size(); ++i)
        if (!(std::abs(apart[i] - offset) <= std::abs(worst))) {
            worst = apart[i] - offset;
            worst_hz = std::pow(10.0, shown[int(i)].x());
        }
    if (offset > 0.1 || std::abs(worst) > 0.5 || !std::isfinite(offset))
        return QStringLiteral(
                   "%1, %2: the device's correction stands %3 dB from the Curve Viewer's, and %4 dB "
                   "further at %5 Hz")
            .arg(profile, speaker)
            .arg(offset, 0, 'f', 2)
            .arg(worst, 0, 'f', 2)
            .arg(worst_hz, 0, 'f', 0);
    return QString();
}

} // namespace zov::testing
