// The back end as the program builds it, engine library included: in
// demonstration mode its discovery lists the simulated devices, and over the
// network (here a receiver served on 127.0.0.1) it finds real ones.

#include <gtest/gtest.h>

// Before Qt, whose "slots" keyword these headers use as a name.
#include "device/demo/demo_receiver.h"
#include "tests/support/pals/demo_device_server.h"
#include "tests/support/pals/loopback_transports.h"

#include <memory>

#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/start_up.h"
#include "core/log_helper.h"
#include "qml_cpp/back_end/qdiscovery_screen.h"
#include "qml_cpp/module/qml_types.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_app {
namespace {

using zov::testing::view_rig;
using zov3_qml_cpp::APP_STATE;
using zov3_qml_cpp::RUN_ZOV_STATE;

struct program_discovery : ::testing::Test {
    void SetUp() override {
        zov3_qml_cpp::init_qml_resources();
        // Where the program logs; the simulated devices keep their state files there too.
        zov::logging_early_initialize(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    }
    void TearDown() override {
        if (!back_end)
            return;
        // The search stops, and its last reports are handled, before the back end goes.
        back_end->set_current_state(APP_STATE::LAUNCH, {});
        view_rig::wait_until([this] { return back_end->library()->discovery_and_query_proc()->is_idle(); });
        view_rig::settle();
    }

    void start(bool demonstration, uint16_t discovery_port) {
        settings = std::make_unique<zov::app_settings_controller>(folder.path().toStdString());
        zov::app_settings& stored = settings->load();
        stored.is_first_time_launch = false;
        stored.is_demo_mode = demonstration;
        settings->save();
        back_end = make_back_end(*settings, zov::testing::loopback_transports(discovery_port));
        ASSERT_NE(back_end->library(), nullptr);
        back_end->set_current_state(APP_STATE::RUN_ZOV, {});
        back_end->set_current_run_zov_state(RUN_ZOV_STATE::DISCOVERY);
    }
    zov3_qml_cpp::qdiscovery_screen& discovery() {
        return *qobject_cast<zov3_qml_cpp::qdiscovery_screen*>(
            back_end->run_zov_controller()->discovery_screen());
    }
    int demonstration_devices() {
        int count = 0;
        for (const auto& handle : discovery().device_list().items())
            count += handle->device<zov::dev_info_t>()->is_state_3() ? 1 : 0;
        return count;
    }

    QTemporaryDir folder;
    std::unique_ptr<zov::app_settings_controller> settings;
    std::unique_ptr<zov3_qml_cpp::back_end> back_end;
};

TEST_F(program_discovery, demonstration_mode_lists_the_simulated_devices_beside_a_network_receiver) {
    zov::testing::demo_device_server receiver{
        std::shared_ptr<zov::device_shim::device_shim>(
            zov::device_shim::device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false)),
        {}};
    start(true, receiver.discovery_port());
    view_rig rig;
    ASSERT_TRUE(rig.load("qrc:/views/shared/Discovery.qml",
                         {{"screen", QVariant::fromValue<QObject*>(&discovery())}}));
    // Every simulated device (subwoofers, receivers, processor, amplifier) and the served receiver.
    ASSERT_TRUE(view_rig::wait_until(
        [&] { return demonstration_devices() >= 7 && discovery().device_list().count() >= 8; },
        std::chrono::seconds(15)));
    bool served = false;
    for (const auto& handle : discovery().device_list().items())
        served = served || handle->path() == "127.0.0.1";
    EXPECT_TRUE(served);
    view_rig::settle();
    rig.screenshot("program_discovery_demonstration");
}

TEST_F(program_discovery, without_demonstration_mode_only_the_network_receiver_is_listed) {
    zov::testing::demo_device_server receiver{
        std::shared_ptr<zov::device_shim::device_shim>(
            zov::device_shim::device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false)),
        {}};
    start(false, receiver.discovery_port());
    ASSERT_TRUE(view_rig::wait_until([&] { return discovery().device_list().count() == 1; },
                                     std::chrono::seconds(10)));
    EXPECT_EQ(discovery().device_list().items().front()->path(), "127.0.0.1");
    EXPECT_EQ(demonstration_devices(), 0);
}

TEST_F(program_discovery, the_back_end_ends_cleanly_while_the_search_still_reports) {
    start(true, 0);
    ASSERT_TRUE(view_rig::wait_until([&] { return demonstration_devices() >= 1; }, std::chrono::seconds(15)));
    // Gone in the middle of the search: its threads are released, not waited on forever.
    back_end.reset();
}

} // namespace
} // namespace zov3_app
