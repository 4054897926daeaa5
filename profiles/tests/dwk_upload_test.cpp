// The correction upload of one zone: the block framing and its CRCs checked
// against a bitwise CRC, the packed sections, the crossover, the levels, the
// power-on wait and the refusals.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "profiles/dwk/dwk.h"
#include "profiles/dwk/dwk_measurement_context.h"
#include "profiles/dwk/dwk_upload.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/multi_zone_device.h"
#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov::dwk_internal {
namespace {

using spk = basic_speaker;
using gen3_test::descriptions;
using gen3_test::wire_texts;

// This one pointer keys the customizations, enables, levels and filters alike, so a test that
// changes or reads an entry has to use the same object.
const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();

// The CRC bit by bit: MSB first, polynomial 0x04C11DB7, register from all ones,
// final XOR with the polynomial.
uint32_t reference_crc(const std::vector<uint8_t>& bytes) {
    // Written without a table, so it shares no shortcut with the code it checks. Empty input gives
    // 0xFFFFFFFF ^ 0x04C11DB7 = 0xFB3EE248.
    uint32_t crc = 0xFFFFFFFF;
    for (const uint8_t b : bytes) {
        // The byte goes into the top eight bits, so its highest bit is the first one tested. It is
        // widened before the shift because a plain uint8_t would promote to int, and 0x80 << 24
        // would reach the sign bit.
        crc ^= uint32_t{b} << 24;
        // Bit 31 is tested before it is shifted out. The polynomial's own top term is the bit that
        // falls off, so the constant holds only the lower 32 bits.
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc ^ 0x04C11DB7u;
}

// Everything the upload reads, for zone 3 of a four-zone model.
struct document {
    document() {
        // The index counts from 0 while the wire counts zones from 1, so 2 here produces the Z3
        // commands.
        context.measured_zone_index = 2;
        customization_info c;
        // Ends up in the subwoofer's level only: 0.24 with -1.0 is sent as -1.0, while the left
        // and right levels stay free of it.
        c.room_curve.room_gain_level = -1.0;
        c.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(),
                                                     speaker_info_t{freq_t{80}});
        customizations.insert_or_assign(profile_1, c);
        enables.insert_or_assign(profile_1, true);
        levels_t l;
        // The first values of the three entries each meet a different rule: 13.2 is above the 12
        // dB limit, -0.26 rounds away to -0.5, and 0.24 rounds to nothing.
        l.speaker_level.insert_or_assign(spk::left(), level_entry{80.0, 13.2});
        l.speaker_level.insert_or_assign(spk::right(), level_entry{80.0, -0.26});
        l.speaker_level.insert_or_assign(spk::subwoofer(), level_entry{80.0, 0.24});
        levels.insert_or_assign(profile_1, l);
    }

    // Each call builds a new generator from the current members, so a test can change the document
    // and upload again. The filters stay empty unless a test fills them.
    std::unique_ptr<command_generator> upload(std::string name = "Evening") const {
        return dwk_models::dwk_440.upload_commands(std::move(name), &context, levels, distance_units::metric,
                                                   {}, {}, customizations, filters, enables, {});
    }

    measurement_context_implementation context{false};
    levels_per_profile levels;
    target_customizations_map customizations;
    rate_filters_per_profile filters;
    profile_enables_t enables;
};

TEST(dwk_upload, blocks_header_and_finish_frame_a_732_byte_image_for_zone_3) {
    const document doc;
    // A semicolon ends every command on the wire. The name carries one to show that it is dropped,
    // otherwise the rest of the name would be read as a command of its own.
    const auto wire = wire_texts(*doc.upload("Den;PRGS11"));
    // One erase, one header block, six data blocks, one finish, one crossover, three levels, then
    // the ZOVUPL, name, power and enable commands: 17 in all. The indices below depend on this
    // order.
    ASSERT_EQ(wire.size(), 1u + 1 + 6 + 1 + 1 + 3 + 4);
    EXPECT_EQ(wire[0], "PRGS31;");

    std::vector<testing::received_block> blocks;
    // Index 1 is the header block and 2 to 7 are the data blocks. The trailing semicolon is cut
    // off because it is not part of the encoded block.
    for (std::size_t i = 1; i <= 7; ++i) {
        auto b = testing::decode_block(wire[i].substr(0, wire[i].size() - 1), 3);
        ASSERT_TRUE(b) << wire[i];
        EXPECT_EQ(b->crc, reference_crc(b->bytes)) << i;
        blocks.push_back(*b);
    }
    EXPECT_EQ(blocks[0].address, 0u);
    ASSERT_EQ(blocks[0].bytes.size(), 12u);
    std::vector<uint8_t> payload;
    for (std::size_t k = 1; k < blocks.size(); ++k) {
        // The data starts right after the 12 header bytes. Block 6 therefore sits at 12 + 128 * 5
        // = 652, and its 80 bytes end at 732.
        EXPECT_EQ(blocks[k].address, 12u + 128u * (k - 1));
        EXPECT_EQ(blocks[k].bytes.size(), k < 6 ? 128u : 80u);
        payload.insert(payload.end(), blocks[k].bytes.begin(), blocks[k].bytes.end());
    }
    ASSERT_EQ(payload.size(), 720u);
    const uint32_t crc = reference_crc(payload);
    // This CRC covers the 720 payload bytes joined together, without the header that carries it.
    // It is separate from the CRC that each block has for itself.
    EXPECT_EQ(testing::image_word(blocks[0].bytes, 0), crc);
    EXPECT_EQ(testing::image_word(blocks[0].bytes, 1), 732u);
    EXPECT_EQ(testing::image_word(blocks[0].bytes, 2), 2u);
    // The finish command repeats the image size and the payload CRC as eight hex digits each: 732
    // is 000002DC.
    EXPECT_EQ(wire[8], fmt::format("PRGF31000002DC{:08X};", crc));
    // No filters: every section of every channel passes through.
    for (std::size_t s = 0; s < 30; ++s) {
        // A section takes six words, so section s starts at word 6 * s, and 30 sections of 24
        // bytes make the 720 byte payload.
        const std::vector<uint32_t> words = {
            testing::image_word(payload, 6 * s),     testing::image_word(payload, 6 * s + 1),
            testing::image_word(payload, 6 * s + 2), testing::image_word(payload, 6 * s + 3),
            testing::image_word(payload, 6 * s + 4), testing::image_word(payload, 6 * s + 5)};
        EXPECT_EQ(words, (std::vector<uint32_t>{1073741824, 0, 0, 0, 0, 0})) << s;
    }

    // The digit after SLO is the speaker's code and the level follows with no separator, so 312.0
    // is code 3 at 12.0 dB. Left has code 3, right 2 and the subwoofer 0.
    EXPECT_EQ(std::vector<std::string>(wire.begin() + 9, wire.begin() + 13),
              (std::vector<std::string>{"Z3XOV80;", "Z3SLO312.0;", "Z3SLO2-0.5;", "Z3SLO0-1.0;"}));
    // Only the start is compared, the rest of this command is left open.
    EXPECT_TRUE(wire[13].starts_with("Z3ZOVUPL"));
    EXPECT_EQ(wire[14], "Z3ZOVNAMDenPRGS11;");
    EXPECT_EQ(wire[15], "Z3POW1;");
    EXPECT_EQ(wire[16], "Z3ZOVEN1;");

    // Descriptions line up with the wire commands one to one. The header block has an empty one,
    // so the data blocks are numbered from 1.
    const auto d = descriptions(*doc.upload());
    EXPECT_EQ(d[0], "Erasing old coefficients...");
    EXPECT_EQ(d[1], "");
    EXPECT_EQ(d[2], "Programming block 1");
    EXPECT_EQ(d[7], "Programming block 6");
    EXPECT_EQ(d[8], "Setting startup information...");
    EXPECT_EQ(d[9], "Setting the crossover to 80 Hz");
    EXPECT_EQ(d[10], "Setting the level for the Left to 12.0 dB");
    EXPECT_EQ(d[15], "Check if ZOV has been uploaded");
    EXPECT_EQ(d[16], "Enabling ZOV for zone 3");
}

TEST(dwk_upload, levels_are_clamped_and_rounded_to_half_decibels) {
    // Exact halves go away from zero: 0.25 is half a step and becomes 0.5, and -0.75 becomes -1.0.
    // Values past 12 in either direction stop at the limit.
    const std::vector<std::pair<double, double>> cases = {{13.2, 12.0},  {-0.26, -0.5},  {0.24, 0.0},
                                                          {-0.24, 0.0},  {-12.0, -12.0}, {0.25, 0.5},
                                                          {-0.75, -1.0}, {-30, -12}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(device_level(in), out) << in;
        // Rounding -0.24 can leave a negative zero. That equals 0.0, so the check above would
        // pass, yet it would print as -0.0 in a command.
        EXPECT_FALSE(std::signbit(device_level(in)) && out == 0.0) << in;
    }
}

TEST(dwk_upload, the_crossover_is_zero_when_the_fronts_play_full_range_or_are_not_set) {
    document doc;
    doc.customizations.at(profile_1)
        .speaker_combination_infos.at(basic_speaker_combination::fronts())
        .high_pass_order_ordinal = speaker_info_t::flat;
    EXPECT_EQ(wire_texts(*doc.upload())[9], "Z3XOV0;");
    // Now the entry is missing altogether, not just flat, and the command is still sent with 0.
    doc.customizations.at(profile_1).speaker_combination_infos.clear();
    EXPECT_EQ(wire_texts(*doc.upload())[9], "Z3XOV0;");
    // Without levels only the subwoofer's room gain remains.
    doc.levels.clear();
    // Left and right are still sent, as 0.0, so a level set earlier does not remain on the device.
    const auto wire = wire_texts(*doc.upload());
    EXPECT_EQ(std::vector<std::string>(wire.begin() + 10, wire.begin() + 13),
              (std::vector<std::string>{"Z3SLO30.0;", "Z3SLO20.0;", "Z3SLO0-1.0;"}));
}

TEST(dwk_upload, a_cascade_gain_is_folded_into_the_last_section_up_to_one_and_a_half) {
    document doc;
    // Ten sections are what this model takes per channel. A gain of 2.0 is over the limit, so the
    // last section becomes 0.5 * 1.5 = 0.75 and not 1.0.
    biquad_set left(10);
    left.gain = 2.0;
    left.sections.back().b0 = 0.5;
    doc.filters[profile_1][spk::left()].insert_or_assign(basic_sampling_frequency::fs_48k(), left);
    const auto payload =
        build_coefficient_payload(*dwk_models::dwk_440.measurement_settings(), doc.filters, doc.enables);
    // Left's tenth section: 0.75 packs with a shift of 1, no halving.
    EXPECT_EQ(testing::image_word(payload, 6 * 9), 1610612735u);
    EXPECT_EQ(testing::image_word(payload, 6 * 9 + 3), static_cast<uint32_t>(-1));
    // The section before the last keeps its pass-through value, which shows that the gain is not
    // spread over the cascade.
    EXPECT_EQ(testing::image_word(payload, 6 * 8), 1073741824u);
    // Right is untouched.
    EXPECT_EQ(testing::image_word(payload, 6 * 19), 1073741824u);

    // A disabled profile takes the first profile's filters: here the same ones.
    doc.enables.insert_or_assign(profile_1, false);
    EXPECT_EQ(
        build_coefficient_payload(*dwk_models::dwk_440.measurement_settings(), doc.filters, doc.enables),
        payload);
}

TEST(dwk_upload, refusals_come_before_anything_is_built) {
    document doc;
    // One section short of the ten the model needs.
    doc.filters[profile_1][spk::subwoofer()].insert_or_assign(basic_sampling_frequency::fs_48k(),
                                                              biquad_set(9));
    // A try block is used because the message is checked as well as the type. The call itself has
    // to throw, so no generator is handed out.
    try {
        doc.upload();
        ADD_FAILURE() << "built";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
    }
    document no_enables;
    no_enables.enables.clear();
    EXPECT_THROW(no_enables.upload(), std::out_of_range);
    // Each refusal gets a fresh document with one thing wrong, so that an earlier fault cannot
    // cause the exception.
    document no_customization;
    no_customization.customizations.clear();
    EXPECT_THROW(no_customization.upload(), std::out_of_range);
    document outside;
    // The four zones have indices 0 to 3, so 4 is the first one outside.
    outside.context.measured_zone_index = 4;
    EXPECT_THROW(outside.upload(), std::out_of_range);
}

TEST(dwk_upload, the_power_on_is_accepted_three_seconds_after_it_was_sent) {
    // Time is virtual here, which lets the wait be compared exactly and costs the test no real
    // seconds.
    testing::scoped_virtual_clock clock;
    const document doc;
    auto gen = doc.upload();
    command* power = nullptr;
    while (gen->has_next())
        if (command* c = gen->next(); c->setter().text == "Z3POW1;")
            power = c;
    ASSERT_NE(power, nullptr);
    // The search loop has already called the setter once. The start is read after it and the
    // setter called again, so the interval covers only this send and its reply.
    const auto before = clock->elapsed();
    power->setter();
    EXPECT_EQ(power->verify_getter("Z3POW1"), command::VGR::done);
    EXPECT_EQ(clock->elapsed() - before, std::chrono::seconds(3));
}

} // namespace
} // namespace zov::dwk_internal
