// The session's correction uploaded to a processor that keeps every block:
// the image it reassembles holds the designed filters, and its slot checksums
// and whole-image checksum agree with a recomputation here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "core/sampling_frequency.h"
#include "device/demo/demo_connection.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "tests/support/device/block_keeping_device.h"
#include "tests/support/lib/engine_session.h"
#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov::integration {
namespace {

using gen3_test::read_u32;
using gen3_test::reference_crc;

constexpr size_t slot_size = 32768;
constexpr size_t slot_header = 16;
constexpr uint8_t start_marker[] = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11};
constexpr uint8_t end_marker[] = {0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21};

float read_f32(const std::vector<uint8_t>& image, size_t at) {
    const uint32_t bits = read_u32(image, at);
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// One channel record as the device reads it: the overall gain with every
// section's b0 folded in, then b1, b2, -a1, -a2 of each section over its b0.
std::vector<float> device_record(const biquad_set& set) {
    double gain = set.gain;
    for (const biquad& s : set.sections)
        gain *= s.b0;
    std::vector<float> out = {static_cast<float>(gain)};
    for (const biquad& s : set.sections)
        for (const double v : {s.b1 / s.b0, s.b2 / s.b0, -s.a1, -s.a2})
            out.push_back(static_cast<float>(v));
    return out;
}

TEST(image_check, the_processor_reassembles_the_sessions_image_with_matching_checksums) {
    engine_session session(true, simulated_devices_only());
    ASSERT_TRUE(session.open("HUX pb"));
    ASSERT_TRUE(session.measure(demonstration_microphone()));
    session.calculate(quick_fit_sections);

    // The same session, now connected to the block-keeping processor.
    testing::block_keeping_device keeper;
    auto holder = make_connection_holder(connection_helper(
        std::make_shared<device_shim::shim_connection>(keeper.device, keeper.device->descriptor(0))));
    holder->dispatcher = &session.dispatcher.queue;
    holder->profile = session.holder->profile;
    session.holder = holder;
    ASSERT_TRUE(session.upload("Evening"));

    const std::vector<uint8_t> image = keeper.image();
    ASSERT_EQ(image.size(), 4 * slot_size + 4);
    for (size_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const size_t base = slot * slot_size;
        EXPECT_EQ(std::memcmp(&image[base], start_marker, sizeof start_marker), 0);
        // The payload ends with the end marker; zeros fill the slot after it.
        size_t last = base + slot_size - 1;
        while (last > base + slot_header && image[last] == 0)
            --last;
        const size_t payload_end = last + 1;
        ASSERT_GE(payload_end, base + slot_header + sizeof end_marker);
        EXPECT_EQ(std::memcmp(&image[payload_end - sizeof end_marker], end_marker, sizeof end_marker), 0);
        EXPECT_EQ(read_u32(image, base + 8),
                  reference_crc(&image[base + slot_header], payload_end - base - slot_header));
        EXPECT_EQ(read_u32(image, base + 12), 1u);
    }
    EXPECT_EQ(keeper.finish_value(),
              fmt::format("{:08X}{:08X}", image.size(), reference_crc(image.data(), image.size())));

    // The first record of the first slot is the front left speaker's filter at the lowest rate.
    const biquad_set* designed = nullptr;
    if (const auto* speakers = session.document.rate_filters.try_get(basic_speaker_profile::profile_1()))
        if (const auto* rates = speakers->try_get(basic_speaker::front_left()))
            designed = rates->try_get(basic_sampling_frequency::fs_32k());
    ASSERT_TRUE(designed);
    const std::vector<float> expected = device_record(*designed);
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(read_f32(image, slot_header + 4 * k), expected[k]) << k;
    EXPECT_EQ(keeper.device->value("Z1ZOVVAL"), "1");
    EXPECT_EQ(keeper.device->value("Z1ZOVNAM"), "Evening");
    session.disconnect();
}

} // namespace
} // namespace zov::integration
