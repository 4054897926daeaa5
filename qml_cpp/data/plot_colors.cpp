/*
 * Chooses a curve's colour from its name alone, so equal names get equal colours wherever they are
 * drawn. Names with a numbered prefix go straight to a cycle of colours, others to a fixed table,
 * and names the table lacks fall back to the cycle by a leading number. Table and cycle are
 * function-local statics, built on first use and only read afterwards, which is what lets several
 * threads ask at once.
 */
#include "qml_cpp/data/plot_colors.h"

#include <array>

#include <QHash>
#include <QStringList>

namespace zov3_qml_cpp {
namespace {

const QHash<QString, QColor>& name_table() {
    static const QHash<QString, QColor> table = [] {
        struct row {
            const char* name;
            const char* colour;
        };
        // Lookups compare the whole name, case included: "Left" and "Left Wide" need separate
        // rows, and "left" matches none.
        static constexpr row rows[] = {
            {"Target", "#111111"},
            // Targets drawn on one graph each have a colour of their own.
            {"Subwoofers Target", "#57606A"},
            {"Fronts Target", "#000000"},
            {"Subwoofer 1 Target", "#5A1E02"},
            {"Subwoofer 2 Target", "#0A3069"},
            {"Result", "#BC8F8F"},
            {"EQ Curve", "#008000"},
            {"Combined Measurement", "#FF1111"},
            {"Measurement", "#FF2222"},
            // Numbered measurements share a graph with each other and with their bass-managed
            // forms: hues that tell them apart.
            {"Measurement 1", "#D1242F"},
            {"Measurement 2", "#E16F24"},
            {"Measurement 3", "#9A6700"},
            {"Bass Managed Measurement", "#800080"},
            {"Bass Managed Measurement 1", "#8250DF"},
            {"Bass Managed Measurement 2", "#0969DA"},
            {"Bass Managed Measurement 3", "#1B7C83"},
            {"Front Left", "#0000FF"},
            {"Left", "#0000FF"},
            {"Left Wide", "#0000FF"},
            {"Front Right", "#FF0000"},
            {"Right", "#FF0000"},
            {"Right Wide", "#FF0000"},
            {"Center", "#008000"},
            {"Surround Left", "#00FFFF"},
            {"Surround Right", "#CD5C5C"},
            {"Back Left", "#00008B"},
            {"Back Right", "#FFA500"},
            {"Height 1 Left", "#90EE90"},
            {"Height 1 Right", "#DC143C"},
            {"Height 2 Left", "#87CEEB"},
            {"Height 3 Left", "#5F9EA0"},
            {"Height 2 Right", "#FF69B4"},
            {"Height 3 Right", "#C71585"},
            {"Subwoofer Left", "#A52A2A"},
            {"Subwoofer 1", "#A52A2A"},
            {"Subwoofer 3", "#6B3E26"},
            {"Left Woofer", "#A52A2A"},
            {"Subwoofer", "#A52A2A"},
            {"Subwoofer Right", "#DAA520"},
            {"Subwoofer 2", "#DAA520"},
            {"Subwoofer 4", "#808000"},
            {"Right Woofer", "#DAA520"},
            {"Limit High", "#008000"},
            {"Limit Low", "#90EE90"},
            {"DUT", "#DC143C"},
            {"32 kHz", "#11FFFF"},
            {"44.1 kHz", "#22FFFF"},
            {"48 kHz", "#33FFFF"},
            {"64 kHz", "#44FFFF"},
            {"88.2 kHz", "#55FFFF"},
            {"96 kHz", "#66FFFF"},
            {"128 kHz", "#77FFFF"},
            {"176.4 kHz", "#88FFFF"},
            {"192 kHz", "#99FFFF"},
        };
        QHash<QString, QColor> t;
        for (const auto& r : rows)
            t.insert(QString::fromLatin1(r.name), QColor(QString::fromLatin1(r.colour)));
        return t;
    }();
    return table;
}

QColor cycle_color(unsigned n) {
    static const std::array<QColor, 11> cycle = {
        QColor(191, 83, 38),  QColor(189, 38, 191), QColor(38, 56, 191),  QColor(38, 191, 161),
        QColor(104, 191, 38), QColor(191, 191, 38), QColor(191, 128, 38), QColor(191, 38, 38),
        QColor(105, 38, 191), QColor(38, 137, 191), QColor(38, 191, 38),
    };
    // The remainder keeps every number in range, so colours repeat after 11: 14 gives index 3, the
    // same colour as 3.
    return cycle[n % cycle.size()];
}

// The part `index` of the name split at single spaces, as an unsigned number; 0 when absent or not a number.
unsigned number_part(const QString& name, int index) {
    // Empty parts are kept: "Curve 3" has "3" at index 1, but with two blanks between the words
    // index 1 is empty and the result is 0.
    const QStringList parts = name.split(QLatin1Char(' '));
    if (index >= parts.size())
        return 0;
    bool ok = false;
    const unsigned n = parts[index].toUInt(&ok);
    // Text such as "A" or "-1" does not convert and counts as 0, the first colour of the cycle.
    return ok ? n : 0;
}

bool is_numbered_name(const QString& name) {
    // "Result " ends in a blank so that plain "Result" misses it and keeps its row in the table,
    // while "Result 2" is numbered. The other prefixes have no blank, so "Curve" alone is numbered
    // too, as 0.
    for (const char* prefix : {"Curve", "Position", "Reference", "Result "})
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

} // namespace

QColor default_plot_color() {
    return QColor(4, 114, 232);
}

QColor live_plot_color() {
    // Near black: apart from every colour of the cycle that numbered curves take.
    return QColor(0x1F, 0x23, 0x28);
}

QColor plot_color_for_name(const QString& name) {
    // Tested before the table, so a table row whose name starts with one of the prefixes would
    // never be reached.
    if (is_numbered_name(name))
        return cycle_color(number_part(name, 1));
    const auto& table = name_table();
    if (auto it = table.constFind(name); it != table.constEnd())
        return it.value();
    // Here the number is the first word: "7" takes index 7, while an unknown name without a
    // leading number, or an empty one, takes index 0.
    return cycle_color(number_part(name, 0));
}

} // namespace zov3_qml_cpp
