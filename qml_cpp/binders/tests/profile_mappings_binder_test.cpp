// The Speaker Profiles pages: the first profile's switch that cannot go off,
// the measurement set and the name chosen only for an enabled profile, the
// name cut to the device's limit with the page title following it, and the
// drawing of a page's measurement set.

#include <chrono>
#include <cmath>
#include <vector>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "calculations/persisted_file.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/binders/profile_mappings_binder.h"
#include "qml_cpp/binders/tests/gui_test_support.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "tests/support/device/test_profile.h"

namespace zov3_qml_cpp {
namespace {

using binder_testing::flat;
using binder_testing::installed_context;
using binder_testing::wait_until;
using zov::basic_speaker;
using zov::basic_speaker_profile;

// Each test gets a fresh fixture of two profiles, the first enabled and the second disabled, so it
// can change the document or the settings before calling bind().
class ProfileMappingsTest : public ::testing::Test {
protected:
    ProfileMappingsTest() {
        settings.speaker_profiles = {first, second};
        // Eight characters leave "Kino" and "Musik" whole, so a name is cut only when a test
        // enters a longer one.
        settings.max_profile_name_length = 8;
        // The document's mapping and the working copy start out equal. A later difference between
        // them shows which of the two a control wrote to.
        for (auto* mapping : {&document.speaker_mapping, &working}) {
            mapping->profile_enables.insert_or_assign(first, true);
            mapping->profile_enables.insert_or_assign(second, false);
            mapping->profile_names.insert_or_assign(first, "Kino");
            mapping->profile_names.insert_or_assign(second, "Musik");
            mapping->source_measurements.insert_or_assign(first, first);
            // The second profile takes its measurements from the first, and curves exist for the
            // first alone. That is why the second page can draw Front Left and Front Right once it
            // is enabled.
            mapping->source_measurements.insert_or_assign(second, first);
        }
        combined[first].insert_or_assign(basic_speaker::front_left(), flat("Front Left", 75.0));
        combined[first].insert_or_assign(basic_speaker::front_right(), flat("Front Right", 77.0));
    }

    // The binder works on the fixture's own objects: a control's change shows up in `working` and
    // a drawn curve in `legend`. Both must therefore outlive the result.
    graph_settings_bind_result bind() {
        return bind_profile_mappings(args, nullptr, document, combined, working, legend);
    }
    // Finds a control by page and row: row 0 is the enable switch, row 1 the measurement selector
    // and row 2 the name box. The pointer is borrowed from the result, so the result must stay
    // alive while it is used. A wrong class for the row gives null, which the tests dereference
    // unchecked.
    template <class C> static C* row(const graph_settings_bind_result& r, int page, int index) {
        return qobject_cast<C*>(r.settings.at(page)->settings_list().items().at(index).get());
    }

    const zov::speaker_profile* first = basic_speaker_profile::profile_1();
    const zov::speaker_profile* second = basic_speaker_profile::profile_2();
    installed_context gui;
    zov::measurement_settings settings;
    zov::testing::test_measurement_context measurement_context;
    zov::persisted_file document;
    zov::curves_per_profile combined;
    zov::speaker_mapping working;
    qgraph_legend legend;
    // The pool is constructed after this member, so at this point its address may be taken but the
    // pool itself not yet used.
    zov::calculations::calculator_base_args args{&pool, nullptr, &settings, &measurement_context};
    // Last, so that it has stopped before anything its jobs use goes.
    zov::worker_threadpool pool{2, std::chrono::milliseconds(200)};
};

TEST_F(ProfileMappingsTest, TheFirstProfileStaysOnAndTheOthersChooseOnlyWhenEnabled) {
    auto result = bind();
    // The tests index both pages from here on, so a wrong count has to end the test at once.
    ASSERT_EQ(result.settings.size(), 2u);
    EXPECT_EQ(result.settings[0]->graph()->title(), QStringLiteral("Kino"));
    EXPECT_EQ(result.settings[1]->graph()->title(), QStringLiteral("Musik"));
    QStringList labels;
    for (const auto& control : result.settings[1]->settings_list().items())
        labels << control->label();
    EXPECT_EQ(labels, (QStringList{"Enable", "Measurements", "Rename: "}));

    auto* first_enable = row<QPIBoolType>(result, 0, 0);
    EXPECT_TRUE(first_enable->value());
    // On and disabled together are what keep the first profile enabled: the user sees the switch
    // but cannot move it. Its measurement selector stays usable all the same.
    EXPECT_FALSE(first_enable->enabled());
    EXPECT_TRUE(row<QPIStringListSelector>(result, 0, 1)->enabled());

    auto* enable = row<QPIBoolType>(result, 1, 0);
    auto* measurements = row<QPIStringListSelector>(result, 1, 1);
    auto* rename = row<QPITextbox>(result, 1, 2);
    // The constructor left the second profile disabled, so its selector and name box start locked.
    EXPECT_FALSE(measurements->enabled());
    EXPECT_FALSE(rename->enabled());
    // One change of the switch has to do two things before it returns: write the flag into the
    // working mapping and unlock the two other controls. Nothing is waited for here.
    enable->set_value(true);
    EXPECT_TRUE(working.profile_enables.at(second));
    EXPECT_TRUE(measurements->enabled());
    EXPECT_TRUE(rename->enabled());
    // Enabling draws the page at once: its speakers join the legend.
    EXPECT_TRUE(legend.names().contains(QStringLiteral("Front Left")));
    EXPECT_TRUE(legend.names().contains(QStringLiteral("Front Right")));
    // The way back is checked too, since a switch that only ever unlocked the controls would pass
    // the lines above.
    enable->set_value(false);
    EXPECT_FALSE(measurements->enabled());
    EXPECT_FALSE(rename->enabled());
}

TEST_F(ProfileMappingsTest, ANameIsCutToTheDevicesLimitAndTitlesItsPage) {
    auto result = bind();
    auto* rename = row<QPITextbox>(result, 0, 2);
    EXPECT_EQ(rename->max_length(), 8);
    // The text has 20 characters and the limit is 8, so "Heimkino" remains. The box itself has to
    // show the cut name too, or it would disagree with the stored one.
    rename->set_value(QStringLiteral("Heimkino im Keller 1"));
    EXPECT_EQ(working.profile_names.at(first), "Heimkino");
    EXPECT_EQ(rename->value(), QStringLiteral("Heimkino"));
    // The document keeps its name until the screen takes the working copy.
    EXPECT_EQ(document.speaker_mapping.profile_names.at(first), "Kino");
    // The title is polled for instead of compared at once, so the test also holds when the page
    // takes over the name after set_value() has returned.
    qgraph* graph = result.settings[0]->graph();
    EXPECT_TRUE(wait_until([&] { return graph->title() == QStringLiteral("Heimkino"); }));
}

TEST_F(ProfileMappingsTest, AProfileWithoutANameFailsTheBinder) {
    // The name goes missing in the document alone, while the working copy still has it. The second
    // profile is also disabled, so even a page that is switched off needs its name in the
    // document.
    document.speaker_mapping.profile_names.erase(second);
    EXPECT_THROW(bind(), std::out_of_range);
}

} // namespace
} // namespace zov3_qml_cpp
