// An electrostatic pair against a scripted main unit that answers for both
// units: measurement mode, sweeps, upload and erase are accepted in order.

#include <gtest/gtest.h>

#include "device/connection/connection_helper.h"
#include "device/demo/demo_connection.h"
#include "profiles/tests/coefficient_image_checks.h"
#include "profiles/wv_udh.h"
#include "tests/support/device/scripted_device.h"

namespace zov {
namespace {

using spk = basic_speaker;
using texts = std::vector<std::string>;

std::shared_ptr<testing::scripted_device> speaker_pair() {
    nlohmann::json keys = nlohmann::json::object();
    for (const char* unit : {"", "F1"})
        for (const char* key : {"ZOVREQ", "ZOVCRP", "PRGS1", "PRGB1", "PRGF1", "RST", "IDS"})
            keys[std::string(unit) + key] = std::string(key) == "IDS" ? "1.2.3" : "0";
    return std::make_shared<testing::scripted_device>(keys);
}

// With `last`, the connection stays open until the device has taken in a command starting with
// it: send-only commands may still be unread when the generator ends, and a closing connection
// drops them.
bool run(const std::shared_ptr<testing::scripted_device>& device, command_generator& gen,
         const std::string& last = {}) {
    connection_helper helper(std::make_shared<device_shim::shim_connection>(device, device->descriptor(0)));
    type_erased_guard no_retry = helper.push_settings({nullptr, false, false});
    return helper.execute_commands(&gen) && (last.empty() || device->wait_for_command(last));
}

// The texts without the confirming queries.
texts sets_of(const texts& received) {
    texts out;
    for (const std::string& t : received)
        if (!t.ends_with('?'))
            out.push_back(t);
    return out;
}

TEST(wv_udh_device, a_pair_is_measured_uploaded_and_erased_through_its_main_unit) {
    const wv_udh& pair = wv_udh_models::all[1];
    auto device = speaker_pair();
    const wv_udh_detail::measurement_context_implementation context(true);
    ASSERT_TRUE(run(device, *pair.control_commands(true, true, &context)));
    ASSERT_TRUE(run(device, *pair.chirp_commands(context, spk::right_woofer(), false)));
    ASSERT_TRUE(run(device, *pair.chirp_commands(context, spk::none(), false)));
    ASSERT_TRUE(run(device, *pair.control_commands(false, true, &context)));
    EXPECT_EQ(sets_of(device->commands()),
              (texts{"ZOVREQ1", "F1ZOVREQ1", "F1ZOVCRP1", "ZOVCRP0", "F1ZOVCRP0", "ZOVREQ0", "F1ZOVREQ0"}));

    auto version = pair.lookup_property("firmware_version");
    ASSERT_TRUE(run(device, *version->check_value()));
    EXPECT_EQ(version->value(), property_value{version_t(1, 2, 3)});

    auto uploads = speaker_pair();
    profile_enables_t enables;
    enables.insert_or_assign(basic_speaker_profile::profile_1(), true);
    auto upload =
        pair.upload_commands("x", &context, {}, distance_units::metric, {}, {}, {}, {}, enables, {});
    // The main unit's finish is the last command.
    ASSERT_TRUE(run(uploads, *upload, "PRGF"));
    const texts sent = sets_of(uploads->commands());
    std::size_t at = 0;
    const auto paired = image_test::read_unit(sent, at, "F1", 8);
    const auto main = image_test::read_unit(sent, at, "", 8);
    ASSERT_EQ(at + 2, sent.size());
    EXPECT_EQ(sent[at], image_test::finish_text("F1", paired));
    EXPECT_EQ(sent[at + 1], image_test::finish_text("", main));

    auto erases = speaker_pair();
    ASSERT_TRUE(run(erases, *pair.erase_commands()));
    EXPECT_EQ(sets_of(erases->commands()), (texts{"F1PRGS11", "PRGS11", "F1RST", "RST"}));
}

} // namespace
} // namespace zov
