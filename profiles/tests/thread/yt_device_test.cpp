// The wireless products against a scripted device: the setup queries fill the
// context, and a whole upload is accepted and read back.

#include <gtest/gtest.h>

#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "device/connection/connection_helper.h"
#include "device/demo/demo_connection.h"
#include "profiles/tests/coefficient_image_checks.h"
#include "profiles/yt_base.h"
#include "profiles/yt_measurement_context.h"
#include "tests/support/device/scripted_device.h"

namespace zov {
namespace {

using spk = basic_speaker;
using texts = std::vector<std::string>;

// Runs the wireless models' generators against a scripted device that starts from a fixed table of
// keys. The answers to SUB and LSR decide which speakers the context measures and in what order,
// and an unknown switch position fails the query. A run opens a connection of its own and closes
// it on return, while the device keeps its command list, so one test can add up several runs and
// check the list at the end. The upload is checked by reading the sent commands back into an
// image.
std::shared_ptr<testing::scripted_device> wireless_speaker(const char* sub, const char* lsr) {
    return std::make_shared<testing::scripted_device>(nlohmann::json{{"SUB", sub},
                                                                     {"LSR", lsr},
                                                                     {"CTRL", "0"},
                                                                     {"ZOVEN", "1"},
                                                                     {"ZOVCRP", "0"},
                                                                     {"PRGS1", "0"},
                                                                     {"PRGB1", ""},
                                                                     {"PRGF1", ""}});
}

// With `last`, the connection stays open until the device has taken in a command starting with
// it: send-only commands may still be unread when the generator ends, and a closing connection
// drops them.
bool run(const std::shared_ptr<testing::scripted_device>& device, command_generator& gen,
         const std::string& last = {}) {
    connection_helper helper(std::make_shared<device_shim::shim_connection>(device, device->descriptor(0)));
    // The pushed settings last as long as the guard, which is declared after the helper so that it
    // goes first.
    type_erased_guard no_retry = helper.push_settings({nullptr, false, false});
    // The wait is reached only after a successful execution, and it happens while the helper still
    // holds the connection open.
    return helper.execute_commands(&gen) && (last.empty() || device->wait_for_command(last));
}

TEST(yt_device, right_switch_with_a_subwoofer_measures_right_then_subwoofer) {
    auto device = wireless_speaker("1", "2");
    auto [queries, context] = yt_models::dv_air_s1.pre_measurement_commands();
    ASSERT_TRUE(run(device, *queries));
    EXPECT_EQ(device->commands(), (texts{"SUB?", "LSR?"}));
    // LSR 2 puts the right speaker first and SUB 1 adds the subwoofer after it.
    EXPECT_EQ(context->speakers().at(basic_speaker_profile::profile_1()),
              (std::vector<const speaker*>{spk::front_right(), spk::subwoofer()}));
    const auto plan = context->measurement_plan();
    // Ten entries for two speakers: both are swept at one position before the next position
    // begins, as the checks on the first three entries show.
    ASSERT_EQ(plan.size(), 10u);
    EXPECT_EQ(plan[0].speaker, spk::front_right());
    EXPECT_EQ(plan[1].speaker, spk::subwoofer());
    EXPECT_EQ(plan[1].position, plan[0].position);
    EXPECT_NE(plan[2].position, plan[1].position);
}

TEST(yt_device, a_switch_position_outside_the_list_fails_the_query) {
    // SUB 1 is accepted in the case above, so the first pair fails on LSR 7.
    for (const auto& [sub, lsr] : {std::pair{"1", "7"}, std::pair{"2", "0"}}) {
        auto device = wireless_speaker(sub, lsr);
        auto [queries, context] = yt_models::dv_air_s1.pre_measurement_commands();
        EXPECT_FALSE(run(device, *queries)) << sub << lsr;
    }
}

TEST(yt_device, floor_model_asks_nothing_and_its_upload_is_accepted) {
    auto device = wireless_speaker("1", "0");
    auto [queries, context] = yt_models::dv_air_floor.pre_measurement_commands();
    ASSERT_TRUE(run(device, *queries));
    ASSERT_TRUE(run(device, *yt_models::dv_air_floor.control_commands(true, true, nullptr)));
    const speaker_profile* p = basic_speaker_profile::profile_1();
    target_customizations_map customizations;
    customizations.insert_or_assign(p, customization_info{});
    profile_enables_t enables;
    enables.insert_or_assign(p, true);
    auto upload = yt_models::dv_air_floor.upload_commands("x", nullptr, {}, distance_units::metric, {}, {},
                                                          customizations, {}, enables, {});
    // PRGF begins the finish command, the last one of the upload.
    ASSERT_TRUE(run(device, *upload, "PRGF"));
    texts sent = device->commands();
    // The list starts with the control commands, which also shows that the floor model's setup
    // sent nothing.
    EXPECT_EQ(texts(sent.begin(), sent.begin() + 4), (texts{"CTRL1", "CTRL?", "ZOVEN0", "ZOVEN?"}));
    // With the control commands gone, the upload's first command is at index 0 and its query at
    // index 1. Both removals are needed for read_unit to meet the upload's own commands from the
    // start.
    sent.erase(sent.begin(), sent.begin() + 4);
    sent.erase(sent.begin() + 1); // the erase's confirming query
    std::size_t at = 0;
    const auto image = image_test::read_unit(sent, at, "", 8);
    EXPECT_EQ(image.payload.size(), 240u);
    // read_unit moves the index past what it has read, so exactly one command, the finish, may
    // remain.
    ASSERT_EQ(at + 1, sent.size());
    EXPECT_EQ(sent[at], image_test::finish_text("", image));
}

} // namespace
} // namespace zov
