// The graph over a real chart view: plots by name, the secondary axis, zoom
// steps and their tick labels, dragging and the life of a graph that plots
// are posted to from other threads.

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLineSeries>
#include <gtest/gtest.h>

#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/controls/graph_ticks.h"
#include "qml_cpp/controls/qgraph.h"
#include "qml_cpp/module/qml_types.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/qt/test_language.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp {
namespace {

using QtCharts::QCategoryAxis;
using QtCharts::QXYSeries;
using zov::testing::view_rig;

// A curve of `n` points from 15 Hz to 20 kHz around `level` dB.
QVector<QPointF> curve(double level, int n = 611) {
    // The x values are log10 of the frequency, the unit of the chart's x axis. At least two points
    // are needed, as the step is divided by n - 1. With the default 611 points the angle runs to
    // 15.25, so the curve reaches both 3 dB above and 3 dB below the level, which the tests of the
    // correction axis count on.
    QVector<QPointF> points;
    const double lo = std::log10(15.0), hi = std::log10(20000.0);
    for (int i = 0; i < n; ++i)
        points.append({lo + (hi - lo) * i / (n - 1), level + 3.0 * std::sin(i / 40.0)});
    return points;
}

QStringList labels(QObject* axis) {
    return qobject_cast<QCategoryAxis*>(axis)->categoriesLabels();
}

// One graph and one view of it. A test may drop the view and show another; the graph object stays
// and is set up again by the new view. The helpers look up axes and series at each call, so they
// hold on to nothing of a view that has gone.
class GraphViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        init_qml_resources();
        set_controls_style();
        register_enum_types();
        register_control_types();
    }

    void SetUp() override { ASSERT_TRUE(show()); }

    bool show(QSize size = QSize(650, 325)) {
        // The new rig is built before the assignment destroys an older one, so tests that need the
        // old view gone first reset it themselves.
        rig = std::make_unique<view_rig>(size);
        return rig->load(QStringLiteral("qrc:/views/widgets/Graph.qml"),
                         {{QStringLiteral("graph"), QVariant::fromValue<QObject*>(graph.get())}});
    }

    QObject* root() const { return rig->root(); }
    QQuickWindow* window() const { return &rig->window(); }
    QCategoryAxis* axis(const char* name) const {
        // The view offers its axes as properties of its root item; a name it does not have gives
        // null.
        return qobject_cast<QCategoryAxis*>(root()->property(name).value<QObject*>());
    }
    QObject* chart() const { return root()->findChild<QObject*>(QStringLiteral("chartView")); }
    // Asks the chart itself, as the views would.
    QVariant ask_chart(const QString& script) const {
        // With the chart as scope, a script can use series, count and plotArea without a prefix.
        QQmlExpression expression(qmlContext(chart()), chart(), script);
        return expression.evaluate();
    }
    QXYSeries* series(const QString& name) const {
        // Null if the chart has no series of that name.
        return qobject_cast<QXYSeries*>(
            ask_chart(QStringLiteral("series('%1')").arg(name)).value<QObject*>());
    }
    int named_series() const {
        // Counts what the chart really holds, as a check on plot_count, which is the graph's own
        // account.
        return ask_chart(QStringLiteral("(function() { var n = 0; for (var i = 0; i < count; ++i)"
                                        " if (series(i).name.length > 0) ++n; return n })()"))
            .toInt();
    }

    // Declared before the rig, so the view is normally destroyed first; the last test covers the
    // other order.
    std::shared_ptr<qgraph> graph = qgraph::create(QStringLiteral("Front Left"));
    std::unique_ptr<view_rig> rig;
};

TEST(GraphTicks, TablesHoldTheirEntriesInOrder) {
    const auto& f = frequency_ticks();
    ASSERT_EQ(f.size(), 59u);
    EXPECT_TRUE(std::is_sorted(f.begin(), f.end(), [](auto& a, auto& b) { return a.value < b.value; }));
    EXPECT_TRUE(std::none_of(f.begin(), f.end(), [](auto& t) { return t.value == 7500; }));
    const auto& coarse = level_ticks_coarse();
    // Steps of 2.5 dB from -200 to 207.5: 407.5 / 2.5 + 1 = 164 entries.
    ASSERT_EQ(coarse.size(), 164u);
    EXPECT_EQ(coarse.back().label, QStringLiteral("207.5"));
    EXPECT_EQ(coarse[1].label, QStringLiteral("-197.5"));
    // The zoom step from which a tick is shown: -197.5 waits for step 2 and -195 for step 1, which
    // gives the spacings of 2.5 and 5 dB in the zoom test.
    EXPECT_EQ(coarse[1].min_zoom_step, 2u);
    EXPECT_EQ(coarse[2].min_zoom_step, 1u);
    const auto& fine = level_ticks_fine();
    // Steps of 1 dB from -200 to 209: 409 + 1 = 410 entries.
    ASSERT_EQ(fine.size(), 410u);
    EXPECT_EQ(fine.front().label, QStringLiteral("-200"));
    EXPECT_EQ(fine.back().label, QStringLiteral("209"));
}

TEST_F(GraphViewTest, UnzoomedLabelsAndTheFiftyDecibelSpan) {
    EXPECT_TRUE(graph->valid());
    const QStringList frequencies = {"15", "20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"};
    EXPECT_EQ(labels(axis("xAxis")), frequencies);
    EXPECT_EQ(labels(axis("levelAxis")), (QStringList{"40", "50", "60", "70", "80", "90"}));
    EXPECT_FALSE(axis("secondaryAxis")->isVisible());

    // The top is set and the bottom follows 50 dB below it. With 95 the axis starts at 45, so the
    // label 40 drops out, and 95 itself gets none, because unzoomed labels come every 10 dB.
    graph->set_max(95);
    EXPECT_DOUBLE_EQ(axis("levelAxis")->min(), 45.0);
    EXPECT_EQ(labels(axis("levelAxis")), (QStringList{"50", "60", "70", "80", "90"}));
    graph->set_max(90);
    EXPECT_DOUBLE_EQ(axis("levelAxis")->min(), 40.0);
    EXPECT_DOUBLE_EQ(axis("levelAxis")->max(), 90.0);
    EXPECT_EQ(labels(axis("levelAxis")), (QStringList{"40", "50", "60", "70", "80", "90"}));
    EXPECT_EQ(labels(axis("xAxis")), frequencies);
}

TEST_F(GraphViewTest, ZoomStepsNeedAPlotAndStopAtFive) {
    graph->set_max(90);
    // Without a plot the call is ignored and the step stays 0.
    graph->zoom_in();
    EXPECT_EQ(graph->zoom_step(), 0u);

    graph->add_or_replace_plot(QStringLiteral("Curve 1"), curve(70), Qt::red);
    // Each step: the finer labels of the table appear, the level span shrinks by 1.5.
    struct step {
        unsigned zoom;
        const char* frequency; // shown from this step on
        double level_spacing;
    };
    // Spacings of 5 and 2.5 dB can come only from the coarse table's ticks, the spacing of 1 dB
    // from step 4 on only from the fine one.
    for (const step s :
         {step{1, nullptr, 5}, {2, "300", 2.5}, {3, nullptr, 2.5}, {4, "350", 1}, {5, nullptr, 1}}) {
        graph->zoom_in();
        ASSERT_EQ(graph->zoom_step(), s.zoom);
        const QStringList y = labels(axis("levelAxis"));
        // Stops the test here if there are fewer than two labels, as the next line reads both.
        ASSERT_GE(y.size(), 2);
        EXPECT_DOUBLE_EQ(y[1].toDouble() - y[0].toDouble(), s.level_spacing) << s.zoom;
        if (s.frequency) {
            EXPECT_TRUE(labels(axis("xAxis")).contains(QString::fromLatin1(s.frequency))) << s.zoom;
        }
        // For example, step 2 leaves 50 / 2.25, about 22.2 dB, and step 5 leaves 50 / 7.59, about
        // 6.6 dB.
        EXPECT_NEAR(axis("levelAxis")->max() - axis("levelAxis")->min(), 50.0 / std::pow(1.5, s.zoom), 1e-6);
    }
    // Taken at the last step, to show that a sixth call changes neither the step nor the range.
    const double span = axis("xAxis")->max() - axis("xAxis")->min();
    graph->zoom_in();
    EXPECT_EQ(graph->zoom_step(), 5u);
    EXPECT_DOUBLE_EQ(axis("xAxis")->max() - axis("xAxis")->min(), span);

    for (int i = 0; i < 5; ++i)
        graph->zoom_out();
    // Back at step 0 the ranges have to equal the starting ones to the last digits, so rounding
    // from the repeated scaling must not add up.
    EXPECT_EQ(graph->zoom_step(), 0u);
    EXPECT_DOUBLE_EQ(axis("xAxis")->min(), std::log10(15.0));
    EXPECT_DOUBLE_EQ(axis("xAxis")->max(), std::log10(20000.0));
    EXPECT_DOUBLE_EQ(axis("levelAxis")->min(), 40.0);
    EXPECT_DOUBLE_EQ(axis("levelAxis")->max(), 90.0);
    EXPECT_EQ(labels(axis("xAxis")).size(), 11);
}

// The labels of an axis, each with where its middle is drawn along the plot area, in pixels.
std::vector<std::pair<QString, double>> placed_labels(QCategoryAxis* axis, double length) {
    // Takes the end value of a category as the place of its tick and maps it from the axis range
    // to pixels. On an axis from 40 to 90 drawn 200 pixels long, the label 50 lands at 10 / 50 *
    // 200 = 40.
    std::vector<std::pair<QString, double>> out;
    for (const QString& label : axis->categoriesLabels())
        out.emplace_back(label, (axis->endValue(label) - axis->min()) / (axis->max() - axis->min()) * length);
    // The caller compares neighbours, so the labels have to be in the order in which they are
    // drawn.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return out;
}

// As small as a zoomed-out card makes its chart, the labels of both axes keep clear of each other: the
// chart shows fewer ticks rather than labels cut short or run together ("15" and "20" as "1520").
// Grown again, it shows every tick of its zoom step.
TEST_F(GraphViewTest, OnASmallChartTheLabelsKeepClearOfEachOther) {
    for (const QSize size : {QSize(650, 325), QSize(455, 228), QSize(360, 200), QSize(300, 180)}) {
        SCOPED_TRACE(size.width());
        rig.reset();
        ASSERT_TRUE(show(size));
        // Added anew for each size, because a new view starts with an empty chart.
        graph->add_or_replace_plot(QStringLiteral("Curve 1"), curve(70), Qt::red);
        QRectF plot;
        // The plot area stays empty until the chart has laid itself out from the event loop.
        ASSERT_TRUE(view_rig::wait_until([&] {
            plot = ask_chart(QStringLiteral("plotArea")).toRectF();
            return plot.width() > 0 && plot.height() > 0;
        }));
        view_rig::settle();
        // Read again after settling, since the first area that is not empty need not be the final
        // one.
        plot = ask_chart(QStringLiteral("plotArea")).toRectF();
        const QFontMetricsF x_font(axis("xAxis")->labelsFont());
        const auto x = placed_labels(axis("xAxis"), plot.width());
        ASSERT_GE(x.size(), 2u);
        // Labels are centred on their ticks, so neighbours 14 and 20 pixels wide need 17 between
        // their middles to stay apart. Asking for the wider of the two, 20 here, is never less
        // than what is needed.
        for (std::size_t i = 1; i < x.size(); ++i)
            EXPECT_GE(x[i].second - x[i - 1].second, std::max(x_font.horizontalAdvance(x[i].first),
                                                              x_font.horizontalAdvance(x[i - 1].first)))
                << x[i - 1].first.toStdString() << " and " << x[i].first.toStdString();
        const QFontMetricsF y_font(axis("levelAxis")->labelsFont());
        const auto y = placed_labels(axis("levelAxis"), plot.height());
        ASSERT_GE(y.size(), 2u);
        // Level labels stand above one another, so the font's height decides here, not the width
        // of the text.
        for (std::size_t i = 1; i < y.size(); ++i)
            EXPECT_GE(y[i].second - y[i - 1].second, y_font.height())
                << y[i - 1].first.toStdString() << " and " << y[i].first.toStdString();
        rig->screenshot(QStringLiteral("graph_small_%1x%2").arg(size.width()).arg(size.height()));
    }
    // The same chart given room again.
    rig->window().resize(650, 325);
    qobject_cast<QQuickItem*>(root())->setSize(QSizeF(650, 325));
    // Eleven labels are the full unzoomed set. They have to come back through the new layout
    // alone, without a call on the graph.
    EXPECT_TRUE(view_rig::wait_until([&] { return labels(axis("xAxis")).size() == 11; }))
        << labels(axis("xAxis")).join(' ').toStdString();
    EXPECT_EQ(labels(axis("levelAxis")), (QStringList{"40", "50", "60", "70", "80", "90"}));
}

TEST_F(GraphViewTest, APlotKeepsItsFirstColourAndTakesTheNewPoints) {
    graph->add_or_replace_plot(QStringLiteral("Target"), curve(70), QColor(Qt::blue));
    // A known name replaces the points, 100 instead of 611, but the colour given here is not used:
    // the series stays blue.
    graph->add_or_replace_plot(QStringLiteral("Target"), curve(60, 100), QColor(Qt::red));
    EXPECT_EQ(graph->plot_count(), 1u);
    ASSERT_EQ(named_series(), 1);
    QXYSeries* s = series(QStringLiteral("Target"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pen().color(), QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(s->pen().widthF(), 2.0);
    EXPECT_EQ(s->count(), 100);

    EXPECT_TRUE(graph->remove_plot(QStringLiteral("Target")));
    // The name has gone with the first call, and false reports that nothing was removed.
    EXPECT_FALSE(graph->remove_plot(QStringLiteral("Target")));
    EXPECT_EQ(graph->plot_count(), 0u);
    EXPECT_EQ(named_series(), 0);
}

TEST_F(GraphViewTest, TheSecondaryAxisFollowsItsPlots) {
    QCategoryAxis* right = axis("secondaryAxis");
    graph->replace_plot_secondary(QStringLiteral("EQ 1"), curve(0), Qt::green);
    EXPECT_TRUE(right->isVisible());
    EXPECT_EQ(right->categoriesLabels(), (QStringList{"-10", "0", "+10"}));
    graph->add_or_replace_plot(QStringLiteral("Curve 1"), curve(70), Qt::red);
    graph->set_max(95);
    QTest::qWait(100); // the chart lays itself out from the event loop
    EXPECT_FALSE(rig->screenshot(QStringLiteral("graph_secondary_axis")).isEmpty());
    EXPECT_TRUE(graph->remove_plot(QStringLiteral("Curve 1")));
    graph->replace_plot_secondary(QStringLiteral("EQ 2"), curve(2), Qt::green);
    // Plots on the right axis count in both numbers: plot_count takes in every plot, so with
    // "Curve 1" gone both are 2.
    EXPECT_EQ(graph->secondary_plot_count(), 2u);
    EXPECT_EQ(graph->plot_count(), 2u);

    // The axis stays for as long as one plot is left on it and goes with the last.
    graph->remove_plot_secondary(QStringLiteral("EQ 1"));
    EXPECT_TRUE(right->isVisible());
    graph->remove_plot_secondary(QStringLiteral("EQ 2"));
    EXPECT_FALSE(right->isVisible());

    // Removing a secondary plot as a primary one leaves the axis shown.
    graph->replace_plot_secondary(QStringLiteral("EQ 3"), curve(0), Qt::green);
    EXPECT_TRUE(graph->remove_plot(QStringLiteral("EQ 3")));
    EXPECT_TRUE(right->isVisible());

    graph->add_or_replace_plot(QStringLiteral("Curve 1"), curve(70), Qt::red);
    // Has to hide the right axis too, although the removal of "EQ 3" just above left it shown.
    graph->remove_all();
    EXPECT_EQ(graph->plot_count(), 0u);
    EXPECT_EQ(graph->secondary_plot_count(), 0u);
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(named_series(), 0);
    // The axes stay usable after every series went.
    graph->add_or_replace_plot(QStringLiteral("Curve 2"), curve(70), Qt::red);
    EXPECT_TRUE(series(QStringLiteral("Curve 2")));
    QTest::qWait(100);
    EXPECT_FALSE(rig->screenshot(QStringLiteral("graph_after_remove_all")).isEmpty());
}

TEST_F(GraphViewTest, TheCorrectionAxisNamesItsUnitAndWidensToItsCurves) {
    QCategoryAxis* right = axis("secondaryAxis");
    EXPECT_EQ(right->titleText(), graph->secondary_axis_title());
    EXPECT_TRUE(right->titleText().contains(QStringLiteral("dB")));
    // The span stays 50 dB while its lower end follows the curve down in tens, starting at -10 at
    // the highest. A curve around -15 reaches -18, so the axis runs from -20 to 30; one around -36
    // reaches -39 and gives -40 to 10. The labels end at the ten above the curve but not below
    // +10: around 14 the curve reaches 17, so +20 is added while the range stays -10 to 40.
    const struct {
        double level; // the curve swings 3 dB around it
        std::pair<double, double> range;
        QStringList labels;
    } rows[] = {
        {0, {-10, 40}, {"-10", "0", "+10"}},
        {-15, {-20, 30}, {"-20", "-10", "0", "+10"}},
        {-36, {-40, 10}, {"-40", "-30", "-20", "-10", "0", "+10"}},
        {14, {-10, 40}, {"-10", "0", "+10", "+20"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        graph->replace_plot_secondary(QStringLiteral("EQ Curve"), curve(row.level), Qt::green);
        EXPECT_EQ(graph->secondary_range(), row.range);
        // The range the graph reports and the one the chart's axis shows have to agree.
        EXPECT_EQ(std::make_pair(right->min(), right->max()), row.range);
        EXPECT_EQ(right->categoriesLabels(), row.labels);
    }
    // A second curve widens it further; once it goes, the first one's range comes back, also after a reset.
    graph->replace_plot_secondary(QStringLiteral("EQ Curve"), curve(-15), Qt::green);
    // Reaches down to -39, so it now decides the range in place of the first curve, which needs
    // only -20.
    graph->replace_plot_secondary(QStringLiteral("EQ 2"), curve(-36), Qt::green);
    EXPECT_EQ(graph->secondary_range(), std::make_pair(-40.0, 10.0));
    graph->remove_plot_secondary(QStringLiteral("EQ 2"));
    EXPECT_EQ(graph->secondary_range(), std::make_pair(-20.0, 30.0));
    graph->add_or_replace_plot(QStringLiteral("Curve 1"), curve(70), Qt::red);
    graph->zoom_in();
    // A reset returns to the range the remaining curve needs, not to the default of -10 to 40.
    graph->reset_graph();
    EXPECT_EQ(std::make_pair(right->min(), right->max()), std::make_pair(-20.0, 30.0));
    QTest::qWait(100);
    EXPECT_FALSE(rig->screenshot(QStringLiteral("graph_correction_widened")).isEmpty());
}

TEST_F(GraphViewTest, TheGraphListsTheCurvesItDrawsWithTheirNamesAndColours) {
    QSignalSpy changed(graph.get(), &qgraph::plots_changed);
    graph->add_or_replace_plot(QStringLiteral("Front Left"), curve(70), QColor("#0000ff"));
    graph->add_or_replace_plot(QStringLiteral("Measurement 2"), curve(72), QColor("#ff4444"));
    graph->replace_plot_secondary(QStringLiteral("EQ Curve"), curve(0), QColor("#008000"));
    // A curve drawn again keeps its entry and its first colour.
    graph->add_or_replace_plot(QStringLiteral("Front Left"), curve(71), QColor("#ff0000"));
    EXPECT_EQ(graph->plot_names(), (QStringList{"Front Left", "Measurement 2", "EQ Curve"}));
    EXPECT_EQ(graph->plot_colors(), (QStringList{"#0000ff", "#ff4444", "#008000"}));
    // One signal for each new entry. The fourth call only redraws "Front Left", which changes
    // neither the names nor the colours.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(graph->remove_plot(QStringLiteral("Measurement 2")));
    EXPECT_EQ(graph->plot_names(), (QStringList{"Front Left", "EQ Curve"}));
    EXPECT_EQ(graph->plot_colors(), (QStringList{"#0000ff", "#008000"}));
    graph->remove_all();
    EXPECT_TRUE(graph->plot_names().isEmpty());
    {
        // The names in the user's language, with the numbers as the plots have them.
        zov::testing::installed_language german("de", "de_DE");
        // On the left the name a plot is added under, on the right what the list shows for it. The
        // plots keep their own names as keys; only the listed text is translated.
        const char* rows[][2] = {
            {"Front Left", "Front links"},
            {"Fronts Target", "Front Ziel"},
            {"Bass Managed Measurement 2", "Messung mit Bassmanagement 2"},
            {"EQ Curve", "EQ-Kurve"},
            {"Position 3", "Position 3"},
            {"Kino 7", "Kino 7"}, // none of the program's: as it is
        };
        // Added in table order to a graph that was just emptied, so entry i of the list belongs to
        // row i.
        for (const auto& [key, shown] : rows)
            graph->add_or_replace_plot(QString::fromUtf8(key), curve(70), Qt::red);
        // value gives an empty string past the end, so a list that is too short fails the
        // comparison instead of breaking off the program.
        for (int i = 0; i < int(std::size(rows)); ++i)
            EXPECT_EQ(graph->plot_names().value(i), QString::fromUtf8(rows[i][1])) << rows[i][0];
        graph->remove_all();
    }
    // A new view starts with an empty chart, and so does the list.
    graph->add_or_replace_plot(QStringLiteral("Target"), curve(75), Qt::black);
    rig.reset();
    ASSERT_TRUE(show());
    EXPECT_TRUE(graph->plot_names().isEmpty());
}

TEST_F(GraphViewTest, WithoutAViewEveryOperationLogsOrDoesNothing) {
    rig.reset();
    EXPECT_FALSE(graph->valid());
    EXPECT_FALSE(graph->is_set_up());
    struct call {
        std::function<void()> run;
        const char* message; // nullptr: silent
    };
    // Calls that add, remove or set something by value report the absent view, while remove_all,
    // zooming and panning are silently ignored.
    const call calls[] = {
        {[&] { graph->add_or_replace_plot("a", curve(1), Qt::red); },
         "Error: qgraph::add_or_replace_plot graph not setup"},
        {[&] { graph->replace_plot_secondary("a", curve(1), Qt::red); },
         "Error: qgraph::replace_plot_secondary graph not setup"},
        {[&] { EXPECT_FALSE(graph->remove_plot("a")); }, "Error: qgraph::remove_plot graph not setup"},
        {[&] { graph->set_max(80); }, "Error: qgraph::set_max graph not setup"},
        {[&] { graph->remove_all(); }, nullptr},
        {[&] {
             graph->zoom_in();
             graph->zoom_out();
             graph->reset_graph();
         },
         nullptr},
        {[&] {
             graph->panLeft(10);
             graph->panUp(10);
             graph->onMouseXChanged(30);
         },
         nullptr},
    };
    for (const auto& c : calls) {
        // A new log for each call, so that a message from one can neither satisfy nor spoil the
        // check of the next.
        zov::testing::qt_message_log quiet;
        c.run();
        if (c.message) {
            // The messages begin with "Error" but are written at debug level, so that is the type
            // to look for.
            EXPECT_TRUE(quiet.contains(QtDebugMsg, QString::fromLatin1(c.message))) << c.message;
        } else {
            EXPECT_TRUE(quiet.messages().isEmpty()) << quiet.messages().join('\n').toStdString();
        }
    }
    EXPECT_EQ(graph->plot_count(), 0u);

    // A new view sets the graph up again with empty counters.
    QSignalSpy valid(graph.get(), &qgraph::valid_changed);
    // The spy is already listening at this point, because the signal comes while the view loads.
    ASSERT_TRUE(show());
    EXPECT_EQ(valid.size(), 1);
    EXPECT_TRUE(graph->valid());
}

TEST_F(GraphViewTest, TheMouseZoomsDragsAndResets) {
    graph->set_max(90);
    graph->add_or_replace_plot(QStringLiteral("Curve 1"), curve(70), Qt::red);
    const QPointF centre(325, 160);
    const auto wheel = [&](int delta) {
        // A delta of 120 is one notch of an ordinary wheel, 15 degrees counted in eighths. The
        // event is delivered before sendEvent returns, so the zoom step can be checked right after
        // it.
        QWheelEvent event(centre, window()->mapToGlobal(centre.toPoint()), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window(), &event);
    };
    wheel(120);
    wheel(120);
    EXPECT_EQ(graph->zoom_step(), 2u);
    wheel(-120);
    EXPECT_EQ(graph->zoom_step(), 1u);

    // Dragging right moves the view towards lower frequencies.
    const double min_before = axis("xAxis")->min();
    QTest::mousePress(window(), Qt::LeftButton, {}, centre.toPoint());
    QTest::mouseMove(window(), (centre + QPointF(60, 0)).toPoint());
    // The axis is in log10 of the frequency, so 0.01 is a shift of about 2.3 percent, well beyond
    // rounding.
    ASSERT_TRUE(view_rig::wait_until([&] { return axis("xAxis")->min() < min_before - 0.01; }));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, (centre + QPointF(60, 0)).toPoint());
    // The graph remembers where the pointer was last, here 325 + 60 = 385; the next move is
    // measured from there.
    EXPECT_DOUBLE_EQ(graph->last_mouse_x(), centre.x() + 60);

    // Undoes the zoom and the drag together: the step goes back to 0 and the lower end to 15 Hz.
    QTest::mouseClick(window(), Qt::RightButton, {}, centre.toPoint());
    EXPECT_EQ(graph->zoom_step(), 0u);
    EXPECT_DOUBLE_EQ(axis("xAxis")->min(), std::log10(15.0));
}

TEST_F(GraphViewTest, DraggingStopsAtTenHertz) {
    graph->add_or_replace_plot(QStringLiteral("Curve 1"), curve(70), Qt::red);
    graph->panLeft(400); // panning has no limit
    const double min = axis("xAxis")->min();
    // 1.0 on this axis is 10 Hz. The panning has to have reached it, or the next move would not
    // meet the limit.
    ASSERT_LE(min, 1.0);
    graph->setMousePoint(100, 100);
    // A move from 100 to 200 would take the view lower still, so the axis stays where it is.
    graph->onMouseXChanged(200);
    EXPECT_DOUBLE_EQ(axis("xAxis")->min(), min);
    // Counts as leftwards because the refused move still updated the remembered position: from 200
    // to 150. Measured from 100 it would be another move to the right and be refused as well.
    graph->onMouseXChanged(150); // leftwards is still allowed
    EXPECT_GT(axis("xAxis")->min(), min);
}

TEST_F(GraphViewTest, APlotPostedToAGraphThatIsGoneIsDropped) {
    context gui;
    const auto post_from_worker = [&](std::weak_ptr<qgraph> target) {
        // The worker does no more than post. The inner function runs on the GUI thread, so the
        // graph itself is touched by that thread alone.
        std::thread worker([&gui, target] {
            gui.post([target] {
                if (auto g = target.lock())
                    g->add_or_replace_plot(QStringLiteral("Live"), curve(70), Qt::red);
            });
        });
        // The thread refers to the local context, so it has to end before the helper returns. By
        // then the post is queued, though not yet run.
        worker.join();
    };
    post_from_worker(graph);
    ASSERT_TRUE(view_rig::wait_until([&] { return graph->plot_count() == 1; }));

    // The owner lets go while the next post is on its way.
    QPointer<qgraph> alive(graph.get());
    // Taken before the owner lets go; it can still be passed on afterwards without keeping the
    // graph alive.
    std::weak_ptr<qgraph> weak = graph;
    // Clears the "Live" plot from the chart, so that a named series found at the end could come
    // only from the late post.
    graph->remove_all();
    graph.reset();
    post_from_worker(weak);
    // The pointer turns null when the object is really destroyed, which may come later than the
    // reset of its last owner.
    ASSERT_TRUE(view_rig::wait_until([&] { return alive.isNull(); }));
    // Time for the late post to be delivered, so that an empty chart means it was dropped and not
    // that it is still waiting.
    QTest::qWait(20);
    EXPECT_EQ(named_series(), 0);
    rig.reset(); // the view outlives its graph without calling it
}

} // namespace
} // namespace zov3_qml_cpp
