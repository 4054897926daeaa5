// The Levels pages drawn in the settings grid: the Target line and the
// ceiling follow the Level slider on every page, a trim redraws only its own
// speaker, and switching units rewrites the distances on the GUI thread.

#include <atomic>
#include <cmath>
#include <memory>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QThread>
#include <gtest/gtest.h>

#include "calculations/persisted_file.h"
#include "core/speaker.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/binders/levels_binder.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/module/qml_types.h"
#include "tests/support/device/test_profile.h"
#include "tests/support/qt/chart_series.h"
#include "tests/support/qt/test_language.h"
#include "tests/support/qt/view_rig.h"

// Drives the pages that bind_levels builds from a document, levels and distances held in a
// fixture, mostly by loading them into a real QML grid. The fixture fills that state in SetUp. A
// test may alter it first, then bind_and_show binds it and waits until each chart is set up, and
// result.replot() fills in the curves where a test needs them. Sliders, menus and selectors write
// back into the same levels and units objects, so the tests read results both there and in the
// drawn series. Curves and some values arrive later from jobs, hence the waits before such checks.
ZOV_DEFINE_LOGGER(levels_binder_view_test_log, "levels_binder_test");

namespace zov3_qml_cpp {
namespace {

using zov::CCurve;
using zov::testing::view_rig;

// Builds a flat curve in twelfth-octave steps: 135 points from 10 Hz to just under 24 kHz. The
// magnitude is linear, so a level of 70 dB is stored as 10^(70/20), about 3162, and the phase is
// zero throughout. Being flat, the curve has the same level at whichever point a test reads.
CCurve response(const char* name, double level) {
    std::vector<double> hz, v, p;
    for (double f = 10.0; f <= 24000.0; f *= std::exp2(1.0 / 12.0)) {
        hz.push_back(f);
        v.push_back(std::pow(10.0, level / 20.0));
        p.push_back(0.0);
    }
    CCurve c(hz.size(), 0, zov::CCurveValues::magnitude_phase_format, v.data(), p.data(), hz.data());
    c.m_Text = name;
    return c;
}

// Distances measured from the front left speaker at 3 m.
using distance_context = zov::testing::distance_test_context;

// QML source of the small object that bind_and_show registers as back_end_singleton; grid_zoom is
// its sole property.
constexpr const char* zoom_double = "import QtQml 2.15\nQtObject { property int grid_zoom: 100 }\n";

// Owns everything a binding refers to. Members are destroyed in reverse order, so the rig goes
// before the pages and the back end object it shows, and the pool outlives the binding result.
class LevelsBinderViewTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, because resources, style and QML type
    // registrations belong to the whole process and not to one fixture.
    static void SetUpTestSuite() {
        init_qml_resources();
        set_controls_style();
        register_enum_types();
        register_back_end_types();
        register_control_types();
    }

    void SetUp() override {
        // gui_context is global, so the old pointer is kept for TearDown to put back. It is
        // replaced before anything is bound.
        previous = gui_context;
        gui_context = &gui;
        settings = zov::common_measurement_settings(0, 2.0, 20000.0);
        settings.speakers = {sub, left, right};
        // A stored distance of 300 is split by the last number, 100, into 3 and 00 and shown as
        // "3.00 m".
        settings.distance_units.add(
            {static_cast<int32_t>(zov::distance_units::metric), 0, 10000, 1, 34.3, "{}.{:02} m", 100});
        // The divisor is 12 here: 118 becomes 9 and 10, shown as 9' 10".
        settings.distance_units.add(
            {static_cast<int32_t>(zov::distance_units::imperial), 0, 4000, 1, 13.5, "{}' {}\"", 12});
        document.current_profile = profile;
        auto& curves = document.combined_curves[profile];
        curves.insert_or_assign(left, response("Front Left", 70.0));
        curves.insert_or_assign(right, response("Front Right", 72.0));
        curves.insert_or_assign(sub, response("Subwoofer", 74.0));
        auto& delays = document.enabled_delays[profile];
        // The delays agree with the distances below: 300 plus 34.3 for each unit of delay gives
        // 334.3 and 368.6, stored as 334 and 369.
        delays.insert_or_assign(left, 0.0);
        delays.insert_or_assign(right, 1.0);
        delays.insert_or_assign(sub, 2.0);
        document.speaker_mapping.source_measurements[profile] = profile;
        // The flag is keyed by combination and not by speaker. The entry under the front left
        // speaker's combination serves the front pair, which is why the right one is not listed.
        for (const zov::speaker* who : {left, sub})
            document.speaker_mapping.spkr_enables[profile].insert_or_assign(who->combination(), true);
        // Each entry is a level followed by an offset. The sums 70+5, 72+3 and 74+1 all reach the
        // reference of 75, so every speaker starts exactly on the target and any later shift
        // stands out.
        levels.reference_level = {75.0, 0.0};
        levels.speaker_level.insert_or_assign(left, zov::level_entry{70.0, 5.0});
        levels.speaker_level.insert_or_assign(right, zov::level_entry{72.0, 3.0});
        levels.speaker_level.insert_or_assign(sub, zov::level_entry{74.0, 1.0});
        distances.insert_or_assign(left, 300.0);
        distances.insert_or_assign(right, 334.0);
        distances.insert_or_assign(sub, 369.0);
    }
    void TearDown() override {
        // The view is torn down while this fixture's GUI context is still the installed one.
        rig.reset();
        gui_context = previous;
    }

    // Binds the fixture's state as it is at the time of the call, so a test that wants other
    // levels, distances or another language must set them up first.
    void bind_and_show() {
        result = bind_levels({&pool, &levels_binder_view_test_log, &settings, &measurement_context}, nullptr,
                             document, units, distances, levels, legend);
        // The plain pointers are collected before the move below, which empties result.settings.
        // From then on pages holds the items and raw_pages only observes them.
        for (auto& page : result.settings)
            raw_pages.push_back(page.get());
        pages.replace_items(std::move(result.settings));
        rig = std::make_unique<view_rig>(QSize(1400, 800));
        QQmlComponent component(&rig->engine());
        component.setData(zoom_double, QUrl());
        // create() hands ownership to the caller. The object is kept in a member declared before
        // the rig, so it outlives the engine that refers to it.
        back_end.reset(component.create());
        // Set before the grid is loaded, so that its bindings find the name on their first
        // evaluation.
        rig->set_context_property(QStringLiteral("back_end_singleton"), back_end.get());
        ASSERT_TRUE(rig->load(QStringLiteral("qrc:/views/components/grid/GraphSettingsGrid.qml"),
                              {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&pages)}}));
        // A loaded grid is not enough: each page's graph has to report that it is set up before a
        // test looks at its series or axis range.
        ASSERT_TRUE(view_rig::wait_until([&] {
            for (QSettingsGraph* p : raw_pages)
                if (!p->graph()->is_set_up())
                    return false;
            return true;
        }));
    }

    // The first level of the series `name` in every chart that has it.
    std::vector<double> levels_of(const QString& name) const {
        std::vector<double> out;
        // Rounded to three decimals so that a level which went through a power and a logarithm can
        // be compared with == against 75.0. The size of the result also tells how many charts show
        // the series.
        for (double y : zov::testing::first_levels_of_series(*rig, name))
            out.push_back(std::round(y * 1000.0) / 1000.0);
        return out;
    }

    // Page 0 is the profile-wide page and the speakers follow from 1. Row 0 is a slider; row 1 is
    // the units selector on page 0 and the distance text on speaker pages. A control of another
    // type yields null from qobject_cast.
    template <class C> C* control(int page, int row) const {
        return qobject_cast<C*>(raw_pages.at(page)->settings_list().items().at(row).get());
    }

    const zov::speaker_profile* profile = zov::basic_speaker_profile::profile_1();
    const zov::speaker* left = zov::basic_speaker::front_left();
    const zov::speaker* right = zov::basic_speaker::front_right();
    const zov::speaker* sub = zov::basic_speaker::subwoofer();
    context gui;
    context* previous = nullptr;
    zov::worker_threadpool pool{2, std::chrono::milliseconds(200)};
    zov::measurement_settings settings;
    distance_context measurement_context;
    zov::persisted_file document;
    zov::distance_units units = zov::distance_units::metric;
    zov::speaker_distances_t distances;
    zov::levels_t levels;
    qgraph_legend legend;
    graph_settings_bind_result result;
    qt_vector<QSettingsGraph> pages{nullptr};
    // Not owning; valid as long as pages keeps its items.
    std::vector<QSettingsGraph*> raw_pages;
    std::unique_ptr<QObject> back_end;
    std::unique_ptr<view_rig> rig;
};

TEST_F(LevelsBinderViewTest, LevelMovesTheTargetEverywhereAndATrimOnlyItsSpeaker) {
    bind_and_show();
    QStringList titles;
    for (QSettingsGraph* p : raw_pages)
        titles << p->graph()->title();
    EXPECT_EQ(titles, (QStringList{"Profile Wide Settings", "Front Left", "Front Right", "Subwoofer"}));
    EXPECT_EQ(legend.names().front(), QStringLiteral("Target"));

    result.replot();
    // Each speaker's curve comes from a job of its own, in no set order.
    ASSERT_TRUE(view_rig::wait_until([&] {
        // The counts are part of the check: the target appears on all four pages, a speaker's
        // curve only on its own.
        return levels_of("Target").size() == 4 && levels_of("Front Left").size() == 1 &&
               levels_of("Front Right").size() == 1 && levels_of("Subwoofer").size() == 1;
    }));
    // Parentheses build four copies of 75.0, whereas the braces below build a vector with one
    // element.
    EXPECT_EQ(levels_of("Target"), std::vector<double>(4, 75.0));
    EXPECT_EQ(levels_of("Front Left"), std::vector<double>{75.0});
    EXPECT_EQ(levels_of("Front Right"), std::vector<double>{75.0});
    for (QSettingsGraph* p : raw_pages)
        EXPECT_EQ(p->graph()->home_y_range().second, 90.0);
    rig->screenshot(QStringLiteral("levels_pages"));

    // The user drags Level up by 5 dB: the reference reaches 80 dB.
    auto* level = control<QPISlider>(0, 0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->label(), QStringLiteral("Level"));
    // The offset is written to the bound levels during this call, so it is checked without
    // waiting. The redrawn target, 75 + 5 = 80, needs a wait.
    level->set_value(5.0);
    EXPECT_EQ(levels.reference_level.db_offset, 5.0);
    EXPECT_EQ(level->formatted_label(), QStringLiteral("Level: 5 dB"));
    ASSERT_TRUE(view_rig::wait_until([&] { return levels_of("Target") == std::vector<double>(4, 80.0); }));
    // The top of the range moves from 90 to 100 on every page, each waited for separately since it
    // may follow the line.
    for (QSettingsGraph* p : raw_pages)
        EXPECT_TRUE(view_rig::wait_until([&] { return p->graph()->home_y_range().second == 100.0; }));

    // A trim of the front left speaker moves its curve only.
    control<QPISlider>(1, 0)->set_value(-2.0);
    ASSERT_TRUE(view_rig::wait_until([&] { return levels_of("Front Left") == std::vector<double>{68.0}; }));
    // A check that nothing moved proves little right after the change, so a stray redraw of the
    // other curves gets time to show up first.
    view_rig::settle();
    EXPECT_EQ(levels_of("Front Right"), std::vector<double>{75.0});
    EXPECT_EQ(levels_of("Subwoofer"), std::vector<double>{75.0});
    EXPECT_EQ(levels_of("Target"), std::vector<double>(4, 80.0));
    EXPECT_EQ(control<QPISlider>(1, 0)->formatted_label(), QStringLiteral("Front Left: -2 dB"));

    // In German the number takes a decimal comma; the unit stays.
    zov::testing::installed_language german("de", "de_DE");
    // A fractional value is needed here, as -2 would show no decimal separator.
    control<QPISlider>(1, 0)->set_value(-2.5);
    EXPECT_EQ(control<QPISlider>(1, 0)->formatted_label(), QStringLiteral("Front Left: -2,5 dB"));
}

TEST_F(LevelsBinderViewTest, AutoDetectionResetsTheOffsetAndRecomputesTheChannelsItKnows) {
    // A speaker of the working levels without a combined curve: nothing computes it.
    const zov::speaker* centre = zov::basic_speaker::center();
    // Must be inserted before binding. The entry has to come through the detection below
    // unchanged.
    levels.speaker_level.insert_or_assign(centre, zov::level_entry{60.0, -4.0});
    bind_and_show();
    result.replot();
    ASSERT_TRUE(view_rig::wait_until([&] { return levels_of("Target") == std::vector<double>(4, 75.0); }));
    const auto& menu = raw_pages[0]->menu_list().items();
    ASSERT_EQ(menu.size(), 5u);
    EXPECT_EQ(menu[0]->text(), QStringLiteral("Auto-detect (system wide level)"));

    // With the offset at 0 the system-wide detection changes nothing.
    menu[0]->invoke_action();
    view_rig::settle();
    // The comparison covers both the level and the offset.
    EXPECT_EQ(levels.reference_level, (zov::level_entry{75.0, 0.0}));

    auto* level = control<QPISlider>(0, 0);
    level->set_value(5.0);
    ASSERT_TRUE(view_rig::wait_until([&] { return levels_of("Target") == std::vector<double>(4, 80.0); }));
    // Resetting the offset also moves the slider at once; only the drawn line is waited for.
    menu[0]->invoke_action();
    EXPECT_EQ(levels.reference_level.db_offset, 0.0);
    EXPECT_EQ(level->value(), 0.0);
    ASSERT_TRUE(view_rig::wait_until([&] { return levels_of("Target") == std::vector<double>(4, 75.0); }));

    // A copy, since the entry itself is changed by the detection.
    const zov::level_entry left_before = levels.speaker_level.at(left);
    menu[1]->invoke_action();
    // The per-speaker detection finishes later. The test waits for any change and does not fix the
    // detected value; the centre check comes after it, once the detection has visibly acted.
    ASSERT_TRUE(view_rig::wait_until([&] { return levels.speaker_level.at(left) != left_before; }));
    EXPECT_EQ(levels.speaker_level.at(centre), (zov::level_entry{60.0, -4.0}));
    // The slider must show the newly stored offset, or the control and the levels would disagree.
    EXPECT_EQ(control<QPISlider>(1, 0)->value(), levels.speaker_level.at(left).db_offset);
}

TEST_F(LevelsBinderViewTest, SwitchingUnitsRewritesEveryDistanceOnTheGuiThread) {
    bind_and_show();
    auto* units_selector = control<QPIStringListSelector>(0, 1);
    ASSERT_NE(units_selector, nullptr);
    EXPECT_EQ(units_selector->values(), (QStringList{"Imperial", "Metric"}));
    std::vector<QPIStaticTextWithValue*> texts;
    // Atomic because the handler below would run on a worker thread in the very case it is there
    // to count.
    std::atomic<int> off_gui{0};
    for (int page = 1; page <= 3; ++page) {
        texts.push_back(control<QPIStaticTextWithValue>(page, 1));
        ASSERT_NE(texts.back(), nullptr);
        EXPECT_EQ(texts.back()->label(), QStringLiteral("Distance"));
        // A direct connection runs the handler on the thread that emits the signal. An automatic
        // one would be queued to the text's own thread, and the count would stay at 0 whatever the
        // emitter was.
        QObject::connect(
            texts.back(), &QPIStaticTextWithValue::value_changed, texts.back(),
            [&] {
                if (QThread::currentThread() != QCoreApplication::instance()->thread())
                    ++off_gui;
            },
            Qt::DirectConnection);
    }
    EXPECT_EQ(texts[0]->value(), QStringLiteral("3.00 m"));
    const zov::levels_t before = levels;

    // Index 0 is Imperial, following the selector's list and not the order in which SetUp adds the
    // units.
    units_selector->set_index(0);
    EXPECT_EQ(units, zov::distance_units::imperial);
    // Every page has to show the foot mark before the thread count is read, so that all three
    // updates are included.
    ASSERT_TRUE(view_rig::wait_until([&] {
        for (auto* t : texts)
            if (!t->value().contains('\''))
                return false;
        return true;
    }));
    EXPECT_EQ(off_gui.load(), 0);
    // 3 m is about 118.1 inches; 118 is 9 times 12 plus 10.
    EXPECT_EQ(texts[0]->value(), QStringLiteral("9' 10\""));
    EXPECT_EQ(levels, before);
    rig->screenshot(QStringLiteral("levels_imperial"));
}

TEST_F(LevelsBinderViewTest, InGermanADistanceTakesADecimalComma) {
    // Installed before binding because the text is checked as first built, with no later change to
    // refresh it. The unit's format contains a literal point, yet the shown text must have a
    // comma.
    zov::testing::installed_language german("de", "de_DE");
    bind_and_show();
    auto* distance = control<QPIStaticTextWithValue>(1, 1);
    ASSERT_NE(distance, nullptr);
    EXPECT_EQ(distance->value(), QStringLiteral("3,00 m"));
}

TEST_F(LevelsBinderViewTest, WithoutDistancesThereIsNoUnitsSelectorAndNoDistanceText) {
    distances = {};
    // Bound without a view, as only the row counts matter. One row is left on each page, the
    // slider, while the menus keep their entries.
    result = bind_levels({&pool, &levels_binder_view_test_log, &settings, &measurement_context}, nullptr,
                         document, units, distances, levels, legend);
    ASSERT_EQ(result.settings.size(), 4u);
    for (const auto& page : result.settings)
        EXPECT_EQ(page->settings()->rowCount(), 1);
    EXPECT_EQ(result.settings[0]->menu()->rowCount(), 5);
    EXPECT_EQ(result.settings[1]->menu()->rowCount(), 4);

    // With no curves for the current profile the binding throws and does not return empty pages.
    document.combined_curves.clear();
    EXPECT_THROW(bind_levels({&pool, &levels_binder_view_test_log, &settings, &measurement_context}, nullptr,
                             document, units, distances, levels, legend),
                 std::out_of_range);
}

// The pages are those of the speakers the profile uses: from the measurements
// of the profile it takes them from, without the speakers switched off.
TEST_F(LevelsBinderViewTest, PagesFollowTheProfilesSourceAndItsSpeakerSelection) {
    const zov::speaker_profile* second = zov::basic_speaker_profile::profile_2();
    auto& mapping = document.speaker_mapping;
    // The second profile gets no curves of its own, so its speaker pages can only come from the
    // first one's measurements.
    mapping.source_measurements[second] = profile;
    // Copied so that both profiles have an entry for the at() calls in the loop.
    mapping.spkr_enables[second] = mapping.spkr_enables.at(profile);
    const struct {
        const char* name;
        const zov::speaker_profile* current;
        bool fronts;
        QStringList titles;
    } cases[] = {
        {"own measurements",
         profile,
         true,
         {"Profile Wide Settings", "Front Left", "Front Right", "Subwoofer"}},
        {"borrowed measurements",
         second,
         true,
         {"Profile Wide Settings", "Front Left", "Front Right", "Subwoofer"}},
        {"fronts switched off", profile, false, {"Profile Wide Settings", "Subwoofer"}},
        {"borrowed, fronts switched off", second, false, {"Profile Wide Settings", "Subwoofer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        document.current_profile = c.current;
        mapping.spkr_enables.at(c.current).at(left->combination()) = c.fronts;
        // Switching speakers off drops their levels and distances.
        zov::levels_t used = levels;
        // Declared before bound, and therefore destroyed after it, because a binding goes on using
        // the levels it was given.
        zov::speaker_distances_t near = distances;
        if (!c.fronts) {
            for (const zov::speaker* who : {left, right}) {
                used.speaker_level.erase(who);
                near.erase(who);
            }
        }
        // The legend is shared by all cases, so names from the previous one are removed first.
        legend.removeAll();
        graph_settings_bind_result bound;
        ASSERT_NO_THROW(
            bound = bind_levels({&pool, &levels_binder_view_test_log, &settings, &measurement_context},
                                nullptr, document, units, near, used, legend));
        QStringList titles;
        for (const auto& page : bound.settings)
            titles << page->graph()->title();
        EXPECT_EQ(titles, c.titles);
        // Switched on again so that the next case starts from a full selection.
        mapping.spkr_enables.at(c.current).at(left->combination()) = true;
    }

    // A profile with no measurements to take is an error, not an empty step.
    mapping.source_measurements.erase(second);
    document.current_profile = second;
    EXPECT_THROW(bind_levels({&pool, &levels_binder_view_test_log, &settings, &measurement_context}, nullptr,
                             document, units, distances, levels, legend),
                 std::out_of_range);
}

} // namespace
} // namespace zov3_qml_cpp
