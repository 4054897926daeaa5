// A multi-zone amplifier's correction uploaded to zone 3 through the upload
// procedure: the scripted device records what arrives and the test decodes the
// programming blocks back into the image.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "device/demo/demo_connection.h"
#include "dsp/engine/crc32.h"
#include "procs/upload_proc_impl.h"
#include "profiles/dwk/dwk.h"
#include "profiles/dwk/dwk_measurement_context.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/multi_zone_device.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov {
namespace {

using spk = basic_speaker;
using texts = std::vector<std::string>;

const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();

// Runs one whole upload and then walks the recorded commands by position, from power-on and
// programming to levels, name and enable.
TEST(dwk_upload_procedure, zone_3_receives_its_image_levels_and_the_enable) {
    testing::scoped_virtual_clock clock;
    testing::inline_dispatcher dispatcher;
    testing::event_log events;
    auto device = testing::make_multi_zone_device(std::vector<testing::zone_setup>(4));

    persisted_file session;
    auto context = std::make_unique<dwk_internal::measurement_context_implementation>(false);
    // The index counts from zero, so 2 selects zone 3, the number seen in the commands and passed
    // to decode_block.
    context->measured_zone_index = 2;
    session.measurement_metadata.measurement_context = std::move(context);
    levels_t levels;
    // The first level lies above what is sent and arrives as 12.0. The second, -0.26, arrives as
    // -0.5, the nearest half step.
    levels.speaker_level.insert_or_assign(spk::left(), level_entry{82.0, 13.2});
    levels.speaker_level.insert_or_assign(spk::right(), level_entry{80.0, -0.26});
    session.levels.insert_or_assign(profile_1, levels);
    customization_info c;
    // The Fronts play full range: no crossover.
    c.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(),
                                                 speaker_info_t{freq_t{80}, speaker_info_t::flat});
    session.target_customizations_map.insert_or_assign(profile_1, c);
    session.speaker_mapping.profile_enables.insert_or_assign(profile_1, true);

    auto holder = make_connection_holder(
        connection_helper(std::make_shared<device_shim::shim_connection>(device, device->descriptor(0))));
    // The holder keeps plain pointers to the dispatcher and the profile, so both have to outlive
    // the procedure.
    holder->dispatcher = &dispatcher;
    holder->profile = &dwk_models::dwk_440;
    auto proc = make_upload_proc(
        holder, "Garden", &session, [&](upload_proc::err_t e) { events.add(fmt::format("error {}", e)); },
        [&] { events.add("canceled"); }, [&] { events.add("completed"); }, nullptr);
    proc->start();
    ASSERT_TRUE(events.wait_for("completed"));
    // The procedure is destroyed before the log is compared, so a callback raised during its
    // teardown would show up as an extra event.
    proc.reset();
    EXPECT_EQ(events.all(), texts{"completed"});

    texts sets = device->commands();
    // Queries end in '?' and are dropped, which leaves the commands that change the device.
    std::erase_if(sets, [](const std::string& s) { return s.ends_with('?'); });
    // The terms follow the order of sending: power and control, programming start, seven blocks,
    // programming end, crossover, three levels, four closing zone commands and the release of
    // control, 20 in all. It is an ASSERT because the indexes below rely on it.
    ASSERT_EQ(sets.size(), 2u + 1 + 7 + 1 + 1 + 3 + 4 + 1);
    EXPECT_EQ(texts(sets.begin(), sets.begin() + 3), (texts{"Z3POW1", "CTRL31", "PRGS31"}));

    // The header is a block of its own at address 0: three 32-bit words, 12 bytes, ahead of the
    // payload.
    const auto header = testing::decode_block(sets[3], 3);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->address, 0u);
    ASSERT_EQ(header->bytes.size(), 12u);
    EXPECT_EQ(header->crc, crc32_buffer(header->bytes.data(), header->bytes.size()));
    std::vector<uint8_t> payload;
    // The payload follows the header without a gap, in steps of 128 bytes: addresses 12, 140, 268
    // and so on to 652. Its 720 bytes are five full blocks and a last one of 80.
    for (std::size_t k = 0; k < 6; ++k) {
        const auto block = testing::decode_block(sets[4 + k], 3);
        ASSERT_TRUE(block) << sets[4 + k];
        EXPECT_EQ(block->address, 12u + 128u * k);
        EXPECT_EQ(block->crc, crc32_buffer(block->bytes.data(), block->bytes.size()));
        payload.insert(payload.end(), block->bytes.begin(), block->bytes.end());
    }
    ASSERT_EQ(payload.size(), 720u);
    // This checksum covers the payload alone. It must match header word 0 and the end of the PRGF
    // command.
    const uint32_t crc = crc32_buffer(payload.data(), payload.size());
    EXPECT_EQ(testing::image_word(header->bytes, 0), crc);
    // The length counts the header too: 720 + 12 = 732, which is the 000002DC in the PRGF command.
    EXPECT_EQ(testing::image_word(header->bytes, 1), 732u);
    EXPECT_EQ(testing::image_word(header->bytes, 2), 2u);
    EXPECT_EQ(sets[10], fmt::format("PRGF31000002DC{:08X}", crc));
    // The 180 words are taken as 30 groups of six. Words 0, 1 and 5 of each group must be 2^30, 0
    // and 0; words 2 to 4 are not compared.
    for (std::size_t w = 0; w < payload.size() / 4; w += 6)
        EXPECT_EQ((texts{std::to_string(testing::image_word(payload, w)),
                         std::to_string(testing::image_word(payload, w + 1)),
                         std::to_string(testing::image_word(payload, w + 5))}),
                  (texts{"1073741824", "0", "0"}))
            << w;

    EXPECT_EQ(texts(sets.begin() + 11, sets.begin() + 15),
              (texts{"Z3XOV0", "Z3SLO312.0", "Z3SLO2-0.5", "Z3SLO00.0"}));
    // Only the start of this command is fixed; what follows the prefix is not compared.
    EXPECT_TRUE(sets[15].starts_with("Z3ZOVUPL"));
    EXPECT_EQ(texts(sets.begin() + 16, sets.end()),
              (texts{"Z3ZOVNAMGarden", "Z3POW1", "Z3ZOVEN1", "CTRL30"}));
    // The enable is also read from the device's state, which shows that the command took effect
    // and was not merely sent.
    EXPECT_EQ(device->value("Z3ZOVEN"), "1");
    // The power-on wait ran on the virtual clock.
    EXPECT_GE(clock->elapsed(), std::chrono::seconds(3));
}

} // namespace
} // namespace zov
