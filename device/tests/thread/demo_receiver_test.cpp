// The simulated receivers: their default states, the upload flags, the reset
// of the connection keys and the coefficient memory driven by the connection helper.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "device/command_generator.h"
#include "device/connection_helper.h"
#include "device/demo_coefficient_blocks.h"
#include "device/demo_connection.h"
#include "device/demo_finder.h"
#include "device/demo_receiver.h"
#include "tests/support/scripted_device.h"

namespace zov::device_shim {
namespace {

using namespace std::chrono_literals;
using testing::exchange;
using connection_ptr = std::shared_ptr<mini_pals::discovery_and_connection::device_connection>;

struct model {
    bool gen3, compact;
};
constexpr model gen2{false, false}, processor{true, false}, compact{true, true};

struct receiver {
    std::shared_ptr<device_shim> device;
    connection_ptr connection;
    explicit receiver(model m, const std::string& state = "{}")
        : device(std::make_shared<device_shim_vltjc>("", std::istringstream(state), m.gen3, m.compact)),
          connection(shim_finder({device}).connect(device->descriptor(0), {})) {}
    std::string operator()(std::string_view text) { return exchange(*connection, text); }
};

TEST(demo_receiver, default_states_of_the_three_models) {
    EXPECT_EQ(device_shim_vltjc::make_default_state(false, false).size(), 250u);
    EXPECT_EQ(device_shim_vltjc::make_default_state(true, false).size(), 490u);
    EXPECT_EQ(device_shim_vltjc::make_default_state(true, true).size(), 494u);
    for (const model m : {gen2, processor, compact}) {
        const auto state = device_shim_vltjc::make_default_state(m.gen3, m.compact);
        for (const auto& [key, value] : state.items())
            EXPECT_TRUE(value.is_string()) << key;
        EXPECT_EQ(state["IDF"], state["__friendly_name"]);
    }
    const auto c = device_shim_vltjc::make_default_state(true, true);
    EXPECT_EQ(c["IS1IN"], "496E7075742031");
    EXPECT_EQ(c["IS30IN"], "496E707574204E");
    EXPECT_EQ(c["GCDN"], "44656D6F5F4E414E4F"); // "Demo_NANO"
    EXPECT_EQ(c["__model_name"], "VLT NANO");
    EXPECT_EQ(device_shim_vltjc::make_default_state(true, false)["__model_name"], "HUX pb");
}

TEST(demo_receiver, answers_its_stored_settings) {
    for (const model m : {gen2, processor, compact}) {
        receiver r(m);
        EXPECT_EQ(r("Z1VOL?;"), "Z1VOL-30;");
        EXPECT_EQ(r("ICN?;"), "ICN3;");
    }
    receiver r2(gen2);
    EXPECT_EQ(r2("IDS?;"), "IDS42.0.0;");
    receiver p(processor);
    EXPECT_EQ(p("IS12IN?;"), "IS12INInput 12;");
    EXPECT_EQ(p("IDS?;"), "IDS00.99;");
}

TEST(demo_receiver, programming_flags_mark_the_correction_valid_and_invalid) {
    receiver p(processor);
    EXPECT_EQ(p("Z1ZOVVAL?;"), "Z1ZOVVAL0;");
    EXPECT_EQ(p("PRGF00;"), ";");
    EXPECT_EQ(p("Z1ZOVVAL?;"), "Z1ZOVVAL1;");
    EXPECT_EQ(p("PRGF0?;"), "PRGF01;");
    EXPECT_EQ(p("PRGS00;"), ";");
    EXPECT_EQ(p("Z1ZOVVAL?;"), "Z1ZOVVAL1;");
    EXPECT_EQ(p("PRGS01;"), ";");
    EXPECT_EQ(p("Z1ZOVVAL?;"), "Z1ZOVVAL0;");
    EXPECT_EQ(p("PRGS0?;"), "PRGS01;");

    // Generation 2 knows the commands only when its file holds the keys.
    receiver plain(gen2);
    EXPECT_EQ(plain("PRGS01;"), "!PRGS01;");
    receiver g(gen2, R"({"PRGS0":"0","PRGF0":"0","ZOVVAL":"0"})");
    EXPECT_EQ(g("ZOVVAL?;"), "ZOVVAL0;"); // a stored value outlives the defaults
    EXPECT_EQ(g("PRGF05;"), ";");
    EXPECT_EQ(g("ZOVVAL?;"), "ZOVVAL1;");
    EXPECT_EQ(g("PRGS01;"), ";");
    EXPECT_EQ(g("ZOVVAL?;"), "ZOVVAL0;");
}

TEST(demo_receiver, connection_keys_return_to_idle_on_disconnect) {
    receiver r(gen2);
    EXPECT_EQ(r("ZOVREQ1;"), ";");
    EXPECT_EQ(r("ZOVMEN1;"), ";");
    EXPECT_EQ(r("Z1VOL-20;"), ";");
    EXPECT_EQ(r("CTRL01;"), "!CTRL01;"); // a generation-3 key
    r.connection->disconnect({});
    EXPECT_EQ(r("ZOVREQ?;"), "ZOVREQ0;");
    EXPECT_EQ(r("ZOVMEN?;"), "ZOVMEN0;");
    EXPECT_EQ(r("Z1VOL?;"), "Z1VOL-20;");

    receiver p(processor);
    EXPECT_EQ(p("ZOVREQ1;"), "!ZOVREQ1;");
    EXPECT_EQ(p("ZOVMEN1;"), "!ZOVMEN1;");
    EXPECT_EQ(p("CTRL01;"), ";");
    p.connection->reconnect({});
    EXPECT_EQ(p("CTRL0?;"), "CTRL00;");
}

TEST(demo_receiver, friendly_name_and_reported_name_are_separate_settings) {
    receiver r(gen2);
    EXPECT_EQ(r("__friendly_nameKitchen;"), ";");
    EXPECT_EQ(r("IDF?;"), "IDFDemo_VLTjc;");
    EXPECT_EQ(r("__friendly_name?;"), "__friendly_nameKitchen;");
}

// 32 words of 8 hex digits at a 4-digit offset.
std::string block_write(unsigned offset, const coefficient_block& block) {
    std::string value = fmt::format("{:04X}", offset);
    for (unsigned a = 0; a < words_per_write; ++a)
        value += fmt::format("{:08X}", block[offset + a]);
    return value;
}

TEST(demo_receiver, coefficient_upload_through_the_connection_helper) {
    receiver r(processor);
    coefficient_block block{};
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint32_t>(i * 2654435761u);

    basic_command_generator upload;
    for (unsigned offset = 0; offset < block_words; offset += words_per_write)
        upload.add_set(command_mode::setter, "block", "ZOVBLK", block_write(offset, block));
    upload.add_set(command_mode::setter, "commit", "ZOVBWR", "00000003");
    upload.add_query(command_mode::getter, "block checksum", "ZOVBCK");
    upload.add_query(command_mode::getter, "slot checksum", "ZOVFCK00000003");
    for (auto& c : upload.commands)
        c.timeout = 2000ms;

    connection_helper helper(r.connection);
    ASSERT_TRUE(helper.execute_commands(&upload));
    const auto& work = upload.commands[upload.commands.size() - 2];
    const auto& slot = upload.commands.back();
    EXPECT_EQ(work.last_reply, fmt::format("{:08X}", block_checksum(block)));
    EXPECT_EQ(slot.last_reply, work.last_reply);
    EXPECT_EQ(r("ZOVBWR?;"), "ZOVBWR00000003;");
    // Text before the "?" does not matter to the work block's checksum.
    EXPECT_EQ(r("ZOVBCKabc?;"), "ZOVBCK" + work.last_reply + ";");
}

} // namespace
} // namespace zov::device_shim
