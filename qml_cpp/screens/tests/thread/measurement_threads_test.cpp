// The measurement step fed from a procedure thread, as the real procedure's
// dispatcher feeds it: curves handed over while that thread waits, prompts
// and the confirmation of a cancel posted; and a leave that waits for it.

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/measurement_position.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "qml_cpp/screens/qmeasurement_screen.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/device/test_profile.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using proc_t = zov::full_measurement_proc;

// Counts what the screen asks of it from the GUI thread; the test thread makes its callbacks.
class threaded_measurement final : public proc_t {
public:
    void start_measuring(callbacks&& given) override { cb = std::move(given); }
    void resume() override { ++resumes; }
    void pause() override {}
    bool cancel() override { return !stopping.exchange(true); }
    // As a procedure's, the destructor waits for its thread (here: a callback the
    // test marks), and notes when it had to give up.
    ~threaded_measurement() override {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (in_callback && *in_callback && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
        if (in_callback && *in_callback && hung)
            *hung = true;
    }
    callbacks cb;
    std::atomic<int> resumes{0};
    std::atomic<bool> stopping{false};
    std::atomic<bool>* in_callback = nullptr;
    std::atomic<bool>* hung = nullptr;
};

zov::CCurve flat(double level) {
    const std::vector<double> values(4, level);
    return zov::CCurve(values.size(), 0, 0, values.data());
}

// A profile of two speakers in a plain context, and the screen over it.
class MeasurementThreads : public ::testing::Test {
protected:
    MeasurementThreads() {
        auto context = std::make_unique<zov::testing::test_measurement_context>();
        context->enabled.insert_or_assign(profile, std::vector<const zov::speaker*>{left, right});
        document.measurement_metadata.measurement_context = std::move(context);
        document.current_profile = profile;
    }

    zov::testing::test_owner owner;
    const zov::speaker_profile* profile = zov::basic_speaker_profile::profile_1();
    const zov::speaker* left = zov::basic_speaker::front_left();
    const zov::speaker* right = zov::basic_speaker::front_right();
    const zov::measurement_position* first = zov::basic_measurement_position::position(1);
    const zov::measurement_position* second = zov::basic_measurement_position::position(2);
    zov::persisted_file document;
    std::shared_ptr<zov::connection_holder> connection = zov::make_connection_holder(
        zov::connection_helper(std::make_shared<zov::testing::scripted_connection>()));
    std::shared_ptr<zov::microphone_handle> microphone = std::make_shared<zov::microphone_handle>(
        nullptr, zov::mini_pals::acap::microphone_info{}, std::string(), std::string());
    threaded_measurement* proc = nullptr;
    std::unique_ptr<qmeasurement_screen> screen = std::make_unique<qmeasurement_screen>(
        owner, measurement_links{[this]() -> zov::persisted_file& { return document; },
                                 &connection,
                                 &microphone,
                                 [this](const auto&...) {
                                     auto made = std::make_unique<threaded_measurement>();
                                     proc = made.get();
                                     return std::unique_ptr<proc_t>(std::move(made));
                                 },
                                 [] {},
                                 [] {},
                                 {}});
    zov::testing::procedure_thread thread;
};

TEST_F(MeasurementThreads, CurvesFromTheProcedureThreadReachTheDocumentOnlyAfterTheConfirmedStop) {
    owner.show(RUN_ZOV_STATE::MEASUREMENT);
    ASSERT_NE(proc, nullptr);
    thread.run([&] { proc->cb.on_prompt({profile, left, first}, zov::region_of_room::FRONT); });
    ASSERT_TRUE(thread.wait_idle());
    ASSERT_EQ(screen->work_state(), qsub_screen::paused);
    screen->continue_button()->invoke_action();
    // The procedure's side of one position: curves while the GUI thread keeps turning.
    thread.run([&] {
        proc->cb.on_measurement({profile, left, first}, flat(70.0), 70.0);
        proc->cb.on_relative_delay({profile, left, first}, 1.5);
        proc->cb.on_prompt({profile, right, first}, zov::region_of_room::FRONT);
        proc->cb.on_measurement({profile, right, first}, flat(72.0), 72.0);
        proc->cb.on_prompt({profile, left, second}, zov::region_of_room::FRONT);
    });
    ASSERT_TRUE(thread.wait_idle());
    ASSERT_EQ(screen->work_state(), qsub_screen::paused);
    EXPECT_EQ(proc->resumes.load(), 2);

    owner.set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, nullptr);
    EXPECT_TRUE(proc->stopping.load());
    EXPECT_FALSE(document.measurements.contains(profile));
    thread.run([&] { proc->cb.on_canceled(); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_EQ(owner.current(), nullptr);
    const auto& kept = document.measurements.at(profile);
    EXPECT_EQ(kept.at(left).at(first), flat(70.0));
    EXPECT_EQ(kept.at(right).at(first), flat(72.0));
    EXPECT_DOUBLE_EQ(document.delays_ms.at(profile).at(left), 1.5);
}

TEST_F(MeasurementThreads, AScreenThatGoesWhileACurveIsOnItsWayLetsItThroughBeforeTheProcedureGoes) {
    owner.show(RUN_ZOV_STATE::MEASUREMENT);
    ASSERT_NE(proc, nullptr);
    std::atomic<bool> in_callback{true}, hung{false}, entered{false};
    proc->in_callback = &in_callback;
    proc->hung = &hung;
    auto hand = proc->cb.on_measurement;
    thread.run([&, hand] {
        entered = true;
        hand({profile, left, first}, flat(70.0), 70.0);
        in_callback = false;
    });
    while (!entered)
        std::this_thread::yield();
    // The program quits now: the screen goes while the procedure waits for the GUI thread.
    screen.reset();
    EXPECT_FALSE(hung);
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_FALSE(in_callback);
}

} // namespace
} // namespace zov3_qml_cpp
