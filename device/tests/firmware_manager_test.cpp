/*
 * Checks the command texts a firmware update sends to a device, first straight from the generator,
 * then over a scripted connection, and last through the manager that picks the file and start
 * mode. A test writes a built firmware file into a temporary folder, makes a generator from it and
 * compares its commands with texts worked out here from the same payload. The order under test is
 * an optional resume query, an erase, the data blocks with interleaved status checks, and a
 * closing startup command. A generator keeps a current position, which next() advances, rewind()
 * resets and resume() can move past work the device already holds.
 */
#include "device/firmware/base_firmware_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "device/connection/connection_helper.h"
#include "device/firmware/resummable_updates_command_generator.h"
#include "dsp/engine/crc32.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/device/firmware_file_builder.h"
#include "tests/support/device/scripted_connection.h"

namespace zov {
namespace {

using testing::firmware_file;
using testing::firmware_file_multi;
using testing::firmware_sub_payload;
using testing::scripted_connection;
using testing::temp_folder;

// Goes into the built files and is also what the generator expects; the last test uses product + 1
// to force a mismatch.
constexpr uint32_t product = 0xFFFF0042;

// What a generator sends for each of its commands, in order.
struct listed_command {
    std::string description;
    std::string set_text;
    std::string query_text;
};

// Walks the generator from the start and rewinds it again, so it can be called repeatedly and on a
// generator that was already partly used. It never calls resume(), so a resumable generator is
// listed with its full sequence.
std::vector<listed_command> list(command_generator& gen) {
    std::vector<listed_command> out;
    gen.rewind();
    while (gen.has_next()) {
        command* c = gen.next();
        // The texts are copied into owned strings, so the list does not depend on what the
        // generator does with a command after the following next().
        out.push_back(
            {std::string(c->description()), std::string(c->setter().text), std::string(c->getter().text)});
    }
    gen.rewind();
    return out;
}

std::string hex(const std::string& bytes) {
    std::string out;
    // Going through unsigned char keeps bytes from 0x80 up at two digits; as a signed char they
    // would be negative.
    for (unsigned char b : bytes)
        out += fmt::format("{:02X}", b);
    return out;
}

// The payload is a member because record() cuts its expected blocks from it. A test that wants
// other data must assign it before building the file, or the two sides would describe different
// bytes.
struct generator_test : ::testing::Test {
    temp_folder folder{"zov_fwgen"};
    // 300 bytes: one sub payload with tag 0x77 and length 300.
    std::string payload = firmware_sub_payload(0x77, 300, 5);

    // Writes the bytes to the same fw.upd on each call, so a test finishes with one generator
    // before it makes the next. The interval is the number of blocks between status checks, and
    // 128 is the block size in bytes.
    std::unique_ptr<resummable_updates_command_generator> make(bool resume, bool batched, uint32_t interval,
                                                               const std::string& bytes, uint32_t variant = 2,
                                                               std::string prefix = {}) {
        folder.write("fw.upd", bytes);
        return std::make_unique<resummable_updates_command_generator>(
            prefix, resume, batched, interval, folder.prefix(), "fw.upd", variant, product, 128);
    }

    // Builds the expected text of one block: offset as 8 hex digits, length as 4, the data, then
    // the CRC of the raw bytes rather than of their hex form. Prefix and semicolon are left to the
    // caller. The length is printed as given while substr() stops at the payload's end, so the
    // caller must pass the true length of a short last block.
    std::string record(size_t offset, size_t length) const {
        const std::string block = payload.substr(offset, length);
        return fmt::format("PRGB0{:08X}{:04X}{}{:08X}", offset, length, hex(block),
                           crc32_buffer(block.data(), block.size()));
    }
};

TEST_F(generator_test, BlocksCarryOffsetLengthDataAndCrc) {
    auto gen = make(false, false, 0, firmware_file(2, 99, product, payload));
    EXPECT_EQ(gen->info_word(), 99u);
    const auto cmds = list(*gen);
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].description, "Erasing application...");
    EXPECT_EQ(cmds[0].set_text, "PRGS01;");
    EXPECT_EQ(cmds[0].query_text, "PRGS0?;");
    // 300 bytes split into 128 + 128 + 44, so the last block is 0x2C long and is not padded. With
    // the erase and the startup command that makes five.
    const size_t lengths[] = {0x80, 0x80, 0x2C};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cmds[i + 1].description, fmt::format("Programming block {}", i + 1));
        EXPECT_EQ(cmds[i + 1].set_text, record(i * 128, lengths[i]) + ";");
        EXPECT_TRUE(cmds[i + 1].query_text.empty());
    }
    // Seventeen characters cover PRGB0, the 8 offset digits and the 4 length digits: block 2
    // starts at 0x80, block 3 at 0x100.
    EXPECT_EQ(cmds[2].set_text.substr(0, 17), "PRGB0000000800080");
    EXPECT_EQ(cmds[3].set_text.substr(0, 17), "PRGB000000100002C");
    EXPECT_EQ(cmds[4].description, "Setting startup information...");
    // Size comes before tag: 300 is 0x12C, so the text is PRGF010000012C00000077;.
    EXPECT_EQ(cmds[4].set_text, "PRGF01" + fmt::format("{:08X}{:08X}", 300, 0x77) + ";");

    // Every command waits for its confirmation; only the erase waits long.
    gen->rewind();
    // Each next() moves on, so these three lines look at the erase, block 1 and block 2 in turn.
    EXPECT_EQ(gen->next()->setter().timeout, std::chrono::milliseconds(30000));
    EXPECT_TRUE(gen->next()->setter().active);
    EXPECT_EQ(gen->next()->setter().timeout, default_command_timeout);
}

TEST_F(generator_test, ExactMultipleEndsWithAFullBlockAndChecksFollowTheInterval) {
    // 512 is exactly 4 * 128, so there must be no empty fifth block. An interval of 2 puts a check
    // after blocks 2 and 4, including the one just before the startup command.
    payload = firmware_sub_payload(1, 512);
    auto gen = make(false, false, 2, firmware_file(2, 0, product, payload));
    std::vector<std::string> descriptions;
    for (const auto& c : list(*gen))
        descriptions.push_back(c.description);
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Erasing application...", "Programming block 1",
                                                      "Programming block 2", "check stats",
                                                      "Programming block 3", "Programming block 4",
                                                      "check stats", "Setting startup information..."}));
    EXPECT_EQ(list(*gen)[3].query_text, "IDS?;");
    // Index 5 is block 4, because the erase and the first check also take places; its offset is 3
    // * 128 = 0x180.
    EXPECT_EQ(list(*gen)[5].set_text.substr(0, 17), "PRGB0000001800080");
}

TEST_F(generator_test, BatchesOfFourEndWithAFinalCommand) {
    // 650 bytes make six blocks. Four fill the first batch, and the remaining 128 and 10 bytes go
    // out in the final command.
    payload = firmware_sub_payload(2, 128 * 5 + 10);
    // Both intervals must give the same list: in batched mode a check follows the full batch even
    // when the interval is 0.
    for (const uint32_t interval : {4u, 0u}) {
        auto gen = make(false, true, interval, firmware_file(2, 0, product, payload), 2, "S1");
        const auto cmds = list(*gen);
        ASSERT_EQ(cmds.size(), 5u) << interval;
        EXPECT_EQ(cmds[1].description, "Programming block 4");
        std::string batch;
        // The prefix is repeated before each record inside a batch, not just at the start of the
        // text.
        for (size_t b = 0; b < 4; ++b)
            batch += "S1" + record(b * 128, 128) + (b < 3 ? ";" : "");
        EXPECT_EQ(cmds[1].set_text, batch + ";");
        EXPECT_EQ(cmds[2].description, "check stats");
        EXPECT_EQ(cmds[2].query_text, "S1IDS?;");
        EXPECT_EQ(cmds[3].description, "final commands");
        // The final command ends in two semicolons, whereas a full batch ends in one.
        EXPECT_EQ(cmds[3].set_text, "S1" + record(512, 128) + ";S1" + record(640, 10) + ";;");
        EXPECT_EQ(cmds[4].set_text.substr(0, 8), "S1PRGF01");
        // Only a batch's last block is a resume point.
        EXPECT_EQ(gen->resume_points().size(), 1u);
        // 384 is the offset of block 4, the last in the batch, and 1 is the place of the batch
        // command after the erase.
        EXPECT_EQ(gen->resume_points().at(384).index, 1u);
    }
}

TEST_F(generator_test, StartupInformationListsEverySubPayload) {
    const std::string a = firmware_sub_payload(0xAA, 20);
    const std::string b = firmware_sub_payload(0xBB, 30);
    auto two = make(false, false, 0, firmware_file_multi(0, product, {a, b}), 4);
    // The pairs follow file order, size before tag, so the first one reads 00000014 000000AA.
    EXPECT_EQ(list(*two).back().set_text, fmt::format("PRGF01{:08X}{:08X}{:08X}{:08X};", 20, 0xAA, 30, 0xBB));
    // A single sub payload of variant 4 is followed by sixteen zeros.
    auto one = make(false, false, 0, firmware_file_multi(0, product, {a}), 4);
    EXPECT_EQ(list(*one).back().set_text, fmt::format("PRGF01{:08X}{:08X}0000000000000000;", 20, 0xAA));
    // Without sub payloads there is neither a block command nor zero filling, just the erase and a
    // bare startup command.
    auto none = make(false, false, 0, firmware_file_multi(0, product, {}), 4);
    EXPECT_EQ(list(*none).size(), 2u);
    EXPECT_EQ(list(*none).back().set_text, "PRGF01;");
}

TEST_F(generator_test, ResumeRepliesOtherThanAKnownPointAreIgnored) {
    auto gen = make(true, false, 0, firmware_file(2, 0, product, payload));
    const auto cmds = list(*gen);
    ASSERT_EQ(cmds[0].description, "resumed update");
    EXPECT_EQ(cmds[0].query_text, "PRGR0?;");
    // The state that goes with offset 128 is the CRC of the 128 bytes before it, XORed with a
    // fixed constant.
    const uint32_t state = crc32_buffer(payload.data(), 128) ^ 0x04C11DB7u;
    struct {
        std::string reply;
        unsigned position;
    } const cases[] = {
        {fmt::format("{:08X}{:08X}", 128, state), 3},      // block 2 comes next
        {fmt::format("{:08X}{:08X}", 0, 0xFFFFFFFF), 2},   // block 1, past the erase
        {fmt::format("{:08X}{:08X}", 128, state + 1), 1},  // wrong state
        {fmt::format("{:08X}{:08X}", 129, state), 1},      // not a block offset
        {fmt::format("{:08X}{:08X}0", 128, state), 1},     // 17 characters
        {fmt::format("{:08X}{:07X}", 128, state >> 4), 1}, // 15 characters
        {fmt::format("000000G0{:08X}", state), 1},         // not hexadecimal
        {"", 1},
    };
    // The first next() takes the resume query and leaves the position at 1, the erase. A refused
    // reply must keep it there so that the whole update runs; an accepted one at offset 128 moves
    // it to 3, past the erase and block 1. The rewind undoes the move of the case before.
    for (const auto& c : cases) {
        gen->rewind();
        gen->next();
        gen->resume(c.reply);
        EXPECT_EQ(gen->index(), c.position) << c.reply;
    }
}

// A device that answers the resume query with `resume_reply` and confirms everything else.
std::vector<std::string> device_answer(std::string_view sent, const std::string& resume_reply) {
    std::string text(sent.substr(0, sent.size() - 1));
    if (text == "PRGR0?")
        return {"PRGR0" + resume_reply + ";"};
    if (text == "PRGS0?")
        return {"PRGS01;"};
    if (text == "IDS?")
        return {"IDS1.0.0;"};
    // Other commands are echoed up to 40 characters. A short one already ends in its semicolon,
    // while a cut one needs it added: a full block of 282 characters comes back as its first 40
    // plus a semicolon.
    return {std::string(sent.substr(0, std::min<size_t>(sent.size(), 40))) + (sent.size() > 40 ? ";" : "")};
}

TEST_F(generator_test, ResumesAtTheReportedBlockOverAConnection) {
    const uint32_t state = crc32_buffer(payload.data(), 128) ^ 0x04C11DB7u;
    // With the right state, the erase and block 1 are skipped and sending goes on at offset 128.
    // With a state that is off by one, the erase and its query follow and the data starts again at
    // offset 0.
    struct {
        uint32_t state;
        std::vector<std::string> first_sends;
    } const cases[] = {
        {state, {"PRGR0?;", record(128, 128) + ";", record(256, 44) + ";"}},
        {state - 1, {"PRGR0?;", "PRGS01;", "PRGS0?;", record(0, 128) + ";"}},
    };
    for (const auto& c : cases) {
        const std::string reply = fmt::format("{:08X}{:08X}", 128, c.state);
        auto conn = std::make_shared<scripted_connection>(
            [reply](std::string_view sent) { return device_answer(sent, reply); });
        connection_helper helper(conn);
        auto gen = make(true, false, 0, firmware_file(2, 0, product, payload));
        // The test does not call resume() itself, so the skip has to come from the helper passing
        // the device's reply on to the generator.
        ASSERT_TRUE(helper.execute_commands(gen.get()));
        // Must stop the test when too little was sent, because the next line forms an iterator
        // that many elements in.
        ASSERT_GE(conn->sent.size(), c.first_sends.size());
        EXPECT_EQ(std::vector<std::string>(conn->sent.begin(), conn->sent.begin() + c.first_sends.size()),
                  c.first_sends);
        EXPECT_EQ(conn->sent.back().substr(0, 6), "PRGF01");
    }
}

TEST(base_firmware_manager_test, OffersOnlyNewerBundledVersions) {
    base_firmware_manager m(version_t(0, 2, 0), "SUB v1.8.30.upd", version_t(1, 8, 30), 2, product, 128,
                            nullptr);
    const firmware_update_offer same = m.update_offer(version_t(1, 8, 30));
    // With equal versions there is nothing to offer, and both texts stay empty instead of
    // repeating the version.
    EXPECT_TRUE(same.offered_version.empty());
    EXPECT_TRUE(same.current_version.empty());
    EXPECT_FALSE(same.newer);
    EXPECT_TRUE(m.is_bundled_version(version_t(1, 8, 30)));
    EXPECT_FALSE(m.is_bundled_version(version_t(1, 8, 29)));
    // 1.7.99 is older than 1.8.30 because the middle number decides before the last one.
    const firmware_update_offer older = m.update_offer(version_t(1, 7, 99));
    EXPECT_EQ(older.offered_version, "1.8.30");
    EXPECT_EQ(older.current_version, "1.7.99");
    EXPECT_TRUE(older.newer);
    EXPECT_FALSE(m.update_offer(version_t(2, 0, 0)).newer);

    // The version travels in a variant and this manager takes it out as a version_t, so a caller
    // that passes another type gets an exception rather than a conversion.
    EXPECT_THROW(m.update_offer(std::string("1.8.30")), std::bad_variant_access);
    EXPECT_THROW(m.update_commands("", 5, nullptr), std::bad_variant_access);
    // The manager was built with a null factory, and calling an empty std::function throws.
    EXPECT_THROW(m.make_update(), std::bad_function_call);
    EXPECT_TRUE(m.supports_file_update());
    EXPECT_FALSE(m.has_minimum_version_check());
    // Starts as true so that the false below proves the call wrote it.
    bool fulfilled = true;
    EXPECT_EQ(m.minimum_version_check(fulfilled), nullptr);
    EXPECT_FALSE(fulfilled);
}

TEST(base_firmware_manager_test, ProgramsBundledAndPickedFilesWithResumeFromTheMinimumVersion) {
    temp_folder folder("zov_fwman");
    const std::string bytes = firmware_file(2, 1830, product, firmware_sub_payload(3, 200));
    // The name equals the bundled file name given to the manager, so one file serves both as the
    // bundled and as the picked one.
    const std::string picked = folder.write("SUB v1.8.30.upd", bytes);
    int factory_calls = 0;
    base_firmware_manager m(
        "Z", version_t(0, 2, 0), "SUB v1.8.30.upd", version_t(1, 8, 30), 2, product, 128, [&] {
            ++factory_calls;
            return firmware_manager::update_parts{std::make_unique<basic_command_generator>(), nullptr,
                                                  std::make_unique<base_firmware_update_context>()};
        });
    auto [prepare, follow_up, context] = m.make_update();
    EXPECT_EQ(factory_calls, 1);
    EXPECT_NE(prepare, nullptr);
    EXPECT_EQ(follow_up, nullptr);

    // 0.2.0 is the manager's first version argument and the lowest that gets a resume query; 0.1.9
    // below starts directly with the erase.
    auto bundled = m.update_commands(folder.prefix(), version_t(0, 2, 0), context.get());
    EXPECT_EQ(list(*bundled).front().query_text, "ZPRGR0?;");
    uint32_t info = 0;
    auto from_file = m.file_update_commands(picked, version_t(0, 1, 9), info, context.get());
    EXPECT_EQ(info, 1830u);
    EXPECT_EQ(list(*from_file).front().set_text, "ZPRGS01;");
    // 200 bytes make two blocks, 128 and 72, between the erase and the startup command.
    EXPECT_EQ(list(*from_file).size(), 4u);

    // The failure comes from making the commands, before a single next(), so a missing file shows
    // up before the device is touched.
    EXPECT_THROW(m.update_commands(folder.prefix() + "missing/", version_t(1, 0, 0), nullptr),
                 std::runtime_error);
    base_firmware_manager other(version_t(0, 0, 0), "x", version_t(0, 0, 0), 2, product + 1, 128, nullptr);
    EXPECT_THROW(other.file_update_commands(picked, version_t(1, 0, 0), info, nullptr),
                 std::invalid_argument);
}

} // namespace
} // namespace zov
