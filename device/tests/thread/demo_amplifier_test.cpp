// The simulated stereo amplifier: its tables, the upload's validity marks and
// the per-connection keys.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "device/demo/demo_stereo_amplifier.h"
#include "tests/support/device/scripted_device.h"

namespace zov::device_shim {
namespace {

using testing::demo_session;
using none = std::vector<std::string>;

// Builds a new amplifier from an empty JSON object on each call, so nothing set in one exchange
// list carries over to another.
demo_session amplifier() {
    return demo_session(std::make_shared<device_shim_qln_ia>("", std::istringstream("{}")));
}

TEST(demo_amplifier, answers_its_tables) {
    // The pairs run in order on one session, so a query after a set command must show the stored
    // value. An empty result means that each reply matched. An unsupported key is answered with an
    // exclamation mark and its name.
    EXPECT_EQ(amplifier().mismatches({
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
              }),
              none{});
}

// PRGS11 clears the validity mark, a data block leaves it cleared, and only PRGF1 sets it again.
// In the second upload the blocks at offsets 0 and 4 bring 4 + 2 = 6 bytes, and the finish's
// length of 5 cuts off the last one, leaving 0102030405.
TEST(demo_amplifier, upload_marks_the_correction_invalid_until_it_finishes) {
    EXPECT_EQ(amplifier().mismatches({
                  {"PRGS10;", ";"},
                  {"ZOVVAL?;", "ZOVVAL1;"},
                  {"PRGS11;", ";"},
                  {"ZOVVAL?;", "ZOVVAL0;"},
                  {"PRGB100FF;", ";"},
                  {"PRGF110000004C12345678;", ";"},
                  {"ZOVVAL?;", "ZOVVAL1;"},
                  {"PRGF1?;", "PRGF110000004C12345678;"},
              }),
              none{});
    // The blocks between them are the image it keeps, cut to the finish's length.
    EXPECT_EQ(amplifier().mismatches({
                  {"PRGS11;", ";"},
                  {"PRGB1"
                   "00000000"
                   "0004"
                   "01020304"
                   "00000000;",
                   ";"},
                  {"PRGB1"
                   "00000004"
                   "0002"
                   "0506"
                   "00000000;",
                   ";"},
                  {"PRGF1100000005AABBCCDD;", ";"},
                  {"__coefficient_image?;", "__coefficient_image0102030405;"},
              }),
              none{});
}

TEST(demo_amplifier, connection_keys_return_to_idle_on_reconnect) {
    // Kept in a variable because the reconnect has to act on the same amplifier; another call to
    // amplifier() would start afresh.
    auto a = amplifier();
    EXPECT_EQ(a.mismatches({{"CTRL1;", ";"}, {"ZOVMEN1;", ";"}, {"PRGS11;", ";"}, {"Z1VOL-12;", ";"}}),
              none{});
    // Reconnecting resets CTRL, ZOVMEN and PRGS1 to 0, as they belong to the connection. The
    // volume and the validity mark belong to the device and survive.
    a.connection->reconnect({});
    EXPECT_EQ(a.mismatches({
                  {"CTRL?;", "CTRL0;"},
                  {"ZOVMEN?;", "ZOVMEN0;"},
                  {"PRGS1?;", "PRGS10;"},
                  {"Z1VOL?;", "Z1VOL-12;"},
                  {"ZOVVAL?;", "ZOVVAL0;"}, // an interrupted upload stays invalid
              }),
              none{});
}

} // namespace
} // namespace zov::device_shim
