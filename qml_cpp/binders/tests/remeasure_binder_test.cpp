// The measurement review's pages without a view: which boxes each position
// gets, the Remeasure button following the ticks of every page, the flags the
// boxes write, and the ceiling of the level graphs.

#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "calculations/file.h"
#include "core/measurement_position.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "qml_cpp/binders/levels_binder.h"
#include "qml_cpp/binders/remeasure_binder.h"
#include "qml_cpp/controls/property_interface_controls.h"

namespace zov3_qml_cpp {
namespace {

// Builds a curve with the same level at three frequencies and zero phase. The level is in decibels
// and the curve takes a linear magnitude, so 20 dB becomes 10 and 70 dB about 3162.
zov::CCurve flat(double level) {
    std::vector<double> hz{20.0, 200.0, 2000.0}, v(3, std::pow(10.0, level / 20.0)), p(3, 0.0);
    return zov::CCurve(hz.size(), 0, zov::CCurveValues::magnitude_phase_format, v.data(), p.data(),
                       hz.data());
}

// The rows fit (floor(level / 10) + 2) * 10. 79.9 gives (7 + 2) * 10 = 90 and 80.0 gives (8 + 2) *
// 10 = 100, so a level lying exactly on a decade gets a full 20 dB of room and one just below it
// little more than 10.
TEST(GraphCeiling, RoundsTheLevelUpToTheNextDecadeWithRoom) {
    struct row {
        double level, ceiling;
    };
    for (const row& r :
         std::vector<row>{{75.0, 90.0}, {79.9, 90.0}, {80.0, 100.0}, {90.0, 110.0}, {0.0, 20.0}})
        EXPECT_EQ(graph_ceiling(r.level), r.ceiling) << r.level;
}

class RemeasureBinderTest : public ::testing::Test {
protected:
    // Front Left is measured at both positions and Front Right at the first one alone. This uneven
    // set gives the pages different numbers of boxes.
    RemeasureBinderTest() {
        auto& measured = document.measurements[profile];
        measured[left].insert_or_assign(first, flat(70.0));
        measured[left].insert_or_assign(second, flat(71.0));
        measured[right].insert_or_assign(first, flat(72.0));
        document.levels[profile].reference_level = {75.0, 0.0};
    }

    // The legend and the document belong to the fixture, so a test can alter the document, bind
    // again and look at the same legend.
    remeasure_graph_settings_bind_result bind() {
        return bind_remeasurements(args, nullptr, document, profile, legend);
    }
    // A page stands for a position and a row for a speaker measured there, so the same row can
    // mean different speakers on different pages. Page 0 has Front Left and Front Right, page 1
    // just Front Left.
    static QPIBoolType* box(const remeasure_graph_settings_bind_result& r, int page, int row) {
        return qobject_cast<QPIBoolType*>(r.settings.at(page)->settings_list().items().at(row).get());
    }

    const zov::speaker_profile* profile = zov::basic_speaker_profile::profile_1();
    const zov::speaker* left = zov::basic_speaker::front_left();
    const zov::speaker* right = zov::basic_speaker::front_right();
    const zov::measurement_position* first = zov::basic_measurement_position::position(1);
    const zov::measurement_position* second = zov::basic_measurement_position::position(2);
    zov::calculations::calculator_base_args args;
    zov::file document;
    qgraph_legend legend;
};

TEST_F(RemeasureBinderTest, ASpeakerMeasuredAtSomePositionsIsOfferedOnlyThere) {
    const auto r = bind();
    ASSERT_EQ(r.settings.size(), 2u);
    EXPECT_EQ(r.settings[0]->graph()->title(), QStringLiteral("Position 1"));
    // These counts are asserted because box() reads the rows below with at(), which would throw on
    // a missing one.
    ASSERT_EQ(r.settings[0]->settings_list().count(), 2);
    ASSERT_EQ(r.settings[1]->settings_list().count(), 1);
    EXPECT_EQ(box(r, 0, 1)->label(), QStringLiteral("Front Right"));
    EXPECT_EQ(box(r, 1, 0)->label(), QStringLiteral("Front Left"));
    EXPECT_EQ(r.settings[0]->menu_list().count(), 3);
    // Front Left is drawn on both pages but appears once in the legend, which is shared by them.
    EXPECT_EQ(legend.names(), (QStringList{"Front Left", "Front Right"}));
    // The flags are grouped by speaker first and by position second: two speakers, with two
    // positions under Front Left.
    EXPECT_EQ(r.remeasure.size(), 2u);
    EXPECT_EQ(r.remeasure.at(left).size(), 2u);
    EXPECT_EQ(r.remeasure_button->text(), QStringLiteral("Remeasure"));
    EXPECT_FALSE(r.remeasure_button->enabled());
}

TEST_F(RemeasureBinderTest, TheButtonFollowsTheTicksOfEveryPage) {
    auto r = bind();
    // Both boxes belong to Front Left, first at position 1 and then at position 2, so each must
    // write a flag of its own.
    box(r, 0, 0)->set_value(true);
    box(r, 1, 0)->set_value(true);
    EXPECT_TRUE(r.remeasure_button->enabled());
    EXPECT_TRUE(r.remeasure.at(left).at(first));
    EXPECT_TRUE(r.remeasure.at(left).at(second));
    EXPECT_FALSE(r.remeasure.at(right).at(first));

    // One tick is left on the other page, so the button has to stay enabled. It goes off with the
    // last tick, which means that a box cannot decide from its own value alone.
    box(r, 0, 0)->set_value(false);
    EXPECT_TRUE(r.remeasure_button->enabled());
    box(r, 1, 0)->set_value(false);
    EXPECT_FALSE(r.remeasure_button->enabled());
    EXPECT_FALSE(r.remeasure.at(left).at(second));

    // The flags stay bound where the caller moves them.
    const auto moved = std::move(r.remeasure);
    // This box is Front Right at position 1, unticked until now, so a true in `moved` can come
    // from this write alone. Moving the flags must leave each one where its box writes to, while
    // `r` still owns the boxes.
    box(r, 0, 1)->set_value(true);
    EXPECT_TRUE(moved.at(right).at(first));
}

TEST_F(RemeasureBinderTest, NoMeasurementsGiveNoPagesAndAMissingProfileThrows) {
    // The profile keeps its entry but has no speakers in it. That counts as a valid, empty review:
    // no pages, a disabled button and a replot that can still be called.
    document.measurements[profile] = {};
    const auto r = bind();
    EXPECT_TRUE(r.settings.empty());
    EXPECT_FALSE(r.remeasure_button->enabled());
    EXPECT_NO_THROW(r.replot());

    // Now the profile's entry itself is gone, which is an error and not an empty review.
    document.measurements = {};
    EXPECT_THROW(bind(), std::out_of_range);
}

} // namespace
} // namespace zov3_qml_cpp
