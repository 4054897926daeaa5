// A capture thread filling a capture stream while the consumer polls it.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "audio/alsa_capture.h"
#include "audio/single_shot.h"
#include "pals/common/audio_system_error.h"
#include "pals/linux/audio_rec_alsa.h"
#include "tests/support/pals/synthetic_capture_endpoint.h"

using namespace zov::mini_pals::acap;
using zov::test_support::synthetic_capture_endpoint;

// Takes one handle on a synthetic endpoint through a whole capture, then through a failed open,
// and ends with a handle that has no device. While the capture lives, its thread fills the stream
// and the test only polls it.
TEST(Capture, IdentityOpenAndFailure) {
    EXPECT_EQ(format_mic_id(0x0A12, 0x100F), "a12_100f_windows");
    EXPECT_EQ(format_mic_id(0, 0), "0_0_windows");

    auto endpoint = std::make_shared<synthetic_capture_endpoint>();
    AudioRecDevice device{"Mic", 0x0A12, 0x100F, "synthetic"};
    auto handle = std::make_shared<zov::microphone_handle>(
        std::make_unique<AudioRecAlsa>(device, endpoint, endpoint->open_pcm(), endpoint->open_mixer()),
        microphone_info{0, 1, 0, 0x0A12, 0x100F}, "path", "name");
    // Declared outside the block below, so it outlives the capture, which holds a plain pointer to
    // it.
    single_shot stream(960 * 4);
    {
        auto cap = make_capture(handle, &stream, 48000, 60.0);
        EXPECT_EQ(cap->mic_id(), "a12_100f_windows");
        EXPECT_EQ(cap->device_name(), "path");
        EXPECT_EQ(cap->device_id(), "name");
        EXPECT_DOUBLE_EQ(endpoint->level_db(), 30.0); // clamped to the control's top
        stream.restart({});
        // 5760 samples for a request of 3840 leave 1920 to spare for the start-up packets that the
        // stream drops.
        std::vector<int16_t> samples(960 * 6, 1200);
        endpoint->push_packets(samples);
        // The deadline keeps a capture that never fills from hanging the run; the check after the
        // loop then fails.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!stream.is_complete() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        EXPECT_TRUE(stream.is_complete());
    }
    // The capture's destructor stopped the device: it opens again for the next one.
    endpoint->fail_open(EBUSY);
    try {
        make_capture(handle, &stream, 48000, 0.0);
        FAIL();
    } catch (const audio_capture_exception& e) {
        EXPECT_STREQ(e.fn, "windows_capture()");
        EXPECT_EQ(std::string(e.what()), "The audio device exists, but it is not available.\n" +
                                             audio_error_text(audio_code::device_in_use));
    }

    // A demonstration handle has no recorder, so make_capture has to throw.
    auto demo = std::make_shared<zov::microphone_handle>(nullptr, microphone_info{3, 1, 0, 0, 0}, "", "");
    EXPECT_THROW(make_capture(demo, &stream, 48000, 0.0), audio_capture_exception);
}
