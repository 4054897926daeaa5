// The Speaker Profiles pages on the settings grid: an enabled profile draws
// the curves of its measurement set below their ceiling, a disabled one an
// empty graph, and the last choice wins over a drawing still computing.

#include <memory>

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "calculations/make_levels.h"
#include "qml_cpp/binders/levels_binder.h"
#include "qml_cpp/binders/profile_mappings_binder.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/module/tests/graph_grid_view.h"
#include "qml_cpp/module/tests/targets_fixture.h"
#include "tests/support/qt/test_language.h"

namespace zov3_qml_cpp {
namespace {

using targets_testing::response;
using zov::testing::view_rig;

// Holds the data the pages are bound to. The members live as long as the test, while the bound
// result and the view are locals of each test.
class ProfileMappingsViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { grid_testing::register_grid_types(); }

    // The first profile is enabled and has two responses, the second is disabled and has one. The
    // number of curves on a page therefore tells which set it draws: two for the first, one for
    // the second.
    ProfileMappingsViewTest() {
        settings.speaker_profiles = {first, second};
        settings.speakers = {left, right, center};
        // The document and the working copy start out alike; the tests then look for the user's
        // edits in the working copy.
        for (auto* mapping : {&document.speaker_mapping, &working}) {
            mapping->profile_enables.insert_or_assign(first, true);
            mapping->profile_enables.insert_or_assign(second, false);
            mapping->profile_names.insert_or_assign(first, "Kino");
            mapping->profile_names.insert_or_assign(second, "Musik");
            // Each profile starts with its own measurement set; the first test later points the
            // first profile at the second set.
            mapping->source_measurements.insert_or_assign(first, first);
            mapping->source_measurements.insert_or_assign(second, second);
        }
        combined[first].insert_or_assign(left, response("Front Left", 75.0, 60.0, 2, false));
        combined[first].insert_or_assign(right, response("Front Right", 77.0, 60.0, 2, false));
        combined[second].insert_or_assign(center, response("Center", 88.0, 80.0, 2, false));
    }

    // The ceiling the page of a profile drawing `set` gets.
    double ceiling_of(const zov::speaker_profile* set, const zov::speaker_profile* profile) {
        const zov::levels_t levels = zov::calculations::make_levels(args)(combined.at(set), profile);
        return graph_ceiling(levels.reference_level.db_spl + levels.reference_level.db_offset);
    }
    qgraph& graph(int page) { return *pages.items().at(static_cast<std::size_t>(page))->graph(); }
    // The cast gives null when the control is of another class, and the callers use the result
    // directly, so page, index and C have to name a row that exists and is of that kind.
    template <class C> C* row(int page, int index) {
        return qobject_cast<C*>(
            pages.items().at(static_cast<std::size_t>(page))->settings_list().items().at(index).get());
    }

    const zov::speaker_profile* first = zov::basic_speaker_profile::profile_1();
    const zov::speaker_profile* second = zov::basic_speaker_profile::profile_2();
    const zov::speaker* left = zov::basic_speaker::front_left();
    const zov::speaker* right = zov::basic_speaker::front_right();
    const zov::speaker* center = zov::basic_speaker::center();
    targets_testing::installed_context gui;
    zov::measurement_settings settings = zov::common_measurement_settings(0, 2.0, 20000.0);
    zov::testing::test_measurement_context measurement_context;
    zov::persisted_file document;
    zov::curves_per_profile combined;
    zov::speaker_mapping working;
    qgraph_legend legend;
    qt_vector<QSettingsGraph> pages;
    // This takes just the address of the pool, which is constructed after it; nothing may use the
    // pool through args until the fixture is complete.
    zov::calculations::calculator_base_args args{&pool, nullptr, &settings, &measurement_context};
    // As the last member the pool is destroyed first, before the settings, curves and pages
    // declared above it.
    zov::worker_threadpool pool{2, std::chrono::milliseconds(200)};
};

TEST_F(ProfileMappingsViewTest, EnabledProfilesDrawTheirMeasurementSetAndTheLastChoiceWins) {
    auto result = bind_profile_mappings(args, nullptr, document, combined, working, legend);
    for (auto& page : result.settings)
        pages.append(std::move(page));
    grid_testing::graph_grid_view view(pages, QSize(1400, 700));
    ASSERT_TRUE(view.loaded);
    // Drawing is started here and finishes later, so the test waits for the curves instead of
    // counting them at once.
    result.replot();
    ASSERT_TRUE(view_rig::wait_until([&] { return graph(0).plot_count() == 2; }));
    view_rig::settle();
    EXPECT_EQ(graph(0).home_y_range().second, ceiling_of(first, first));
    // Looked at after the first page has finished, so an empty graph does not just mean that
    // drawing has yet to begin.
    EXPECT_EQ(graph(1).plot_count(), 0u);

    // The user switches the second profile on: its page draws at once.
    auto cards = view.rig.find_all(QStringLiteral("graphCard"));
    ASSERT_EQ(cards.size(), 2u);
    std::vector<QQuickItem*> switches;
    // Each page has a switch of its own; the one inside the second card belongs to the second
    // profile.
    for (QQuickItem* s : view.rig.find_all(QStringLiteral("switch")))
        if (cards[1]->isAncestorOf(s))
            switches.push_back(s);
    ASSERT_EQ(switches.size(), 1u);
    QTest::mouseClick(
        &view.rig.window(), Qt::LeftButton, {},
        switches[0]->mapToScene({switches[0]->width() / 2, switches[0]->height() / 2}).toPoint());
    EXPECT_TRUE(working.profile_enables.at(second));
    ASSERT_TRUE(view_rig::wait_until([&] { return graph(1).plot_count() == 1; }));
    view_rig::settle();
    EXPECT_EQ(graph(1).home_y_range().second, ceiling_of(second, second));
    QTest::qWait(100);
    view.rig.screenshot(QStringLiteral("profile_mappings_pages"));

    // Switched off while its drawing still computes: the page stays empty.
    auto* enable = row<QPIBoolType>(1, 0);
    // The profile is on at this point. The middle call asks for a drawing that the last one makes
    // out of date at once, and a result arriving late from it would put a curve on the page.
    enable->set_value(false);
    enable->set_value(true);
    enable->set_value(false);
    // Nothing is supposed to happen, so there is no condition to wait for. The loop handles events
    // for 400 ms to give a late drawing the chance to show up.
    const auto drain = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < drain)
        view_rig::settle();
    EXPECT_EQ(graph(1).plot_count(), 0u);

    // The first profile takes the second set: its curves and ceiling replace the first set's.
    auto* measurements = row<QPIStringListSelector>(0, 1);
    // Index 1 is the second profile's set, as the check of the stored choice shows.
    measurements->set_index(1);
    EXPECT_EQ(working.source_measurements.at(first), second);
    // Waits for the curve count and the ceiling together: the count falls from 2 to 1, and the
    // ceiling is that of the second set seen through the first profile.
    ASSERT_TRUE(view_rig::wait_until([&] {
        return graph(0).plot_count() == 1 && graph(0).home_y_range().second == ceiling_of(second, first);
    }));
    // The pages belong to the fixture and would outlive the local result and view, so they are let
    // go while both still exist.
    pages.clear();
}

// The names the program gave the profiles (as a document keeps them, "Profile1") read in the user's
// language on the cards and in their Rename fields, and stay stored as they were until the user
// types another.
TEST_F(ProfileMappingsViewTest, DefaultNamesShowTranslatedAndStayStoredUntilRenamed) {
    // Put in place before the pages are bound, and kept as a named local so that it lasts until
    // the end of the test.
    zov::testing::installed_language german("de", "de_DE");
    for (auto* mapping : {&document.speaker_mapping, &working}) {
        // One default name is written without a space and the other with one; both have to be
        // recognised and read "Profil 1" and "Profil 2".
        mapping->profile_names.insert_or_assign(first, "Profile1");
        mapping->profile_names.insert_or_assign(second, "Profile 2");
    }
    auto result = bind_profile_mappings(args, nullptr, document, combined, working, legend);
    for (auto& page : result.settings)
        pages.append(std::move(page));
    grid_testing::graph_grid_view view(pages, QSize(1400, 700));
    ASSERT_TRUE(view.loaded);
    result.replot();
    std::vector<QQuickItem*> fields;
    ASSERT_TRUE(view_rig::wait_until([&] {
        // The result is kept outside the lambda, so after the wait it holds the items of the last
        // look.
        fields = view.rig.find_all(QStringLiteral("textField"));
        return fields.size() == 2;
    }));
    EXPECT_EQ(fields[0]->property("text").toString(), "Profil 1");
    EXPECT_EQ(fields[1]->property("text").toString(), "Profil 2");
    EXPECT_NE(view.rig.find(QStringLiteral("Profil 1")), nullptr); // the card's title
    EXPECT_EQ(graph(1).title(), "Profil 2");
    view.rig.screenshot(QStringLiteral("profile_mappings_default_names_de"));
    view_rig::settle();
    // Checked after the events have settled: showing the translated text in the field must not
    // write it back as the stored name.
    EXPECT_EQ(working.profile_names.at(first), "Profile1");
    EXPECT_EQ(working.profile_names.at(second), "Profile 2");

    auto* rename = row<QPITextbox>(0, 2);
    // "Kino" is not one of the default names, so it is stored and shown exactly as typed, and the
    // graph's title follows.
    rename->set_value(QStringLiteral("Kino"));
    EXPECT_EQ(working.profile_names.at(first), "Kino");
    EXPECT_TRUE(view_rig::wait_until([&] { return graph(0).title() == "Kino"; }));
    pages.clear();
}

} // namespace
} // namespace zov3_qml_cpp
