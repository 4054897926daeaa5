/*
 * Checks which colour a plot gets from its name. Some names have a fixed colour, others take one
 * from a cycle of eleven by the number in the name, and a name with neither gets the first of the
 * cycle. The default colour is checked apart from the names.
 */
#include <gtest/gtest.h>

#include "qml_cpp/data/plot_colors.h"

namespace zov3_qml_cpp {
namespace {

// The order matters, since the index is the number modulo 11: "18 Speakers" gives 18 - 11 = 7, so
// cycle[7].
const QColor cycle[] = {
    QColor(191, 83, 38),  QColor(189, 38, 191), QColor(38, 56, 191),  QColor(38, 191, 161),
    QColor(104, 191, 38), QColor(191, 191, 38), QColor(191, 128, 38), QColor(191, 38, 38),
    QColor(105, 38, 191), QColor(38, 137, 191), QColor(38, 191, 38),
};

TEST(PlotColors, NumberedNamesCycleAndFixedNamesUseTheTable) {
    struct row {
        const char* name;
        QColor colour;
    };
    // A fixed name wins over its number: "192 kHz" would otherwise be cycle[5], as 192 = 17 * 11 +
    // 5. "Subwoofer 5" expects cycle[0] and not cycle[5], so the number does not count for every
    // name.
    const row rows[] = {
        {"Curve 3", cycle[3]},
        {"Position 14", cycle[3]}, // 14 modulo 11
        {"Position 1", cycle[1]},
        {"Reference 0", cycle[0]},
        {"Result 11", cycle[0]},
        {"Result 2", cycle[2]},
        {"Result", QColor("#BC8F8F")},
        {"Curve", cycle[0]},
        {"Curve x", cycle[0]},
        {"Measurement 1", QColor("#D1242F")},
        {"Subwoofer 3", QColor("#6B3E26")},
        {"Subwoofer 4", QColor("#808000")},
        {"Subwoofer 5", cycle[0]},
        {"Front Left", QColor("#0000FF")},
        {"192 kHz", QColor("#99FFFF")},
        {"Target", QColor("#111111")},
        {"target", cycle[0]}, // names are case-sensitive
        {"7", cycle[7]},
        {"18 Speakers", cycle[7]},
        {"", cycle[0]},
    };
    for (const auto& r : rows)
        EXPECT_EQ(plot_color_for_name(QString::fromLatin1(r.name)), r.colour) << r.name;
}

TEST(PlotColors, TheDefaultIsTheAccentBlue) {
    EXPECT_EQ(default_plot_color(), QColor(4, 114, 232));
    EXPECT_EQ(default_plot_color().alpha(), 255);
}

} // namespace
} // namespace zov3_qml_cpp
