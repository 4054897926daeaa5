// Capture streams, the capture enumerator's classification and handles, and
// captures over the synthetic device.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "audio/alsa_capture.h"
#include "audio/alsa_capture_enumerator.h"
#include "audio/continuous.h"
#include "audio/single_shot.h"
#include "pals/common/audio_system_error.h"
#include "pals/linux/audio_rec_alsa.h"
#include "tests/support/pals/synthetic_capture_endpoint.h"

using namespace zov::mini_pals::acap;
using zov::test_support::synthetic_capture_endpoint;

namespace {

// Feeds packets of one constant value straight into single_shot and continuous, so the value of a
// stored sample tells which packet it came from and which ones were skipped or lost. A stream is
// first started or restarted, then fed, then polled, and only then is its buffer taken. The
// enumerator tests run on listed_backend, which counts its calls and opens synthetic endpoints in
// place of hardware.
std::vector<int16_t> packet_of(int16_t value, uint32_t frames = 960) {
    return std::vector<int16_t>(frames, value);
}

// The packet is destroyed on return, so a stream has to copy the samples it wants to keep.
void feed(audio_stream& s, int16_t value, uint32_t frames = 960) {
    auto p = packet_of(value, frames);
    s.on_samples(p.data(), frames, 1);
}

// A back end that must not be touched (demonstration mode) or lists given devices.
class listed_backend : public AudioRecEnumerator {
public:
    void enumerate(std::vector<AudioRecDevice>& devices) override {
        // Counted before the possible throw, so a failed listing counts as a call too.
        ++enumerations;
        if (fail)
            throw std::runtime_error("listing failed");
        // Appends to the caller's list and leaves entries already in it alone.
        devices.insert(devices.end(), listed.begin(), listed.end());
    }
    std::unique_ptr<AudioRec> open_by_name(const AudioRecDevice& device) override {
        ++opens;
        // Records the device string, which lets a test see which listed entry an index led to.
        opened.push_back(device.device);
        auto endpoint = std::make_shared<synthetic_capture_endpoint>();
        return std::make_unique<AudioRecAlsa>(device, endpoint, endpoint->open_pcm(), endpoint->open_mixer());
    }
    std::vector<AudioRecDevice> listed;
    std::vector<std::string> opened;
    int enumerations = 0;
    int opens = 0;
    bool fail = false;
};

constexpr vendor_ids test_ids{0x0A12, 0x2B34};

} // namespace

TEST(SingleShot, SkipsTheStartUpInWholePacketsThenRecords) {
    single_shot s(196608);
    s.restart({});
    int packets = 0;
    while (!s.is_complete()) {
        // The start-up packets carry another value than the rest, so one stored by mistake would
        // show up at the front of the buffer.
        feed(s, static_cast<int16_t>(packets < 26 ? 1000 : 2000));
        ++packets;
    }
    // 26 packets (24960 samples) skipped; 196608 / 960 = 204.8 packets recorded.
    EXPECT_EQ(packets, 26 + 205);
    std::vector<double> b = s.take_buffer();
    ASSERT_EQ(b.size(), 196608u);
    // The factor is exactly 1/32768, so 2000 becomes 0.06103515625.
    EXPECT_DOUBLE_EQ(b.front(), 2000 * 0.000030517578125);
    EXPECT_DOUBLE_EQ(b.back(), 2000 * 0.000030517578125);
    EXPECT_FALSE(s.is_complete()); // written reset; further packets are not stored
    feed(s, 1);

    // A restart drops exactly the next packet, whatever its size.
    s.restart(std::move(b));
    // These 17 samples are the dropped packet. The next 1000 fill indexes 0 to 999, and of the
    // last packet 195608 samples fit and 1000 are lost.
    feed(s, 3, 17);
    feed(s, 4, 1000);
    EXPECT_FALSE(s.is_complete());
    std::vector<double> partial;
    feed(s, 5, 196608); // fills exactly to the requested length; the surplus is lost
    EXPECT_TRUE(s.is_complete());
    partial = s.take_buffer();
    EXPECT_DOUBLE_EQ(partial[0], 4 * 0.000030517578125);
    EXPECT_DOUBLE_EQ(partial[999], 4 * 0.000030517578125);
    EXPECT_DOUBLE_EQ(partial[1000], 5 * 0.000030517578125);
}

TEST(SingleShot, ConvertsChannelZeroOfEachFrame) {
    single_shot s(8);
    s.restart({});
    feed(s, 0, 2); // skip
    // Two channels interleaved, with 7 throughout the second one, so reading the wrong channel
    // would show at once. The count passed on is 4 frames, not 8 values.
    const int16_t frames[] = {-32768, 7, 16384, 7, 32767, 7, 1, 7};
    s.on_samples(frames, 4, 2);
    // Taken before completion: only 4 of the 8 samples have arrived, so only those four are
    // checked.
    std::vector<double> b = s.take_buffer();
    EXPECT_EQ(b[0], -1.0);
    EXPECT_EQ(b[1], 0.5);
    EXPECT_EQ(b[2], 32767 * 0.000030517578125);
    EXPECT_EQ(b[3], 0.000030517578125);
}

TEST(SingleShot, AnErrorIsRaisedOnceByTheNextPoll) {
    single_shot s(16);
    s.restart({});
    s.on_error("first");
    // Replaces the error stored just before it; only the latest one reaches the poll.
    s.on_error("second");
    try {
        s.is_complete();
        FAIL();
    } catch (const audio_capture_exception& e) {
        EXPECT_STREQ(e.what(), "second");
        EXPECT_STREQ(e.fn, "audio loop");
        EXPECT_EQ(e.code, 0);
    }
    // The throw cleared the stored error, so the next poll answers normally.
    EXPECT_FALSE(s.is_complete());
}

TEST(Continuous, BlocksCirculateAndTheStartUpIsSkipped) {
    continuous c(1000);
    c.start();
    // A packet is judged by the total discarded before it: 0 and then 100 are both within 125, an
    // eighth of the block length, so both packets are dropped whole.
    feed(c, 1, 100); // discarded 100 <= 125: skipped
    feed(c, 1, 100); // 200 > 125 from now on
    feed(c, 2, 600);
    EXPECT_FALSE(c.has_block());
    feed(c, 3, 900); // fills block 1 (600 + 400), 500 into block 2
    ASSERT_TRUE(c.has_block());
    std::vector<double> b1 = c.take_block();
    ASSERT_EQ(b1.size(), 1000u);
    EXPECT_DOUBLE_EQ(b1[599], 2 * 0.000030517578125);
    EXPECT_DOUBLE_EQ(b1[600], 3 * 0.000030517578125);
    EXPECT_FALSE(c.has_block());
    // Moving a vector keeps its storage, so this address shows later whether the block given back
    // is really used again.
    const double* reused = b1.data();
    c.give_back(std::move(b1));
    feed(c, 4, 500); // fills block 2; block 3 is the given-back one
    feed(c, 5, 1000);
    ASSERT_TRUE(c.has_block());
    // Block 2 is dropped here and not given back, so the block taken next is the third.
    c.take_block();
    ASSERT_TRUE(c.has_block());
    std::vector<double> b3 = c.take_block();
    EXPECT_EQ(b3.data(), reused);
    EXPECT_DOUBLE_EQ(b3[0], 5 * 0.000030517578125);

    // Not running: packets are ignored; stop resets the start-up skip.
    c.stop();
    EXPECT_FALSE(c.is_running());
    feed(c, 6, 5000);
    EXPECT_FALSE(c.has_block());
    // Stopping a stream that is already stopped must do no harm.
    c.stop();
    c.start();
    feed(c, 7, 100);  // skipped again
    feed(c, 8, 1000); // 100 <= 125: still skipped
    EXPECT_FALSE(c.has_block());
    feed(c, 9, 1000);
    ASSERT_TRUE(c.has_block());
    EXPECT_DOUBLE_EQ(c.take_block()[0], 9 * 0.000030517578125);

    c.on_error("gone");
    EXPECT_THROW(c.has_block(), audio_capture_exception);
    // The error was raised by the poll before and is gone now.
    EXPECT_FALSE(c.has_block());
    c.stop();
    c.on_error("gone");
    c.start();
    EXPECT_FALSE(c.is_running()); // a stored error keeps it stopped
}

TEST(CaptureEnumerator, ClassifiesByVendorProductAndName) {
    struct row {
        std::string name;
        uint16_t vid, pid;
        bool accepted;
        int32_t model, manufacturer;
    };
    // For some products the name decides the manufacturer: "ZOV" or "Corvith" gives 0, other names
    // 1, and the match minds case, as "zov lower case" gives 1. The second vendor identifier is
    // accepted with product 0x1003 but not with 0x1000.
    const row rows[] = {
        {"ZOV Mic USB Audio", 0x0A12, 0x1003, true, 0, 0},
        {"Room Mic USB Audio", 0x0A12, 0x1003, true, 0, 1},
        {"Corvith X", 0x0A12, 0x1000, true, 0, 0},
        {"zov lower case", 0x0A12, 0x1000, true, 0, 1},
        {"Any", 0x0A12, 0x1001, true, 0, 0},
        {"Any", 0x0A12, 0x1004, true, 0, 0},
        {"Any", 0x0A12, 0x1005, true, 3, 1},
        {"ZOV", 0x0A12, 0x1005, true, 3, 0},
        {"Any", 0x0A12, 0x1006, true, 1, 0},
        {"Any", 0x0A12, 0x100F, true, 1, 0},
        {"Any", 0x0A12, 0x1019, true, 2, 0},
        {"Any", 0x0A12, 0x1002, false, 0, 0},
        {"Any", 0x2B34, 0x1003, true, 0, 2},
        {"Any", 0x2B34, 0x1000, false, 0, 0},
        {"Any", 0x1234, 0x1003, false, 0, 0},
        {"Demo", 0, 0, true, 1, 0},
        {"Demo", 0, 1, false, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name + " " + std::to_string(r.pid));
        auto info = classify_microphone(r.name, r.vid, r.pid, test_ids);
        ASSERT_EQ(info.has_value(), r.accepted);
        if (!info)
            continue;
        EXPECT_EQ(info->model, r.model);
        EXPECT_EQ(info->manufacturer, r.manufacturer);
        EXPECT_EQ(info->source, r.name == "Demo" ? source_demo : source_usb);
        EXPECT_EQ(info->vendor_id, r.vid);
        EXPECT_EQ(info->product_id, r.pid);
    }
}

TEST(CaptureEnumerator, DemonstrationModeTouchesNoAudioDevice) {
    auto backend = std::make_unique<listed_backend>();
    // Taken before the move, as the enumerator owns the back end from then on. The pointer is good
    // only while the enumerator lives.
    listed_backend* seen = backend.get();
    alsa_capture_enumerator e(std::move(backend), {"Mic"}, test_ids);
    std::vector<microphone_info> infos = e.enumerate(true);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], (microphone_info{3, 1, 0, 0, 0}));
    auto handle = e.make_handle(0, infos[0], "", "");
    EXPECT_EQ(handle->rec(), nullptr);
    EXPECT_EQ(handle->info(), infos[0]);
    EXPECT_EQ(seen->enumerations, 0);
    EXPECT_EQ(seen->opens, 0);
}

TEST(CaptureEnumerator, AcceptedEntriesKeepTheirIndexAndOpen) {
    auto backend = std::make_unique<listed_backend>();
    listed_backend* seen = backend.get();
    seen->listed = {{"Webcam", 0x046D, 0x0825, "hw:CARD=C920,DEV=0"},
                    {"Room Mic USB Audio", 0x0A12, 0x1003, "hw:CARD=Mic,DEV=0"},
                    {"Onboard", 0, 0, "hw:CARD=PCH,DEV=0"},
                    {"Sub", 0x2B34, 0x1003, "hw:CARD=Sub,DEV=0"}};
    alsa_capture_enumerator e(std::move(backend), {}, test_ids);
    std::vector<microphone_info> infos = e.enumerate(false);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[1].manufacturer, 2);
    // Index 1 counts accepted entries, not listed ones: it means "Sub", the fourth device listed.
    auto handle = e.make_handle(1, infos[1], "/cal/123_456.cal", "123_456.cal");
    EXPECT_EQ(seen->opened, std::vector<std::string>{"hw:CARD=Sub,DEV=0"});
    ASSERT_NE(handle->rec(), nullptr);
    EXPECT_EQ(handle->device_id(), "123_456.cal");
    try {
        // Two entries were accepted, so 2 is the first index out of range.
        e.make_handle(2, infos[0], "", "");
        FAIL();
    } catch (const std::out_of_range& ex) {
        EXPECT_STREQ(ex.what(), "invalid vector subscript");
    }

    // A listing that throws must come out as an empty result, not as an exception.
    seen->fail = true;
    EXPECT_TRUE(e.enumerate(false).empty());
}
