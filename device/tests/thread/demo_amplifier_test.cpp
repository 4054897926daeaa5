// The simulated stereo amplifier: its tables, the upload's validity marks and
// the per-connection keys.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "device/demo_finder.h"
#include "device/demo_stereo_amplifier.h"
#include "tests/support/scripted_device.h"

namespace zov::device_shim {
namespace {

struct amplifier {
    std::shared_ptr<device_shim> device = std::make_shared<device_shim_qln_ia>("", std::istringstream("{}"));
    std::shared_ptr<mini_pals::discovery_and_connection::device_connection> connection =
        shim_finder({device}).connect(device->descriptor(0), {});
    std::string operator()(std::string_view text) { return testing::exchange(*connection, text); }
};

TEST(demo_amplifier, answers_its_tables) {
    amplifier a;
    struct step {
        const char* sent;
        const char* reply;
    };
    const step steps[] = {
        {"Z1POW?;", "Z1POW0;"},
        {"ISN01?;", "ISN01Phono(MM);"},
        {"ZOVPNM2?;", "ZOVPNM2Profile3;"},
        {"ZOVXOS32?;", "ZOVXOS3280;"},
        {"ZOVXOS33?;", "!ZOVXOS33;"},
        {"ZOVSLS01-2.5;", ";"},
        {"ZOVSLS01?;", "ZOVSLS01-2.5;"},
        {"ZOVSM01;", ";"},
        {"ZOVSM0?;", "ZOVSM01;"},
        {"Z1SIM0018;", ";"},
        {"Z1SIM?;", "Z1SIM0018;"},
        {"ZOVSPH31?;", "ZOVSPH310;"},
        {"ZOVSPO0160;", ";"},
        {"ZOVSPO01?;", "ZOVSPO0160;"},
    };
    for (const step& s : steps)
        EXPECT_EQ(a(s.sent), s.reply) << s.sent;
}

TEST(demo_amplifier, upload_marks_the_correction_invalid_until_it_finishes) {
    amplifier a;
    EXPECT_EQ(a("PRGS10;"), ";");
    EXPECT_EQ(a("ZOVVAL?;"), "ZOVVAL1;");
    EXPECT_EQ(a("PRGS11;"), ";");
    EXPECT_EQ(a("ZOVVAL?;"), "ZOVVAL0;");
    EXPECT_EQ(a("PRGB100FF;"), ";");
    EXPECT_EQ(a("PRGF110000004C12345678;"), ";");
    EXPECT_EQ(a("ZOVVAL?;"), "ZOVVAL1;");
    EXPECT_EQ(a("PRGF1?;"), "PRGF110000004C12345678;");
}

TEST(demo_amplifier, connection_keys_return_to_idle_on_reconnect) {
    amplifier a;
    EXPECT_EQ(a("CTRL1;"), ";");
    EXPECT_EQ(a("ZOVMEN1;"), ";");
    EXPECT_EQ(a("PRGS11;"), ";");
    EXPECT_EQ(a("Z1VOL-12;"), ";");
    a.connection->reconnect({});
    EXPECT_EQ(a("CTRL?;"), "CTRL0;");
    EXPECT_EQ(a("ZOVMEN?;"), "ZOVMEN0;");
    EXPECT_EQ(a("PRGS1?;"), "PRGS10;");
    EXPECT_EQ(a("Z1VOL?;"), "Z1VOL-12;");
    EXPECT_EQ(a("ZOVVAL?;"), "ZOVVAL0;"); // an interrupted upload stays invalid
}

} // namespace
} // namespace zov::device_shim
