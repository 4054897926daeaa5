// What the user saw on a step held against a document as its file holds it.

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "app/tests/walk/walk_seen.h"

namespace zov3_app::walk {
namespace {

// Two profiles, the second named by the user, with a subwoofer, a reference shifted past the
// sliders' range and the first one's measurements (and so its delays).
const char* const document = R"({"levels":[
    {"key":"Profile 1","value":{"reference_level":{"db_offset":1.5,"db_spl":75.0},
        "speaker_level":[{"key":"Front Left","value":{"db_offset":-0.5,"db_spl":72.25}},
                         {"key":"Front Right","value":{"db_offset":0.0,"db_spl":73.0}}]}},
    {"key":"Profile 2","value":{"reference_level":{"db_offset":14.0,"db_spl":75.0},
        "speaker_level":[{"key":"Front Left","value":{"db_offset":-0.5,"db_spl":72.25}},
                         {"key":"Subwoofer","value":{"db_offset":3.0,"db_spl":70.0}}]}}],
  "speaker_mapping":{"profile_names":[{"key":"Profile 1","value":"Profile1"},{"key":"Profile 2","value":"Night"}],
                     "source_measurements":[{"key":"Profile 1","value":"Profile 1"},
                                            {"key":"Profile 2","value":"Profile 1"}]},
  "delays_ms":[{"key":"Profile 1","value":[{"key":"Front Left","value":8.0},{"key":"Front Right","value":8.5},
                                           {"key":"Subwoofer","value":10.25}]}],
  "target_customizations_map":[
    {"key":"Profile 1","value":{"room_curve":{"deep_bass_boost_fmid":50,"deep_bass_boost_level":1.25,
        "room_gain_f_mid":200,"room_gain_level":2.5,"high_freq_tilt_freq":100,"high_freq_tilt_level":-1.125},
        "speaker_combination_infos":[{"key":"Fronts","value":{"fx":80,"low_pass_q":0.73,
                                      "high_pass_order_ordinal":3,"max_eq_fs":12000}},
                                     {"key":"Centers","value":{"fx":100,"low_pass_q":32.5,
                                      "high_pass_order_ordinal":0,"max_eq_fs":12000}}],
        "subwoofer_combination_infos":[{"key":"Subwoofers","value":{"fx":120,"high_pass_freq":15,
                                        "min_eq_freq":20,"high_pass_order_ordinal":4}}]}}]})";

// A slider as shown, on the card titled `card` where it says.
shown_slider at(const char* label, double value, double from, double to, QStringList card = {}) {
    return {{QString::fromUtf8(label)}, value, from, to, std::move(card)};
}

QJsonObject file() {
    return QJsonDocument::fromJson(QByteArray(document)).object();
}

// Each case: what a step showed, and a part of how it differs from the file (empty: the same).
struct seen_case {
    shown_work shown;
    const char* differs;
};

void expect_cases(const std::vector<seen_case>& cases, const QJsonObject& held) {
    for (const seen_case& c : cases) {
        const QString differ = work_differs(c.shown, held);
        if (*c.differs == 0)
            EXPECT_EQ(differ.toStdString(), "") << c.shown.step.toStdString();
        else
            EXPECT_TRUE(differ.contains(QLatin1String(c.differs)))
                << differ.toStdString() << "\nexpected: " << c.differs;
    }
}

shown_work levels(std::vector<shown_slider> sliders, QStringList profile = {},
                  std::vector<shown_text> texts = {}) {
    return {QStringLiteral("Levels"), std::move(profile), std::move(sliders), std::move(texts)};
}

shown_work targets(std::vector<shown_slider> sliders, std::vector<shown_text> texts = {}) {
    return {QStringLiteral("Targets"), {}, std::move(sliders), std::move(texts)};
}

TEST(seen_work, sliders_are_held_against_each_profile_of_the_file_as_they_would_stand) {
    expect_cases(
        {
            {levels(
                 {at("Level", 1.5, -6, 6), at("Front Left", -0.5, -12, 12), at("Front Right", 0, -12, 12)}),
             ""},
            // Past the range the slider stands at its end.
            {levels({at("Level", 6, -6, 6), at("Subwoofer", 3, -12, 12)}), ""},
            // Only the cards in sight are read.
            {levels({at("Front Right", 0, -12, 12)}), ""},
            {levels(
                 {at("Level", 2.5, -6, 6), at("Front Left", -0.5, -12, 12), at("Front Right", 0, -12, 12)}),
             "closest Profile 1: Level shown at 2.5, 1.5 in the file"},
            // An edit stored on another speaker.
            {levels(
                 {at("Level", 1.5, -6, 6), at("Front Left", 0, -12, 12), at("Front Right", -0.5, -12, 12)}),
             "closest Profile 1: Front Left shown at 0, -0.5 in the file, Front Right shown at -0.5"},
            {levels({at("Center", 0, -12, 12)}), "no value for Center"},
            // The room curve; a speaker group's slider of a list is left alone.
            {targets({at("Room Gain (dB)", 2.5, 0, 6), at("Tilt Start Frequency (Hz)", 100, 0, 10000),
                      at("Maximum Correction\nFrequency (Hz)", 27, 0, 31, {"Fronts"})}),
             ""},
            {targets({at("Bass Boost (dB)", 1.5, 0, 6)}), "Bass Boost (dB) shown at 1.5, 1.25 in the file"},
        },
        file());
    EXPECT_EQ(work_differs(levels({at("Level", 0, -6, 6)}), QJsonObject()).toStdString(),
              "it holds no levels");
}

// The profile the header marks is the one compared: by its key (a name the user never gave shows
// as "Profile 2"), or by the name the user gave it. Without a mark, the file's one profile in
// progress is.
TEST(seen_work, is_held_against_the_profile_the_header_showed) {
    const std::vector<shown_slider> first{at("Level", 1.5, -6, 6), at("Front Left", -0.5, -12, 12)};
    const std::vector<shown_slider> second{at("Level", 6, -6, 6), at("Subwoofer", 3, -12, 12)};
    expect_cases(
        {
            {levels(first, {"Profile 1"}), ""},
            {levels(second, {"Night"}), ""},
            {levels(second, {"Profil 2", "Profile 2"}), ""},
            // The first profile's values shown over the second: held by the first, but not shown as it.
            {levels(first, {"Night"}),
             "its profile Profile 2 holds otherwise: Level shown at 1.5, 14 in the file"},
            {levels(second, {"Profile 1"}), "its profile Profile 1 holds otherwise: Level shown at 6"},
            {levels(first, {"Day"}), "the profile it showed, Day, is none of the file's"},
        },
        file());
    QJsonObject one = file();
    one.insert(QStringLiteral("profile_progress"),
               QJsonDocument::fromJson(R"([{"key":"Profile 2","value":3}])").array());
    expect_cases({{levels(second), ""}, {levels(first), "its profile Profile 2 holds otherwise"}}, one);
}

// The distances shown lie apart as the speakers' delays put them, within a step of the unit: 0.5 ms
// is 17.15 cm or 6.75 in. The second profile shows the first one's measurements.
TEST(seen_work, distances_are_held_against_the_measured_delays) {
    const std::vector<shown_slider> level{at("Level", 1.5, -6, 6)};
    const auto distances = [](const char* left, const char* right) {
        return std::vector<shown_text>{{{"Distance"}, {left}, {"Front Left"}},
                                       {{"Distance"}, {right}, {"Front Right"}},
                                       {{"Units"}, {"Metric"}, {"Profile Wide Settings"}}};
    };
    expect_cases(
        {
            {levels(level, {"Profile 1"}, distances("2.75 m", "2.90 m")), ""},
            {levels(level, {"Profile 1"}, distances("2,75 m", "2,95 m")), ""},
            {levels(level, {"Profile 1"}, distances("9' 0\"", "9' 6\"")), ""},
            // A distance kept wrong, on either side of the other.
            {levels(level, {"Profile 1"}, distances("2.75 m", "3.20 m")),
             "Front Right shown 45 cm from Front Left, its delay in the file puts it 17.15 from it"},
            {levels(level, {"Profile 1"}, distances("2.75 m", "2.65 m")), "Front Right shown -10 cm"},
            {levels(level, {"Profile 1"}, distances("9' 0\"", "9' 10\"")), "Front Right shown 10 in"},
            {levels(level, {"Profile 1"}, distances("2.75 m", "9' 6\"")),
             "Front Right's distance shown in another unit"},
            {levels(level, {"Profile 1"}, distances("2.75 m", "far")),
             "Front Right's distance far does not read"},
            {levels({at("Level", 6, -6, 6)}, {"Night"},
                    {{{"Distance"}, {"2.75 m"}, {"Front Left"}}, {{"Distance"}, {"3.50 m"}, {"Subwoofer"}}}),
             ""},
            {levels(level, {"Profile 1"}, {{{"Distance"}, {"2.75 m"}, {"Center"}}}),
             "Center's distance shown, no delay measured for it in the file"},
        },
        file());
}

// A speaker group's card by its title: its crossover, slope and Q as its drop-downs show them, a
// subwoofer group's high-pass frequency on its slider.
TEST(seen_work, a_speaker_groups_card_is_held_against_its_group) {
    const auto card = [](const char* group, const char* label, const char* text) {
        return targets({}, {{{label}, {text}, {group}}});
    };
    const char* const crossover = "Subwoofer Crossover Frequency\n(or Low-Frequency Extension)";
    expect_cases(
        {
            {card("Fronts", crossover, "80 Hz"), ""},
            {card("Fronts", crossover, "90 Hz"), "Fronts's crossover shown as 90 Hz, 80 in the file"},
            {card("Fronts", "Crossover Slope", "2nd"), ""},
            {card("Fronts", "Crossover Slope", "3rd"), "Fronts's slope shown as 3rd, 3 in the file"},
            {card("Centers", "Crossover Slope", "Small"), ""},
            {card("Fronts", "Low-Pass Q Factor", "0.73"), ""},
            {card("Fronts", "Low-Pass Q Factor", "0,73"), ""},
            {card("Fronts", "Low-Pass Q Factor", "0.8"), "Fronts's Q shown as 0.8, 0.73 in the file"},
            {card("Fronts", "Low-Pass Q Factor", "Flat"), "Fronts's Q shown as Flat"},
            {card("Centers", "Low-Pass Q Factor", "Flat"), ""},
            {card("Subwoofers", "High-Frequency Extension", "120 Hz"), ""},
            {card("Subwoofers", "High-Pass Slope", "4th"), ""},
            {card("Subwoofers", "High-Pass Slope", "Flat"),
             "Subwoofers's slope shown as Flat, 4 in the file"},
            // The crossover of another group, a card the file has no group for.
            {card("Centers", crossover, "80 Hz"), "Centers's crossover shown as 80 Hz, 100 in the file"},
            {card("Wides", crossover, "80 Hz"), "no speaker group Wides"},
            {targets({at("High-Pass Frequency (Hz)", 15, 10, 40, {"Subwoofers"})}), ""},
            {targets({at("High-Pass Frequency (Hz)", 25, 10, 40, {"Subwoofers"})}),
             "High-Pass Frequency (Hz) shown at 25, 15 in the file"},
        },
        file());
}

} // namespace
} // namespace zov3_app::walk
