// The simulated subwoofer: identity by type, the passcode lock, the factory
// reset and the tone sweep on a virtual clock.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "device/demo_finder.h"
#include "device/demo_subwoofer.h"
#include "tests/support/scripted_device.h"
#include "tests/support/virtual_clock.h"

namespace zov::device_shim {
namespace {

using namespace std::chrono_literals;
using testing::exchange;

struct subwoofer {
    std::shared_ptr<device_shim> device;
    std::shared_ptr<mini_pals::discovery_and_connection::device_connection> connection;
    explicit subwoofer(KGS_TYPES type, const std::string& state = "{}")
        : device(std::make_shared<device_shim_kgs>("", type, std::istringstream(state))),
          connection(shim_finder({device}).connect(device->descriptor(0), {})) {}
    std::string operator()(std::string_view text, size_t replies = 1) {
        return exchange(*connection, text, replies);
    }
};

TEST(demo_subwoofer, identity_and_volume_by_type) {
    subwoofer one(kgs_dalvren), two(kgs_dalvren_sealed), other(static_cast<KGS_TYPES>(9));
    EXPECT_EQ(one("VOL?;"), "VOL-30;");
    EXPECT_EQ(two("VOL?;"), "VOL40;");
    EXPECT_EQ(other("VOL?;"), "VOL-30;");
    for (subwoofer* s : {&one, &two}) {
        EXPECT_EQ((*s)("CPC?;"), "CPC1;");
        EXPECT_EQ((*s)("IDF?;"), "IDFDemo;");
        EXPECT_EQ((*s)("__brand_name?;"), "__brand_nameDalvren;");
    }
    EXPECT_EQ(other("__brand_name?;"), "__brand_nameVeltrane;");
    EXPECT_EQ(device_shim_kgs::make_default_state(kgs_dalvren).size(), 33u);
}

TEST(demo_subwoofer, passcode_locks_from_the_next_connection) {
    subwoofer s(kgs_dalvren);
    EXPECT_EQ(s("SPC123;"), "!SPC123;");
    EXPECT_EQ(s("SPC12345;"), "!SPC12345;");
    EXPECT_EQ(s("SPCab12;"), ";");
    EXPECT_EQ(s("CPC?;"), "CPC1;"); // still unlocked on this connection
    s.connection->reconnect({});
    EXPECT_EQ(s("CPC?;"), "CPC0;");
    EXPECT_EQ(s("CPC1ab13;"), "!CPC1ab13;");
    EXPECT_EQ(s("CPC0;"), "!CPC0;");
    EXPECT_EQ(s("CPC;"), "!CPC;");
    EXPECT_EQ(s("CPC1ab12;"), ";");
    EXPECT_EQ(s("CPC?;"), "CPC1;");
    // Back to "no passcode": unlocked after the next reset too.
    EXPECT_EQ(s("SPC9263;"), ";");
    s.connection->disconnect({});
    EXPECT_EQ(s("CPC?;"), "CPC1;");
}

TEST(demo_subwoofer, factory_reset_restores_and_reports_the_defaults) {
    subwoofer s(kgs_dalvren);
    EXPECT_EQ(s("VOL-10;"), ";");
    EXPECT_EQ(s("SPC4711;"), ";");
    s.connection->reconnect({});
    EXPECT_EQ(s("FAC2;"), "!FAC2;");
    EXPECT_EQ(s("FAC11;"), "!FAC11;");
    EXPECT_EQ(s("FAC0;"), ";");
    EXPECT_EQ(s("FAC1;", 4), ";CPC1;SPC9263;VOL-30;");
    EXPECT_EQ(s("FAC?;"), "FAC1;");
    EXPECT_EQ(s("FAC1;"), ";"); // nothing left to restore
}

TEST(demo_subwoofer, tone_sweep_steps_every_half_second_of_clock_time) {
    testing::scoped_virtual_clock clock;
    subwoofer s(kgs_dalvren, R"({"TSF":"118"})");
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
    subwoofer s(kgs_veltrane, R"({"TSF":"fast"})");
    EXPECT_EQ(s("TSS1;"), ";");
    clock->advance(2s);
    EXPECT_EQ(s("TSF?;"), "TSFfast;");
    EXPECT_EQ(s("TSF?;"), "TSFfast;");
}

} // namespace
} // namespace zov::device_shim
