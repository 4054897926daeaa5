// Plot helpers and graph binder without a view: the chart points of a curve,
// the value labels of the selectors, the zoom menu, the viewer's selectors
// and the small helpers.

#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "qml_cpp/binders/qhelpers.h"
#include "qml_cpp/binders/qml_binder.h"
#include "qml_cpp/binders/qml_graph_binder.h"

namespace zov3_qml_cpp {
namespace {

using zov::CCurve;

// The level of sample i is 60 + i, so a point's y tells which input sample it came from, even
// after others were dropped. An empty list gives a curve without samples.
CCurve curve_at(const std::vector<double>& hz) {
    std::vector<double> v(hz.size()), p(hz.size(), 0.0);
    for (std::size_t i = 0; i < hz.size(); ++i)
        v[i] = 60.0 + static_cast<double>(i);
    return CCurve(hz.size(), 0, zov::CCurveValues::decibel_format, v.data(), p.data(), hz.data());
}

// Both limits are inclusive. The rows cover curves wholly below, wholly above and without samples,
// which give no points, and samples just outside each limit: of 14.99, 15, 1000, 20000 and
// 20000.01 the middle three remain.
TEST(CurveToPoints, KeepsOnlyFifteenHertzToTwentyKilohertz) {
    struct row {
        std::vector<double> hz;
        std::vector<double> kept;
    };
    const row rows[] = {
        {{5, 10, 14.99}, {}},
        {{20000.01, 21000, 24000}, {}},
        {{}, {}},
        {{14.99, 15, 1000, 20000, 20000.01}, {15, 1000, 20000}},
        {{15, 20000}, {15, 20000}},
    };
    for (const row& r : rows) {
        const CCurve c = curve_at(r.hz);
        const QVector<QPointF> points = curve_to_points(c);
        // Has to stop the test on a mismatch, since the loop below indexes `kept` by the number of
        // points.
        ASSERT_EQ(static_cast<std::size_t>(points.size()), r.kept.size());
        for (int i = 0; i < points.size(); ++i) {
            // The chart's x axis is the decimal logarithm of the frequency, so 1000 Hz lies at 3;
            // the level is passed on unchanged.
            EXPECT_DOUBLE_EQ(points[i].x(), std::log10(r.kept[static_cast<std::size_t>(i)]));
            // Position of the kept frequency in the unfiltered input. In the fourth row 15 Hz is
            // at index 1, so its point must have y = 61.
            const auto at =
                std::find(r.hz.begin(), r.hz.end(), r.kept[static_cast<std::size_t>(i)]) - r.hz.begin();
            EXPECT_DOUBLE_EQ(points[i].y(), 60.0 + static_cast<double>(at));
        }
    }
}

TEST(ValueLabels, EachValueGetsItsText) {
    using zov::freq_t;
    // Values above 30 read "Flat", while 30 itself is still a number. Others are rounded to two
    // decimals without trailing zeros: 0.555 becomes "0.56" and 2.0 becomes "2".
    EXPECT_EQ(qml_graph_binder::q_labels({30.0, 30.01, 0.555, 0.71, 2.0, 32.5}),
              (std::vector<QString>{"30", "Flat", "0.56", "0.71", "2", "Flat"}));
    // From 1000 Hz on the text counts in thousands and shows a decimal only where needed: 1200
    // becomes "1.2k", 999 stays as it is.
    EXPECT_EQ(qml_graph_binder::max_eq_frequency_labels(
                  {freq_t{999}, freq_t{1000}, freq_t{1200}, freq_t{2500}, freq_t{20000}, freq_t{0}}),
              (std::vector<QString>{"999", "1k", "1.2k", "2.5k", "20k", "0"}));
    EXPECT_EQ(qml_graph_binder::crossover_labels({freq_t{40}, freq_t{80}, freq_t{150}}),
              (std::vector<QString>{"40 Hz", "80 Hz", "150 Hz"}));
    // Speaker orders are shifted by one, because 0 and 1 are taken by "Small" and "Flat": 2 reads
    // "1st" and 7 reads "6th".
    EXPECT_EQ(qml_graph_binder::slope_labels(std::vector<zov::speaker_info_t::order_t>{
                  zov::speaker_info_t::order_t(0), zov::speaker_info_t::order_t(1),
                  zov::speaker_info_t::order_t(2), zov::speaker_info_t::order_t(7)}),
              (std::vector<QString>{"Small", "Flat", "1st", "6th"}));
    // Subwoofer orders have only "Flat" at 0, so the number is the ordinal itself: 3 reads "3rd".
    // The two overloads are therefore not interchangeable.
    EXPECT_EQ(qml_graph_binder::slope_labels(std::vector<zov::subwoofer_info_t::order_t>{
                  zov::subwoofer_info_t::order_t(0), zov::subwoofer_info_t::order_t(3),
                  zov::subwoofer_info_t::order_t(16)}),
              (std::vector<QString>{"Flat", "3rd", "16th"}));
    // 7 is no known unit and gets the same text as 0.
    EXPECT_EQ(qml_graph_binder::unit_labels(
                  {zov::distance_units(0), zov::distance_units(1), zov::distance_units(7)}),
              (std::vector<QString>{"Imperial", "Metric", "Imperial"}));
    std::vector<zov::language> languages;
    // Runs one past the last named language: 7 falls back to "English", the text of 0.
    for (int i = 0; i <= 7; ++i)
        languages.push_back(zov::language(i));
    EXPECT_EQ(qml_binder::language_labels(languages),
              (std::vector<QString>{"English", "Chinese", "Spanish", "German", "French", "Italian",
                                    "Japanese", "English"}));
    // The unknown mode 5 reads like mode 1, not like mode 0.
    EXPECT_EQ(qml_binder::application_mode_labels({zov::app_mode(0), zov::app_mode(1), zov::app_mode(5)}),
              (std::vector<QString>{"Auto Mode", "Professional Mode", "Professional Mode"}));
}

// The label is the name stored in the document, decoded as UTF-8. A profile missing from the table
// throws instead of getting a blank text, so callers must pass only profiles that have a name.
TEST(ValueLabels, ProfilesAreNamedFromTheDocumentsTable) {
    const auto* one = zov::basic_speaker_profile::profile_1();
    const auto* two = zov::basic_speaker_profile::profile_2();
    zov::profile_names_t names;
    names.insert_or_assign(one, "Kino \xc3\xa9t\xc3\xa9");
    EXPECT_EQ(qml_graph_binder::profile_labels(names, {one}),
              (std::vector<QString>{QString::fromUtf8("Kino été")}));
    EXPECT_THROW(qml_graph_binder::profile_labels(names, {one, two}), std::out_of_range);
}

TEST(GraphBinderHelpers, WholeNumbersCompareExactlyAndCallbackListsStartEmpty) {
    EXPECT_TRUE(almost_equal(80, 80));
    EXPECT_FALSE(almost_equal(80, 81));
    // The difference of these two wraps to 1 in unsigned arithmetic, so a comparison by
    // subtraction with a tolerance could take them for equal.
    EXPECT_FALSE(almost_equal(0, 4294967295u));
    const callback_list a = make_callback_list(), b = make_callback_list();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->empty());
    // Each call makes its own list, so callbacks added for one user do not run for another.
    EXPECT_NE(a.get(), b.get());
}

TEST(GraphBinderHelpers, TheZoomMenuOffersThreeEntriesThatNeedNoView) {
    QObject parent;
    qt_vector<qmenu_item> menu;
    const std::shared_ptr<qgraph> graph = qgraph::create(QStringLiteral("Fronts"));
    add_graph_zoom_menu(&parent, menu, graph.get());
    ASSERT_EQ(menu.count(), 3);
    EXPECT_EQ(menu.items()[0]->text(), QStringLiteral("Reset graph zoom"));
    EXPECT_EQ(menu.items()[1]->text(), QStringLiteral("Zoom in graph"));
    EXPECT_EQ(menu.items()[2]->text(), QStringLiteral("Zoom out graph"));
    // Runs reset, zoom in and zoom out in this order without a view; the actions must cope with
    // that and leave the step at 0.
    for (const auto& item : menu.items())
        item->invoke_action();
    EXPECT_EQ(graph->zoom_step(), 0u);
}

// The selectors write straight into `settings`, which therefore has to outlive them. The start
// index is the selected item's position among the offered ones: `two` is second, so 1, and
// assigning 0 selects `one`.
TEST(GraphBinderHelpers, TheViewersSelectorsFollowTheOfferedChoices) {
    const auto* one = zov::basic_speaker_profile::profile_1();
    const auto* two = zov::basic_speaker_profile::profile_2();
    zov::profile_names_t names;
    names.insert_or_assign(one, "Movies");
    names.insert_or_assign(two, "Music");
    curve_viewer_settings settings;
    settings.profiles = {one, two};
    settings.selected_profile = two;
    settings.speakers = {zov::basic_speaker::front_left(), zov::basic_speaker::subwoofer()};
    settings.selected_speaker = settings.speakers[0];

    // Built without a parent and with empty arguments: binding these selectors needs only the
    // settings and the names.
    qml_graph_binder binder({}, qgraph::create(QStringLiteral("Viewer")), nullptr);
    auto profile = binder.bind_profile_selector(settings, names);
    EXPECT_EQ(profile.storage->names.get(), (std::vector<QString>{"Movies", "Music"}));
    EXPECT_EQ(profile.storage->label.get(), QStringLiteral("Profile"));
    EXPECT_EQ(profile.storage->binding.index.get(), 1);
    profile.storage->binding.index.assign(0);
    EXPECT_EQ(settings.selected_profile, one);

    auto speaker = binder.bind_speaker_selector(settings);
    EXPECT_EQ(speaker.storage->label.get(), QStringLiteral("Speaker"));
    EXPECT_EQ(speaker.storage->names.get().size(), 2u);
    speaker.storage->binding.index.assign(1);
    EXPECT_EQ(settings.selected_speaker, zov::basic_speaker::subwoofer());
}

} // namespace
} // namespace zov3_qml_cpp
