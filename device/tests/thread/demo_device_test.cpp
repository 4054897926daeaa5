// The command interpreter of the simulated devices, driven through the
// demonstration connection as a procedure drives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>

#include "device/demo/demo_connection.h"
#include "device/demo/demo_finder.h"
#include "device/demo/demo_stereo_amplifier.h"
#include "tests/support/core/test_data_folder.h"
#include "tests/support/device/scripted_device.h"

namespace zov::device_shim {
namespace {

using namespace std::chrono_literals;
using testing::exchange;
using testing::scripted_device;

struct interpreter : ::testing::Test {
    std::shared_ptr<scripted_device> device = std::make_shared<scripted_device>(
        nlohmann::json{{"Z1VOL", "-30"}, {"Z1POW", "1"}, {"ZOVEN", "0"}, {"ZOVENS", "0"}, {"BAD", 5}});
    std::shared_ptr<mini_pals::discovery_and_connection::device_connection> connection =
        shim_finder({device}).connect(device->descriptor(0), {});
};

TEST_F(interpreter, answers_queries_and_sets_in_order) {
    EXPECT_EQ(testing::demo_session(device).mismatches({
                  {"Z1VOL?;", "Z1VOL-30;"},
                  {"Z1VOL-40;", ";"},
                  {"Z1VOL?;", "Z1VOL-40;"},
                  {"Z1VOL;", ";"}, // an empty value is a value
                  {"Z1VOL?;", "Z1VOL;"},
                  {"XYZ?;", "!XYZ;"},
                  {"XYZ1;", "!XYZ1;"},
                  {"?;", "!;"},
                  {"z1vol?;", "!z1vol;"}, // keys are case-sensitive
                  // The longest key that is a prefix of the command is the mnemonic.
                  {"ZOVENS1;", ";"},
                  {"ZOVENS?;", "ZOVENS1;"},
                  {"ZOVEN1;", ";"},
                  {"ZOVEN?;", "ZOVEN1;"},
                  {"__friendly_name?;", "__friendly_nameScripted;"},
                  // A hand-edited value that is no text is refused, and the device goes on.
                  {"BAD?;", "!BAD;"},
                  {"BAD1;", "!BAD1;"},
              }),
              std::vector<std::string>{});
    EXPECT_EQ(device->value("ZOVENS"), "1");
    EXPECT_EQ(device->value("ZOVEN"), "1");
}

// A test's rewrite of the traffic alters what the device takes and what the program reads back, for
// every connection, until it is taken away.
TEST_F(interpreter, a_traffic_rewrite_alters_both_ways_until_taken_away) {
    const auto replaced = [](std::string from, std::string to) {
        return [from, to](std::string text) {
            if (const auto at = text.find(from); at != std::string::npos)
                text.replace(at, from.size(), to);
            return text;
        };
    };
    set_traffic_rewrite({replaced("Z1VOL-40;", "Z1VOL-41;"), replaced("Z1VOL-41;", "Z1VOL-40;")});
    EXPECT_EQ(testing::demo_session(device).mismatches({{"Z1VOL-40;", ";"}, {"Z1VOL?;", "Z1VOL-40;"}}),
              std::vector<std::string>{});
    EXPECT_EQ(device->value("Z1VOL"), "-41");
    set_traffic_rewrite({});
    EXPECT_EQ(testing::demo_session(device).mismatches({{"Z1VOL?;", "Z1VOL-41;"}}),
              std::vector<std::string>{});
}

TEST_F(interpreter, batches_answer_in_order_and_drop_a_partial_command) {
    EXPECT_EQ(exchange(*connection, ";;", 2), ";;");
    EXPECT_EQ(exchange(*connection, "Z1VOL?;Z1POW?;", 2), "Z1VOL-30;Z1POW1;");
    // The partial "Z1P" is dropped with the pass that answered the query ...
    EXPECT_EQ(exchange(*connection, "Z1VOL?;Z1P"), "Z1VOL-30;");
    // ... so a later ";" is an empty command of its own.
    EXPECT_EQ(exchange(*connection, ";"), ";");
    EXPECT_EQ(device->commands(), (std::vector<std::string>{"", "", "Z1VOL?", "Z1POW?", "Z1VOL?", ""}));
}

TEST_F(interpreter, reads_through_a_small_buffer_in_order) {
    char buffer[4];
    EXPECT_EQ(connection->readBytes(buffer, sizeof buffer, 0ms), 0); // nothing pending: at once
    connection->sendBytes("Z1VOL?;", 7);
    std::string reply;
    std::vector<int> sizes;
    while (reply.size() < 9) {
        const int n = connection->readBytes(buffer, sizeof buffer, 2000ms);
        ASSERT_GT(n, 0);
        sizes.push_back(n);
        reply.append(buffer, static_cast<size_t>(n));
    }
    EXPECT_EQ(reply, "Z1VOL-30;");
    EXPECT_EQ(sizes, (std::vector<int>{4, 4, 1}));
    EXPECT_EQ(connection->readBytes(buffer, sizeof buffer, 20ms), 0);
}

TEST_F(interpreter, reset_drops_unread_replies_and_the_flag_only_follows_connect_state) {
    // The handler runs inside the worker's pass; the pass, its reply included,
    // ends before reset() can take the device's lock.
    std::promise<void> answered;
    device->on_get("Z1VOL",
                   [&](state_iterator, std::string_view, std::string_view, std::vector<std::string>& r) {
                       r.emplace_back("Z1VOL-30;");
                       answered.set_value();
                       return true;
                   });
    connection->sendBytes("Z1VOL?;", 7);
    answered.get_future().wait();
    connection->disconnect({});
    EXPECT_FALSE(connection->isConnected());
    char buffer[16];
    EXPECT_EQ(connection->readBytes(buffer, sizeof buffer, 50ms), 0);
    // A disconnected connection still carries commands.
    EXPECT_EQ(exchange(*connection, "Z1POW?;"), "Z1POW1;");
    connection->reconnect({});
    EXPECT_TRUE(connection->isConnected());
}

TEST_F(interpreter, handlers_answer_for_their_keys) {
    device->on_get("Z1VOL", [](state_iterator, std::string_view m, std::string_view rest,
                               std::vector<std::string>& replies) {
        replies.push_back(std::string(m) + "[" + std::string(rest) + "];");
        return true;
    });
    device->on_set("Z1POW", [](state_iterator, std::string_view, std::string_view current,
                               std::string_view value, std::vector<std::string>& replies) {
        if (value == current)
            return false;
        replies.emplace_back(";");
        return true;
    });
    EXPECT_EQ(exchange(*connection, "Z1VOLxy?;"), "Z1VOL[xy];");
    EXPECT_EQ(exchange(*connection, "Z1POW1;"), "!Z1POW1;");
    EXPECT_EQ(exchange(*connection, "Z1POW0;"), ";");
    EXPECT_EQ(device->value("Z1POW"), "1"); // the handler chose not to store it
}

// A device whose worker never runs, as a busy machine may leave it unscheduled
// past a reply's whole wait.
class unscheduled_device final : public device_shim {
public:
    unscheduled_device()
        : device_shim("", std::istringstream("null"),
                      {{"__friendly_name", "Idle"},
                       {"__brand_name", "Test"},
                       {"__model_name", "IDLE"},
                       {"__style", "idle"},
                       {"__serial_number", "IDLE01"},
                       {"Z1VOL", "-30"}}) {}
};

TEST(demo_reply, a_read_answers_what_the_worker_has_not_taken_and_a_stopped_device_stays_silent) {
    auto device = std::make_shared<unscheduled_device>();
    shim_connection connection(device, device->descriptor(0));
    char buffer[32];
    connection.sendBytes("Z1VOL?;Z1VOL-40;", 16);
    int n = connection.readBytes(buffer, sizeof buffer, 0ms);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(std::max(n, 0))), "Z1VOL-30;;");
    device->stop();
    connection.sendBytes("Z1VOL?;", 7);
    n = connection.readBytes(buffer, sizeof buffer, 0ms);
    EXPECT_EQ(n, 0);
}

// The state file format, read through a kind's constructor.
std::shared_ptr<device_shim> amplifier_from(const std::string& text, const std::string& path = "") {
    return std::make_shared<device_shim_qln_ia>(path, std::istringstream(text));
}

TEST(demo_state, missing_keys_come_from_the_defaults_and_unknown_ones_stay) {
    const std::string path = testing::test_data_path("state_test.json");
    {
        auto device = amplifier_from(R"({"ABC":"7","Z1VOL":"-12"} trailing text is not read)", path);
        auto connection = shim_finder({device}).connect(device->descriptor(0), {});
        EXPECT_EQ(exchange(*connection, "ABC?;"), "ABC7;");
        EXPECT_EQ(exchange(*connection, "Z1VOL?;"), "Z1VOL-12;");
        EXPECT_EQ(exchange(*connection, "ISN01?;"), "ISN01Phono(MM);");
    }
    // Saved when the connection and the device went: pretty-printed, in key order.
    const std::string text = testing::read_text(path);
    const auto state = nlohmann::json::parse(text);
    EXPECT_EQ(state["ABC"], "7");
    EXPECT_EQ(state.size(), device_shim_qln_ia::make_default_state().size() + 1);
    EXPECT_EQ(text, state.dump(2));
}

TEST(demo_state, unreadable_input_is_refused_at_construction) {
    EXPECT_NO_THROW(amplifier_from("{}"));
    EXPECT_NO_THROW(amplifier_from("null"));
    for (const std::string bad : {"", "not json", "[1,2]", "\"text\"", R"({"__friendly_name": 3})"})
        EXPECT_ANY_THROW(amplifier_from(bad)) << bad;
    // Larger than a state file may be: not read at all.
    std::string huge = R"({"ABC":")" + std::string(device_shim::max_state_file_size, 'x') + "\"}";
    EXPECT_ANY_THROW(amplifier_from(huge));
}

TEST(demo_state, descriptor_names_the_device_by_its_identity_keys) {
    auto device = amplifier_from(R"({"__friendly_name":"Lounge","__serial_number":"S1"})");
    const auto d = device->descriptor(5);
    EXPECT_EQ(d.finder_index, 0);
    EXPECT_FALSE(d.withdrawn);
    EXPECT_EQ(d.transport_key, 5);
    EXPECT_EQ(d.path, "demo mode");
    EXPECT_EQ(d.friendly_name, "Lounge");
    EXPECT_EQ(d.serial_number, "S1");
    EXPECT_EQ(d.model_name, "QLNIA100");
    EXPECT_EQ(d.kind, 3);
}

} // namespace
} // namespace zov::device_shim
