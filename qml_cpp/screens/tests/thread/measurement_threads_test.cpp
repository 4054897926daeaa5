// The measurement step fed from a procedure thread, as the real procedure's
// dispatcher feeds it: curves handed over while that thread waits, prompts
// and the confirmation of a cancel posted; and a leave that waits for it.

#include <atomic>
#include <memory>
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
    callbacks cb;
    std::atomic<int> resumes{0};
    std::atomic<bool> stopping{false};
};

zov::CCurve flat(double level) {
    const std::vector<double> values(4, level);
    return zov::CCurve(values.size(), 0, 0, values.data());
}

TEST(MeasurementThreads, CurvesFromTheProcedureThreadReachTheDocumentOnlyAfterTheConfirmedStop) {
    zov::testing::test_owner owner;
    const zov::speaker_profile* profile = zov::basic_speaker_profile::profile_1();
    const zov::speaker* left = zov::basic_speaker::front_left();
    const zov::speaker* right = zov::basic_speaker::front_right();
    zov::persisted_file document;
    auto context = std::make_unique<zov::testing::test_measurement_context>();
    context->enabled.insert_or_assign(profile, std::vector<const zov::speaker*>{left, right});
    document.measurement_metadata.measurement_context = std::move(context);
    document.current_profile = profile;
    std::shared_ptr<zov::connection_holder> connection = zov::make_connection_holder(
        zov::connection_helper(std::make_shared<zov::testing::scripted_connection>()));
    auto microphone = std::make_shared<zov::microphone_handle>(
        nullptr, zov::mini_pals::acap::microphone_info{}, std::string(), std::string());
    threaded_measurement* proc = nullptr;
    qmeasurement_screen screen(owner,
                               {[&]() -> zov::persisted_file& { return document; }, &connection, &microphone,
                                [&](const auto&...) {
                                    auto made = std::make_unique<threaded_measurement>();
                                    proc = made.get();
                                    return std::unique_ptr<proc_t>(std::move(made));
                                },
                                [] {}, [] {}});
    owner.show(RUN_ZOV_STATE::MEASUREMENT);
    ASSERT_NE(proc, nullptr);
    const auto* first = zov::basic_measurement_position::position(1);
    const auto* second = zov::basic_measurement_position::position(2);

    zov::testing::procedure_thread thread;
    thread.run([&] { proc->cb.on_prompt({profile, left, first}, zov::region_of_room::FRONT); });
    ASSERT_TRUE(thread.wait_idle());
    ASSERT_EQ(screen.work_state(), qsub_screen::paused);
    screen.continue_button()->invoke_action();
    // The procedure's side of one position: curves while the GUI thread keeps turning.
    thread.run([&] {
        proc->cb.on_measurement({profile, left, first}, flat(70.0), 70.0);
        proc->cb.on_relative_delay({profile, left, first}, 1.5);
        proc->cb.on_prompt({profile, right, first}, zov::region_of_room::FRONT);
        proc->cb.on_measurement({profile, right, first}, flat(72.0), 72.0);
        proc->cb.on_prompt({profile, left, second}, zov::region_of_room::FRONT);
    });
    ASSERT_TRUE(thread.wait_idle());
    ASSERT_EQ(screen.work_state(), qsub_screen::paused);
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

} // namespace
} // namespace zov3_qml_cpp
