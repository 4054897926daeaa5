// What the user saw on a step's sliders held against a document as its file holds them.

#include <QJsonDocument>
#include <gtest/gtest.h>

#include "app/tests/walk/walk_seen.h"

namespace zov3_app::walk {
namespace {

// Two profiles, the second with a subwoofer and a reference shifted past the sliders' range.
const char* const document = R"({"levels":[
    {"key":"Profile 1","value":{"reference_level":{"db_offset":1.5,"db_spl":75.0},
        "speaker_level":[{"key":"Front Left","value":{"db_offset":-0.5,"db_spl":72.25}},
                         {"key":"Front Right","value":{"db_offset":0.0,"db_spl":73.0}}]}},
    {"key":"Profile 2","value":{"reference_level":{"db_offset":14.0,"db_spl":75.0},
        "speaker_level":[{"key":"Front Left","value":{"db_offset":-0.5,"db_spl":72.25}},
                         {"key":"Subwoofer","value":{"db_offset":3.0,"db_spl":70.0}}]}}],
  "target_customizations_map":[
    {"key":"Profile 1","value":{"room_curve":{"deep_bass_boost_fmid":50,"deep_bass_boost_level":1.25,
        "room_gain_f_mid":200,"room_gain_level":2.5,"high_freq_tilt_freq":100,"high_freq_tilt_level":-1.125}}}]})";

TEST(seen_sliders, are_held_against_each_profile_of_the_file_as_they_would_stand) {
    const QJsonObject file = QJsonDocument::fromJson(QByteArray(document)).object();
    const struct {
        const char* step;
        std::vector<shown_slider> shown;
        const char* differs; // empty: the same
    } cases[] = {
        {"Levels",
         {{{"Level"}, 1.5, -6, 6}, {{"Front Left"}, -0.5, -12, 12}, {{"Front Right"}, 0, -12, 12}},
         ""},
        // Past the range the slider stands at its end.
        {"Levels", {{{"Level"}, 6, -6, 6}, {{"Subwoofer"}, 3, -12, 12}}, ""},
        // Only the cards in sight are read.
        {"Levels", {{{"Front Right"}, 0, -12, 12}}, ""},
        {"Levels",
         {{{"Level"}, 2.5, -6, 6}, {{"Front Left"}, -0.5, -12, 12}, {{"Front Right"}, 0, -12, 12}},
         "closest Profile 1: Level shown at 2.5, 1.5 in the file"},
        // An edit stored on another speaker.
        {"Levels",
         {{{"Level"}, 1.5, -6, 6}, {{"Front Left"}, 0, -12, 12}, {{"Front Right"}, -0.5, -12, 12}},
         "closest Profile 1: Front Left shown at 0, -0.5 in the file, Front Right shown at -0.5"},
        {"Levels", {{{"Center"}, 0, -12, 12}}, "no value for Center"},
        // The room curve; a speaker group's slider is left alone.
        {"Targets",
         {{{"Room Gain (dB)"}, 2.5, 0, 6},
          {{"Tilt Start Frequency (Hz)"}, 100, 0, 10000},
          {{"High-Pass Frequency (Hz)"}, 40, 10, 100}},
         ""},
        {"Targets", {{{"Bass Boost (dB)"}, 1.5, 0, 6}}, "Bass Boost (dB) shown at 1.5, 1.25 in the file"},
    };
    for (const auto& c : cases) {
        const QString differ = sliders_differ(QLatin1String(c.step), c.shown, file);
        if (*c.differs == 0)
            EXPECT_EQ(differ.toStdString(), "");
        else
            EXPECT_TRUE(differ.contains(QLatin1String(c.differs))) << differ.toStdString();
    }
    EXPECT_EQ(sliders_differ(QStringLiteral("Levels"), {{{"Level"}, 0, -6, 6}}, QJsonObject()).toStdString(),
              "it holds no levels");
}

} // namespace
} // namespace zov3_app::walk
