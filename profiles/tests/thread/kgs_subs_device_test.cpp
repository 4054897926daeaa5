// The text-protocol subwoofers against the simulated subwoofer: control and
// sweeps through the connection helper, and uploads read back from what a
// recording subwoofer received.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "device/connection/connection_helper.h"
#include "device/demo/demo_connection.h"
#include "device/demo/demo_subwoofer.h"
#include "device/profile/target_profile_manager.h"
#include "profiles/kgs_subs.h"
#include "profiles/registry_blocks.h"
#include "profiles/tests/coefficient_image_checks.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/scripted_device.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using spk = basic_speaker;
using texts = std::vector<std::string>;
using device_shim::device_shim_kgs;

// Checks the subwoofer profiles from two sides: whether their commands succeed against a device
// that may be slow to wake, and which exact texts a recording device takes in. Profiles come from
// a registry built on the first call and kept for the life of the program, so the references
// handed out stay valid; the id must be a registered one of this type. waking_connection holds
// back answers on a virtual clock shared with the helper. For the recording tests, run() opens one
// connection per generator while the device keeps its log across them. The upload tests rebuild
// the binary image from that log and compare single coefficient words.
const kgs_subs& sub(std::string_view id) {
    static const target_profile_manager registry(0, registered_profile_blocks());
    return dynamic_cast<const kgs_subs&>(*registry.find(id));
}

// A subwoofer in standby: its answer to the power-on comes `wake_time` of
// virtual time later; a read that finds nothing due moves the clock on.
class waking_connection : public device_shim::shim_connection {
public:
    // `device` is copied to the base and not moved, because its descriptor is read in the same
    // argument list and the order of evaluation is not fixed.
    waking_connection(std::shared_ptr<device_shim::device_shim> device,
                      std::shared_ptr<testing::virtual_clock> c, std::chrono::milliseconds wake)
        : shim_connection(device, device->descriptor(0)), clock(std::move(c)), wake_time(wake) {}

    // The semicolon in the pattern keeps the query Z1POW?; from matching. The bytes are passed on
    // at once, so the device itself powers on immediately and only its answers are delayed.
    // Sending the power-on again starts the wake time anew.
    int sendBytes(const char* data, size_t size) override {
        if (std::string_view(data, size).find("Z1POW1;") != std::string_view::npos)
            awake_at = clock->elapsed() + wake_time;
        return shim_connection::sendBytes(data, size);
    }
    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override {
        const auto now = clock->elapsed();
        if (now < awake_at) {
            // Time moves by the shorter of the time-out and the sleep left, so it never jumps past
            // the waking moment. With 20 s to wake, a 1 s read moves the clock 1 s and returns no
            // bytes; with 0.5 s left it moves only 0.5 s.
            clock->advance(std::min<std::chrono::steady_clock::duration>(timeout, awake_at - now));
            return 0;
        }
        return shim_connection::readBytes(buffer, capacity, timeout);
    }

    std::shared_ptr<testing::virtual_clock> clock;
    std::chrono::milliseconds wake_time;
    // Zero means awake: until a power-on is sent, reads go straight through.
    std::chrono::steady_clock::duration awake_at{0};
};

TEST(kgs_subs_device, control_waits_up_to_thirty_seconds_for_a_subwoofer_to_wake) {
    auto device = std::make_shared<device_shim_kgs>("", device_shim::kgs_dalvren,
                                                    std::istringstream(R"({"Z1POW":"0"})"));
    auto clock = std::make_shared<testing::virtual_clock>();
    // The connection and the helper must share one clock, since the time the connection lets pass
    // is what the helper's time-outs are measured against.
    connection_helper helper(std::make_shared<waking_connection>(device, clock, 20s), clock);
    auto enter = sub("DV SUB12").control_commands(true, true, nullptr);
    ASSERT_TRUE(helper.execute_commands(enter.get()));
    EXPECT_GE(clock->elapsed(), 20s);
    EXPECT_LT(clock->elapsed(), 30s);
    EXPECT_TRUE(device->is_powered());

    // A subwoofer that sleeps past the time-out fails the command.
    auto late = std::make_shared<device_shim_kgs>("", device_shim::kgs_dalvren, std::istringstream(R"({})"));
    auto late_clock = std::make_shared<testing::virtual_clock>();
    connection_helper late_helper(std::make_shared<waking_connection>(late, late_clock, 40s), late_clock);
    // The guard needs a name to stay alive to the end of the test. A repeated power-on would push
    // the waking moment back by another 40 s.
    type_erased_guard no_retry = late_helper.push_settings({nullptr, false, false});
    auto power = sub("DV SUB12").power_on_commands();
    EXPECT_FALSE(late_helper.execute_commands(power.get()));
    // Less than 40 s shows that the command gave up before the subwoofer would have answered.
    EXPECT_LT(late_clock->elapsed(), 40s);
}

// A subwoofer that keeps every command it receives.
std::shared_ptr<testing::scripted_device> recording_subwoofer(device_shim::KGS_TYPES type) {
    return std::make_shared<testing::scripted_device>(device_shim_kgs::make_default_state(type));
}

// With `last`, the connection stays open until the device has taken in a command starting with
// it: send-only commands may still be unread when the generator ends, and a closing connection
// drops them.
bool run(const std::shared_ptr<testing::scripted_device>& device, command_generator& gen,
         const std::string& last = {}) {
    connection_helper helper(std::make_shared<device_shim::shim_connection>(device, device->descriptor(0)));
    // The wait is reached only after a successful run, and an empty `last` skips it.
    return helper.execute_commands(&gen) && (last.empty() || device->wait_for_command(last));
}

TEST(kgs_subs_device, control_and_the_sweeps_of_both_generations_are_accepted) {
    auto first = recording_subwoofer(device_shim::kgs_dalvren);
    const kgs_subs_detail::measurement_context_implementation context(0);
    const kgs_subs& g0 = sub("DV SUB12");
    // The temporary generator lives until run() has returned, so dereferencing it in the call is
    // enough.
    ASSERT_TRUE(run(first, *g0.control_commands(true, true, nullptr)));
    ASSERT_TRUE(run(first, *g0.chirp_commands(context, spk::subwoofer(), false)));
    ASSERT_TRUE(run(first, *g0.calibration_chirp_commands()));
    ASSERT_TRUE(run(first, *g0.control_commands(false, true, nullptr)));
    // The log spans four connections, and each set is followed by its query. ZOVCLS tells the
    // sweeps apart: 0 for the measurement sweep, -20 for the calibration sweep.
    EXPECT_EQ(first->commands(), (texts{"CTRL1", "CTRL?", "Z1POW1", "Z1POW?", "ZOVMEN0", "ZOVMEN?", "ZOVPRC0",
                                        "ZOVPRC?", "ZOVCLS0", "ZOVCLS?", "ZOVCRP1", "ZOVCRP?", "ZOVCLS-20",
                                        "ZOVCLS?", "ZOVCRP1", "ZOVCRP?", "CTRL0", "CTRL?"}));

    auto second = recording_subwoofer(device_shim::kgs_veltrane_2);
    const kgs_subs& g1 = sub("WV SUB12");
    ASSERT_TRUE(run(second, *g1.chirp_commands(context, spk::subwoofer(), false)));
    auto [quick_queries, quick] = g1.pre_quick_measurement_commands();
    ASSERT_TRUE(run(second, *quick_queries));
    EXPECT_TRUE(quick->profile_flag(nullptr)); // the simulated subwoofer holds a valid correction
    ASSERT_TRUE(run(second, *quick->enter_commands(true, nullptr)));
    EXPECT_EQ(second->value("ZOVMEN"), "1");
    // The front of the log still belongs to the first run: this generation starts the sweep
    // without setting ZOVCLS before it.
    EXPECT_EQ(second->commands().front(), "ZOVCRP1");
}

struct upload_fixture : ::testing::Test {
    rate_filters_per_profile filters;
    profile_enables_t enables;
    const speaker_profile* profile = basic_speaker_profile::profile_1();

    upload_fixture() { enables.insert_or_assign(profile, true); }

    // Uploads to a recording subwoofer of `type` and returns what it received.
    texts upload(const kgs_subs& p, device_shim::KGS_TYPES type) {
        auto device = recording_subwoofer(type);
        auto gen =
            p.upload_commands("x", nullptr, {}, distance_units::metric, {}, {}, {}, filters, enables, {});
        // PRGF begins the closing command of an upload, so waiting for it makes sure that the
        // whole image is in the log. EXPECT is used because ASSERT cannot return from a function
        // with a result.
        EXPECT_TRUE(run(device, *gen, "PRGF"));
        return device->commands();
    }
};

TEST_F(upload_fixture, first_generation_sends_a_200_byte_image_in_checked_blocks) {
    // The size follows from the sections: 10 sections of 5 coefficients at 4 bytes each are 200
    // bytes.
    biquad_set set(10);
    set.sections[0] = {0.9, -1.7, 0.8, -1.75, 0.76};
    filters[profile][spk::subwoofer()].insert_or_assign(basic_sampling_frequency::fs_46k875(), set);
    const texts sent = upload(sub("DV SUB12"), device_shim::kgs_dalvren);
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(sent[0], "PRGS11");
    EXPECT_EQ(sent[1], "PRGS1?");
    EXPECT_TRUE(sent[2].starts_with("PRGB100000000000C")) << sent[2];
    std::size_t at = 0;
    texts without_query = sent;
    // The query sits at index 1, between the opening command and the first block, and is removed
    // so that the blocks can be read in one sequence.
    without_query.erase(without_query.begin() + 1);
    const auto image = image_test::read_unit(without_query, at, "", 12);
    EXPECT_EQ(image.payload.size(), 200u);
    EXPECT_EQ(image.data_blocks, 2u);
    // read_unit() has moved `at` past the blocks, so exactly one text, the closing one, may
    // remain.
    ASSERT_EQ(at + 1, without_query.size());
    EXPECT_EQ(without_query[at], image_test::finish_text("", image));
    EXPECT_EQ(image_test::word(image.payload, 0), std::lround(0.9 * 8388607.0));
    // The fourth coefficient goes out with its sign reversed: -1.75 becomes 1.75 * 8388607 =
    // 14680062 after rounding.
    EXPECT_EQ(image_test::word(image.payload, 3), std::lround(1.75 * 8388607.0));
    EXPECT_EQ(image_test::word(image.payload, 5), 8388607); // the next section passes through
}

TEST_F(upload_fixture, second_generation_sends_300_bytes_of_q29_sections) {
    // 15 sections of 5 coefficients at 4 bytes each are 300 bytes, one block more than the 200
    // bytes of the first generation.
    biquad_set set(15);
    set.gain = 0.5;
    filters[profile][spk::subwoofer()].insert_or_assign(basic_sampling_frequency::fs_48k(), set);
    texts sent = upload(sub("DV SUB15"), device_shim::kgs_dalvren_2);
    sent.erase(sent.begin() + 1);
    std::size_t at = 0;
    const auto image = image_test::read_unit(sent, at, "", 12);
    EXPECT_EQ(image.payload.size(), 300u);
    EXPECT_EQ(image.data_blocks, 3u);
    EXPECT_EQ(sent.at(at), image_test::finish_text("", image));
    // The whole gain below 0.99 goes into the first section.
    EXPECT_EQ(image_test::word(image.payload, 0), std::lround(0.5 * 536870911.75));
    // Word 5 opens the second section, which stays at unity: 536870911.75 rounds to 536870912, or
    // 2 to the power 29. With the gain of 0.5, word 0 is 268435456.
    EXPECT_EQ(image_test::word(image.payload, 5), std::lround(536870911.75));
}

} // namespace
} // namespace zov
