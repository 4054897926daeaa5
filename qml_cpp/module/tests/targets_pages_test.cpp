// The Targets pages on the settings grid as a user meets them: what each
// page shows and draws, the crossover rules of the speaker and subwoofer
// pages, and the detection of every channel from the page menu.

#include <memory>
#include <vector>

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "calculations/auto_detect.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/module/tests/graph_grid_view.h"
#include "qml_cpp/module/tests/targets_fixture.h"
#include "tests/support/qt/graph_legends.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp {
namespace {

using targets_testing::targets_inputs;
using zov::testing::view_rig;

// Gives the item's midpoint in scene coordinates, rounded to whole pixels, which is the position a
// simulated click on the window takes.
QPoint centre_of(QQuickItem* item) {
    return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
}

// The inputs come from the protected base, and GoogleTest builds a new fixture for each test, so a
// test may change the customization, options or settings without affecting the next. Tests that
// only need controls call bind() and use row(); tests that need graphs or clicks call show() and
// then page().
class TargetsPagesTest : public ::testing::Test, protected targets_inputs {
protected:
    // Runs once, ahead of the suite's first test, so the types are registered before show() builds
    // a view.
    static void SetUpTestSuite() { grid_testing::register_grid_types(); }

    // Reads a control straight from the bind result, so it works only until show() moves the pages
    // out. The cast yields null when the control has another type, which is why callers assert on
    // the pointer.
    template <class C> static C* row(const graph_settings_bind_result& r, int page, int index) {
        return qobject_cast<C*>(r.settings.at(page)->settings_list().items().at(index).get());
    }
    static QStringList labels(QSettingsGraph& page) {
        QStringList out;
        for (const auto& control : page.settings_list().items())
            out << control->label();
        return out;
    }
    static QStringList menu(QSettingsGraph& page) {
        QStringList out;
        for (const auto& item : page.menu_list().items())
            out << item->property("text").toString();
        return out;
    }

    // Shows the pages on the grid with their legend; the rig ends before the pages.
    void show(graph_settings_bind_result& result) {
        // The pages are moved into the fixture's list, which leaves result.settings without them.
        // After this call, reach them through page() instead of row().
        for (auto& page : result.settings)
            pages.append(std::move(page));
        view = std::make_unique<grid_testing::graph_grid_view>(pages, QSize(1400, 1000));
        ASSERT_TRUE(view->loaded);
        // Borrowed from the view, so it must not be used once the view is reset.
        rig = &view->rig;
    }
    QSettingsGraph& page(int i) { return *pages.items().at(static_cast<std::size_t>(i)); }
    // Every page with measurements has its plots.
    bool all_drawn() {
        // Page 2, the centre's, is left out on purpose: it has no plots, so waiting for it would
        // never succeed.
        for (int i : {0, 1, 3}) {
            if (page(i).graph()->plot_count() == 0)
                return false;
        }
        return true;
    }

    void TearDown() override {
        // The view shows the pages, so it has to go before they do. GoogleTest also runs this
        // after a failed assertion has ended the test early.
        view.reset();
        pages.clear();
    }

    // Declared ahead of the view, so that plain member destruction, too, ends the view before the
    // pages.
    qt_vector<QSettingsGraph> pages;
    std::unique_ptr<grid_testing::graph_grid_view> view;
    view_rig* rig = nullptr;
};

// Binds the four pages, checks their titles, controls and menus before anything is drawn, then
// replots and checks the curves, the axis and the legends.
TEST_F(TargetsPagesTest, ThePagesDrawEveryCombinationBelowTheReferenceCeiling) {
    auto result = bind();
    auto replot = result.replot;
    show(result);
    ASSERT_EQ(pages.items().size(), 4u);
    EXPECT_EQ(page(0).graph()->title(), QStringLiteral("Profile Wide Settings"));
    EXPECT_EQ(page(1).graph()->title(), string_helper::speaker_combination_text(*fronts));
    EXPECT_EQ(page(2).graph()->title(), string_helper::speaker_combination_text(*centers));
    EXPECT_EQ(page(3).graph()->title(), string_helper::speaker_combination_text(*subs));
    EXPECT_EQ(labels(page(0)), (QStringList{"Room Gain (dB)", "Room Gain Center Frequency (Hz)",
                                            "Bass Boost (dB)", "Bass Boost Center Frequency (Hz)",
                                            "Tilt Level (dB)", "Tilt Start Frequency (Hz)"}));
    EXPECT_EQ(menu(page(0)), (QStringList{"Auto-detect (system wide target)",
                                          "Auto-detect (system wide target and all channels)",
                                          "Reset graph zoom", "Zoom in graph", "Zoom out graph"}));
    EXPECT_EQ(labels(page(1)),
              (QStringList{"Subwoofer Crossover Frequency\n(or Low-Frequency Extension)", "Crossover Slope",
                           "Low-Pass Q Factor", "Maximum Correction\nFrequency (Hz)"}));
    EXPECT_EQ(menu(page(1)).front(), QStringLiteral("Autodetect"));
    EXPECT_EQ(labels(page(3)), (QStringList{"High-Frequency Extension", "High-Pass Frequency (Hz)",
                                            "High-Pass Slope", "Minimum Correction\nFrequency (Hz)"}));

    replot();
    // The profile-wide graph: the accepted fronts' bass-managed curves and
    // target, and the subwoofer's, never the centre; the fronts page both
    // measurements, both bass-managed curves and the target.
    const std::vector<unsigned> plots{5, 5, 0, 3};
    // The curves do not arrive with the replot() call itself, so the counts are polled. They must
    // match exactly: on page 1, two measurements, two bass-managed curves and one target make 5,
    // and a surplus curve fails as surely as a lacking one.
    ASSERT_TRUE(view_rig::wait_until([&] {
        for (int i = 0; i < 4; ++i) {
            if (page(i).graph()->plot_count() != plots[static_cast<std::size_t>(i)])
                return false;
        }
        return true;
    }));
    // 75 dB: every graph shows 40 to 90 dB.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(page(i).graph()->home_y_range().second, 90.0) << i;
    // Each card's legend lists its curves, each in a colour of its own ("Fronts Target" and
    // "Subwoofers Target", "Measurement 1" and "Measurement 2").
    rig->root()->setProperty("cardLegends", true); // as the Targets step shows its cards
    QStringList wrong;
    // The predicate stores its latest finding in wrong, so a timeout reports the plots that were
    // still unnamed at the last check.
    EXPECT_TRUE(view_rig::wait_until([&] {
        return (wrong = zov::testing::unnamed_plots(rig->window().contentItem())).isEmpty();
    })) << wrong.join('\n').toStdString();
    // Keeps the event loop running for a moment, so that the window can repaint before the picture
    // is taken.
    QTest::qWait(100);
    rig->screenshot(QStringLiteral("targets_pages"));
}

// Drives the slope selector and checks three things together: the crossover list on offer, the
// frequency stored in the customization, and whether the crossover can be chosen.
TEST_F(TargetsPagesTest, TheSpeakerSlopeChoosesTheCrossoverListAndFlatDisablesIt) {
    auto result = bind();
    auto* crossover = row<QPIStringListSelector>(result, 1, 0);
    auto* slope = row<QPIStringListSelector>(result, 1, 1);
    ASSERT_TRUE(crossover && slope);
    const QStringList other{"40 Hz", "60 Hz", "70 Hz", "80 Hz", "100 Hz", "150 Hz"};
    const QStringList small{"40 Hz", "60 Hz", "80 Hz", "120 Hz"};
    // Looks the frequency up anew at each call, so it reports what the controls have written by
    // then.
    auto fx = [&] { return customization.speaker_combination_infos.at(fronts).fx.hz; };
    EXPECT_EQ(crossover->values(), other);
    EXPECT_TRUE(crossover->enabled());

    struct step {
        int slope;
        const QStringList* offered;
        unsigned fx;
        bool enabled;
    };
    // The steps build on each other and must keep their order. The frequency starts at 70 Hz;
    // "Small" has no such entry and takes the next higher one, 80 Hz, and the return to the longer
    // list keeps 80 Hz although 70 Hz is on offer again.
    for (const step& s : {step{5, &other, 70, true},    // "4th": the list stays
                          step{0, &small, 80, true},    // "Small": 70 Hz moves up to 80 Hz
                          step{1, &other, 80, false},   // "Flat": back, and no crossover to choose
                          step{3, &other, 80, true}}) { // "2nd"
        SCOPED_TRACE(s.slope);
        slope->set_index(s.slope);
        EXPECT_EQ(crossover->values(), *s.offered);
        EXPECT_EQ(fx(), s.fx);
        // Checks that the selector points at the stored frequency. An index outside the list gives
        // an empty text here and so fails the comparison.
        EXPECT_EQ(crossover->values().value(crossover->index()), QStringLiteral("%1 Hz").arg(s.fx));
        EXPECT_EQ(crossover->enabled(), s.enabled);
    }
    // From "Small" every frequency above the list ends on its last one.
    slope->set_index(5);
    crossover->set_index(5); // 150 Hz
    // 150 Hz has no equal or higher entry in the short list, so the frequency drops to the highest
    // one, 120 Hz.
    slope->set_index(0);
    EXPECT_EQ(fx(), 120u);
}

TEST_F(TargetsPagesTest, AnEmptyCrossoverListKeepsTheChoicesAndTheFrequency) {
    // The inputs are changed before bind(), which builds the controls from them.
    measurement_context.options.alternate_frequency_choices.clear();
    customization.speaker_combination_infos.at(fronts).high_pass_order_ordinal = zov::speaker_info_t::small;
    customization.speaker_combination_infos.at(fronts).fx = 80;
    auto result = bind();
    auto* crossover = row<QPIStringListSelector>(result, 1, 0);
    // Leaving "Small" would normally bring in the other list. With that one empty, the selector
    // keeps its four values, and 80 Hz stays valid.
    row<QPIStringListSelector>(result, 1, 1)->set_index(3);
    EXPECT_EQ(crossover->values(), (QStringList{"40 Hz", "60 Hz", "80 Hz", "120 Hz"}));
    EXPECT_EQ(customization.speaker_combination_infos.at(fronts).fx.hz, 80u);
}

// The upper frequency acts as a ceiling: lowering it pulls the high-pass and minimum correction
// frequencies down and shortens the range of both sliders.
TEST_F(TargetsPagesTest, TheSubwooferFrequenciesFollowItsUpperFrequency) {
    auto result = bind();
    auto* upper = row<QPIStringListSelector>(result, 3, 0);
    auto* high_pass = row<QPISliderUnsigned>(result, 3, 1);
    auto* slope = row<QPIStringListSelector>(result, 3, 2);
    auto* min_eq = row<QPISliderUnsigned>(result, 3, 3);
    ASSERT_TRUE(upper && high_pass && slope && min_eq);
    // A reference into the customization, so each check below sees the controls' latest writes.
    const zov::subwoofer_info_t& info = customization.subwoofer_combination_infos.at(subs);
    EXPECT_EQ(high_pass->max(), 120.0);
    // Built at "Flat", the high-pass frequency stays open until the slope changes.
    EXPECT_TRUE(high_pass->enabled());

    upper->set_index(2); // 120 Hz -> 80 Hz
    EXPECT_EQ(info.fx.hz, 80u);
    EXPECT_EQ(info.high_pass_freq.hz, 80u);
    EXPECT_EQ(info.min_eq_freq.hz, 80u);
    EXPECT_EQ(high_pass->value(), 80.0);
    EXPECT_EQ(high_pass->max(), 80.0);
    EXPECT_EQ(min_eq->max(), 80.0);

    // Moving to another slope first makes the return to index 0, "Flat", a real change, and it is
    // the change that closes the high-pass frequency.
    slope->set_index(4);
    EXPECT_TRUE(high_pass->enabled());
    slope->set_index(0);
    EXPECT_FALSE(high_pass->enabled());
}

// Phase rows need both a phase filter in the device and an entry for the subwoofers; the frequency
// row is added only if the filter has a frequency.
TEST_F(TargetsPagesTest, PhaseTextsFollowTheDevicesPhaseFilter) {
    struct row_case {
        bool has_phase_filter, has_frequency, has_entry;
        QStringList phase_rows;
    };
    for (const row_case& c :
         {row_case{false, true, true, {}}, row_case{true, false, true, {"Phase"}},
          row_case{true, true, true, {"Phase Frequency", "Phase"}}, row_case{true, true, false, {}}}) {
        SCOPED_TRACE(c.phase_rows.join(QLatin1Char(',')).toStdString());
        settings.has_phase_filter = c.has_phase_filter;
        settings.phase_filter_has_frequency = c.has_frequency;
        // The entries outlive a pass of the loop, so without this the last case would still find
        // the one inserted earlier.
        phase_filters.clear();
        if (c.has_entry)
            phase_filters.insert_or_assign(subs, zov::basic_phase_filter{zov::freq_t{85}, 12.5});
        auto result = bind();
        const QStringList rows = labels(*result.settings.at(3));
        // Skips the page's four fixed rows; what is left is empty when no phase row was added.
        EXPECT_EQ(rows.mid(4), c.phase_rows);
        if (c.phase_rows.size() == 2) {
            EXPECT_EQ(row<QPIStaticTextWithValue>(result, 3, 4)->value(), QStringLiteral("85"));
            EXPECT_EQ(row<QPIStaticTextWithValue>(result, 3, 5)->value(), QStringLiteral("12.5"));
        }
    }
}

TEST_F(TargetsPagesTest, DetectingEveryChannelKeepsCombinationsWithoutAResultAndRedrawsEverything) {
    zov::customization_info expected;
    // Runs the same calculation directly on the same inputs, so the menu's result is compared with
    // computed values and not with fixed numbers.
    zov::calculations::auto_detect detect(args);
    detect(expected, document.balanced_curves.at(profile), document.levels.at(profile).reference_level,
           profile);
    ASSERT_FALSE(expected.speaker_combination_infos.contains(centers));
    // The wait below recognises the end of the detection by the room curve, which only works if it
    // differs beforehand.
    ASSERT_NE(customization.room_curve, expected.room_curve);
    // A copy, not a reference, so that it still holds the old values after the detection.
    const zov::speaker_info_t centre_before = customization.speaker_combination_infos.at(centers);

    auto result = bind();
    auto replot = result.replot;
    show(result);
    replot();
    ASSERT_TRUE(view_rig::wait_until([&] { return all_drawn(); }));
    // Lets outstanding redraws finish, so that none of them refills a graph after it is emptied
    // below. From then on, plots can only come from the detection's own redraw.
    view_rig::settle();
    for (int i = 0; i < 4; ++i)
        page(i).graph()->remove_all();

    // The user opens the profile-wide page's menu and chooses the second entry.
    auto carets = rig->find_all(QStringLiteral("menuButton"));
    ASSERT_FALSE(carets.empty());
    QTest::mouseClick(&rig->window(), Qt::LeftButton, {}, centre_of(carets[0]));
    // The popup is ready once all five entries of this page's menu are visible; only then does
    // index 1 mean the second entry.
    ASSERT_TRUE(
        view_rig::wait_until([&] { return rig->find_all(QStringLiteral("popupEntry")).size() == 5; }));
    auto entries = rig->find_all(QStringLiteral("popupEntry"));
    EXPECT_EQ(entries[1]->property("text").toString(),
              QStringLiteral("Auto-detect (system wide target and all channels)"));
    QTest::mouseClick(&rig->window(), Qt::LeftButton, {}, centre_of(entries[1]));

    ASSERT_TRUE(
        view_rig::wait_until([&] { return customization.room_curve == expected.room_curve && all_drawn(); },
                             std::chrono::seconds(10)));
    EXPECT_EQ(customization.speaker_combination_infos.at(fronts),
              expected.speaker_combination_infos.at(fronts));
    EXPECT_EQ(customization.subwoofer_combination_infos.at(subs),
              expected.subwoofer_combination_infos.at(subs));
    EXPECT_EQ(customization.speaker_combination_infos.at(centers), centre_before);
    // Still the fronts and the centre: the detection neither dropped the one without a result nor
    // added another.
    EXPECT_EQ(customization.speaker_combination_infos.size(), 2u);
    // Every control shows what was detected.
    EXPECT_EQ(qobject_cast<QPISlider*>(page(0).settings_list().items().at(0).get())->value(),
              expected.room_curve.room_gain_level);
    auto* sub_upper = qobject_cast<QPIStringListSelector*>(page(3).settings_list().items().at(0).get());
    EXPECT_EQ(sub_upper->values().value(sub_upper->index()),
              QStringLiteral("%1 Hz").arg(expected.subwoofer_combination_infos.at(subs).fx.hz));
    QTest::qWait(100);
    rig->screenshot(QStringLiteral("targets_pages_detected"));
}

// Shows no view, so the pages stay in the bind result and row() remains usable throughout.
TEST_F(TargetsPagesTest, EachDetectionWritesWhatItFoundIntoItsControls) {
    const zov::speaker_curves& curves = document.balanced_curves.at(profile);
    const zov::level_entry reference = document.levels.at(profile).reference_level;
    zov::calculations::auto_detect detect(args);
    zov::speaker_info_t front;
    detect.detect_speaker(front, curves, customization.subwoofer_combination_infos, reference,
                          customization.room_curve, profile, fronts);
    zov::subwoofer_info_t sub_info;
    // Works on a copy, because the conversion to decibels changes the curve in place and the
    // document's own must stay as it is.
    std::vector<zov::CCurve> sub_db{curves.at(sub)};
    sub_db.front().m_cvData.ToDecibels();
    zov::AutoDetector(48000.0).OptSub(sub_info, measurement_context.options.frequency_choices,
                                      {&sub_db.front()}, 75.0);

    auto result = bind();
    // Triggers the page's first menu entry and polls until done() holds; false means that 10
    // seconds passed without it.
    const auto invoke = [&](int page, std::function<bool()> done) {
        result.settings.at(page)->menu_list().items().at(0)->invoke_action();
        return view_rig::wait_until(std::move(done), std::chrono::seconds(10));
    };
    // The speaker page: crossover, slope, Q and maximum correction frequency.
    EXPECT_TRUE(invoke(1, [&] {
        return customization.speaker_combination_infos.at(fronts).low_pass_q == front.low_pass_q;
    }));
    const zov::speaker_info_t& written = customization.speaker_combination_infos.at(fronts);
    EXPECT_EQ(written.fx, front.fx);
    EXPECT_EQ(written.high_pass_order_ordinal, front.high_pass_order_ordinal);
    auto* slope = row<QPIStringListSelector>(result, 1, 1);
    EXPECT_EQ(slope->index(), static_cast<int>(front.high_pass_order_ordinal));
    // The subwoofer page: its four frequencies and slope.
    EXPECT_TRUE(invoke(3, [&] { return customization.subwoofer_combination_infos.at(subs) == sub_info; }));
    EXPECT_EQ(row<QPISliderUnsigned>(result, 3, 1)->value(), sub_info.high_pass_freq.hz);
    // The profile-wide page: the room curve, fitted to the speakers as they are now.
    zov::room_curve_t room;
    // Must be computed after the speaker page's detection, since the fit uses the speaker settings
    // that detection has just written. Computed earlier, it would describe a different starting
    // point.
    detect.fit_room_gain(room, curves, reference, customization.speaker_combination_infos);
    EXPECT_TRUE(invoke(0, [&] { return customization.room_curve == room; }));
    EXPECT_EQ(row<QPISlider>(result, 0, 0)->value(), room.room_gain_level);
}

} // namespace
} // namespace zov3_qml_cpp
