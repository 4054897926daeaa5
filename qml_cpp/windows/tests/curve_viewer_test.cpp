// The curve viewer as a user meets it: its view over the real window model
// and the demonstration document, the graph drawn through the real chart.

// The engine's headers use "slots" as a name: they come before Qt's.
#include "core/worker_threadpool.h"
#include "tests/support/lib/demo_document.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include <QQuickItem>
#include <gtest/gtest.h>

#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/controls/qgraph.h"
#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/windows/qwindow_curve_viewer.h"
#include "qml_cpp/windows/tests/window_views.h"
#include "tests/support/qt/test_language.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

// The check boxes in list order, after the two selectors.
enum box { all_positions, combined, balanced, bass_managed, target, result, eq };
// Has to match the box enum and the switches in the view: wait_until_laid_out waits for exactly
// this count, so with one check box more or less in the window it would time out.
constexpr size_t boxes = 7;
// Offset from a box to its row in the settings list: all_positions (0) is row 2 and eq (6) is row
// 8.
constexpr int selectors = 2;

class CurveViewerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepare_window_views(); }

    void open() {
        // A failed ASSERT returns from this helper alone, so the calling test runs on after it.
        ASSERT_TRUE(rig->load("qrc:/views/windows/CurveViewer.qml",
                              {{"model", QVariant::fromValue<QObject*>(&window)}}));
        window.show_curves(document, pool);
        wait_until_laid_out();
    }

    // The viewer is a pop-up: the frame after it opens lays it out and makes its check boxes,
    // which turning the event loop over does not wait for.
    void wait_until_laid_out() {
        ASSERT_TRUE(view_rig::wait_until(
            [this] { return window.graph()->valid() && rig->find_all("switch").size() == boxes; }));
    }

    // Clicks the check box as a user does, by the label its row shows.
    void tick(box b) {
        // Takes the label from the row's object in the model, so the tests need no label texts of
        // their own. A click flips the box: ticking it a second time puts it back.
        qt_vector_base* list = window.curve_viewer_settings_model();
        const QObject* row =
            list->data(list->index(selectors + int(b)), qt_vector_base::value_role).value<QObject*>();
        // Null when the list has no such row or the row holds no object, as after the window was
        // hidden and its list emptied.
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(rig->click(row->property("label").toString()));
    }

    // Stays untouched as the reference: the window gets the copy below, and comparing the two at
    // the end of a test shows whether the viewer wrote to the document.
    const zov::persisted_file original = zov::integration::calculated_demo_document();
    zov::persisted_file document = original;
    zov::worker_threadpool pool;
    qprompt prompt;
    qwindow_curve_viewer window{&prompt};
    // Declared last and so destroyed first: the view goes before the window model it is bound to,
    // and the window before the prompt and the pool it was given.
    std::unique_ptr<view_rig> rig = std::make_unique<view_rig>();
};

TEST_F(CurveViewerTest,
       opening_draws_the_first_speakers_curves_and_the_correction_goes_on_the_secondary_axis) {
    open();
    const auto* settings = document.settings;
    EXPECT_EQ(window.settings().selected_profile, settings->speaker_profiles.front());
    EXPECT_EQ(window.settings().selected_speaker, settings->speakers.front());
    EXPECT_TRUE(window.shown());
    EXPECT_EQ(rig->find_all("switch").size(), 7u);
    EXPECT_EQ(rig->find_all("dropDown").size(), 2u);

    const auto* profile = settings->speaker_profiles.front();
    const auto* speaker = settings->speakers.front();
    // True only when the curves hold both the profile and the speaker; a profile without an entry
    // gives null, which counts as no curve.
    const auto has = [&](const zov::curves_per_profile& curves) {
        const auto* per = curves.try_get(profile);
        return per && per->contains(speaker);
    };
    // Built in the legend's order, because the name lists are compared as sequences. A curve the
    // document lacks is left out here and must be missing from the legend too.
    QStringList expected;
    for (const auto& [curves, name] :
         {std::pair{&document.balanced_curves, "Measurement"},
          std::pair{&document.bass_managed_curves, "Bass Managed Measurement"},
          std::pair{&document.target_curves, "Target"}, std::pair{&document.corrected_curves, "Result"}})
        if (has(*curves))
            expected << name;
    // Keeps the comparisons below meaningful: with an empty document, an empty legend and graph
    // would match as well.
    ASSERT_GE(expected.size(), 3);
    EXPECT_EQ(window.legend()->names(), expected);
    EXPECT_EQ(window.graph()->plot_count(), unsigned(expected.size()));
    EXPECT_EQ(window.graph()->secondary_plot_count(), 0u);
    EXPECT_EQ(window.graph()->home_y_range().second, 90.0);

    tick(eq);
    ASSERT_TRUE(has(document.filter_curves));
    EXPECT_EQ(window.graph()->secondary_plot_count(), 1u);
    EXPECT_TRUE(window.legend()->names().contains("EQ Curve"));
    rig->screenshot("curve_viewer_eq");

    tick(all_positions);
    // With 4 expected curves and 5 measured positions, for example, the graph must hold 4 + 5 + 1
    // = 10 plots.
    const size_t positions = document.measurements.at(profile).at(speaker).size();
    // The count includes the correction on the secondary axis.
    EXPECT_EQ(window.graph()->plot_count(), unsigned(expected.size() + int(positions) + 1));
    EXPECT_TRUE(window.legend()->names().contains("Position 1"));
    rig->screenshot("curve_viewer_positions");

    // Unticking both boxes must bring back exactly the opening state, with the names in the same
    // order.
    tick(eq);
    tick(all_positions);
    EXPECT_EQ(window.graph()->secondary_plot_count(), 0u);
    EXPECT_EQ(window.legend()->names(), expected);

    // The viewer reads the open document and never changes it.
    EXPECT_TRUE(document == original);
}

// The name the program gave a profile, as documents keep it, reads in the user's language.
TEST_F(CurveViewerTest, a_profile_name_the_program_made_reads_in_the_users_language) {
    zov::testing::installed_language german("de", "de_DE");
    // The stored name has no blank and is English; the selector must show "Profil 1". Language and
    // name are both set before the window opens, so its rows are made with them.
    document.speaker_mapping.profile_names.insert_or_assign(document.settings->speaker_profiles.front(),
                                                            "Profile1");
    open();
    const auto drops = rig->find_all("dropDown");
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0]->property("displayText").toString(), "Profil 1");
    rig->screenshot("curve_viewer_profile_name_de");
}

TEST_F(CurveViewerTest, done_clears_the_graph_and_reopening_restores_the_default_boxes) {
    open();
    // Both boxes are off by default. Turning them on first lets the checks after reopening tell a
    // reset from settings that were merely kept.
    tick(eq);
    tick(combined);
    ASSERT_TRUE(rig->click("curveViewerDone"));
    EXPECT_FALSE(window.shown());
    EXPECT_EQ(window.graph()->plot_count(), 0u);
    EXPECT_TRUE(window.legend()->names().isEmpty());
    EXPECT_EQ(window.settings().document, nullptr);
    EXPECT_EQ(window.curve_viewer_settings_model()->rowCount(), 0);

    window.show_curves(document, pool);
    // Settling is enough here, without waiting for the layout: the checks that follow read the
    // model and the legend, not the view's switches.
    view_rig::settle();
    EXPECT_FALSE(window.settings().show_eq);
    EXPECT_FALSE(window.settings().show_combined);
    EXPECT_TRUE(window.settings().show_balanced);
    EXPECT_FALSE(window.legend()->names().contains("EQ Curve"));
    EXPECT_TRUE(document == original);
}

TEST_F(CurveViewerTest, the_viewer_outlives_the_document_it_was_opened_with) {
    // Loads the view itself instead of calling open(), which would show the fixture's document,
    // and that one lives until the test ends.
    ASSERT_TRUE(
        rig->load("qrc:/views/windows/CurveViewer.qml", {{"model", QVariant::fromValue<QObject*>(&window)}}));
    // The document is closed (freed) while the viewer shows it: every switch still draws.
    auto closed = std::make_unique<zov::persisted_file>(original);
    window.show_curves(*closed, pool);
    // Freed before the layout is waited for, so the check boxes are made and the ticks below are
    // drawn with the document already gone.
    closed.reset();
    wait_until_laid_out();
    // Flips each box once from its default: balanced goes off, while all positions and EQ go on.
    // Hence the one secondary plot and the "Position 1" entry expected below.
    for (box b : {all_positions, combined, balanced, bass_managed, target, result, eq})
        tick(b);
    EXPECT_GT(window.graph()->plot_count(), 0u);
    EXPECT_EQ(window.graph()->secondary_plot_count(), 1u);
    EXPECT_TRUE(window.legend()->names().contains("Position 1"));

    // Hiding the window directly must clear the same state as the Done button does.
    window.hide();
    EXPECT_EQ(window.settings().document, nullptr);
    EXPECT_EQ(window.curve_viewer_settings_model()->rowCount(), 0);
}

TEST_F(CurveViewerTest, a_profile_that_takes_another_profiles_measurements_shows_them) {
    const auto* first = document.profile_progress.items.front().first;
    const auto& profiles = document.settings->speaker_profiles;
    ASSERT_GE(profiles.size(), 2u);
    // Picks a profile other than the one with measurements, whichever of the first two that is.
    const auto* second = profiles[0] == first ? profiles[1] : profiles[0];
    // Without this the test would prove nothing: curves shown for the second profile could be its
    // own instead of the borrowed ones.
    ASSERT_FALSE(document.measurements.contains(second));
    document.speaker_mapping.profile_enables.insert_or_assign(second, true);
    document.speaker_mapping.source_measurements.insert_or_assign(second, first);
    open();
    // Ticked while the opening profile is still selected, so the boxes also have to stay on
    // through the change of profile.
    tick(all_positions);
    tick(combined);
    // The static_cast is unchecked and relies on the list's element type; the qobject_cast on the
    // first row gives null if that row is not a string selector.
    auto* model = static_cast<qt_vector<QPropertyInterfaceBase>*>(window.curve_viewer_settings_model());
    auto* profile = qobject_cast<QPIStringListSelector*>(model->items().front().get());
    ASSERT_NE(profile, nullptr);
    // Passes the profile's position in the settings, taking the selector to list profiles in that
    // order; the next assertion confirms that the right one was selected.
    profile->set_index(int(std::find(profiles.begin(), profiles.end(), second) - profiles.begin()));
    ASSERT_EQ(window.settings().selected_profile, second);
    view_rig::settle();
    // The first profile's positions and combined curve, as the profile's own steps use them.
    const QStringList names = window.legend()->names();
    EXPECT_TRUE(names.contains("Combined Measurement")) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains("Position 1")) << names.join(", ").toStdString();
    rig->screenshot("curve_viewer_borrowed_profile");
}

TEST_F(CurveViewerTest, a_device_without_speakers_is_not_shown) {
    // The document reaches its settings through a pointer, so a changed copy is put in their place
    // and the settings it pointed to stay as they were.
    zov::measurement_settings empty = *document.settings;
    empty.speakers.clear();
    document.settings = &empty;
    // No view is loaded: the refusal is the model's own, seen in the window staying hidden and its
    // list staying empty.
    window.show_curves(document, pool);
    EXPECT_FALSE(window.shown());
    EXPECT_EQ(window.curve_viewer_settings_model()->rowCount(), 0);
}

TEST_F(CurveViewerTest, help_shows_a_one_button_prompt) {
    window.show_help();
    EXPECT_TRUE(prompt.active());
    EXPECT_EQ(prompt.title(), "Curve Viewer Help");
}

} // namespace
} // namespace zov3_qml_cpp
