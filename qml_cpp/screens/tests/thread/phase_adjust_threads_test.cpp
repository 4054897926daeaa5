// The phase adjustment's curve reports wait for the GUI thread. A screen that
// goes while a report waits must let the procedure's thread go, or the GUI
// thread, waiting for that thread to end, would wait for ever.

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "core/speaker.h"
#include "qml_cpp/screens/qphase_adjust_screen.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using proc_t = zov::auto_phase_calibrator_proc;

// Its curve report runs on a thread of its own, which the destructor joins
// as a real procedure waits for its task.
class threaded_calibrator final : public proc_t {
public:
    ~threaded_calibrator() override {
        if (worker.joinable())
            worker.join();
    }
    void start_measuring(std::function<void()>, curve_callback first, curve_callback,
                         std::function<void(err_t)>, std::function<void()>, std::function<void()>,
                         std::function<void(phase_filter_dictionary)>) override {
        on_first = std::move(first);
    }
    void resume() override {}
    void pause() override {}
    bool cancel() override { return true; }
    void report_curve() {
        worker = std::thread([this] {
            const zov::CCurve curve;
            calling = true;
            on_first(zov::basic_speaker::subwoofer(), curve, 70.0, 0.0);
        });
    }

    curve_callback on_first;
    std::thread worker;
    std::atomic<bool> calling{false};
};

TEST(PhaseAdjustThreads, AScreenThatGoesWhileACurveWaitsLetsTheProcedureGo) {
    zov::testing::test_owner owner;
    zov::persisted_file document;
    std::shared_ptr<zov::connection_holder> connection;
    std::shared_ptr<zov::microphone_handle> microphone;
    threaded_calibrator* proc = nullptr;
    auto screen = std::make_unique<qphase_adjust_screen>(
        owner,
        phase_adjust_links{&connection, &microphone, [&]() -> zov::persisted_file& { return document; },
                           [&](auto, auto, const zov::file*) {
                               auto made = std::make_unique<threaded_calibrator>();
                               proc = made.get();
                               return std::unique_ptr<proc_t>(std::move(made));
                           }});
    owner.show(RUN_ZOV_STATE::PHASE_ADJUST);
    ASSERT_NE(proc, nullptr);
    proc->report_curve();
    // The GUI thread turns no events: the report cannot be plotted.
    while (!proc->calling)
        std::this_thread::yield();
    owner.show(RUN_ZOV_STATE::REVIEW);
    // Returns once the procedure's thread has ended.
    screen.reset();
    EXPECT_FALSE(owner.prompt().active());
}

} // namespace
} // namespace zov3_qml_cpp
