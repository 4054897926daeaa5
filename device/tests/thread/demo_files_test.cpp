// The simulated devices made from their state files, the finder that lists
// them and the connections it opens.

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "core/atomic_file_writer.h"
#include "core/file_paths.h"
#include "core/file_writer.h"
#include "device/connection/dc_exception.h"
#include "device/demo/demo_connection.h"
#include "device/demo/demo_devices.h"
#include "device/demo/demo_finder.h"
#include "device/demo/demo_receiver.h"
#include "device/demo/demo_subwoofer.h"
#include "tests/support/core/test_data_folder.h"
#include "tests/support/device/scripted_device.h"

namespace zov::device_shim {
namespace {

using testing::exchange;
using testing::read_text;
using testing::test_data_path;

const char* const state_files[] = {"DV__wv_demo.json",  "DV__p_demo.json",  "DV__dsub1_demo.json",
                                   "VLT_jc_demo.json",  "VLT_kc_demo.json", "QLN_ia_demo.json",
                                   "VLT_NANO_demo.json"};

void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::trunc) << text;
}

// Sets the program's writer as the simulated devices' state writer, as the program does, until the
// guard goes; `handed` lists the files handed over.
auto program_state_writer(std::vector<std::string>* handed = nullptr) {
    device_shim::set_state_writer(
        [handed](const std::string& to, std::string text, std::function<void(bool)> told) {
            if (handed)
                handed->push_back(to);
            file_writer::shared().replace_content(to, write_kind::device_state, std::move(text),
                                                  [told](bool written, std::error_code) {
                                                      if (told)
                                                          told(written);
                                                  });
        });
    return std::unique_ptr<void, void (*)(void*)>(reinterpret_cast<void*>(1), [](void*) {
        device_shim::set_state_writer({});
        set_write_step_observer({});
    });
}

struct demo_files : ::testing::Test {
    void SetUp() override {
        for (const char* name : state_files)
            std::filesystem::remove(test_data_path(name));
    }
};

TEST_F(demo_files, seven_devices_in_the_library_order_each_with_its_file) {
    const auto devices = make_demo_shims(all_demo_kinds);
    ASSERT_EQ(devices.size(), 7u);
    const char* const models[] = {"WV SUB10", "DV SUB12", "DV SUB10S", "VLT jc",
                                  "HUX pb",   "QLNIA100", "VLT NANO"};
    for (size_t i = 0; i < devices.size(); ++i) {
        ASSERT_TRUE(devices[i]) << i;
        EXPECT_EQ(devices[i]->model_name(), models[i]);
        EXPECT_EQ(devices[i]->file_path(), test_data_path(state_files[i]));
        // A new file holds the defaults compactly.
        const std::string text = read_text(test_data_path(state_files[i]));
        EXPECT_EQ(text, nlohmann::json::parse(text).dump()) << state_files[i];
    }
    EXPECT_TRUE(make_demo_shims({9, -1}).empty());
}

TEST_F(demo_files, deleted_file_is_recreated_and_rewritten_after_a_connection) {
    const std::string path = test_data_path("VLT_jc_demo.json");
    std::shared_ptr<device_shim> device = device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false);
    ASSERT_TRUE(device);
    EXPECT_EQ(read_text(path), device_shim_vltjc::make_default_state(false, false).dump());
    {
        auto connection = shim_finder({device}).connect(device->descriptor(0), {});
        EXPECT_EQ(exchange(*connection, "Z1VOL-25;"), ";");
    }
    // Saved with indentation when the connection went.
    const auto saved = nlohmann::json::parse(read_text(path));
    EXPECT_EQ(read_text(path), saved.dump(2));
    EXPECT_EQ(saved["Z1VOL"], "-25");
    device.reset();

    // The next run starts from the saved settings.
    device = device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false);
    auto connection = shim_finder({device}).connect(device->descriptor(0), {});
    EXPECT_EQ(exchange(*connection, "Z1VOL?;"), "Z1VOL-25;");
}

TEST_F(demo_files, a_value_that_is_not_utf8_is_saved_and_read_back_unchanged) {
    const std::string path = test_data_path("VLT_jc_demo.json");
    const std::string bytes = "\xFF\xFE";
    std::shared_ptr<device_shim> device = device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false);
    ASSERT_TRUE(device);
    {
        auto connection = shim_finder({device}).connect(device->descriptor(0), {});
        EXPECT_EQ(testing::exchange(*connection, "Z1VOL" + bytes + ";"), ";");
        EXPECT_EQ(testing::exchange(*connection, "Z1VOL?;"), "Z1VOL" + bytes + ";");
    }
    device.reset();
    // The file stays JSON text; the other settings keep their plain form.
    const auto saved = nlohmann::json::parse(read_text(path));
    EXPECT_EQ(saved["Z1VOL"], nlohmann::json::array({0xFF, 0xFE}));
    EXPECT_EQ(saved["__model_name"], "VLT jc");

    device = device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false);
    ASSERT_TRUE(device);
    auto connection = shim_finder({device}).connect(device->descriptor(0), {});
    EXPECT_EQ(testing::exchange(*connection, "Z1VOL?;"), "Z1VOL" + bytes + ";");
}

TEST_F(demo_files, unreadable_files_are_replaced_by_the_defaults) {
    const std::string path = test_data_path("DV__p_demo.json");
    const std::string oversized = R"({"VOL":")" + std::string(device_shim::max_state_file_size, '1') + "\"}";
    for (const std::string& damaged : {std::string("{\"VOL\": \"-3"), std::string(), std::string("[]"),
                                       std::string(R"({"__model_name": 7})"), oversized}) {
        write_text(path, damaged);
        auto device = device_shim_kgs::make_shim("DV__p_demo.json", kgs_dalvren);
        ASSERT_TRUE(device) << damaged.substr(0, 40);
        EXPECT_EQ(read_text(path), device_shim_kgs::make_default_state(kgs_dalvren).dump());
        EXPECT_EQ(device->model_name(), "DV SUB12");
    }
}

TEST_F(demo_files, a_state_path_that_cannot_be_written_gives_no_device) {
    // A folder where the file should be: it can be neither read nor replaced.
    std::filesystem::create_directory(test_data_path("QLN_ia_demo.json"));
    const auto devices = make_demo_shims({3, 1});
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_FALSE(devices[0]);
    EXPECT_TRUE(devices[1]);
    std::filesystem::remove(test_data_path("QLN_ia_demo.json"));
}

std::vector<std::shared_ptr<device_shim>> scripted_devices(size_t n) {
    std::vector<std::shared_ptr<device_shim>> devices;
    for (size_t i = 0; i < n; ++i)
        devices.push_back(std::make_shared<testing::scripted_device>(
            nlohmann::json{{"__friendly_name", "Scripted " + std::to_string(i)}}));
    return devices;
}

std::vector<int> poll_indexes(shim_finder& finder, int polls) {
    std::vector<int> seen;
    mini_pals::discovery_and_connection::hdevice_descriptor_t d;
    for (int i = 0; i < polls; ++i)
        seen.push_back(finder.poll(d) ? d.transport_key : -1);
    return seen;
}

// With a state writer, as the program sets one, a save only hands the text over (the window's
// thread does not wait on the disk); a device made while that write is still queued or running
// starts from it; and a device nobody changed writes nothing again.
TEST_F(demo_files, a_state_writer_takes_the_saves_off_the_saving_thread) {
    const std::string path = test_data_path("VLT_jc_demo.json");
    std::shared_ptr<device_shim> device = device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false);
    ASSERT_TRUE(device);
    const std::string defaults = read_text(path);

    // The disk part waits until the test lets it go, as a disk that stopped answering; a write on
    // the saving thread itself is let go after a while, so that the test fails rather than hangs.
    std::mutex lock;
    std::condition_variable changed;
    bool let_go = false;
    std::vector<std::string> handed;
    set_write_step_observer([&](write_step, const std::string& target) {
        if (target != path)
            return;
        std::unique_lock held(lock);
        changed.wait_for(held, std::chrono::seconds(20), [&] { return let_go; });
    });
    const auto unset = program_state_writer(&handed);
    {
        auto connection = shim_finder({device}).connect(device->descriptor(0), {});
        EXPECT_EQ(exchange(*connection, "Z1VOL-25;"), ";");
    }
    EXPECT_EQ(handed, std::vector<std::string>{path});
    EXPECT_EQ(read_text(path), defaults);
    device->stop();
    EXPECT_EQ(handed.size(), 1u) << "an unchanged state is not handed over again";
    device.reset();

    std::shared_ptr<device_shim> next = device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false);
    ASSERT_TRUE(next);
    {
        auto connection = shim_finder({next}).connect(next->descriptor(0), {});
        EXPECT_EQ(exchange(*connection, "Z1VOL?;"), "Z1VOL-25;");
    }
    {
        std::lock_guard held(lock);
        let_go = true;
    }
    changed.notify_all();
    EXPECT_TRUE(file_writer::shared().wait_for(std::chrono::seconds(30)));
    EXPECT_EQ(nlohmann::json::parse(read_text(path))["Z1VOL"], "-25");
}

// An end whose connections go only after its wait for the writes has the connected devices save
// first: a device told something hands its state over with its connection still open, a device
// told nothing hands nothing, and neither a second call nor the connection's end writes that
// state again.
TEST_F(demo_files, the_connected_devices_save_their_state_before_their_connections_end) {
    const std::string path = test_data_path("VLT_jc_demo.json");
    std::shared_ptr<device_shim> receiver = device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false);
    std::shared_ptr<device_shim> subwoofer = device_shim_kgs::make_shim("DV__wv_demo.json", kgs_veltrane);
    ASSERT_TRUE(receiver && subwoofer);
    std::vector<std::string> handed;
    const auto unset = program_state_writer(&handed);
    shim_finder finder({receiver, subwoofer});
    auto told = finder.connect(receiver->descriptor(0), {});
    auto untold = finder.connect(subwoofer->descriptor(1), {});
    EXPECT_EQ(exchange(*told, "Z1VOL-25;"), ";");

    save_connected_devices();
    EXPECT_EQ(handed, std::vector<std::string>{path});
    ASSERT_TRUE(file_writer::shared().wait_for(std::chrono::seconds(30)));
    EXPECT_EQ(nlohmann::json::parse(read_text(path))["Z1VOL"], "-25");
    EXPECT_EQ(exchange(*told, "Z1VOL?;"), "Z1VOL-25;") << "the connection was let go";

    save_connected_devices();
    told.reset();
    untold.reset();
    receiver->stop();
    subwoofer->stop();
    EXPECT_EQ(handed, std::vector<std::string>{path}) << "a state its file holds was written again";
}

// A state the writer could not write (the file read-only for a while, a full disk) is written at
// the device's next save once the file can be written again: the device's values had not changed
// since, but its file never held them.
TEST_F(demo_files, a_state_whose_write_failed_is_written_at_the_next_save) {
    const std::string path = test_data_path("VLT_jc_demo.json");
    std::shared_ptr<device_shim> device = device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false);
    ASSERT_TRUE(device);
    const auto unset = program_state_writer();
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    {
        auto connection = shim_finder({device}).connect(device->descriptor(0), {});
        EXPECT_EQ(exchange(*connection, "Z1VOL-25;"), ";");
    }
    ASSERT_TRUE(file_writer::shared().wait_for(std::chrono::seconds(30)));
    ASSERT_NE(nlohmann::json::parse(read_text(path))["Z1VOL"], "-25") << "the read-only file was replaced";
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    device->stop();
    ASSERT_TRUE(file_writer::shared().wait_for(std::chrono::seconds(30)));
    EXPECT_EQ(nlohmann::json::parse(read_text(path))["Z1VOL"], "-25");
}

TEST(demo_finder, polls_the_devices_in_turn_starting_at_the_second) {
    shim_finder seven(scripted_devices(7));
    EXPECT_EQ(poll_indexes(seven, 9), (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1, 2}));
    shim_finder one(scripted_devices(1));
    EXPECT_EQ(poll_indexes(one, 3), (std::vector<int>{0, 0, 0}));
    shim_finder none({});
    EXPECT_EQ(poll_indexes(none, 2), (std::vector<int>{-1, -1}));
    auto with_gap = scripted_devices(3);
    with_gap[1].reset();
    shim_finder gap(with_gap);
    EXPECT_EQ(poll_indexes(gap, 4), (std::vector<int>{-1, 2, 0, -1}));
}

TEST(demo_finder, connects_by_index_and_refuses_an_index_without_a_device) {
    auto devices = scripted_devices(7);
    devices[3].reset();
    shim_finder finder(devices);
    mini_pals::discovery_and_connection::hdevice_descriptor_t d = devices[2]->descriptor(2);
    auto connection = finder.connect(d, {});
    EXPECT_EQ(connection->descriptor(), d);
    EXPECT_TRUE(connection->isConnected());
    EXPECT_EQ(exchange(*connection, "__friendly_name?;"), "__friendly_nameScripted 2;");
    for (const uint16_t bad : {7, 3, 65535}) {
        d.transport_key = bad;
        try {
            finder.connect(d, {});
            ADD_FAILURE() << bad;
        } catch (const mini_pals::discovery_and_connection::dc_exception& e) {
            EXPECT_STREQ(e.what(), "Invalid shim path");
            EXPECT_STREQ(e.fn(), "connect");
        }
    }
}

} // namespace
} // namespace zov::device_shim
