// The simulated receivers: their default states, the upload flags, the reset
// of the connection keys and the coefficient memory driven by the connection helper.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <fmt/format.h>

#include "device/commands/command_generator.h"
#include "device/connection/connection_helper.h"
#include "device/demo/demo_coefficient_blocks.h"
#include "device/demo/demo_receiver.h"
#include "tests/support/device/scripted_device.h"

namespace zov::device_shim {
namespace {

using namespace std::chrono_literals;

struct model {
    bool gen3, compact;
};
constexpr model gen2{false, false}, processor{true, false}, compact{true, true};

using testing::demo_session;
using none = std::vector<std::string>;

demo_session receiver(model m, const std::string& state = "{}") {
    return demo_session(
        std::make_shared<device_shim_vltjc>("", std::istringstream(state), m.gen3, m.compact));
}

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
    for (const model m : {gen2, processor, compact})
        EXPECT_EQ(receiver(m).mismatches({{"Z1VOL?;", "Z1VOL-30;"}, {"ICN?;", "ICN3;"}}), none{});
    EXPECT_EQ(receiver(gen2).mismatches({{"IDS?;", "IDS42.0.0;"}}), none{});
    EXPECT_EQ(receiver(processor).mismatches({{"IS12IN?;", "IS12INInput 12;"}, {"IDS?;", "IDS00.99;"}}),
              none{});
}

TEST(demo_receiver, programming_flags_mark_the_correction_valid_and_invalid) {
    EXPECT_EQ(receiver(processor).mismatches({
                  {"Z1ZOVVAL?;", "Z1ZOVVAL0;"},
                  {"PRGF00;", ";"},
                  {"Z1ZOVVAL?;", "Z1ZOVVAL1;"},
                  {"PRGF0?;", "PRGF01;"},
                  {"PRGS00;", ";"},
                  {"Z1ZOVVAL?;", "Z1ZOVVAL1;"},
                  {"PRGS01;", ";"},
                  {"Z1ZOVVAL?;", "Z1ZOVVAL0;"},
                  {"PRGS0?;", "PRGS01;"},
              }),
              none{});
    // Generation 2 knows the commands only when its file holds the keys.
    EXPECT_EQ(receiver(gen2).mismatches({{"PRGS01;", "!PRGS01;"}}), none{});
    EXPECT_EQ(receiver(gen2, R"({"PRGS0":"0","PRGF0":"0","ZOVVAL":"0"})")
                  .mismatches({
                      {"ZOVVAL?;", "ZOVVAL0;"}, // a stored value outlives the defaults
                      {"PRGF05;", ";"},
                      {"ZOVVAL?;", "ZOVVAL1;"},
                      {"PRGS01;", ";"},
                      {"ZOVVAL?;", "ZOVVAL0;"},
                  }),
              none{});
}

// A subwoofer channel's crossover, phase and polarity are sent under one key and each answers for
// itself, as a phase adjustment reads them before its trials; the key itself still takes every
// command sent to it.
TEST(demo_receiver, bass_management_settings_answer_each_for_itself) {
    EXPECT_EQ(receiver(processor).mismatches({
                  {"BMSP121?;", "BMSP1210;"}, // never set: the starting phase
                  {"BMSP12080;", ";"},
                  {"BMSP12160;", ";"},
                  {"BMSP1221;", ";"},
                  {"BMSP120?;", "BMSP12080;"},
                  {"BMSP121?;", "BMSP12160;"},
                  {"BMSP122?;", "BMSP1221;"},
                  {"BMSP111?;", "BMSP1110;"}, // another channel keeps its own
                  {"BMSP12?;", "BMSP1221;"},  // the key itself holds the last value sent
                  {"BMSP12175;", ";"},
                  {"BMSP121?;", "BMSP12175;"},
                  {"BMSP1290;", ";"}, // a crossover under the same key
                  {"BMSP12?;", "BMSP1290;"},
                  {"BMSP121?;", "BMSP12175;"},
              }),
              none{});
    // Kept with the state: a device started again answers what it was given.
    EXPECT_EQ(receiver(processor, R"({"__BMSP121":"45"})").mismatches({{"BMSP121?;", "BMSP12145;"}}), none{});
}

TEST(demo_receiver, connection_keys_return_to_idle_on_disconnect) {
    auto r = receiver(gen2);
    EXPECT_EQ(
        r.mismatches({{"ZOVREQ1;", ";"}, {"ZOVMEN1;", ";"}, {"Z1VOL-20;", ";"}, {"CTRL01;", "!CTRL01;"}}),
        none{});
    r.connection->disconnect({});
    EXPECT_EQ(r.mismatches({{"ZOVREQ?;", "ZOVREQ0;"}, {"ZOVMEN?;", "ZOVMEN0;"}, {"Z1VOL?;", "Z1VOL-20;"}}),
              none{});

    auto p = receiver(processor);
    EXPECT_EQ(p.mismatches({{"ZOVREQ1;", "!ZOVREQ1;"}, {"ZOVMEN1;", "!ZOVMEN1;"}, {"CTRL01;", ";"}}), none{});
    p.connection->reconnect({});
    EXPECT_EQ(p.mismatches({{"CTRL0?;", "CTRL00;"}}), none{});
}

TEST(demo_receiver, friendly_name_and_reported_name_are_separate_settings) {
    EXPECT_EQ(receiver(gen2).mismatches({
                  {"__friendly_nameKitchen;", ";"},
                  {"IDF?;", "IDFDemo_VLTjc;"},
                  {"__friendly_name?;", "__friendly_nameKitchen;"},
              }),
              none{});
}

// 32 words of 8 hex digits at a 4-digit offset.
std::string block_write(unsigned offset, const coefficient_block& block) {
    std::string value = fmt::format("{:04X}", offset);
    for (unsigned a = 0; a < words_per_write; ++a)
        value += fmt::format("{:08X}", block[offset + a]);
    return value;
}

TEST(demo_receiver, coefficient_upload_through_the_connection_helper) {
    auto r = receiver(processor);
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

// A receiver made from (and saving to) a state file in a folder of its own.
struct kept_memory : ::testing::Test {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        fmt::format("zov-kept-{}-{}", ::getpid(),
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string path = (folder / "receiver_demo.json").string();

    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    demo_session from_file(model m) {
        std::ifstream in(path);
        return demo_session(std::make_shared<device_shim_vltjc>(path, std::move(in), m.gen3, m.compact));
    }
    void write(const nlohmann::json& state) { std::ofstream(path) << state.dump(); }
    nlohmann::json saved() {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    }
};

TEST_F(kept_memory, committed_slots_and_the_started_image_outlive_the_receiver) {
    coefficient_block block{};
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint32_t>(i * 2654435761u);
    const std::string sum = fmt::format("{:08X}", block_checksum(block));
    write(nlohmann::json::object());
    {
        auto r = from_file(processor);
        for (unsigned offset = 0; offset < block_words; offset += words_per_write)
            ASSERT_EQ(r("ZOVBLK" + block_write(offset, block) + ";"), ";");
        ASSERT_EQ(r("ZOVBWR00000003;"), ";");
        // An image of 6 bytes in two blocks, the second first; the finish cuts it to 5.
        ASSERT_EQ(r("PRGS01;"), ";");
        ASSERT_EQ(r("PRGB00000000300030A0B0C;"), ";");
        ASSERT_EQ(r("PRGB00000000000030102FF;"), ";");
        ASSERT_EQ(r("PRGF00000000512345678;"), ";");
        r.connection.reset();
        r.device.reset(); // saved as it goes
    }
    const nlohmann::json state = saved();
    std::string words;
    for (const uint32_t word : block)
        words += fmt::format("{:08X}", word);
    // Only the slot written, as text, as every value of the file is.
    EXPECT_EQ(state[kept_slots_key], "00000003=" + words);
    EXPECT_EQ(state[kept_image_key], "0102FF0A0B");
    for (const auto& [key, value] : state.items())
        EXPECT_TRUE(value.is_string()) << key << ": " << value.dump().substr(0, 40);

    auto again = from_file(processor);
    EXPECT_EQ(again("ZOVFCK00000003?;"), "ZOVFCK00000003" + sum + ";");
    EXPECT_EQ(again("ZOVFCK00000002?;"), "ZOVFCK00000002733EDAAB;");
    // Kept beside the settings, not among them: no command reaches them.
    EXPECT_EQ(again(std::string(kept_slots_key) + "?;"), "!" + std::string(kept_slots_key) + ";");
    // An erase forgets the image.
    EXPECT_EQ(again("PRGS01;"), ";");
    again.connection.reset();
    again.device.reset();
    EXPECT_FALSE(saved().contains(kept_image_key));
    EXPECT_TRUE(saved().contains(kept_slots_key));
}

TEST_F(kept_memory, a_damaged_entry_leaves_its_slot_empty_and_the_rest_kept) {
    coefficient_block block{};
    block[5] = 7;
    std::string good;
    for (const uint32_t word : block)
        good += fmt::format("{:08X}", word);
    const std::string sum = fmt::format("{:08X}", block_checksum(block));
    // As this program writes the slots (text), and as its earlier versions did (an object).
    const struct {
        const char* what;
        nlohmann::json slots;
    } cases[] = {
        {"short", "00000001=" + good + ";00000002=" + good.substr(1) + ";00000099=" + good},
        {"no digit", "00000001=" + good + ";00000002=X" + good.substr(1) + ";00000099=" + good},
        {"no words", "00000001=" + good + ";00000002;00000099=" + good},
        {"signed", "00000001=" + good + ";00000002=-" + good.substr(1) + ";;00000099=" + good},
        {"earlier, short", {{"00000001", good}, {"00000002", good.substr(1)}, {"00000099", good}}},
        {"earlier, no digit", {{"00000001", good}, {"00000002", "X" + good.substr(1)}, {"00000099", good}}},
        {"earlier, a number", {{"00000001", good}, {"00000002", 42}, {"00000099", good}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write({{"__friendly_name", "Demo_VLTjc"}, {kept_slots_key, c.slots}, {kept_image_key, "0A0"}});
        auto r = from_file(gen2);
        EXPECT_EQ(r("ZOVFCK00000001?;"), "ZOVFCK00000001" + sum + ";");
        EXPECT_EQ(r("ZOVFCK00000002?;"), "ZOVFCK00000002733EDAAB;");
        EXPECT_EQ(r("Z1VOL?;"), "Z1VOL-30;");
        r.connection.reset();
        r.device.reset();
        const nlohmann::json state = saved();
        EXPECT_EQ(state[kept_slots_key], "00000001=" + good);
        EXPECT_FALSE(state.contains(kept_image_key));
    }
    // Neither slots nor an object.
    write({{kept_slots_key, "nothing"}});
    auto r = from_file(gen2);
    EXPECT_EQ(r("ZOVFCK00000001?;"), "ZOVFCK00000001733EDAAB;");
}

} // namespace
} // namespace zov::device_shim
