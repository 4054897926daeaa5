// The capture back end: error texts, the ALSA file-plugin path, device listing
// from fixture trees, and the capture loop's rules over a synthetic device.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "pals/common/audio_stream.h"
#include "pals/common/audio_system_error.h"
#include "pals/linux/alsa_capture_endpoint.h"
#include "pals/linux/audio_rec_alsa.h"
#include "pals/linux/audio_rec_enumerator_alsa.h"
#include "tests/support/pals/synthetic_capture_endpoint.h"

using namespace zov::mini_pals::acap;
using zov::test_support::synthetic_capture_endpoint;
namespace fs = std::filesystem;

namespace {

// Collects what a capture thread delivers; the test waits on it, not on a clock.
class collecting_sink : public audio_stream {
public:
    // Keeps the first sample of each frame: with a stride of 2 these are elements 0, 2, 4 and so
    // on. The return value is status_, which a test sets to a negative code before the start to
    // end the capture.
    int32_t on_samples(const int16_t* data, uint32_t frames, uint32_t stride) override {
        std::lock_guard lock(mutex_);
        for (uint32_t i = 0; i < frames; ++i)
            samples_.push_back(data[size_t{i} * stride]);
        ++packets_;
        changed_.notify_all();
        return status_;
    }
    void on_error(std::string text) override {
        std::lock_guard lock(mutex_);
        errors_.push_back(std::move(text));
        changed_.notify_all();
    }
    // Waits (bounded, in case the capture hangs) until the predicate holds.
    template <class Pred> bool wait(Pred pred) {
        std::unique_lock lock(mutex_);
        // The predicate runs with mutex_ held, so it must read the fields or sample_count;
        // samples, errors or packets would lock the same mutex again. The result is false if 20
        // seconds pass without success.
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return pred(*this); });
    }
    // Takes no lock, because predicates passed to wait call it while the lock is held.
    size_t sample_count() const { return samples_.size(); }
    std::vector<int16_t> samples() {
        std::lock_guard lock(mutex_);
        return samples_;
    }
    std::vector<std::string> errors() {
        std::lock_guard lock(mutex_);
        return errors_;
    }
    int packets() {
        std::lock_guard lock(mutex_);
        return packets_;
    }
    std::vector<int16_t> samples_;
    std::vector<std::string> errors_;
    int packets_ = 0;
    int32_t status_ = 0;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

class temp_dir {
public:
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string and
    // holds the final path afterwards.
    temp_dir() {
        std::string pattern = (fs::temp_directory_path() / "zov_audio_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    ~temp_dir() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void write(const fs::path& rel, const std::string& text) const {
        fs::create_directories((path / rel).parent_path());
        std::ofstream(path / rel, std::ios::binary) << text;
    }
    fs::path path;
};

// Values rise in steps of 7 and stay within -15000 to 15010, so they fit 16 bits. 7 and 30011 have
// no common factor, so the pattern repeats only after 30011 samples, and a dropped or shifted
// packet shows up in a comparison.
std::vector<int16_t> ramp(size_t n) {
    std::vector<int16_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<int16_t>((i * 7) % 30011 - 15000);
    return v;
}

// Defines an ALSA PCM whose reads are filled from infile over a null slave, so no sound hardware
// is needed. The path goes between quotes unescaped and must not contain a quote itself.
std::string file_pcm_config(const std::string& raw_path) {
    return "pcm.zov_file_capture {\n  type file\n  slave.pcm { type null }\n  file \"/dev/null\"\n"
           "  infile \"" +
           raw_path + "\"\n  format \"raw\"\n}\n";
}

// Writes the low byte first whatever the host's byte order: -15000 is 0xC568 as uint16_t and
// becomes the bytes 68 C5.
std::string raw_bytes(const std::vector<int16_t>& samples) {
    std::string bytes(samples.size() * 2, '\0');
    for (size_t i = 0; i < samples.size(); ++i) {
        auto u = static_cast<uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<char>(u & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(u >> 8);
    }
    return bytes;
}

// Opens the PCM right away, so making the object already counts as the first open of the endpoint.
std::unique_ptr<AudioRecAlsa> synthetic_rec(std::shared_ptr<synthetic_capture_endpoint> endpoint,
                                            uint16_t vid = 0, uint16_t pid = 0) {
    AudioRecDevice device{"Synthetic Mic", vid, pid, "synthetic"};
    return std::make_unique<AudioRecAlsa>(device, endpoint, endpoint->open_pcm(), endpoint->open_mixer());
}

} // namespace

TEST(AudioErrorText, PatternsAndErrnoMapping) {
    struct row {
        uint32_t code;
        const char* text;
    };
    // The rows cover Core Audio codes with a description, without details and not recognized, then
    // a COM code, and last a code of neither family.
    const row rows[] = {
        {0x88890009, "Core Audio Interface error 0x88890009 (No Details.)."},
        {0x8889001B, "Core Audio Interface error 0x8889001B (Unrecognized error.)."},
        {0x8889000D, "Core Audio Interface error 0x8889000D (Unrecognized error.)."},
        {0x88890021, "Core Audio Interface error 0x88890021 (Unrecognized error.)."},
        {0x88890008,
         "Core Audio Interface error 0x88890008 (The audio engine (shared mode) or audio endpoint "
         "device (exclusive mode) does not support the specified format.)."},
        {0x8004012C, "COM Interface error 0x8004012C"},
        {0x12345678, "Unknown COM error 0x12345678"},
    };
    for (const row& r : rows)
        EXPECT_EQ(audio_error_text(r.code), r.text) << std::hex << r.code;

    // An errno is accepted with either sign, as ALSA returns negative values and the C library
    // positive ones.
    EXPECT_EQ(audio_code_from_errno(-EBUSY), audio_code::device_in_use);
    EXPECT_EQ(audio_code_from_errno(ENODEV), audio_code::device_invalidated);
    // An errno without a code of its own goes into the low bits: EIO is 5 on Linux, which gives
    // 0x80070005.
    EXPECT_EQ(audio_code_from_errno(-EIO), 0x80070000u | EIO);
    EXPECT_FALSE(audio_error_text(audio_code_from_errno(-EIO)).empty());
    EXPECT_EQ(std::string(audio_system_error(audio_code::device_invalidated).what()),
              audio_error_text(audio_code::device_invalidated));
    EXPECT_EQ(audio_system_error(0x88890004).code(), 0x88890004u);
}

// The real ALSA open, parameter and read path over the file plugin.
class AlsaFileCapture : public ::testing::Test {
protected:
    void SetUp() override {
        // One second at 48 kHz, which leaves room for the 20 packets of 960 samples compared in
        // the tests.
        samples = ramp(48000);
        dir.write("capture.raw", raw_bytes(samples));
        dir.write("asound.conf", file_pcm_config((dir.path / "capture.raw").string()));
    }
    temp_dir dir;
    std::vector<int16_t> samples;
};

TEST_F(AlsaFileCapture, DeliversTheFileThroughAlsaConfigPath) {
    // ALSA reads this variable when it loads its configuration, so it is set before the device is
    // opened. It is removed at the end so that later tests in the process get the usual
    // configuration.
    setenv("ALSA_CONFIG_PATH", (dir.path / "asound.conf").c_str(), 1);
    AudioRecEnumeratorAlsa enumerator;
    AudioRecDevice device{"File Mic", 0, 0, "zov_file_capture"};
    std::unique_ptr<AudioRec> rec = enumerator.open_by_name(device);
    // Starting from 1 shows that usb_ids writes zeros even when it returns false.
    uint16_t vid = 1, pid = 1;
    EXPECT_FALSE(rec->usb_ids(vid, pid));
    EXPECT_EQ(vid, 0);
    EXPECT_EQ(pid, 0);
    rec->set_level(0.0f); // no capture control: fixed gain, not a failure

    collecting_sink sink;
    rec->start(&sink, 48000);
    // 20 * 960 = 19200 samples are 400 ms of audio. Ending the wait on an error as well lets a
    // failed capture show at once instead of after the timeout.
    ASSERT_TRUE(
        sink.wait([&](collecting_sink& s) { return s.sample_count() >= 20 * 960 || !s.errors_.empty(); }));
    rec->stop_and_wait();
    std::vector<int16_t> got = sink.samples();
    ASSERT_GE(got.size(), 20u * 960);
    EXPECT_TRUE(sink.errors().empty());
    EXPECT_EQ(sink.packets() * 960, static_cast<int>(got.size())); // whole 20 ms packets
    // Equality starts at the very first sample, so nothing may be lost while the capture starts.
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + 20 * 960, samples.begin()));

    // Started again after a stop: the device is reopened and reads on.
    collecting_sink again;
    rec->start(&again, 48000);
    ASSERT_TRUE(again.wait([](collecting_sink& s) { return s.packets_ >= 2; }));
    rec->stop_and_wait();
    unsetenv("ALSA_CONFIG_PATH");
}

TEST_F(AlsaFileCapture, ConfigurationTextAndOpenFailures) {
    AudioRecEnumeratorAlsa::options opts;
    // Here the configuration text goes in through the options instead of the environment variable.
    opts.config_text = file_pcm_config((dir.path / "capture.raw").string());
    AudioRecEnumeratorAlsa enumerator(opts);
    std::unique_ptr<AudioRec> rec = enumerator.open_by_name({"File Mic", 0, 0, "zov_file_capture"});
    collecting_sink sink;
    rec->start(&sink, 48000);
    ASSERT_TRUE(sink.wait([](collecting_sink& s) { return s.packets_ >= 3; }));
    rec.reset(); // the destructor stops the capture
    std::vector<int16_t> got = sink.samples();
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + 3 * 960, samples.begin()));

    try {
        enumerator.open_by_name({"Gone Mic", 0, 0, "zov_no_such_pcm"});
        FAIL();
    } catch (const std::runtime_error& e) {
        // Only the beginning is compared, since what follows depends on how the open failed.
        EXPECT_EQ(
            std::string(e.what()).rfind("The audio device 'Gone Mic' exists, but it is not available.\n", 0),
            0u)
            << e.what();
    }
    // A USB entry whose card is not there any more.
    AudioRecEnumeratorAlsa::options moved = opts;
    // The synthetic endpoint takes the place of the ALSA one, so the exception has to come from
    // looking up the card named Gone.
    moved.make_endpoint = [](const std::string&) { return std::make_shared<synthetic_capture_endpoint>(); };
    AudioRecEnumeratorAlsa replugged(moved);
    // The inner catch checks the text and rethrows, so that the outer macro can check the type and
    // that something was thrown at all.
    EXPECT_THROW(
        {
            try {
                replugged.open_by_name({"USB Mic", 0x1234, 0xABCD, "hw:CARD=Gone,DEV=0"});
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "The audio device 'USB Mic' is no longer available");
                throw;
            }
        },
        std::runtime_error);
}

TEST(AudioRecEnumeratorAlsa, ChoosingAMicrophoneHoldsNoDeviceUntilCaptureStarts) {
    auto endpoint = std::make_shared<synthetic_capture_endpoint>();
    // If choosing a device kept its PCM open, the second choice would fail on an exclusive
    // endpoint.
    endpoint->make_exclusive();
    AudioRecEnumeratorAlsa::options opts;
    opts.make_endpoint = [endpoint](const std::string&) { return endpoint; };
    AudioRecEnumeratorAlsa enumerator(opts);
    const AudioRecDevice device{"Synthetic Mic", 0, 0, "synthetic"};

    std::unique_ptr<AudioRec> first = enumerator.open_by_name(device);
    EXPECT_EQ(endpoint->pcms_open(), 0);
    // The same microphone chosen again is not busy by our own first choice.
    std::unique_ptr<AudioRec> second;
    ASSERT_NO_THROW(second = enumerator.open_by_name(device));
    collecting_sink sink;
    second->start(&sink, 48000);
    EXPECT_EQ(endpoint->pcms_open(), 1);
    endpoint->push_packets(ramp(960));
    ASSERT_TRUE(sink.wait([](collecting_sink& s) { return s.packets_ == 1; }));
    second->stop_and_wait();
    EXPECT_EQ(endpoint->pcms_open(), 0);

    collecting_sink again;
    // The first object, idle while the second captured, can still open the device now that it is
    // free.
    first->start(&again, 48000);
    endpoint->push_packets(ramp(960));
    ASSERT_TRUE(again.wait([](collecting_sink& s) { return s.packets_ == 1; }));
    first->stop_and_wait();
    EXPECT_EQ(endpoint->pcms_open(), 0);
}

namespace {

class fixture_lister : public alsa_card_lister {
public:
    std::vector<alsa_capture_pcm_info> capture_pcms() override { return pcms; }
    // Gives the card number for an id, or -1 when no entry has it.
    int card_index(const std::string& id) override {
        for (const auto& p : pcms)
            if (p.card_id == id)
                return p.card;
        return -1;
    }
    std::vector<alsa_capture_pcm_info> pcms;
};

} // namespace

TEST(AudioRecEnumeratorAlsa, NamesAndUsbIdsFromFixtureTrees) {
    temp_dir root;
    // card0: usbid in procfs; card1: only sysfs ids and product; card2: on-board.
    root.write("proc/asound/card0/usbid", "1234:abcd\n");
    root.write("sys/devices/usb1/1-1/idVendor", "0a12\n");
    root.write("sys/devices/usb1/1-1/idProduct", "100f\n");
    root.write("sys/devices/usb1/1-1/product", "Measurement Mic\n");
    // The placeholder file is there so that write creates the interface directory, which the card1
    // link points to; its parent holds the ids and the product name.
    root.write("sys/devices/usb1/1-1/1-1:1.0/placeholder", "");
    fs::create_directories(root.path / "sys/class/sound/card1");
    fs::create_symlink(root.path / "sys/devices/usb1/1-1/1-1:1.0",
                       root.path / "sys/class/sound/card1/device");
    root.write("proc/asound/card2/id", "PCH\n");

    auto lister = std::make_shared<fixture_lister>();
    lister->pcms = {{0, "Mic", "USB Audio", 0, "USB Audio"},
                    {1, "MM", "MM Card", 0, "USB Audio"},
                    {2, "PCH", "HDA Intel PCH", 0, "ALC257 Analog"}};
    AudioRecEnumeratorAlsa::options opts;
    opts.paths = {(root.path / "proc").string(), (root.path / "sys").string()};
    opts.lister = lister;
    AudioRecEnumeratorAlsa enumerator(opts);
    std::vector<AudioRecDevice> devices;
    enumerator.enumerate(devices);
    ASSERT_EQ(devices.size(), 3u);
    // Card name and PCM name are joined, and both are "USB Audio" here. For card 1 the sysfs
    // product text, without its newline, takes the place of the card name "MM Card".
    EXPECT_EQ(devices[0].name, "USB Audio USB Audio");
    EXPECT_EQ(devices[0].vendor_id, 0x1234);
    EXPECT_EQ(devices[0].product_id, 0xABCD);
    // The card is addressed by id instead of number, as numbers can change when devices are
    // plugged in again.
    EXPECT_EQ(devices[0].device, "hw:CARD=Mic,DEV=0");
    EXPECT_EQ(devices[1].name, "Measurement Mic USB Audio");
    EXPECT_EQ(devices[1].vendor_id, 0x0A12);
    EXPECT_EQ(devices[1].product_id, 0x100F);
    // With neither a usbid file nor a sysfs link, the ids of this card stay 0.
    EXPECT_EQ(devices[2].name, "HDA Intel PCH ALC257 Analog");
    EXPECT_EQ(devices[2].vendor_id, 0);
    EXPECT_EQ(devices[2].product_id, 0);

    // Both the CARD= form and the positional form are understood; a plain PCM name has no card
    // part.
    EXPECT_EQ(card_id_of_pcm("hw:CARD=Mic,DEV=0"), "Mic");
    EXPECT_EQ(card_id_of_pcm("hw:1,0"), "1");
    EXPECT_EQ(card_id_of_pcm("zov_file_capture"), "");
}

TEST(AudioRecEnumeratorAlsa, ListsThisMachineWithoutFailing) {
    AudioRecEnumeratorAlsa enumerator;
    std::vector<AudioRecDevice> devices;
    // Whether this machine has capture devices is unknown, so only the absence of an exception is
    // checked.
    EXPECT_NO_THROW(enumerator.enumerate(devices));
}

TEST(AudioRecAlsa, SixConsecutiveTimeoutsEndTheCaptureFiveDoNot) {
    auto endpoint = std::make_shared<synthetic_capture_endpoint>();
    auto rec = synthetic_rec(endpoint);
    collecting_sink sink;
    // Ten timeouts in all, but no more than five in a row: the packet in between has to reset the
    // count.
    endpoint->push_timeouts(5);
    endpoint->push_packets(ramp(960));
    endpoint->push_timeouts(5);
    endpoint->push_packets(ramp(960));
    rec->start(&sink, 48000);
    ASSERT_TRUE(sink.wait([](collecting_sink& s) { return s.packets_ == 2; }));
    EXPECT_TRUE(sink.errors().empty());
    endpoint->push_timeouts(6);
    ASSERT_TRUE(sink.wait([](collecting_sink& s) { return !s.errors_.empty(); }));
    EXPECT_EQ(sink.errors(),
              std::vector<std::string>{
                  "Audio capture error, check the connection between the microphone and your PC "
                  "(Timeout)"});
    rec->stop_and_wait();
    EXPECT_EQ(endpoint->configured_rate(), 48000u);
}

TEST(AudioRecAlsa, PacketFaultsEndTheCaptureWithTheirTexts) {
    const std::string prefix =
        "Audio capture error, check the connection between the microphone and your PC ";
    struct row {
        const char* name;
        std::function<void(synthetic_capture_endpoint&)> fault;
        std::string text;
    };
    // An overrun or a suspend has a text of its own after the common prefix, whereas a read error
    // uses the text of the code its errno maps to, here ENODEV.
    const row rows[] = {
        {"overrun", [](synthetic_capture_endpoint& e) { e.push_overrun(); },
         prefix + "(Discontinuity detected)."},
        {"suspend", [](synthetic_capture_endpoint& e) { e.push_suspend(); }, prefix + "(Timestamp error)."},
        {"unplugged", [](synthetic_capture_endpoint& e) { e.push_read_error(ENODEV); },
         audio_error_text(audio_code::device_invalidated)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto endpoint = std::make_shared<synthetic_capture_endpoint>();
        auto rec = synthetic_rec(endpoint);
        collecting_sink sink;
        endpoint->push_overrun(); // before the first packet: ignored
        endpoint->push_packets(ramp(2 * 960));
        r.fault(*endpoint);
        // Must not be delivered: the count below stays at the two packets queued before the fault.
        endpoint->push_packets(ramp(960));
        rec->start(&sink, 48000);
        ASSERT_TRUE(sink.wait([](collecting_sink& s) { return !s.errors_.empty(); }));
        EXPECT_EQ(sink.packets(), 2);
        EXPECT_EQ(sink.errors(), std::vector<std::string>{r.text});
    }
}

TEST(AudioRecAlsa, ANegativeSinkStatusEndsTheCapture) {
    auto endpoint = std::make_shared<synthetic_capture_endpoint>();
    auto rec = synthetic_rec(endpoint);
    collecting_sink sink;
    // The top bit is set, so the value is negative as int32_t. The capture ends after the first of
    // the two packets and reports the text of the same code.
    sink.status_ = static_cast<int32_t>(0x88890004u);
    endpoint->push_packets(ramp(2 * 960));
    rec->start(&sink, 48000);
    ASSERT_TRUE(sink.wait([](collecting_sink& s) { return !s.errors_.empty(); }));
    EXPECT_EQ(sink.packets(), 1);
    EXPECT_EQ(sink.errors().front(), audio_error_text(0x88890004u));
}

TEST(AudioRecAlsa, LevelIsClampedIntoRangeAndOwnChangesAreNotForeign) {
    auto endpoint = std::make_shared<synthetic_capture_endpoint>();
    auto rec = synthetic_rec(endpoint);
    rec->set_level(60.0f); // above the 30 dB the control offers
    EXPECT_DOUBLE_EQ(endpoint->level_db(), 30.0);
    EXPECT_FALSE(endpoint->muted());
    // Below the lower end of the control, so the level stops at -12 dB. The 16-bit calls further
    // down map 0 to that end and 65535 to 30 dB.
    rec->set_level(-40.0f);
    EXPECT_DOUBLE_EQ(endpoint->level_db(), -12.0);
    rec->set_level(0.0f);
    EXPECT_DOUBLE_EQ(endpoint->level_db(), 0.0);
    rec->set_level_16bit(65535);
    EXPECT_DOUBLE_EQ(endpoint->level_db(), 30.0);
    rec->set_level_16bit(0);
    EXPECT_DOUBLE_EQ(endpoint->level_db(), -12.0);

    collecting_sink sink;
    rec->start(&sink, 48000);
    endpoint->push_packets(ramp(960));
    ASSERT_TRUE(sink.wait([](collecting_sink& s) { return s.packets_ == 1; }));
    // Level changes made by others end the capture, so the one caused by set_level must be told
    // apart from them; the next packet has to arrive without an error.
    rec->set_level(6.0f); // our own change while capturing
    endpoint->push_packets(ramp(960));
    ASSERT_TRUE(sink.wait([](collecting_sink& s) { return s.packets_ == 2; }));
    EXPECT_TRUE(sink.errors().empty());

    endpoint->change_level_elsewhere(12.0);
    // The watch thread takes the event; the next packet reports it.
    for (int i = 0; i < 2000 && sink.errors().empty(); ++i) {
        endpoint->push_packets(ramp(960));
        sink.wait([i](collecting_sink& s) { return s.packets_ >= i + 3 || !s.errors_.empty(); });
    }
    EXPECT_EQ(sink.errors(), std::vector<std::string>{
                                 "Audio capture error, Another program has changed the recording level. "
                                 "Please close all other applications."});
}

TEST(AudioRecAlsa, FixedGainDeviceIsNoFailure) {
    synthetic_capture_endpoint::level_control none;
    none.present = false;
    auto endpoint = std::make_shared<synthetic_capture_endpoint>(none);
    auto rec = synthetic_rec(endpoint);
    EXPECT_NO_THROW(rec->set_level(0.0f));
    EXPECT_NO_THROW(rec->set_level_scalar(0.5f));
}

TEST(AudioRecAlsa, FailedStopLeavesAPendingErrorUntilReopened) {
    auto endpoint = std::make_shared<synthetic_capture_endpoint>();
    auto rec = synthetic_rec(endpoint);
    rec->stop_and_wait(); // never started: returns at once
    collecting_sink sink;
    rec->start(&sink, 48000);
    // The stop itself does not throw; its error is kept and raised by later calls.
    endpoint->fail_next_stop();
    EXPECT_NO_THROW(rec->stop_and_wait());
    const std::string expected =
        "Failed to stop recording audio.\r\nThe audio endpoint device has been unplugged, or the audio "
        "hardware "
        "or associated hardware resources have been reconfigured, disabled, removed, or otherwise made "
        "unavailable for use.\r\n" +
        audio_error_text(audio_code::device_invalidated);
    // Each of the three calls raises the same error, so raising it does not clear it; the explicit
    // open below does.
    for (auto call :
         std::vector<std::function<void()>>{[&] { rec->start(&sink, 48000); }, [&] { rec->set_level(0.0f); },
                                            [&] { rec->set_level_scalar(0.5f); }}) {
        try {
            call();
            ADD_FAILURE() << "no pending error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), expected);
        }
    }
    rec->open();
    EXPECT_NO_THROW(rec->start(&sink, 48000));
    endpoint->push_packets(ramp(960));
    ASSERT_TRUE(sink.wait([](collecting_sink& s) { return s.packets_ == 1; }));
    rec->stop_and_wait();
    // One open by synthetic_rec and one by the explicit open; the first start used the PCM that
    // was already there.
    EXPECT_EQ(endpoint->pcm_opens(), 2);
}

TEST(AudioRecAlsa, ReopenFailureNamesTheUnavailableDevice) {
    auto endpoint = std::make_shared<synthetic_capture_endpoint>();
    auto rec = synthetic_rec(endpoint);
    collecting_sink sink;
    rec->start(&sink, 48000);
    rec->stop_and_wait();
    // Stopping released the PCM, so the next start has to open it again and runs into EBUSY, which
    // maps to device_in_use.
    endpoint->fail_open(EBUSY);
    try {
        rec->start(&sink, 48000);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "The audio device exists, but it is not available.\n" +
                                             audio_error_text(audio_code::device_in_use));
    }
}
