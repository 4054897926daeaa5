// Discovery reports keep arriving from the procedure's own thread while the
// user leaves the screen: the list changes only on the GUI thread, reports
// after leaving change nothing, and a new visit starts empty.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <QTemporaryDir>

#include "qml_cpp/back_end/back_end_model_impl.h"
#include "qml_cpp/back_end/qdiscovery_screen.h"
#include "qml_cpp/back_end/tests/back_end_fixture.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp::testing {
namespace {

using zov::testing::view_rig;
using proc_t = zov::discovery_and_query_proc;

// Reports found, updated and (every other device) lost, as fast as it can, until cancelled.
class streaming_discovery final : public proc_t {
public:
    ~streaming_discovery() override { join(); }

    bool cancel() override {
        stop_ = true;
        return true;
    }
    void start_discovery(device_callback found, device_callback updated, device_callback lost,
                         std::function<void(err_t)>, std::function<void()>) override {
        std::lock_guard lock(mutex_);
        stop_ = false;
        finished_ = false;
        worker_ = std::thread([this, found, updated, lost] {
            for (int i = 0; !stop_; ++i) {
                auto device = std::make_shared<fake_device>();
                found(device);
                updated(device);
                if (i % 2)
                    lost(device);
                ++reports;
            }
            finished_ = true;
        });
    }
    std::function<bool()> connect(std::shared_ptr<const zov::dev_info_t>, bool, connect_callbacks) override {
        return [] { return false; };
    }
    bool is_idle() override { return finished_; }

    void join() {
        std::lock_guard lock(mutex_);
        if (worker_.joinable())
            worker_.join();
    }

    std::atomic<int> reports{0};

private:
    std::mutex mutex_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{true};
};

TEST(DiscoveryThreads, ReportsWhileTheUserLeavesEndWithAnEmptyListAndAFreshVisit) {
    QTemporaryDir folder;
    streaming_discovery discovery;
    back_end_model_impl::options options;
    options.configuration_folder = folder.path().toStdString();
    options.procedures.discovery = [&discovery] { return &discovery; };
    back_end_model_impl back_end(std::move(options));
    auto& screen = *qobject_cast<qdiscovery_screen*>(back_end.data_terminal_controller()->discovery_screen());

    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        back_end.set_current_state(APP_STATE::DATA_TERMINAL);
        back_end.set_current_data_terminal_state(DATA_TERMINAL_STATE::DISCOVERY);
        EXPECT_TRUE(screen.back_button()->enabled());
        const int before = discovery.reports;
        ASSERT_TRUE(view_rig::wait_until([&] { return discovery.reports > before + 50; }));
        EXPECT_GT(screen.device_list().count(), 0);

        screen.back_button()->invoke_action();
        EXPECT_FALSE(screen.back_button()->enabled());
        // The procedure's thread may be waiting for the GUI thread while it stops.
        ASSERT_TRUE(view_rig::wait_until([&] { return discovery.is_idle(); }));
        view_rig::settle();
        discovery.join();
        EXPECT_EQ(screen.device_list().count(), 0);
    }
}

} // namespace
} // namespace zov3_qml_cpp::testing
