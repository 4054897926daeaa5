// Every speaker profile of every demonstration device, switched on in
// Professional Mode, walked through the customization steps in the main
// window over the real back end: Profiles, Selection, Levels and Targets of
// each profile, the calculation, the review of each profile and the upload
// into the simulated device. A profile without measurements of its own takes
// those of a measured profile, as the Profiles step offers by default.

// Before Qt, whose "slots" keyword these headers use as a name.
#include "tests/support/core/log_capture.h"
#include "tests/support/lib/engine_session.h"

#include "app/tests/main_window_fixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "core/speaker_profile.h"
#include "device/profile/profile_functions.h"
#include "qml_cpp/base/item_lookup.h"
#include "qml_cpp/controls/qgraph.h"
#include "qml_cpp/data/qsettings_graph.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/screens/qcustomization_screen.h"
#include "qml_cpp/screens/qreview_screen.h"
#include "tests/support/qt/test_artefacts.h"
#include "tests/support/qt/user_wait.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_app {
namespace {

using zov3_qml_cpp::APP_STATE;
using zov3_qml_cpp::RUN_ZOV_STATE;
using namespace std::chrono_literals;

struct device_row {
    const char* model_id;
    // Whether its upload names the profiles (plain, or in hex on the compact receiver); the
    // subwoofers have one profile and no name.
    bool sends_names;
};

// The demonstration devices, one of each kind.
const device_row devices[] = {{"HUX pb", true},    {"VLT NANO", true},  {"VLT jc", true},
                              {"QLNIA100", true},  {"WV SUB10", false}, {"DV SUB12", false},
                              {"DV SUB10S", false}};

// The calculation of a profile takes long in a sanitizer build on a loaded machine.
constexpr auto calculation_limit = 10min;
constexpr auto step_limit = 2min;

class profile_walk : public main_window_fixture, public ::testing::WithParamInterface<device_row> {
protected:
    void SetUp() override {
        main_window_fixture::SetUp();
        if (HasFatalFailure())
            return;
        set_mode(zov::app_mode::professional);
        // Room for the pages of four profiles side by side.
        window->setWindowStates(Qt::WindowNoState);
        window->resize(1920, 1080);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->contentItem()->width() == 1920; }, busy_machine_ms));
    }

    std::vector<QQuickItem*> items(const char* name) const { return items_in(window->contentItem(), name); }
    static std::vector<QQuickItem*> items_in(QQuickItem* under, const char* name) {
        return zov3_qml_cpp::find_named_items(under, QLatin1String(name));
    }
    // The offscreen window renders only when grabbed; rendering lays the grids out.
    void render() const {
        const QSharedPointer<QQuickItemGrabResult> result = window->contentItem()->grabToImage();
        ASSERT_TRUE(result);
        QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
        ASSERT_TRUE(ready.wait(5000));
    }
    void click(QQuickItem* item) const {
        render();
        QTest::mouseClick(window, Qt::LeftButton, {},
                          item->mapToScene(item->boundingRect().center()).toPoint());
        QCoreApplication::processEvents();
    }
    bool click_named(const char* name) const {
        const auto found = items(name);
        if (found.empty())
            return false;
        click(found.front());
        return true;
    }
    void shoot(const QString& name) const {
        EXPECT_FALSE(zov::testing::save_screenshot(*window, name + QStringLiteral(".png")).isEmpty());
    }
    QString title() const {
        const auto found = items("title");
        return found.empty() ? QString() : found.front()->property("text").toString();
    }
    // The failure a step reported, or empty.
    std::string error_shown() const {
        auto& prompt = back_end->prompt();
        if (!prompt.active() || prompt.title() != QStringLiteral("Error"))
            return {};
        return prompt.message().toStdString();
    }
    // Waits until the step shows `state` for `profile` (any with null) and every page is drawn:
    // a graph with its curves, or for the selection a room.
    ::testing::AssertionResult shows_step(RUN_ZOV_STATE state, const zov::speaker_profile* profile) {
        auto* screen = qobject_cast<zov3_qml_cpp::qcustomization_screen*>(back_end->current_screen());
        const bool ready = QTest::qWaitFor(
            [&] {
                screen = qobject_cast<zov3_qml_cpp::qcustomization_screen*>(back_end->current_screen());
                return !error_shown().empty() ||
                       (back_end->run_zov_state() == state &&
                        (profile == nullptr || back_end->document().current_profile == profile) && screen &&
                        screen->work_state() == zov3_qml_cpp::qsub_screen::paused);
            },
            int(std::chrono::milliseconds(step_limit).count()));
        if (const std::string error = error_shown(); !error.empty())
            return ::testing::AssertionFailure() << "Error: " << error;
        if (!ready)
            return ::testing::AssertionFailure() << "the step " << int(state) << " did not become ready";
        if (!screen->settings() || screen->settings()->rowCount() == 0)
            return ::testing::AssertionFailure() << "the step shows no page";
        // Switched off, a profile's page is empty until the user switches it on.
        if (state == RUN_ZOV_STATE::SPEAKER_PROFILES)
            return ::testing::AssertionSuccess();
        if (state == RUN_ZOV_STATE::SPEAKER_ENABLES)
            return QTest::qWaitFor([&] { return !items("roomCard").empty(); }, zov::testing::user_wait_ms)
                       ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << "no room card";
        return pages_drawn(screen->settings());
    }
    // Every page's graph has curves.
    static ::testing::AssertionResult pages_drawn(QAbstractListModel* model) {
        auto* pages = static_cast<zov3_qml_cpp::qt_vector<zov3_qml_cpp::QSettingsGraph>*>(model);
        const bool drawn = QTest::qWaitFor(
            [&] {
                for (const auto& page : pages->items())
                    if (page->graph()->plot_count() == 0)
                        return false;
                return true;
            },
            30000);
        if (drawn)
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << "pages without curves:";
        for (const auto& page : pages->items())
            if (page->graph()->plot_count() == 0)
                failure << " '" << page->graph()->title().toStdString() << "'";
        return failure;
    }
};

TEST_P(profile_walk, every_profile_it_offers_goes_through_every_step_into_the_device) {
    const device_row& row = GetParam();
    // Attached before any thread sends a command.
    zov::testing::log_capture commands("connection_helper");
    zov::integration::engine_session session(true, zov::integration::simulated_devices_only());
    const zov::target_profile* device = session.lib->registry().find(row.model_id);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(session.open(device->model_name()));
    ASSERT_TRUE(session.measure(zov::integration::demonstration_microphone()));
    const std::string shot = QString::fromLatin1(row.model_id).replace(' ', '_').toStdString();
    const auto shot_name = [&](const char* step, int profile = -1) {
        QString name = QStringLiteral("profile_walk_%1_%2").arg(QString::fromStdString(shot), step);
        return profile < 0 ? name : name + QStringLiteral("_%1").arg(profile + 1);
    };

    back_end->document() = session.document;
    back_end->set_connection(session.holder);
    const std::vector<const zov::speaker_profile*> offered = session.document.settings->speaker_profiles;
    const std::vector<const zov::speaker_profile*> measured = session.document.speaker_profiles();
    ASSERT_FALSE(measured.empty());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < offered.size(); ++i)
        names.push_back("Walk" + std::to_string(i + 1));

    // Profiles: the user switches every profile on and names it.
    back_end->apply_current_state(APP_STATE::RUN_ZOV);
    back_end->set_current_run_zov_state(RUN_ZOV_STATE::SPEAKER_PROFILES, nullptr);
    ASSERT_TRUE(shows_step(RUN_ZOV_STATE::SPEAKER_PROFILES, nullptr));
    EXPECT_EQ(title(), QStringLiteral("Speaker Profile"));
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 5000));
    // The user zooms the grid out until every profile's page is in sight.
    const auto all_in_sight = [&] {
        render();
        for (QQuickItem* card : items("graphCard"))
            if (card->mapRectToScene(card->boundingRect()).bottom() >
                items("continue").front()->mapToScene({}).y())
                return false;
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return items("graphCard").size() == offered.size(); }, 10000));
    for (int i = 0; i < 5 && !all_in_sight(); ++i) {
        ASSERT_TRUE(click_named("zoomOut"));
        QTest::qWait(100);
    }
    ASSERT_TRUE(all_in_sight());

    const auto cards = items("graphCard");
    ASSERT_EQ(cards.size(), offered.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(offered[i]->name());
        const auto switches = items_in(cards[i], "switch");
        ASSERT_EQ(switches.size(), 1u);
        if (!switches[0]->property("checked").toBool())
            click(switches[0]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return switches[0]->property("checked").toBool(); }, 5000));
        const auto fields = items_in(cards[i], "textField");
        ASSERT_EQ(fields.size(), 1u);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fields[0]->isEnabled(); }, 5000));
        click(fields[0]);
        zov::testing::view_rig::key(*window, Qt::Key_A, Qt::ControlModifier);
        zov::testing::view_rig::type(*window, QString::fromStdString(names[i]));
        EXPECT_EQ(fields[0]->property("text").toString().toStdString(), names[i]);
    }
    // Each page draws the curves of the measurements its profile takes.
    ASSERT_TRUE(pages_drawn(back_end->current_screen()->property("settings").value<QAbstractListModel*>()));
    shoot(shot_name("profiles"));
    ASSERT_TRUE(click_named("continue"));

    // Each profile is enabled, with its own measurements or a measured profile's.
    ASSERT_TRUE(shows_step(RUN_ZOV_STATE::SPEAKER_ENABLES, nullptr));
    const zov::speaker_mapping& mapping = back_end->document().speaker_mapping;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        SCOPED_TRACE(offered[i]->name());
        EXPECT_TRUE(mapping.profile_enables.at(offered[i]));
        EXPECT_EQ(mapping.profile_names.at(offered[i]), names[i]);
        const zov::speaker_profile* source = mapping.source_measurements.at(offered[i]);
        const bool own = std::find(measured.begin(), measured.end(), offered[i]) != measured.end();
        EXPECT_EQ(source == offered[i], own);
        EXPECT_NE(std::find(measured.begin(), measured.end(), source), measured.end());
    }
    ASSERT_EQ(back_end->document().profile_progress.size(), offered.size());
    EXPECT_EQ(title(), QStringLiteral("Speaker Selection"));
    shoot(shot_name("selection"));
    ASSERT_TRUE(click_named("continue"));

    // Levels, then Targets, once for each profile in order.
    for (const RUN_ZOV_STATE step : {RUN_ZOV_STATE::LEVELS, RUN_ZOV_STATE::TARGETS}) {
        const char* step_name = step == RUN_ZOV_STATE::LEVELS ? "levels" : "targets";
        for (std::size_t i = 0; i < offered.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << step_name << " of " << offered[i]->name());
            ASSERT_TRUE(shows_step(step, offered[i]));
            EXPECT_EQ(title(),
                      step == RUN_ZOV_STATE::LEVELS ? QStringLiteral("Levels") : QStringLiteral("Targets"));
            shoot(shot_name(step_name, int(i)));
            ASSERT_TRUE(click_named("continue"));
        }
    }

    // The calculation of every profile, then the review, which offers the upload first.
    auto& prompt = back_end->prompt();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return back_end->run_zov_state() == RUN_ZOV_STATE::REVIEW || !error_shown().empty(); },
        int(std::chrono::milliseconds(calculation_limit).count())));
    ASSERT_EQ(error_shown(), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.active(); }, 10000));
    EXPECT_EQ(prompt.title(), QStringLiteral("Upload Available"));
    prompt.tertiary_button()->invoke_action(); // Review
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt.active(); }, 5000));
    for (const zov::speaker_profile* profile : offered)
        EXPECT_EQ(back_end->document().profile_progress.at(profile), zov::progress_stage::done)
            << profile->name();

    // The review of each profile, chosen in the header.
    auto* review = qobject_cast<zov3_qml_cpp::qreview_screen*>(back_end->current_screen());
    ASSERT_NE(review, nullptr);
    for (std::size_t i = 0; i < offered.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "review of " << offered[i]->name());
        const QString pill = QStringLiteral("headerProfiles_%1").arg(i);
        if (offered.size() > 1)
            ASSERT_TRUE(click_named(pill.toLatin1().constData()));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return back_end->document().current_profile == offered[i]; }, 10000));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !items("reviewPages").empty() && review->settings(); }, 10000));
        EXPECT_GT(review->settings()->rowCount(), 0);
        EXPECT_TRUE(pages_drawn(review->settings()));
        EXPECT_EQ(error_shown(), "");
        shoot(shot_name("review", int(i)));
    }

    // The upload: every profile reaches the device under its name, from its own results.
    for (const zov::speaker_profile* profile : offered)
        EXPECT_FALSE(back_end->document().rate_filters.at(profile).empty()) << profile->name();
    const std::size_t before_upload = commands.lines().size();
    ASSERT_TRUE(click_named("continue"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return prompt.active(); }, int(std::chrono::milliseconds(step_limit).count())));
    EXPECT_EQ(prompt.title(), QStringLiteral("Upload Completed")) << prompt.message().toStdString();
    shoot(shot_name("uploaded"));
    const std::vector<std::string> logged = commands.lines();
    const std::vector<std::string> sent(logged.begin() + std::ptrdiff_t(before_upload), logged.end());
    prompt.primary_button()->invoke_action();
    const auto was_sent = [&](const std::string& text) {
        return std::any_of(sent.begin(), sent.end(), [&](const std::string& line) {
            return line.starts_with("TX:") && line.find(text) != std::string::npos;
        });
    };
    if (row.sends_names)
        for (const std::string& name : names)
            EXPECT_TRUE(was_sent(name) || was_sent(zov::hex_encode(name, name.size()))) << name;
    back_end->set_connection(nullptr);
}

INSTANTIATE_TEST_SUITE_P(demonstration_devices, profile_walk, ::testing::ValuesIn(devices),
                         [](const auto& info) {
                             std::string name = info.param.model_id;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
} // namespace zov3_app
