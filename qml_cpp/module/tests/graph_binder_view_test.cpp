// The graph binder's replot drawn on a real graph view: the plots of one run
// in order, named by number or after the computed curves, and plots posted
// to a graph that has gone.

#include <cmath>
#include <memory>
#include <thread>

#include <QQmlContext>
#include <QQmlExpression>
#include <gtest/gtest.h>

#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/binders/qhelpers.h"
#include "qml_cpp/binders/qml_graph_binder.h"
#include "qml_cpp/module/qml_types.h"
#include "tests/support/device/test_profile.h"
#include "tests/support/qt/view_rig.h"

ZOV_DEFINE_LOGGER(graph_binder_log, "graph_binder_test");

namespace zov3_qml_cpp {
namespace {

using zov::CCurve;
using zov::testing::view_rig;

// Makes up a measurement in steps of a twelfth of an octave from 10 Hz, which gives 135 points up
// to 24000 Hz. The level swings 2 dB around the given one and is converted from decibels to the
// linear magnitude the format asks for: 70 dB becomes 10^(70/20), about 3162. The phase is zero
// throughout.
CCurve response(const char* name, double level) {
    std::vector<double> hz, v, p;
    for (double f = 10.0; f <= 24000.0; f *= std::exp2(1.0 / 12.0)) {
        hz.push_back(f);
        v.push_back(std::pow(10.0, (level + 2.0 * std::sin(f / 300.0)) / 20.0));
        p.push_back(0.0);
    }
    CCurve c(hz.size(), 0, zov::CCurveValues::magnitude_phase_format, v.data(), p.data(), hz.data());
    // add_curve_plot shows a curve under this text, which the test of the helpers relies on.
    c.m_Text = name;
    return c;
}

// Puts a real graph view over a graph and holds the inputs of a replot. The replot is computed on
// the pool and its plots are posted to the GUI thread, so a test sees them only once the event
// loop has run and has to wait instead of reading at once.
class GraphBinderViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        init_qml_resources();
        set_controls_style();
        register_enum_types();
        register_control_types();
    }

    void SetUp() override {
        // The context is a global pointer. TearDown puts the earlier one back, so that no later
        // test finds a pointer to the context of a destroyed fixture.
        previous = gui_context;
        gui_context = &gui;
        settings.sampling_frequencies = {zov::basic_sampling_frequency::fs_48k()};
        measurements.insert_or_assign(zov::basic_speaker::front_left(), response("Front Left", 70.0));
        // Measured as well, but neither expected list has a plot for it: the numbered plots end at
        // 2 and the named ones go from Front Left to Front Right.
        measurements.insert_or_assign(zov::basic_speaker::subwoofer(), response("Subwoofer", 74.0));
        measurements.insert_or_assign(zov::basic_speaker::front_right(), response("Front Right", 72.0));
        levels.reference_level = {75.0, 0.0};
        // A replot needs this entry for its combination; the test that clears the map gets
        // std::out_of_range instead.
        customization.speaker_combination_infos.insert_or_assign(
            zov::basic_speaker_combination::fronts(),
            zov::speaker_info_t{80, zov::speaker_info_t::small, 30.0, 20000});
        rig = std::make_unique<view_rig>(QSize(650, 325));
        ASSERT_TRUE(rig->load(QStringLiteral("qrc:/views/widgets/Graph.qml"),
                              {{QStringLiteral("graph"), QVariant::fromValue<QObject*>(graph.get())}}));
    }
    void TearDown() override {
        // The view goes first, while the graph it draws and the context are still in place.
        rig.reset();
        gui_context = previous;
    }

    // The names of the chart's named series, in the order they were made.
    QStringList plot_names() const {
        QObject* chart = rig->root()->findChild<QObject*>(QStringLiteral("chartView"));
        // Evaluated in the chart's own scope, so count and series are those of the chart view.
        // Series without a name are skipped.
        QQmlExpression e(
            qmlContext(chart), chart,
            QStringLiteral("(function() { var n = []; for (var i = 0; i < count; ++i)"
                           " if (series(i).name.length > 0) n.push(series(i).name); return n })()"));
        return e.evaluate().toStringList();
    }

    // Runs one replot and waits for its plots to show.
    QStringList replot(bool use_curve_names, int expected) {
        qml_graph_binder binder({&pool, &graph_binder_log, &settings, &measurement_context}, graph, nullptr);
        auto handler =
            binder.make_speaker_changed_handler(measurements, zov::basic_speaker_combination::fronts(),
                                                levels, customization, use_curve_names, nullptr);
        handler->value_changed();
        // Waits for at least the expected number and then for the run itself. Callers compare the
        // whole list or its size, so a surplus plot that has shown by then is noticed too.
        EXPECT_TRUE(view_rig::wait_until([&] { return plot_names().size() >= expected; }));
        EXPECT_TRUE(view_rig::wait_until([&] {
            // A wait of zero only asks whether the run has ended. Blocking on it would keep the
            // GUI thread from taking the posted plots.
            return handler->last_run().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }));
        return plot_names();
    }

    context gui;
    context* previous = nullptr;
    // The binder gets the settings by address, and members declared after the pool are destroyed
    // before it. A run therefore has to be over before the fixture goes, which the replots here
    // wait for.
    zov::worker_threadpool pool{2, std::chrono::milliseconds(200)};
    zov::measurement_settings settings;
    zov::testing::test_measurement_context measurement_context;
    zov::dictionary<const zov::speaker*, CCurve> measurements;
    zov::levels_t levels;
    zov::customization_info customization;
    std::shared_ptr<qgraph> graph = qgraph::create(QStringLiteral("Fronts"));
    std::unique_ptr<view_rig> rig;
};

TEST_F(GraphBinderViewTest, NumberedPlotsOfOneRunAppearInOrder) {
    // Two plots for each of the two measurements and one target at the end: 2 * 2 + 1 = 5.
    EXPECT_EQ(replot(false, 5), (QStringList{"Measurement 1", "Bass Managed Measurement 1", "Measurement 2",
                                             "Bass Managed Measurement 2", "Target"}));
    rig->screenshot(QStringLiteral("graph_binder_numbered_plots"));
}

TEST_F(GraphBinderViewTest, CurveNamesNameTheComputedCurves) {
    const QStringList names = replot(true, 3);
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[0], QStringLiteral("Front Left"));
    EXPECT_EQ(names[1], QStringLiteral("Front Right"));
    EXPECT_TRUE(names[2].endsWith(QStringLiteral(" Target"))) << names[2].toStdString();
}

TEST_F(GraphBinderViewTest, ACombinationWithoutSettingsPostsNothingAndKeepsTheFailure) {
    customization.speaker_combination_infos.clear();
    qml_graph_binder binder({&pool, &graph_binder_log, &settings, &measurement_context}, graph, nullptr);
    int before_runs = 0;
    // Handed over by address, so it has to outlive the run. It is called once even though the run
    // then fails.
    std::function<void()> before = [&] { ++before_runs; };
    auto handler = binder.make_speaker_changed_handler(measurements, zov::basic_speaker_combination::fronts(),
                                                       levels, customization, false, &before);
    handler->value_changed();
    ASSERT_TRUE(view_rig::wait_until(
        [&] { return handler->last_run().wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    // The run's exception is kept in its future and comes out here, on the thread that asks.
    EXPECT_THROW(handler->last_run().get(), std::out_of_range);
    // Gives posted work time to arrive; without it an empty chart could merely mean that the plots
    // were still on their way.
    view_rig::settle();
    EXPECT_EQ(before_runs, 1);
    EXPECT_TRUE(plot_names().isEmpty());
}

TEST_F(GraphBinderViewTest, HelpersPostInOrderAndAPlotToAGoneGraphDoesNothing) {
    const CCurve c = response("Front Left", 70.0);
    qhelpers::set_title(graph, QStringLiteral("Fronts"));
    qhelpers::add_plot(graph, QStringLiteral("A"), c);
    qhelpers::add_curve_plot(graph, c);
    // Posted like the additions, so it finds "A" only if the order is kept; run too early it would
    // leave "A" in the chart.
    qhelpers::remove_plot(graph, std::string("A"));
    qhelpers::add_plot(graph, QStringLiteral("B"), c);
    qhelpers::set_max(graph, 95.0);
    // All three points lie below 15 Hz, where the chart begins: the plot is listed by name, but
    // its series stays empty.
    const std::vector<double> hz = {5.0, 10.0, 14.9}, level = {60.0, 61.0, 62.0}, phase = {0.0, 0.0, 0.0};
    qhelpers::add_plot(
        graph, QStringLiteral("Below"),
        CCurve(3, 0, zov::CCurveValues::decibel_format, level.data(), phase.data(), hz.data()));
    // Three names stand only after the last addition: "A" and "Front Left" make two, the removal
    // leaves one, then "B" and "Below" follow.
    ASSERT_TRUE(view_rig::wait_until([&] { return plot_names().size() == 3; }));
    EXPECT_EQ(plot_names(), (QStringList{"Front Left", "B", "Below"}));
    QObject* chart = rig->root()->findChild<QObject*>(QStringLiteral("chartView"));
    QQmlExpression count(qmlContext(chart), chart, QStringLiteral("series('Below').count"));
    EXPECT_EQ(count.evaluate().toInt(), 0);

    // A worker posts while the last owner lets the graph go.
    std::weak_ptr<qgraph> weak = graph;
    // The thread holds a weak pointer, so it cannot keep the graph alive itself. A post may meet
    // the graph or miss it, depending on timing, and both have to work.
    std::thread worker([weak, c] {
        for (int i = 0; i < 20; ++i)
            qhelpers::add_plot(weak, QStringLiteral("Late %1").arg(i), c);
    });
    rig.reset();
    graph.reset();
    worker.join();
    view_rig::settle();
    // A post that held the graph for a moment has let go by now, so nothing keeps it any longer.
    EXPECT_TRUE(weak.expired());
}

} // namespace
} // namespace zov3_qml_cpp
