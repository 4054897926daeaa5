// The simulated subwoofer: identity by type, the passcode lock, the factory
// reset and the tone sweep on a virtual clock.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "device/demo/demo_subwoofer.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/scripted_device.h"

namespace zov::device_shim {
namespace {

using namespace std::chrono_literals;

using testing::demo_session;
using none = std::vector<std::string>;

demo_session subwoofer(KGS_TYPES type, const std::string& state = "{}") {
    return demo_session(std::make_shared<device_shim_kgs>("", type, std::istringstream(state)));
}

TEST(demo_subwoofer, identity_and_volume_by_type) {
    const std::initializer_list<testing::exchange_step> common = {{"CPC?;", "CPC1;"}, {"IDF?;", "IDFDemo;"}};
    for (const KGS_TYPES type : {kgs_dalvren, kgs_dalvren_sealed})
        EXPECT_EQ(subwoofer(type).mismatches(common), none{});
    EXPECT_EQ(
        subwoofer(kgs_dalvren).mismatches({{"VOL?;", "VOL-30;"}, {"__brand_name?;", "__brand_nameDalvren;"}}),
        none{});
    EXPECT_EQ(subwoofer(kgs_dalvren_sealed).mismatches({{"VOL?;", "VOL40;"}}), none{});
    EXPECT_EQ(subwoofer(static_cast<KGS_TYPES>(9))
                  .mismatches({{"VOL?;", "VOL-30;"}, {"__brand_name?;", "__brand_nameVeltrane;"}}),
              none{});
    EXPECT_EQ(device_shim_kgs::make_default_state(kgs_dalvren).size(), 33u);
}

// The coefficient image an upload writes is kept as the state's hex text, read back from a state file,
// and dropped by the next erase; a malformed block is stored as before and writes nothing.
TEST(demo_subwoofer, keeps_the_uploaded_coefficient_image_until_the_next_erase) {
    const std::string kept = "AABBCCDD10000000020000000102030405";
    const std::string answer = "__coefficient_image" + kept + ";";
    auto s = subwoofer(kgs_veltrane);
    EXPECT_EQ(s.mismatches({{"PRGS11;", ";"},
                            {"PRGB1"
                             "00000000"
                             "000C"
                             "AABBCCDD1000000002000000"
                             "12345678;",
                             ";"},
                            {"PRGB100FF;", ";"},
                            {"PRGB1"
                             "0000000C"
                             "0005"
                             "0102030405"
                             "00000000;",
                             ";"},
                            {"PRGF1100000011AABBCCDD;", ";"},
                            {"__coefficient_image?;", answer.c_str()}}),
              none{});
    auto again = subwoofer(kgs_veltrane, R"({"__coefficient_image": ")" + kept + R"("})");
    EXPECT_EQ(again.mismatches({{"__coefficient_image?;", answer.c_str()},
                                {"PRGS11;", ";"},
                                {"__coefficient_image?;", "!__coefficient_image;"}}),
              none{});
}

TEST(demo_subwoofer, passcode_locks_from_the_next_connection) {
    auto s = subwoofer(kgs_dalvren);
    EXPECT_EQ(s.mismatches({
                  {"SPC123;", "!SPC123;"},
                  {"SPC12345;", "!SPC12345;"},
                  {"SPCab12;", ";"},
                  {"CPC?;", "CPC1;"}, // still unlocked on this connection
              }),
              none{});
    s.connection->reconnect({});
    EXPECT_EQ(s.mismatches({
                  {"CPC?;", "CPC0;"},
                  {"CPC1ab13;", "!CPC1ab13;"},
                  {"CPC0;", "!CPC0;"},
                  {"CPC;", "!CPC;"},
                  {"CPC1ab12;", ";"},
                  {"CPC?;", "CPC1;"},
                  {"SPC9263;", ";"}, // back to "no passcode"
              }),
              none{});
    s.connection->disconnect({});
    EXPECT_EQ(s.mismatches({{"CPC?;", "CPC1;"}}), none{});
}

TEST(demo_subwoofer, factory_reset_restores_and_reports_the_defaults) {
    auto s = subwoofer(kgs_dalvren);
    EXPECT_EQ(s.mismatches({{"VOL-10;", ";"}, {"SPC4711;", ";"}}), none{});
    s.connection->reconnect({});
    EXPECT_EQ(s.mismatches({
                  {"FAC2;", "!FAC2;"},
                  {"FAC11;", "!FAC11;"},
                  {"FAC0;", ";"},
                  {"FAC1;", ";CPC1;SPC9263;VOL-30;"},
                  {"FAC?;", "FAC1;"},
                  {"FAC1;", ";"}, // nothing left to restore
              }),
              none{});
}

TEST(demo_subwoofer, tone_sweep_steps_every_half_second_of_clock_time) {
    testing::scoped_virtual_clock clock;
    auto s = subwoofer(kgs_dalvren, R"({"TSF":"118"})");
    EXPECT_EQ(s("TSS3;"), "!TSS3;");
    EXPECT_EQ(s("TSS2;"), ";");
    clock->advance(600ms);
    EXPECT_EQ(s("TSF?;"), "TSF118;"); // "2" does not sweep

    EXPECT_EQ(s("TSS1;"), ";");
    const auto step = [&](std::chrono::milliseconds d) {
        clock->advance(d);
        return s("", 1); // the next periodic pass reports the step
    };
    EXPECT_EQ(step(501ms), "TSF119;");
    EXPECT_EQ(step(501ms), "TSF20;"); // wraps to the start at 120
    EXPECT_EQ(s("TSS1;"), ";");       // already running: the rhythm is kept
    EXPECT_EQ(step(501ms), "TSF21;");

    // Power off pauses the sweep; the next step makes up for every period missed.
    EXPECT_EQ(s("TSF30;"), ";");
    EXPECT_EQ(s("Z1POW0;"), ";");
    clock->advance(10s);
    EXPECT_EQ(s("Z1POW?;"), "Z1POW0;");
    EXPECT_EQ(s("Z1POW1;", 2), ";TSF50;");
    EXPECT_EQ(s("Z1POW0;"), ";");
    EXPECT_EQ(s("TSF110;"), ";");
    clock->advance(10s);
    EXPECT_EQ(s("Z1POW1;", 2), ";TSF20;"); // past the end: back to the start

    // Stopped: no more steps.
    EXPECT_EQ(s("TSS0;"), ";");
    clock->advance(1s);
    EXPECT_EQ(s("TSF?;"), "TSF20;");
}

TEST(demo_subwoofer, an_unreadable_sweep_frequency_stops_the_stepping) {
    testing::scoped_virtual_clock clock;
    auto s = subwoofer(kgs_veltrane, R"({"TSF":"fast"})");
    EXPECT_EQ(s("TSS1;"), ";");
    clock->advance(2s);
    EXPECT_EQ(s("TSF?;"), "TSFfast;");
    EXPECT_EQ(s("TSF?;"), "TSFfast;");
}

} // namespace
} // namespace zov::device_shim
