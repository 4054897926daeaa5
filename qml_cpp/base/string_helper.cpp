#include "qml_cpp/base/string_helper.h"

#include <array>
#include <map>
#include <string>
#include <utility>

#include <QDebug>

#include "core/measurement_position.h"
#include "core/speaker.h"

namespace zov3_qml_cpp::string_helper {
namespace {

using name_table = std::map<std::string_view, QString, std::less<>>;

constexpr std::string_view notr_prefix = "<NOTR>";
constexpr const char* string_helper_context = "zov3_qml_cpp::string_helper::StringHelperTr";
constexpr const char* configure_context = "zov3_qml_cpp::string_helper::ConfigureTr";

// A key and the source text it is translated from (usually the key itself).
struct entry {
    const char* key;
    const char* context;
    const char* source;
};

name_table build(std::initializer_list<entry> entries) {
    name_table table;
    for (const auto& e : entries)
        table.emplace(e.key, e.context ? QCoreApplication::translate(e.context, e.source)
                                       : QString::fromUtf8(e.source));
    return table;
}

QString from_view(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Speaker names are the device's own texts and read as Latin-1.
QString from_latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

QString missing(const char* warning, const QString& key) {
    qWarning().noquote() << warning << key;
    return QLatin1Char('!') + key + QLatin1Char('!');
}

QString lookup_or_missing(const name_table& table, std::string_view key, const char* warning,
                          QString (*convert)(std::string_view)) {
    if (auto it = table.find(key); it != table.end())
        return it->second;
    return missing(warning, convert(key));
}

bool has_notr_prefix(std::string_view text) {
    return text.substr(0, notr_prefix.size()) == notr_prefix;
}

#define ZOV_SH(text)                                                                                         \
    entry {                                                                                                  \
        text, string_helper_context, QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", text)  \
    }
#define ZOV_CF(text)                                                                                         \
    entry {                                                                                                  \
        text, configure_context, QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", text)         \
    }

const name_table& speaker_table() {
    static const name_table table = build({
        ZOV_SH("Front Left"),
        ZOV_SH("Front Right"),
        ZOV_SH("Left Wide"),
        ZOV_SH("Right Wide"),
        ZOV_SH("Speaker"),
        ZOV_SH("Left"),
        ZOV_SH("Right"),
        ZOV_SH("Center"),
        ZOV_SH("Surround Left"),
        ZOV_SH("Surround Right"),
        ZOV_SH("Back Left"),
        ZOV_SH("Back Right"),
        ZOV_SH("Height 1 Left"),
        ZOV_SH("Height 1 Right"),
        ZOV_SH("Height 2 Left"),
        ZOV_SH("Height 2 Right"),
        ZOV_SH("Height 3 Left"),
        ZOV_SH("Height 3 Right"),
        ZOV_SH("Subwoofer"),
        ZOV_SH("Subwoofer 1"),
        ZOV_SH("Subwoofer 2"),
        ZOV_SH("Subwoofer 3"),
        ZOV_SH("Subwoofer 4"),
        ZOV_SH("Subwoofer Left"),
        ZOV_SH("Subwoofer Right"),
        entry{"Quessa R4", nullptr, "Quessa R4"}, // a product name: never translated
        ZOV_SH("Left Woofer"),
        ZOV_SH("Right Woofer"),
        ZOV_SH("Tarnel T12"),
        ZOV_SH("Tarnel T12 - Left"),
        ZOV_SH("Tarnel T12 - Right"),
        ZOV_SH("Channel 1 (Speaker)"),
        ZOV_SH("Channel 2 (Speaker)"),
        ZOV_SH("Channel 1 (Sub)"),
        ZOV_SH("Channel 2 (Sub)"),
    });
    return table;
}

const name_table& combination_table() {
    static const name_table table = build({
        ZOV_SH("Fronts"),
        ZOV_SH("Wides"),
        ZOV_SH("Centers"),
        ZOV_SH("Surrounds"),
        ZOV_SH("Backs"),
        ZOV_SH("Heights 1"),
        ZOV_SH("Heights 2"),
        ZOV_SH("Heights 3"),
        ZOV_SH("Subwoofers"),
        ZOV_SH("Subwoofer 1"),
        ZOV_SH("Subwoofer 2"),
        ZOV_SH("Subwoofer 3"),
        ZOV_SH("Subwoofer 4"),
        ZOV_SH("Tarnel(s) T12"),
        ZOV_SH("Channel 1 (Speaker)"),
        ZOV_SH("Channel 2 (Speaker)"),
        ZOV_SH("Channel 1 (Sub)"),
        ZOV_SH("Channel 2 (Sub)"),
    });
    return table;
}

const name_table& configuration_table() {
    static const name_table table = build({
        ZOV_CF("Measurement A"),
        ZOV_CF("Measurement B"),
        ZOV_CF("Measurement C"),
        ZOV_CF("Measurement D"),
    });
    return table;
}

const name_table& settings_table() {
    static const name_table table = build({
        ZOV_CF("Name"),
        ZOV_CF("Enabled"),
        ZOV_CF("Number of positions"),
        ZOV_CF("Height 1"),
        ZOV_CF("Height 2"),
        ZOV_CF("Height 3"),
        ZOV_CF("Front Amp"),
        ZOV_CF("Surround Amp"),
        ZOV_CF("Back Amp"),
        ZOV_CF("Height 2 Amp"),
        entry{"Height 2 (amp sel)", string_helper_context,
              QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Height 2")},
        ZOV_CF("Fronts"),
        ZOV_CF("Wides"),
        ZOV_CF("Centers"),
        ZOV_CF("Surrounds"),
        ZOV_CF("Backs"),
        ZOV_CF("Heights 1"),
        ZOV_CF("Heights 2"),
        ZOV_CF("Heights 3"),
        ZOV_CF("Subwoofers"),
        ZOV_CF("Front In-Ceiling"),
        ZOV_CF("Middle In-Ceiling"),
        ZOV_CF("Back In-Ceiling"),
        ZOV_CF("Front Dolby"),
        ZOV_CF("Middle Dolby"),
        ZOV_CF("Back Dolby"),
        ZOV_CF("Front On-Wall"),
        ZOV_CF("Back On-Wall"),
        ZOV_CF("Off"),
        ZOV_CF("Front"),
        ZOV_CF("Main Back"),
        ZOV_CF("Zone 2"),
        ZOV_CF("Surround"),
        ZOV_CF("Back"),
        ZOV_CF("Zone 2 On Demand"),
        ZOV_CF("Front Wide"),
        ZOV_CF("Front (Bi-Amp)"),
        ZOV_CF("Height 1 Amp"),
        ZOV_CF("None"),
        ZOV_CF("One Sub"),
        ZOV_CF("Two Mono"),
        ZOV_CF("Two Stereo"),
        ZOV_CF("One"),
        ZOV_CF("Two"),
        ZOV_CF("Three"),
        ZOV_CF("Four"),
        ZOV_CF("Zone"),
        ZOV_CF("Left and Right"),
        ZOV_CF("Left Only"),
        ZOV_CF("Right Only"),
        ZOV_CF("Mono Bridge"),
        ZOV_CF("Stereo Bridge"),
        ZOV_CF("Measure"),
        ZOV_CF("Type"),
        ZOV_CF("Paired"),
        ZOV_CF("Left"),
        ZOV_CF("Right"),
        ZOV_CF("Units"),
        ZOV_CF("Metric"),
        ZOV_CF("Imperial"),
        ZOV_CF("Height"),
        ZOV_CF("Height (Atmos)"),
        ZOV_CF("Back (No Atmos)"),
        ZOV_CF("Front Left Distance"),
        entry{"Channel 1 Distance", configure_context,
              QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Front Left Distance")},
        ZOV_CF("Channel 1 (Speaker)"),
        ZOV_CF("Channel 2 (Speaker)"),
        ZOV_CF("Channel 1 (Sub)"),
        ZOV_CF("Channel 2 (Sub)"),
    });
    return table;
}

#undef ZOV_SH
#undef ZOV_CF

// Labels of the orders 1 to 16 ("1st" ...): the subwoofer table uses all of
// them, the speaker table (shifted by one, after "Flat") the first six.
constexpr std::array<const char*, 16> nth_labels = {
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "1st"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "2nd"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "3rd"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "4th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "5th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "6th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "7th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "8th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "9th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "10th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "11th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "12th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "13th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "14th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "15th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "16th"),
};

constexpr int subwoofer_orders = 17; // "Flat" and "1st" to "16th"
constexpr int speaker_orders = 8;    // "Small", "Flat" and "1st" to "6th"

} // namespace

QString subwoofer_order_text(zov::subwoofer_info_t::order_t order) {
    static const std::array<QString, subwoofer_orders> table = [] {
        std::array<QString, subwoofer_orders> t;
        t[0] = StringHelperTr::tr("Flat");
        for (std::size_t i = 0; i < nth_labels.size(); ++i)
            t[i + 1] = QCoreApplication::translate(string_helper_context, nth_labels[i]);
        return t;
    }();
    const int index = static_cast<int>(order);
    return index >= 0 && index < subwoofer_orders ? table[static_cast<std::size_t>(index)] : QString();
}

QString speaker_order_text(zov::speaker_info_t::order_t order) {
    static const std::array<QString, speaker_orders> table = [] {
        std::array<QString, speaker_orders> t;
        t[1] = StringHelperTr::tr("Flat");
        for (std::size_t i = 0; i + 2 < t.size(); ++i)
            t[i + 2] = QCoreApplication::translate(string_helper_context, nth_labels[i]);
        return t;
    }();
    const int index = static_cast<int>(order);
    if (index == zov::speaker_info_t::small)
        return StringHelperTr::tr("Small");
    return index > 0 && index < speaker_orders ? table[static_cast<std::size_t>(index)] : QString();
}

QString speaker_text(const zov::speaker& speaker) {
    return lookup_or_missing(speaker_table(), speaker.name(),
                             "WARNING: speaker translation string not found:", from_latin1);
}

QString speaker_combination_text(const zov::speaker_combination& combination) {
    return lookup_or_missing(combination_table(), combination.name(),
                             "WARNING: speaker combination translation string not found:", from_view);
}

QString configuration_text(std::string_view text) {
    if (has_notr_prefix(text))
        return from_view(text.substr(notr_prefix.size()));
    const auto& table = configuration_table();
    if (auto it = table.find(text); it != table.end())
        return it->second;
    return from_view(text);
}

QString position_text(const zov::measurement_position& position) {
    const QString name = from_view(position.name());
    const QString word = QStringLiteral("Position");
    if (!name.startsWith(word))
        return missing("WARNING: position translation string not found:", name);
    return QString(name).replace(word, StringHelperTr::tr("Position"));
}

QString translate(std::string_view text) {
    const auto& table = settings_table();
    if (auto it = table.find(text); it != table.end())
        return it->second;
    if (has_notr_prefix(text))
        return from_view(text.substr(notr_prefix.size()));
    bool is_number = false;
    const QString as_text = from_view(text);
    const int number = as_text.toInt(&is_number);
    // The text 0 reads as "not a number", as the labels always did.
    if (is_number && number != 0)
        return as_text;
    return missing("WARNING: translation string not found:", as_text);
}

} // namespace zov3_qml_cpp::string_helper
