// The discovery screens as a user meets them: the views over the real back
// end, fed by the library's discovery procedure with the simulated devices,
// and by a fake procedure thread for what those devices never do.

#include <gtest/gtest.h>

// Before Qt, whose "slots" keyword these headers use as a name.
#include "device/demo/demo_receiver.h"
#include "file_management/app_settings_controller.h"
#include "lib/zov_lib_impl.h"
#include "tests/support/pals/demo_device_server.h"
#include "tests/support/pals/loopback_transports.h"

#include <memory>
#include <optional>
#include <string>

#include <QAccessible>
#include <QQuickItem>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "calculations/measurement_metadata.h"
#include "core/dispatch_queue.h"
#include "core/log_helper.h"
#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/back_end_model_impl.h"
#include "qml_cpp/back_end/qconnecting_screen.h"
#include "qml_cpp/back_end/qdiscovery_screen.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"

namespace zov3_qml_cpp::testing {
namespace {

using R = RUN_ZOV_STATE;
using zov::testing::procedure_thread;
using zov::testing::view_rig;

// A device as discovery reports it, every answer given by the test.
struct listed_device final : zov::dev_info_t {
    std::string friendly = "Den", model = "Model", brand = "Brand", serial = "SN1", address = "10.0.0.2";
    bool demo = false, firmware = false, pairing = false, measures = true;
    // Snapshots with the same id are one device.
    int id = 0;

    std::string_view friendly_name() const override { return friendly; }
    std::string_view model_name() const override { return model; }
    std::string_view brand_name() const override { return brand; }
    std::string_view serial_number() const override { return serial; }
    std::string_view path() const override { return address; }
    bool is_state_3() const override { return demo; }
    bool has_firmware_manager() const override { return firmware; }
    bool has_secondary_manager() const override { return pairing; }
    bool profile_flag() const override { return measures; }
    bool same_device(const zov::dev_info_t& other) const override {
        const auto* listed = dynamic_cast<const listed_device*>(&other);
        return listed && listed->id == id;
    }
};

std::shared_ptr<const zov::dev_info_t> device(listed_device d) {
    return std::make_shared<listed_device>(std::move(d));
}

QStringList names(const qdiscovery_screen& screen) {
    QStringList out;
    for (const auto& handle : screen.device_list().items())
        out << handle->friendly_name();
    return out;
}

// The library searching only the simulated devices of demonstration mode,
// or, given a loopback server's discovery port, only the network on 127.0.0.1.
struct demo_library {
    zov::testing::temp_folder folder{"discovery"};
    zov::async_dispatch_queue dispatcher;
    std::unique_ptr<zov::zov_lib_impl> lib;

    // With `with_demo`, the simulated devices are searched beside the loopback network.
    explicit demo_library(uint16_t loopback_discovery_port = 0, bool with_demo = false) {
        dispatcher.start();
        zov::zov_lib_impl::seams seams;
        seams.make_finder = zov::testing::loopback_transports(loopback_discovery_port);
        lib = std::make_unique<zov::zov_lib_impl>(&dispatcher, folder.path() + "/firmware", std::move(seams));
        lib->set_demo_mode(loopback_discovery_port == 0 || with_demo);
    }
    zov::discovery_and_query_proc* discovery() const {
        return lib ? lib->discovery_and_query_proc() : nullptr;
    }

    // Ends the library before a back end that searched through it, as the back end does with a
    // library of its own: its GUI context goes quiet first, so a report still on its way
    // returns at once instead of reaching the context after the back end has gone.
    void end_before(back_end_core& back_end) {
        back_end.set_current_state(APP_STATE::LAUNCH);
        back_end.gui().shutdown();
        lib.reset();
    }
};

// The simulated receiver served on 127.0.0.1, as zov-demo-server serves it.
struct served_receiver {
    zov::testing::demo_device_server server{
        std::shared_ptr<zov::device_shim::device_shim>(
            zov::device_shim::device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false)),
        {}};
};

// Logging is set up once per process; the simulated devices keep their state files in its folder.
struct logging_ready {
    logging_ready() {
        static zov::testing::temp_folder log_folder{"discovery_log"};
        zov::logging_early_initialize(log_folder.path());
    }
};

struct DiscoveryScreen : ::testing::Test {
    logging_ready logging;
    QTemporaryDir folder;
    std::optional<served_receiver> served;
    demo_library library;
    std::unique_ptr<back_end_model_impl> back_end;

    explicit DiscoveryScreen(bool over_network = false, bool with_demo = false)
        : served(over_network ? std::make_optional<served_receiver>() : std::nullopt),
          library(over_network ? served->server.discovery_port() : 0, with_demo) {
        zov::testing::prepare_views();
        back_end_model_impl::options options;
        options.configuration_folder = folder.path().toStdString();
        options.procedures.discovery = [this] { return library.discovery(); };
        back_end = std::make_unique<back_end_model_impl>(std::move(options));
    }
    ~DiscoveryScreen() override {
        // The search stops, and its last reports are dropped, before the back end goes.
        if (library.lib)
            library.end_before(*back_end);
        view_rig::settle();
    }

    qdiscovery_screen& wizard_discovery() {
        return *qobject_cast<qdiscovery_screen*>(back_end->run_zov_controller()->discovery_screen());
    }
    void open_wizard() {
        back_end->set_current_state(APP_STATE::RUN_ZOV);
        back_end->set_current_run_zov_state(R::DISCOVERY);
        ASSERT_EQ(back_end->current_screen(), &wizard_discovery());
    }
};

TEST_F(DiscoveryScreen, SimulatedDevicesAreListedAndPickingOneConnectsTheWizard) {
    open_wizard();
    auto& screen = wizard_discovery();
    view_rig rig;
    ASSERT_TRUE(
        rig.load("qrc:/views/shared/Discovery.qml", {{"screen", QVariant::fromValue<QObject*>(&screen)}}));
    ASSERT_TRUE(rig.find("searching") || screen.device_list().count() > 0);
    // Every simulated device: the subwoofers, receivers, processor and amplifier.
    ASSERT_TRUE(
        view_rig::wait_until([&] { return screen.device_list().count() >= 7; }, std::chrono::seconds(10)))
        << names(screen).join(", ").toStdString();
    view_rig::settle();
    for (const auto& handle : screen.device_list().items())
        EXPECT_TRUE(handle->device<zov::dev_info_t>()->is_state_3());
    EXPECT_EQ(rig.find("searching"), nullptr);
    rig.screenshot("discovery_demo_devices");
    // A screen reader tells the rows apart as a sighted user does: friendly name, brand and model.
    QSet<QString> heard;
    for (int index = 0; index < screen.device_list().count(); ++index) {
        QQuickItem* row = rig.find("device_" + QString::number(index));
        ASSERT_NE(row, nullptr) << index;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(row);
        ASSERT_NE(iface, nullptr) << index;
        const auto& handle = *screen.device_list().items()[static_cast<std::size_t>(index)];
        EXPECT_EQ(iface->text(QAccessible::Name),
                  handle.friendly_name() + ", " + handle.brand_name() + " " + handle.model_name());
        heard.insert(iface->text(QAccessible::Name));
    }
    EXPECT_EQ(heard.size(), screen.device_list().count());

    // The generation-3 receiver among them.
    const int row = static_cast<int>(names(screen).indexOf("Demo_NANO"));
    const auto& items = screen.device_list().items();
    ASSERT_GE(row, 0) << names(screen).join(", ").toStdString();
    const auto picked = items[static_cast<std::size_t>(row)]->device<zov::dev_info_t>();
    ASSERT_TRUE(rig.click("device_" + QString::number(row)));
    EXPECT_EQ(back_end->run_zov_state(), R::CONNECTING);
    // The same device, though an update may have replaced its snapshot meanwhile.
    ASSERT_TRUE(back_end->selected_device);
    EXPECT_TRUE(back_end->selected_device->same_device(*picked));
    EXPECT_EQ(back_end->document().info.model_name, picked->model_name());
    EXPECT_EQ(back_end->run_zov_controller()->device()->friendly_name().toStdString(),
              picked->friendly_name());
    // Left: the list is empty and Back stays off until the next visit.
    EXPECT_EQ(screen.device_list().count(), 0);
    EXPECT_FALSE(screen.back_button()->enabled());

    // The connecting step connects to the simulated receiver and stores its context in the document.
    auto* connecting = qobject_cast<qconnecting_screen*>(back_end->run_zov_controller()->connecting_screen());
    ASSERT_EQ(back_end->current_screen(), connecting);
    const auto before = zov::measurement_metadata::now_ticks();
    ASSERT_TRUE(view_rig::wait_until([&] { return connecting->work_state() == qsub_screen::completed; },
                                     std::chrono::seconds(20)))
        << connecting->message().toStdString();
    const auto& metadata = back_end->document().measurement_metadata;
    EXPECT_NE(metadata.measurement_context, nullptr);
    EXPECT_FALSE(metadata.model_name.empty());
    EXPECT_GE(metadata.measurement_date, before - 10'000'000);
    EXPECT_EQ(connecting->message(), "Connection Complete");
    EXPECT_NE(back_end->connection, nullptr);

    // Continue counts down 5 s, then moves the wizard on.
    auto* next = connecting->continue_button();
    EXPECT_EQ(next->remaining(), 5);
    for (int second = 0; second < 5; ++second)
        QMetaObject::invokeMethod(next, "update_1000_ms");
    view_rig::settle();
    EXPECT_NE(back_end->run_zov_state(), R::CONNECTING);
}

TEST_F(DiscoveryScreen, EachWorkflowListsOnlyTheDevicesThatSuitIt) {
    const listed_device plain{};
    listed_device demo = plain, updatable = plain, demo_updatable = plain, pairs = plain, no_measure = plain;
    demo.friendly = "demo", demo.demo = true;
    updatable.friendly = "updatable", updatable.firmware = true;
    demo_updatable.friendly = "demo updatable", demo_updatable.firmware = true, demo_updatable.demo = true;
    pairs.friendly = "pairs", pairs.pairing = true, pairs.measures = false;
    no_measure.friendly = "no measure", no_measure.measures = false;
    const listed_device all[] = {plain, demo, updatable, demo_updatable, pairs, no_measure};
    struct row {
        QObject* controller;
        QStringList listed;
    };
    const row rows[] = {
        {back_end->run_zov_controller(), {"demo updatable", "demo", "Den", "updatable"}},
        {back_end->reset_equalization_controller(), {"demo updatable", "demo", "Den", "updatable"}},
        {back_end->firmware_update_controller(), {"updatable"}},
        {back_end->pairing_tool_controller(), {"pairs"}},
        {back_end->data_terminal_controller(),
         {"demo updatable", "demo", "Den", "updatable", "pairs", "no measure"}},
    };
    procedure_thread proc;
    for (const auto& r : rows) {
        auto* screen = r.controller->property("discovery_screen").value<qdiscovery_screen*>();
        ASSERT_NE(screen, nullptr);
        SCOPED_TRACE(r.controller->metaObject()->className());
        for (const auto& d : all)
            proc.run([screen, dev = device(d)] { screen->item_found(dev); });
        ASSERT_TRUE(proc.wait_idle());
        EXPECT_EQ(names(*screen), r.listed);
        screen->deactivate();
        EXPECT_EQ(screen->device_list().count(), 0);
    }
}

// Simulated devices never offer a firmware update or pairing: in demonstration mode the searches of
// those two tools say, while they search, that they need a real device; no other search does, and
// outside demonstration mode neither does.
TEST_F(DiscoveryScreen, InDemonstrationModeTheFirmwareAndPairingSearchesSayTheyNeedARealDevice) {
    QTemporaryDir demo_folder;
    {
        zov::app_settings_controller stored(demo_folder.path().toStdString());
        stored.current.is_demo_mode = true;
        stored.save();
    }
    back_end_model_impl::options options;
    options.configuration_folder = demo_folder.path().toStdString();
    back_end_model_impl demo_back_end(std::move(options));
    const auto discovery = [](QObject* controller) {
        return controller->property("discovery_screen").value<qdiscovery_screen*>();
    };
    struct row {
        QObject* controller;
        bool notice;
        QObject* outside_demo;
    };
    const row rows[] = {
        {demo_back_end.firmware_update_controller(), true, back_end->firmware_update_controller()},
        {demo_back_end.pairing_tool_controller(), true, back_end->pairing_tool_controller()},
        {demo_back_end.run_zov_controller(), false, back_end->run_zov_controller()},
        {demo_back_end.data_terminal_controller(), false, back_end->data_terminal_controller()},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.controller->metaObject()->className());
        qdiscovery_screen* screen = discovery(r.controller);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->demo_notice().isEmpty(), !r.notice);
        EXPECT_TRUE(discovery(r.outside_demo)->demo_notice().isEmpty());
        if (!r.notice)
            continue;
        view_rig rig;
        ASSERT_TRUE(
            rig.load("qrc:/views/shared/Discovery.qml", {{"screen", QVariant::fromValue<QObject*>(screen)}}));
        QQuickItem* notice = rig.find("demoNotice");
        ASSERT_NE(notice, nullptr);
        EXPECT_NE(rig.find("searching"), nullptr);
        EXPECT_EQ(notice->property("text").toString(), screen->demo_notice());
        EXPECT_FALSE(notice->property("truncated").toBool());
        rig.screenshot(QStringLiteral("discovery_demo_notice_%1")
                           .arg(r.controller == rows[0].controller ? "firmware" : "pairing"));
    }
}

TEST_F(DiscoveryScreen, TheDataTerminalEntryOfTheMenuOpensItsDiscoveryWhichSearches) {
    zov3_qml_cpp::back_end::options options;
    options.configuration_folder = folder.path().toStdString();
    options.procedures.discovery = [this] { return library.discovery(); };
    zov3_qml_cpp::back_end menu_user(std::move(options));
    menu_user.go_to_data_terminal();
    EXPECT_EQ(menu_user.current_state(), APP_STATE::DATA_TERMINAL);
    auto* screen = qobject_cast<qdiscovery_screen*>(menu_user.data_terminal_controller()->discovery_screen());
    ASSERT_EQ(menu_user.current_screen(), screen);
    EXPECT_TRUE(
        view_rig::wait_until([&] { return screen->device_list().count() >= 7; }, std::chrono::seconds(10)));
    library.end_before(menu_user);
    view_rig::settle();
}

TEST_F(DiscoveryScreen, UpdatesAndLossesReachOnlyTheListedDevice) {
    auto& screen = wizard_discovery();
    const auto shown = device({});
    listed_device hidden_spec;
    hidden_spec.measures = false, hidden_spec.id = 1;
    const auto hidden = device(hidden_spec);
    listed_device renamed_spec;
    renamed_spec.friendly = "<b>Renamed</b>";
    const auto renamed_snapshot = device(renamed_spec);
    procedure_thread proc;
    proc.run([&] { screen.item_found(shown); });
    proc.run([&] { screen.item_found(hidden); });
    proc.run([&] { screen.item_updated(hidden); });
    proc.run([&] { screen.item_lost(hidden); });
    ASSERT_TRUE(proc.wait_idle());
    ASSERT_EQ(names(screen), QStringList{"Den"});

    // An update arrives as a new snapshot of the same device; its row shows it.
    auto* handle = screen.device_list().items().front().get();
    QSignalSpy renamed(handle, &qt_device_handle::friendly_name_changed);
    proc.run([&] { screen.item_updated(renamed_snapshot); });
    ASSERT_TRUE(proc.wait_idle());
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(names(screen), QStringList{"<b>Renamed</b>"});

    // A device name holding markup shows literally.
    view_rig rig;
    ASSERT_TRUE(
        rig.load("qrc:/views/shared/Discovery.qml", {{"screen", QVariant::fromValue<QObject*>(&screen)}}));
    auto* name = rig.find("deviceName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), "<b>Renamed</b>");
    EXPECT_EQ(name->property("textFormat").toInt(), Qt::PlainText);

    // A loss named by another snapshot of the device removes its row.
    proc.run([&] { screen.item_lost(shown); });
    ASSERT_TRUE(proc.wait_idle());
    EXPECT_EQ(screen.device_list().count(), 0);
}

// Which rows say what tells them apart, as devices come and go: only rows that would read the
// same, name, brand and model.
TEST_F(DiscoveryScreen, OnlyRowsThatShareANameSayWhatTellsThemApart) {
    auto& screen = wizard_discovery();
    procedure_thread proc;
    const auto found = [&](listed_device d) {
        auto made = device(std::move(d));
        proc.run([&screen, made] { screen.item_found(made); });
        EXPECT_TRUE(proc.wait_idle());
        return made;
    };
    const auto marks = [&] {
        QStringList out;
        for (const auto& handle : screen.device_list().items())
            out << handle->friendly_name() + "|" + handle->distinction();
        return out;
    };
    listed_device den;
    found(den);
    EXPECT_EQ(marks(), QStringList{"Den|"});
    listed_device other_name;
    other_name.friendly = "Hall", other_name.id = 1;
    found(other_name);
    // A Den of another model reads differently already.
    listed_device other_model;
    other_model.model = "Other", other_model.id = 4;
    const auto other_model_made = found(other_model);
    EXPECT_EQ(marks(), (QStringList{"Den|", "Hall|", "Den|"}));
    proc.run([&] { screen.item_lost(other_model_made); });
    ASSERT_TRUE(proc.wait_idle());
    // A second Den at another address, then a third at the first one's address: the
    // address alone no longer tells those two apart, their serial numbers do.
    listed_device second;
    second.id = 2, second.address = "10.0.0.3", second.serial = "SN2";
    const auto second_made = found(second);
    EXPECT_EQ(marks(), (QStringList{"Den|10.0.0.2", "Hall|", "Den|10.0.0.3"}));
    listed_device third;
    third.id = 3, third.serial = "SN3";
    const auto third_made = found(third);
    EXPECT_EQ(marks(), (QStringList{"Den|10.0.0.2 SN1", "Hall|", "Den|10.0.0.3", "Den|10.0.0.2 SN3"}));
    // Once the others have gone, the last Den says nothing more.
    proc.run([&] { screen.item_lost(second_made); });
    proc.run([&] { screen.item_lost(third_made); });
    ASSERT_TRUE(proc.wait_idle());
    EXPECT_EQ(marks(), (QStringList{"Den|", "Hall|"}));
}

TEST_F(DiscoveryScreen, ErrorsShowTheirPrompt) {
    auto& screen = wizard_discovery();
    struct row {
        int err;
        QString title, message;
    };
    const row rows[] = {
        {1, "Network Error", "A network error has occurred. Please check your network connections."},
        {2, "Connection Error", "Unable to connect to the device"},
        {3, "Internal Error", "An internal error has occurred"},
        {4, "Update Error", "Unable to update the device"},
        {9, "", ""},
    };
    procedure_thread proc;
    for (const auto& r : rows) {
        proc.run([&] { screen.error(static_cast<zov::discovery_and_query_proc::err_t>(r.err)); });
        ASSERT_TRUE(proc.wait_idle());
        EXPECT_EQ(back_end->prompt().title(), r.title);
        EXPECT_EQ(back_end->prompt().message(), r.message);
        EXPECT_EQ(back_end->prompt().primary_button()->text(), "OK");
        back_end->prompt().close();
    }
}

TEST_F(DiscoveryScreen, ReconnectingListsOnlyTheDocumentsBrandAndModel) {
    auto* controller = back_end->run_zov_controller();
    auto& screen = *qobject_cast<qreconnecting_to_screen*>(controller->reconnecting_to_screen());
    controller->device()->set(zov::device_description{"Den", "Model", "Brand", "SN1"});
    listed_device same, other_model, other_case, other_brand;
    same.friendly = "same";
    other_model.friendly = "other model", other_model.model = "Model 2";
    other_case.friendly = "other case", other_case.model = "model";
    other_brand.friendly = "other brand", other_brand.brand = "Brandt";
    procedure_thread proc;
    for (const auto& d : {other_model, same, other_case, other_brand})
        proc.run([&screen, dev = device(d)] { screen.item_found(dev); });
    ASSERT_TRUE(proc.wait_idle());
    EXPECT_EQ(names(screen), QStringList{"same"});

    view_rig rig;
    ASSERT_TRUE(
        rig.load("qrc:/views/zov/ReconnectingTo.qml", {{"screen", QVariant::fromValue<QObject*>(&screen)}}));
    EXPECT_EQ(rig.find("title")->property("text").toString(), "Select a Brand Model Device to Continue");
    rig.screenshot("reconnecting_to");
    screen.deactivate();
}

struct NetworkDiscovery : DiscoveryScreen {
    NetworkDiscovery() : DiscoveryScreen(true) {}
};

TEST_F(NetworkDiscovery, AReceiverOnLoopbackIsListedAndConnects) {
    back_end->set_current_state(APP_STATE::DATA_TERMINAL);
    back_end->set_current_data_terminal_state(DATA_TERMINAL_STATE::DISCOVERY);
    auto& screen =
        *qobject_cast<qdiscovery_screen*>(back_end->data_terminal_controller()->discovery_screen());
    view_rig rig;
    ASSERT_TRUE(
        rig.load("qrc:/views/shared/Discovery.qml", {{"screen", QVariant::fromValue<QObject*>(&screen)}}));
    ASSERT_TRUE(
        view_rig::wait_until([&] { return screen.device_list().count() == 1; }, std::chrono::seconds(10)));
    const auto& handle = *screen.device_list().items().front();
    EXPECT_EQ(handle.path(), "127.0.0.1");
    EXPECT_FALSE(handle.device<zov::dev_info_t>()->is_state_3());
    // A screen reader's Press on the row connects, as a click does. The list makes the row's
    // item when it next lays itself out.
    ASSERT_TRUE(view_rig::wait_until([&] { return rig.find("device_0") != nullptr; }));
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(rig.find("device_0"));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->actionInterface(), nullptr);
    ASSERT_TRUE(row->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    view_rig::settle();

    auto* connecting =
        qobject_cast<qconnecting_screen*>(back_end->data_terminal_controller()->connecting_screen());
    ASSERT_EQ(back_end->current_screen(), connecting);
    ASSERT_TRUE(view_rig::wait_until([&] { return connecting->work_state() == qsub_screen::completed; },
                                     std::chrono::seconds(20)))
        << connecting->message().toStdString();
    EXPECT_EQ(connecting->message(), "Connection complete");
    ASSERT_NE(back_end->connection, nullptr);
    EXPECT_FALSE(back_end->connection->is_demo);
}

// The simulated receiver of demonstration mode and the same receiver served on the network
// carry one name: their rows say which is simulated and where the other is.
struct NetworkAndDemoDiscovery : DiscoveryScreen {
    NetworkAndDemoDiscovery() : DiscoveryScreen(true, true) {}
};

TEST_F(NetworkAndDemoDiscovery, TheSimulatedAndTheServedReceiverOfOneNameAreToldApart) {
    back_end->set_current_state(APP_STATE::DATA_TERMINAL);
    back_end->set_current_data_terminal_state(DATA_TERMINAL_STATE::DISCOVERY);
    auto& screen =
        *qobject_cast<qdiscovery_screen*>(back_end->data_terminal_controller()->discovery_screen());
    // Tall enough for every row to be made.
    view_rig rig(QSize(1280, 1800));
    ASSERT_TRUE(
        rig.load("qrc:/views/shared/Discovery.qml", {{"screen", QVariant::fromValue<QObject*>(&screen)}}));
    const auto served_row = [&]() -> const qt_device_handle* {
        for (const auto& handle : screen.device_list().items())
            if (!handle->device<zov::dev_info_t>()->is_state_3())
                return handle.get();
        return nullptr;
    };
    ASSERT_TRUE(view_rig::wait_until([&] { return served_row() != nullptr; }, std::chrono::seconds(10)));
    const QString listed_as =
        served_row()->friendly_name() + ", " + served_row()->brand_name() + " " + served_row()->model_name();
    const auto listed = [](const qt_device_handle& handle) {
        return handle.friendly_name() + ", " + handle.brand_name() + " " + handle.model_name();
    };
    const auto reading_the_same = [&] {
        int n = 0;
        for (const auto& handle : screen.device_list().items())
            n += listed(*handle) == listed_as;
        return n;
    };
    ASSERT_TRUE(
        view_rig::wait_until([&] { return screen.device_list().count() >= 8 && reading_the_same() == 2; },
                             std::chrono::seconds(10)));
    view_rig::settle();
    rig.screenshot(QStringLiteral("discovery_same_names"));

    int shared = 0;
    for (int row = 0; row < screen.device_list().count(); ++row) {
        const auto& handle = *screen.device_list().items()[static_cast<std::size_t>(row)];
        SCOPED_TRACE(handle.friendly_name().toStdString());
        QString expected;
        if (listed(handle) == listed_as) {
            ++shared;
            expected = handle.device<zov::dev_info_t>()->is_state_3() ? "simulated" : "127.0.0.1";
        }
        EXPECT_EQ(handle.distinction(), expected);
        // The row as shown and as a screen reader names it.
        ASSERT_TRUE(view_rig::wait_until([&] { return rig.find("device_" + QString::number(row)); }));
        QQuickItem* item = rig.find("device_" + QString::number(row));
        auto* shown = item->findChild<QQuickItem*>(QStringLiteral("deviceName"));
        ASSERT_NE(shown, nullptr);
        if (expected.isEmpty())
            EXPECT_EQ(shown->property("text").toString(), handle.friendly_name());
        else
            EXPECT_EQ(shown->property("text").toString(), handle.friendly_name() + " (" + expected + ")");
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(item);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name),
                  expected.isEmpty() ? listed(handle) : listed(handle) + ", " + expected);
    }
    EXPECT_EQ(shared, 2);
}

} // namespace
} // namespace zov3_qml_cpp::testing
