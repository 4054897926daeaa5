// The microphone step of the wizard and of the quick measurement as a user
// meets it over the real back end in demonstration mode: the back end's own
// screen lists the demonstration microphone, and picking it moves on.

#include <memory>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/tests/back_end_fixture.h"
#include "qml_cpp/screens/qmicrophone_selection_screen.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"

namespace zov3_qml_cpp::testing {
namespace {

using zov::testing::view_rig;

// Stands in for the quick measurement the next step starts: it only keeps the microphone it was given.
class idle_quick_measurement final : public zov::quick_measurement_proc {
public:
    // The callback is dropped, so a caller waiting to hear that preparation ended is never told.
    void prepare(std::function<void()>) override {}
    // Calls back before returning: there is nothing to take down, and a caller waiting for the end
    // of the cleanup must still hear of it.
    void cleanup(std::function<void()> done) override { done(); }
    std::vector<const zov::speaker_profile*> speaker_profiles() const override { return {}; }
    std::vector<const zov::speaker*> speakers(const zov::speaker_profile*) const override { return {}; }
    bool profile_flag(const zov::speaker_profile*) const override { return false; }
    void start(bool, const zov::speaker_profile*, const zov::speaker*) override {}
    bool cancel() override { return true; }
    void resume() override {}
    void pause() override {}
};

// Gives each test its own back end on its own temporary folder, joined to a demonstration
// connection, with the measurement replaced by the idle one.
class MicrophoneStep : public ::testing::Test {
protected:
    // Runs once, before the first test's fixture and its view_rig member are built.
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    void SetUp() override {
        back_end_model_impl::options options;
        options.configuration_folder = folder.path().toStdString();
        // Of the five arguments only the second, the microphone, is kept, for the test to compare
        // later.
        options.procedures.quick_measurement = [this](auto, auto microphone, auto, auto, auto) {
            measured_with = std::move(microphone);
            return std::make_shared<idle_quick_measurement>();
        };
        owner = std::make_unique<back_end>(std::move(options));
        // Set before any view is loaded, so that QML finds the name when its bindings are first
        // evaluated.
        rig.set_context_property(QStringLiteral("back_end_singleton"), owner.get());
        auto connection = open_connection();
        // Marked as demonstration before the back end receives it, so it is never seen there as an
        // ordinary connection.
        connection->is_demo = true;
        owner->set_connection(connection);
    }
    // Runs while the rig and the back end both still exist; the members are destroyed only
    // afterwards.
    void TearDown() override { owner->set_current_state(APP_STATE::LAUNCH); }

    // Shows the step's view over the screen and picks the one microphone listed.
    void pick_the_demo_microphone(qscreen_base* step, const QString& picture) {
        auto* screen = qobject_cast<qmicrophone_selection_screen*>(step);
        // A failed ASSERT here leaves only this helper; the test body that called it carries on.
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/shared/MicrophoneSelection.qml"),
                             {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen)}}));
        // The rows are counted only after the work has paused, since the list may not be complete
        // before that.
        ASSERT_TRUE(view_rig::wait_until([&] { return screen->work_state() == qsub_screen::paused; }));
        ASSERT_EQ(screen->microphones()->rowCount(), 1);
        rig.screenshot(picture);
        ASSERT_TRUE(rig.click(QStringLiteral("selectMicrophone_0")));
        // The click may take effect later, and the next line dereferences the microphone, so it
        // must be set first.
        ASSERT_TRUE(view_rig::wait_until([&] { return owner->microphone != nullptr; }));
        EXPECT_EQ(owner->microphone->info().source, zov::mini_pals::acap::source_demo);
    }

    QTemporaryDir folder;
    std::unique_ptr<back_end> owner;
    // Null until the back end asks the factory in SetUp for a quick measurement.
    std::shared_ptr<zov::microphone_handle> measured_with;
    // Declared last, so destroyed first: its views go before the back end they point to.
    view_rig rig;
};

TEST_F(MicrophoneStep, TheWizardListsTheDemoMicrophoneAndPickingItLeavesTheStep) {
    owner->set_current_run_zov_state(RUN_ZOV_STATE::MICROPHONE_SELECTION);
    // Confirms that the step was entered directly, without the ones before it.
    ASSERT_EQ(owner->run_zov_state(), RUN_ZOV_STATE::MICROPHONE_SELECTION);
    pick_the_demo_microphone(owner->run_zov_controller()->microphone_selection_screen(),
                             QStringLiteral("wizard_microphone_selection_demo"));
    EXPECT_TRUE(
        view_rig::wait_until([&] { return owner->run_zov_state() != RUN_ZOV_STATE::MICROPHONE_SELECTION; }));
}

TEST_F(MicrophoneStep, QuickMeasureListsTheDemoMicrophoneAndMeasuresWithIt) {
    owner->set_current_quick_measure_state(QUICK_MEASURE_STATE::MICROPHONE_SELECTION);
    ASSERT_EQ(owner->quick_measure_state(), QUICK_MEASURE_STATE::MICROPHONE_SELECTION);
    pick_the_demo_microphone(owner->run_quick_measure_controller()->microphone_selection_screen(),
                             QStringLiteral("quick_measure_microphone_selection_demo"));
    ASSERT_TRUE(view_rig::wait_until(
        [&] { return owner->quick_measure_state() == QUICK_MEASURE_STATE::QUICK_MEASURE; }));
    // Compares pointers: the measurement must get the very handle that was picked, not an equal
    // one.
    EXPECT_EQ(measured_with, owner->microphone);
}

} // namespace
} // namespace zov3_qml_cpp::testing
