// The main road through the real back end in demonstration mode, screen by
// screen as a user goes: the microphone, the measurement of the profile at
// every position, the calculation, the review and the upload into the
// simulated processor. And the measurement review shown at its step.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "tests/support/lib/demo_document.h"
#include "tests/support/lib/engine_session.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <set>
#include <string>

#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/measurement_position.h"
#include "qml_cpp/back_end/back_end_model_impl.h"
#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/screens/qcalculate_screen.h"
#include "qml_cpp/screens/qmeasurement_review_screen.h"
#include "qml_cpp/screens/qmeasurement_screen.h"
#include "qml_cpp/screens/qmicrophone_selection_screen.h"
#include "qml_cpp/screens/qupload_screen.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;
using R = RUN_ZOV_STATE;

// The real procedure, watched: after each curve has reached the screen,
// `after_curve` runs on the procedure's dispatcher thread.
class watched_measurement final : public zov::full_measurement_proc {
public:
    watched_measurement(std::unique_ptr<zov::full_measurement_proc> inner,
                        std::function<void(const zov::measurement_info&)> after_curve)
        : inner_(std::move(inner)), after_curve_(std::move(after_curve)) {}
    void start_measuring(callbacks&& cb) override {
        cb.on_measurement = [shown = std::move(cb.on_measurement), after = after_curve_](
                                zov::measurement_info info, const zov::CCurve& curve, double level) {
            shown(info, curve, level);
            after(info);
        };
        inner_->start_measuring(std::move(cb));
    }
    void resume() override { inner_->resume(); }
    void pause() override { inner_->pause(); }
    bool cancel() override { return inner_->cancel(); }

private:
    std::unique_ptr<zov::full_measurement_proc> inner_;
    std::function<void(const zov::measurement_info&)> after_curve_;
};

class MeasurementRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    back_end_model_impl::options road_options() {
        back_end_model_impl::options options;
        options.configuration_folder = folder.path().toStdString();
        options.procedures.full_measurement = [this](auto holder, auto microphone, const auto& context,
                                                     const auto& document, auto profile, const auto& curves,
                                                     const auto& delays, bool measure_delays) {
            return std::unique_ptr<zov::full_measurement_proc>(std::make_unique<watched_measurement>(
                zov::make_full_measurement_proc(holder, microphone, context, document, profile, curves,
                                                delays, measure_delays),
                [this](const zov::measurement_info& info) { on_curve_shown(info); }));
        };
        return options;
    }

    // Each position's picture once its curves are drawn, the speaker just measured lit.
    void on_curve_shown(const zov::measurement_info& info) {
        // Queued after the curve's plot, so the graph shows it.
        back_end->gui().run_sync([&] {
            const int k = info.position->index();
            positions_drawn.insert(k);
            titles.insert(back_end->run_zov_controller()
                              ->measurement_screen()
                              ->property("graph")
                              .value<qgraph*>()
                              ->title());
            rig.screenshot(QStringLiteral("measure_position_%1").arg(k));
        });
    }

    // Three positions measured, the fourth asked for: the auto-save and a save hold the three, in the
    // form a document keeps when measuring stopped half-way, and measuring it again starts at the fourth.
    void expect_three_positions_kept(qmeasurement_screen& measuring, const zov::speaker_profile* profile) {
        back_end->files().wait_for_auto_save();
        std::future<zov::file> read = back_end->files().open_auto_save();
        const zov::file kept = read.get();
        std::shared_ptr<const zov::persisted_file> shown;
        ASSERT_TRUE(measuring.shown_document([&](auto d) { shown = std::move(d); }));
        ASSERT_NE(shown, nullptr);
        const auto positions_of = [profile](const zov::file& document) {
            std::set<int> positions;
            if (const auto* measured = document.measurements.try_get(profile))
                for (const auto& [speaker, curves] : *measured)
                    for (const auto& [position, curve] : curves)
                        positions.insert(position->index());
            return positions;
        };
        for (const zov::file* document : {&kept, static_cast<const zov::file*>(shown.get())}) {
            EXPECT_EQ(document->profile_progress.at(profile), zov::progress_stage::measuring);
            EXPECT_EQ(positions_of(*document), (std::set<int>{1, 2, 3}));
            const zov::speaker_delays* delays = document->delays_ms.try_get(profile);
            const auto pending = document->pending_measurements(
                profile, document->measurements.at(profile), true, delays ? *delays : zov::speaker_delays{},
                document->measure_delays_ms);
            ASSERT_FALSE(pending.empty());
            EXPECT_EQ(pending.front().position->index(), 4);
        }
        // The open document itself gets them only when the measuring ends or is left.
        EXPECT_TRUE(positions_of(back_end->document()).empty());
    }

    template <class Screen> Screen* screen_at(qscreen_base* (qrun_zov_controller::*which)() const) {
        return qobject_cast<Screen*>((back_end->run_zov_controller()->*which)());
    }
    bool wait_for_state(R state, std::chrono::milliseconds limit = std::chrono::minutes(2)) {
        return view_rig::wait_until([&] { return back_end->run_zov_state() == state; }, limit);
    }

    QTemporaryDir folder;
    std::set<int> positions_drawn;
    std::set<QString> titles;
    // The back end outlives the views over its screens.
    std::unique_ptr<back_end_model_impl> back_end;
    view_rig rig;
};

TEST_F(MeasurementRoad, DemonstrationRunFromMicrophoneToUploadThroughTheBackEnd) {
    zov::integration::engine_session session(true, zov::integration::simulated_devices_only());
    ASSERT_TRUE(session.open("HUX pb"));
    back_end = std::make_unique<back_end_model_impl>(road_options());
    rig.set_context_property(QStringLiteral("back_end_singleton"), back_end.get());
    back_end->document() = session.document;
    const zov::speaker_profile* profile = back_end->document().profile_progress.items.front().first;
    back_end->document().current_profile = profile;
    back_end->set_connection(session.holder);
    back_end->set_file_path(folder.path().toStdString() + "/Living Room.zov3");

    // The microphone: the demonstration microphone is the only one listed.
    auto* microphones =
        screen_at<qmicrophone_selection_screen>(&qrun_zov_controller::microphone_selection_screen);
    ASSERT_NE(microphones, nullptr);
    back_end->set_current_run_zov_state(R::MICROPHONE_SELECTION);
    ASSERT_EQ(back_end->run_zov_state(), R::MICROPHONE_SELECTION);
    ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/shared/MicrophoneSelection.qml"),
                         {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(microphones)}}));
    ASSERT_TRUE(view_rig::wait_until([&] { return microphones->work_state() == qsub_screen::paused; }));
    ASSERT_EQ(microphones->microphones()->rowCount(), 1);
    ASSERT_TRUE(rig.click(QStringLiteral("selectMicrophone_0")));

    // The measurement: every position waits for Continue; prompts are answered as a user would.
    auto* measuring = screen_at<qmeasurement_screen>(&qrun_zov_controller::measurement_screen);
    ASSERT_NE(measuring, nullptr);
    ASSERT_TRUE(wait_for_state(R::MEASUREMENT));
    ASSERT_TRUE(back_end->microphone);
    ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/zov/measure/Measure.qml"),
                         {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(measuring)}}));
    std::set<int> positions_prompted;
    bool checked_position_4 = false;
    qprompt& prompt = back_end->prompt();
    while (measuring->work_state() != qsub_screen::completed) {
        ASSERT_TRUE(view_rig::wait_until(
            [&] {
                return prompt.active() || measuring->work_state() == qsub_screen::paused ||
                       measuring->work_state() == qsub_screen::completed;
            },
            std::chrono::minutes(3)))
            << measuring->status_message().toStdString();
        if (prompt.active()) {
            // A level or distance question: go on with what was measured.
            qbutton* go_on = prompt.secondary_button()->text().isEmpty() ? prompt.primary_button()
                                                                         : prompt.secondary_button();
            go_on->invoke_action();
        } else if (measuring->work_state() == qsub_screen::paused) {
            const QString status = measuring->status_message();
            if (status.startsWith(QStringLiteral("Measuring from position ")))
                positions_prompted.insert(status.section(' ', -1).toInt());
            if (status == QStringLiteral("Measuring from position 4") && !checked_position_4) {
                checked_position_4 = true;
                ASSERT_NO_FATAL_FAILURE(expect_three_positions_kept(*measuring, profile));
            }
            ASSERT_FALSE(measuring->has_error()) << measuring->current_message().toStdString();
            ASSERT_TRUE(rig.click(QStringLiteral("continue")));
        }
        view_rig::settle();
    }
    const auto& context = *back_end->document().measurement_metadata.measurement_context;
    const int positions = static_cast<int>(context.number_of_positions(profile));
    ASSERT_EQ(positions, 5);
    EXPECT_EQ(positions_prompted, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(checked_position_4);
    EXPECT_EQ(positions_drawn, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(titles,
              (std::set<QString>{"Position 1", "Position 2", "Position 3", "Position 4", "Position 5"}));
    EXPECT_FALSE(measuring->legend()->names().isEmpty());
    // Completed: the curves of every planned speaker and position are in the open document.
    for (const auto& entry : context.measurement_plan()) {
        if (entry.profile != profile)
            continue;
        const auto* curves =
            zov::find_nested_value(back_end->document().measurements, profile, entry.speaker);
        EXPECT_TRUE(curves && curves->contains(entry.position))
            << entry.speaker->name() << " " << entry.position->name();
    }
    EXPECT_GT(static_cast<int>(back_end->document().profile_progress.at(profile)),
              static_cast<int>(zov::progress_stage::measuring));
    rig.screenshot(QStringLiteral("measure_run_completed"));

    // Continue: on to the calculation (the wizard plans it before the review), which moves on by itself.
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    ASSERT_TRUE(wait_for_state(R::CALCULATING, std::chrono::seconds(10)));
    auto* calculating = screen_at<qcalculate_screen>(&qrun_zov_controller::calculate_screen);
    ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/zov/customization/Calculate.qml"),
                         {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(calculating)}}));
    ASSERT_TRUE(wait_for_state(R::REVIEW, std::chrono::minutes(6)));
    EXPECT_EQ(back_end->document().profile_progress.at(profile), zov::progress_stage::done);
    EXPECT_FALSE(back_end->document().rate_filters.empty());

    // The review offers the upload once; "Upload Now" takes it.
    ASSERT_TRUE(view_rig::wait_until([&] { return prompt.active(); }, std::chrono::seconds(10)));
    EXPECT_EQ(prompt.title(), QStringLiteral("Upload Available"));
    prompt.primary_button()->invoke_action();
    ASSERT_TRUE(wait_for_state(R::UPLOAD, std::chrono::seconds(10)));
    auto* uploading = screen_at<qupload_screen>(&qrun_zov_controller::upload_screen);
    ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/zov/Upload.qml"),
                         {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(uploading)},
                          {QStringLiteral("device"),
                           QVariant::fromValue<QObject*>(back_end->run_zov_controller()->device())}}));
    ASSERT_TRUE(view_rig::wait_until([&] { return prompt.active(); }, std::chrono::minutes(2)));
    EXPECT_EQ(prompt.title(), QStringLiteral("Upload Completed"));
    rig.screenshot(QStringLiteral("measure_road_uploaded"));
    prompt.primary_button()->invoke_action();
    ASSERT_TRUE(wait_for_state(R::REVIEW, std::chrono::seconds(10)));

    // The processor holds the correction's coefficient blocks and the name of the upload.
    session.document = back_end->document();
    EXPECT_TRUE(session.correction_valid());
    // Closing the connection saves the processor's state file.
    back_end->set_connection(nullptr);
    session.disconnect();
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(zov::integration::data_folder())) {
        if (entry.path().filename().string().ends_with("_demo.json")) {
            std::ifstream state_file(entry.path());
            const nlohmann::json state = nlohmann::json::parse(state_file, nullptr, false);
            if (state.dump().find("\"Living Room\"") != std::string::npos)
                names += entry.path().filename().string();
        }
    }
    EXPECT_FALSE(names.empty());
}

TEST_F(MeasurementRoad, TheMeasurementReviewIsItsOwnScreenAtItsStep) {
    back_end = std::make_unique<back_end_model_impl>(road_options());
    rig.set_context_property(QStringLiteral("back_end_singleton"), back_end.get());
    auto* review = screen_at<qmeasurement_review_screen>(&qrun_zov_controller::measurement_review_screen);
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/zov/measure/MeasurementReview.qml"),
                         {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(review)}}));
    back_end->document() = zov::integration::calculated_demo_document();
    const zov::speaker_profile* profile = back_end->document().profile_progress.items.front().first;
    back_end->set_current_run_zov_state(R::MEASUREMENT_REVIEW, profile);
    EXPECT_EQ(back_end->run_zov_state(), R::MEASUREMENT_REVIEW);
    EXPECT_EQ(back_end->current_screen(), review);
    // One page per measured position, drawn once every page is ready.
    ASSERT_TRUE(view_rig::wait_until([&] { return review->work_state() == qsub_screen::paused; }));
    ASSERT_NE(review->settings(), nullptr);
    EXPECT_EQ(review->settings()->rowCount(), 5);
    view_rig::settle();
    rig.screenshot(QStringLiteral("measurement_review_in_back_end"));

    // A new document replaces the open one: the step reads the new one (nothing measured, nothing shown).
    back_end->set_current_state(APP_STATE::LAUNCH);
    back_end->reset_workspace();
    back_end->document().current_profile = profile;
    review->activate();
    EXPECT_EQ(review->work_state(), qsub_screen::paused);
    EXPECT_EQ(review->settings(), nullptr);
    review->deactivate();
}

} // namespace
} // namespace zov3_qml_cpp
