// The measurement review step as a user meets it: a document measured at two
// positions, one card per position with a box per speaker measured there,
// Remeasure enabled while any box is ticked, and the ticked curves dropped.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "core/measurement_position.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "qml_cpp/screens/qmeasurement_review_screen.h"
#include "tests/support/core/pool_gate.h"
#include "tests/support/qt/chart_series.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"
#include "tests/support/ui/test_owner.h"

ZOV_DEFINE_LOGGER(measurement_review_test_log, "measurement_review_test");

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

zov::CCurve response(double level, double wobble) {
    std::vector<double> hz, v, p;
    for (double f = 10.0; f <= 24000.0; f *= std::exp2(1.0 / 24.0)) {
        hz.push_back(f);
        v.push_back(std::pow(10.0, (level + 4.0 * std::sin(std::log(f) * wobble)) / 20.0));
        p.push_back(0.0);
    }
    return zov::CCurve(hz.size(), 0, zov::CCurveValues::magnitude_phase_format, v.data(), p.data(),
                       hz.data());
}

class MeasurementReviewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    MeasurementReviewTest() {
        // Front left at both positions, front right only at the first.
        auto& measured = document.measurements[profile];
        measured[left].insert_or_assign(first, response(72.0, 1.3));
        measured[left].insert_or_assign(second, response(70.0, 1.7));
        measured[right].insert_or_assign(first, response(74.0, 2.1));
        document.levels[profile].reference_level = {75.0, 0.0};
        document.profile_progress[profile] = zov::progress_stage::customizing_levels;
        document.current_profile = profile;
    }

    void enter() {
        screen = std::make_unique<qmeasurement_review_screen>(
            owner, measurement_review_links{[this]() -> zov::persisted_file& { return document; },
                                            &measurement_review_test_log});
        QQmlComponent stand_in(&rig.engine());
        stand_in.setData("import QtQml 2.15\nQtObject { property int grid_zoom: 100 }", QUrl());
        back_end.reset(stand_in.create());
        rig.set_context_property(QStringLiteral("back_end_singleton"), back_end.get());
        ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/zov/measure/MeasurementReview.qml"),
                             {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen.get())}}));
        owner.show(RUN_ZOV_STATE::MEASUREMENT_REVIEW);
        ASSERT_TRUE(view_rig::wait_until([&] { return screen->work_state() == qsub_screen::paused; }));
        view_rig::settle();
    }

    // The check boxes, card by card (left to right), top to bottom within a card.
    std::vector<QQuickItem*> boxes() const {
        auto found = rig.find_all(QStringLiteral("switch"));
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
            const QPointF pa = a->mapToScene({}), pb = b->mapToScene({});
            return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
        });
        return found;
    }
    void tick(QQuickItem* box) {
        QTest::mouseClick(&rig.window(), Qt::LeftButton, {},
                          box->mapToScene({box->width() / 2, box->height() / 2}).toPoint());
        view_rig::settle();
    }
    bool remeasure_enabled() const { return screen->remeasure_button()->enabled(); }
    QSettingsGraph* page(int row) const {
        return static_cast<qt_vector<QSettingsGraph>*>(screen->settings())->items().at(row).get();
    }

    const zov::speaker_profile* profile = zov::basic_speaker_profile::profile_1();
    const zov::speaker* left = zov::basic_speaker::front_left();
    const zov::speaker* right = zov::basic_speaker::front_right();
    const zov::measurement_position* first = zov::basic_measurement_position::position(1);
    const zov::measurement_position* second = zov::basic_measurement_position::position(2);
    zov::testing::test_owner owner;
    zov::persisted_file document;
    std::unique_ptr<qmeasurement_review_screen> screen;
    std::unique_ptr<QObject> back_end;
    view_rig rig{QSize(1400, 800)};
};

TEST_F(MeasurementReviewTest, BoxesOnTwoPagesKeepRemeasureEnabledUntilBothAreUnticked) {
    enter();
    ASSERT_EQ(screen->settings()->rowCount(), 2);
    EXPECT_EQ(page(0)->graph()->title(), QStringLiteral("Position 1"));
    EXPECT_EQ(page(1)->graph()->title(), QStringLiteral("Position 2"));
    EXPECT_EQ(page(0)->settings()->rowCount(), 2);
    EXPECT_EQ(page(1)->settings()->rowCount(), 1);
    EXPECT_EQ(screen->legend()->names(), (QStringList{"Front Left", "Front Right"}));
    EXPECT_EQ(page(0)->graph()->plot_count(), 2u);
    EXPECT_EQ(page(0)->graph()->home_y_range().second, 90.0);
    EXPECT_FALSE(remeasure_enabled());
    // Drawn in decibels within the chart's 40 to 90 dB.
    const std::vector<double> drawn = zov::testing::first_levels_of_series(rig, QStringLiteral("Front Left"));
    ASSERT_EQ(drawn.size(), 2u);
    for (double y : drawn)
        EXPECT_TRUE(y > 60.0 && y < 80.0) << y;
    rig.screenshot(QStringLiteral("measurement_review"));

    auto found = boxes();
    ASSERT_EQ(found.size(), 3u);
    tick(found[0]); // front left at position 1
    tick(found[2]); // front left at position 2
    EXPECT_TRUE(remeasure_enabled());
    tick(found[0]);
    EXPECT_TRUE(remeasure_enabled());
    // The first page now shows only what is ticked there: nothing.
    EXPECT_TRUE(view_rig::wait_until([&] { return page(0)->graph()->plot_count() == 0; }));
    tick(found[2]);
    EXPECT_FALSE(remeasure_enabled());
    // Pressing it is impossible now.
    ASSERT_NE(rig.find(QStringLiteral("remeasure")), nullptr);
    EXPECT_FALSE(rig.find(QStringLiteral("remeasure"))->isEnabled());
    EXPECT_TRUE(owner.moves.isEmpty());
}

TEST_F(MeasurementReviewTest, RemeasureDropsOnlyTheTickedCurvesAndGoesBackToMeasuring) {
    // Without stored levels the graphs' range is measured on the pool as well, from the document
    // that Remeasure replaces: both jobs wait behind the gate until the removal was asked for.
    document.levels.clear();
    std::optional<zov::testing::pool_gate> gate(owner.pool());
    enter();
    auto found = boxes();
    ASSERT_EQ(found.size(), 3u);
    tick(found[1]); // front right at position 1
    tick(found[2]); // front left at position 2
    rig.screenshot(QStringLiteral("measurement_review_ticked"));
    // The pages are disabled while the removal job runs. The job can end within the click, so the
    // states are recorded as they change rather than sampled after it.
    bool was_busy = false, pages_enabled_while_busy = true;
    QObject watch;
    QObject::connect(screen.get(), &qscreen_base::busy_changed, &watch, [&] {
        if (!screen->busy())
            return;
        was_busy = true;
        // The view's binding was connected first, so it has already followed.
        pages_enabled_while_busy = rig.find(QStringLiteral("reviewPages"))->isEnabled();
    });
    ASSERT_TRUE(rig.click(QStringLiteral("remeasure")));
    // The removal works on a copy: until it ends, a save reads the whole open document.
    EXPECT_TRUE(screen->busy());
    EXPECT_TRUE(document.measurements.at(profile).at(right).contains(first));
    gate.reset();
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_TRUE(was_busy);
    EXPECT_FALSE(pages_enabled_while_busy);
    EXPECT_EQ(owner.moves, (QStringList{"next"}));
    EXPECT_EQ(screen->work_state(), qsub_screen::completed);

    const auto& measured = document.measurements.at(profile);
    EXPECT_TRUE(measured.at(left).contains(first));
    EXPECT_FALSE(measured.at(left).contains(second));
    EXPECT_FALSE(measured.at(right).contains(first));
    EXPECT_EQ(document.profile_progress.at(profile), zov::progress_stage::measuring);
}

TEST_F(MeasurementReviewTest, AProfileWithoutMeasurementsLeavesTheStepPausedWithNothingShown) {
    document.measurements.erase(profile);
    enter();
    EXPECT_EQ(screen->settings(), nullptr);
    EXPECT_EQ(screen->remeasure_button(), nullptr);
}

TEST_F(MeasurementReviewTest, ReturningToTheStepBuildsAndDrawsThePagesAnew) {
    enter();
    screen->deactivate();
    EXPECT_EQ(screen->settings(), nullptr);
    EXPECT_EQ(screen->remeasure_button(), nullptr);
    EXPECT_TRUE(screen->legend()->names().isEmpty());
    view_rig::settle();

    screen->activate();
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->work_state() == qsub_screen::paused; }));
    ASSERT_EQ(screen->settings()->rowCount(), 2);
    EXPECT_TRUE(view_rig::wait_until([&] { return page(1)->graph()->plot_count() == 1; }));
    EXPECT_EQ(screen->legend()->names().size(), 2);
    EXPECT_FALSE(remeasure_enabled());
}

} // namespace
} // namespace zov3_qml_cpp
