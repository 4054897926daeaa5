// The recorders: a single-shot recording through ALSA's file plugin, the polled
// statuses over the synthetic device, the continuous window and the
// demonstration recorder.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio/audio_recorder.h"
#include "audio/calibration_file.h"
#include "audio/capture_enumerator.h"
#include "audio/demo_curves.h"
#include "audio/fake_audio_recorder.h"
#include "pals/common/platform_factory.h"
#include "pals/linux/audio_rec_alsa.h"
#include "tests/support/audio/calibration_file_maker.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/dsp/synthetic_recording.h"
#include "tests/support/pals/synthetic_capture_endpoint.h"

using namespace zov;
using namespace zov::mini_pals::acap;
using test_support::synthetic_capture_endpoint;
namespace fs = std::filesystem;

namespace {

// One sweep period in samples, equal to sweep_length in standard_settings(); a single-shot
// recording takes 3 * L = 196608 of them.
constexpr int64_t L = 65536;

// The sweep every measuring profile plays.
const measurement_settings& standard_settings() {
    static const measurement_settings settings = [] {
        measurement_settings s;
        s.sweep_length = 65536;
        s.sample_rate = 48000;
        // Both sweep ends are whole multiples of 48000 / 65536 = 0.732421875 Hz, the spacing of a
        // spectrum one period long: 17 and 31569 times it.
        s.sweep_start_hz = 12.451171875;
        s.sweep_end_hz = 23121.826171875;
        return s;
    }();
    return settings;
}
// Frames per packet, 20 ms at 48 kHz. The tests size their silence by it and assume the stream
// receives its audio in blocks of this length, since a restarted stream drops exactly one block.
constexpr uint32_t packet = 960;

// Scales by 32767, so 1.0 becomes 32767 and -1.0 becomes -32767. The clamp matters when noise or a
// resonance pushes a sample past full scale: 1.01 rounds to 33095, which does not fit in 16 bits.
std::vector<int16_t> to_s16(const std::vector<double>& x) {
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(x[i] * 32767.0), -32768L, 32767L));
    return out;
}

// The room the tests measure: two resonances and a reflection, 3 ms away.
test_support::room_response known_room() {
    test_support::room_response room;
    // 144 samples at 48 kHz are the 3 ms named above.
    room.delay_samples = 144;
    room.peaks = {{60.0, 6.0, 4.0}, {2500.0, -4.0, 2.0}};
    return room;
}

// The microphone's own response, which its calibration file describes.
const test_support::peaking_filter microphone{7000.0, -3.0, 0.5};

// Takes the room by value, so adding the microphone leaves the caller's copy alone. Leave the
// microphone in when the recorder corrects for it; pass false when it runs without correction,
// because the result is then compared with the bare room or with another uncorrected response.
std::vector<double> recording(test_support::room_response response, int64_t periods, double noise_dbfs = -80,
                              bool through_microphone = true) {
    if (through_microphone)
        response.peaks.push_back(microphone);
    test_support::synthetic_recording r;
    r.response = response;
    r.periods = periods;
    r.noise_dbfs = noise_dbfs;
    return r.make();
}

// Contains no sweep, so the recorder has nothing to measure and should reject it. The seed makes
// each recording repeatable yet different from the others.
std::vector<double> noise_only(int64_t n, uint64_t seed) {
    std::vector<double> x(static_cast<size_t>(n), 0.0);
    test_support::add_noise(x, -30, seed);
    return x;
}

// A version-3 calibration file of the microphone, in a temporary folder.
class calibration_folder {
public:
    calibration_folder() {
        // The process id keeps test processes that run at the same time from sharing, and
        // deleting, one folder.
        dir = fs::temp_directory_path() / ("zov_rec_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::vector<test_support::calibration_point> points;
        // Steps of 1/24 octave from 5 Hz give 294 points, the last one just below 24 kHz.
        for (double f = 5.0; f <= 24000.0; f *= std::pow(2.0, 1.0 / 24.0)) {
            // The added 25.3 dB is a constant factor of about 18.4. If any of it remains in a
            // corrected response it shifts all levels alike, which spread_from_median() ignores.
            std::complex<double> m = microphone.response_at(f, 48000.0) * std::pow(10.0, 25.3 / 20.0);
            points.push_back({f, m.real(), m.imag()});
        }
        // The two numbers in the file name are the ids the file is made with; change them
        // together.
        path = (dir / "4711_815.cal").string();
        test_support::write_file(path, test_support::make_calibration_file(3, points, 4711, 815));
    }
    ~calibration_folder() { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

// Level of the response less that of the room, over 20 Hz to 20 kHz.
std::vector<double> deviation_db(CCurve response, const test_support::room_response& room) {
    // Works on its own copy, because the conversion changes the curve's format. The result still
    // holds any constant gain between the recording and the room, so callers judge its spread and
    // not its absolute level.
    response.m_cvData.ToMagnitudePhase();
    std::vector<double> d;
    for (size_t i = 0; i < response.size(); ++i) {
        double f = response.m_ivIndex.values[i];
        if (f < 20.0 || f > 20000.0)
            continue;
        d.push_back(20.0 * std::log10(response.m_cvData.RealVect[i]) -
                    20.0 * std::log10(std::abs(room.response_at(f, 48000.0))));
    }
    return d;
}

// Largest distance from the median, which cancels a constant level difference: {1.0, 1.1, 3.0} has
// the median 1.1 and gives 1.9. For an even count the upper of the two middle values serves as the
// median. The list must not be empty, since an element is read without a check.
double spread_from_median(std::vector<double> d) {
    std::vector<double> sorted = d;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    double median = sorted[sorted.size() / 2];
    double worst = 0;
    for (double v : d)
        worst = std::max(worst, std::abs(v - median));
    return worst;
}

// Opens the device at once, so a test that wants a later open to fail must call fail_open() after
// making the handle. The endpoint is shared, which lets the test go on feeding audio and errors to
// it. With `name` and `id` left empty the handle names no calibration file.
std::shared_ptr<microphone_handle> synthetic_handle(std::shared_ptr<synthetic_capture_endpoint> endpoint,
                                                    uint16_t vid, uint16_t pid, std::string name = {},
                                                    std::string id = {}) {
    AudioRecDevice device{"Synthetic", vid, pid, "synthetic"};
    return std::make_shared<microphone_handle>(
        std::make_unique<AudioRecAlsa>(device, endpoint, endpoint->open_pcm(), endpoint->open_mixer()),
        microphone_info{0, 1, 0, vid, pid}, std::move(name), std::move(id));
}

// Polls until the recorder answers; bounded in real time in case the capture hangs.
int poll_until_answer(audio_recorder& rec, CCurve& out, const speaker* spk, double offset = 0.0,
                      int* recorded = nullptr, double* snr = nullptr) {
    // Uses the steady clock and not the program's time source, which a test may have replaced with
    // a virtual clock that stands still.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        int status = rec.poll_for_fr(
            out, spk, offset,
            [&] {
                if (recorded)
                    ++*recorded;
            },
            snr);
        // Failures and rejections are answers too, so the caller has to compare the status. Past
        // the deadline the result is recording_incomplete, which turns a hang into a failed
        // expectation.
        if (status != recording_incomplete || std::chrono::steady_clock::now() > deadline)
            return status;
        std::this_thread::yield();
    }
}

} // namespace

// Runs the whole path from the ALSA device to the corrected response. The samples were recorded
// through the modelled microphone, so the result matches the bare room only if the calibration
// file has been found, read and divided out.
TEST(SingleShotRecorder, AlsaFileRecordingGivesTheKnownRoomAfterCalibration) {
    calibration_folder cal;
    // Four sweep periods cover the start-up skip and the three recorded ones.
    fs::path raw = cal.dir / "room.raw";
    {
        // The stream uses up a little over 24576 + 196608 = 221184 samples, about 3.4 periods.
        // Five periods give 327680, so the file does not run out first.
        std::vector<int16_t> s16 = to_s16(recording(known_room(), 5));
        // The temporary stream closes the file at the end of the statement, so the samples are on
        // disk before ALSA opens it. Each sample takes two bytes.
        std::ofstream(raw, std::ios::binary)
            .write(reinterpret_cast<const char*>(s16.data()), static_cast<std::streamsize>(s16.size() * 2));
    }
    // The null slave takes the place of hardware, `infile` supplies the captured samples, and the
    // copy the plugin writes goes to /dev/null.
    std::ofstream(cal.dir / "asound.conf") << "pcm.zov_room {\n type file\n slave.pcm { type null }\n"
                                              " file \"/dev/null\"\n infile \""
                                           << raw.string() << "\"\n format \"raw\"\n}\n";
    // Has to be set before the device is opened, because ALSA finds the name zov_room only through
    // this file. The variable applies to the whole process, so the test removes it at the end.
    setenv("ALSA_CONFIG_PATH", (cal.dir / "asound.conf").c_str(), 1);

    auto enumerator = make_audio_rec_enumerator();
    auto handle =
        std::make_shared<microphone_handle>(enumerator->open_by_name({"Room", 0, 0, "zov_room"}),
                                            microphone_info{0, 1, 0, 0, 0}, cal.path, "4711_815.cal");
    auto rec = make_single_shot_audio_recorder(standard_settings(), 4, true, handle);
    CCurve out;
    // Armed before the capture runs: the file plugin delivers as fast as it can read.
    EXPECT_EQ(rec->poll_for_fr(out, basic_speaker::front_left(), 0.0, {}), recording_incomplete);
    // The poll above gave the stream its buffer. Without one, on_samples() has no room and the
    // finite file could be read to its end with nothing kept. As nothing had been discarded by
    // then, that first arming drops no extra packet.
    ASSERT_TRUE(rec->start());
    EXPECT_EQ(rec->frequency_range().low, 15.0); // the file's calibration is in use
    int recorded = 0;
    double snr = 0;
    ASSERT_EQ(poll_until_answer(*rec, out, basic_speaker::front_left(), 0.0, &recorded, &snr),
              response_ready);
    EXPECT_EQ(recorded, 1);
    EXPECT_GT(snr, 15.0);
    // A microphone response left uncorrected, or divided out twice, would show up here as a
    // deviation that varies with frequency.
    EXPECT_LE(spread_from_median(deviation_db(out, known_room())), 0.2);
    unsetenv("ALSA_CONFIG_PATH");
}

// Takes one recorder through four rejections, two good recordings and a capture error. The order
// matters, because the attempt count and the finished start-up skip carry over from step to step.
TEST(SingleShotRecorder, StatusesRejectionsAndRecovery) {
    auto endpoint = std::make_shared<synthetic_capture_endpoint>();
    auto rec = make_single_shot_audio_recorder(standard_settings(), 4, false,
                                               synthetic_handle(endpoint, 0x1234, 0x5678));
    ASSERT_TRUE(rec->start());
    EXPECT_EQ(rec->frequency_range().low, 30.0); // no correction
    EXPECT_EQ(rec->frequency_range().high, 1000.0);
    CCurve out;
    EXPECT_EQ(rec->poll_for_fr(out, basic_speaker::center(), 0.0, {}), recording_incomplete);

    // The start-up skip (26 packets), then four noise-only recordings: 2, 2, 2, 3.
    endpoint->push_packets(std::vector<int16_t>(26 * packet, 0));
    // With four attempts allowed, the count after each failure is 1, 2, 3 and 4; only the last is
    // no longer below the limit.
    const int expected[] = {rejected_may_retry, rejected_may_retry, rejected_may_retry, rejected};
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The first recording was armed before any audio arrived, so it drops nothing. Each later
        // restart discards one packet, and without this silence in front the noise would be a
        // packet short and the recording would never fill.
        std::vector<int16_t> packet_then_noise(packet, 0); // dropped after each restart
        std::vector<int16_t> noise = to_s16(noise_only(3 * L, 10 + attempt));
        if (attempt > 0) {
            // Polling before the push matters: the last answer took the buffer away, and audio
            // that arrives before the stream is armed again is lost.
            EXPECT_EQ(rec->poll_for_fr(out, basic_speaker::center(), 0.0, {}),
                      recording_incomplete); // re-armed
            noise.insert(noise.begin(), packet_then_noise.begin(), packet_then_noise.end());
        }
        endpoint->push_packets(noise);
        EXPECT_EQ(poll_until_answer(*rec, out, basic_speaker::center()), expected[attempt]) << attempt;
    }
    // Then a good recording succeeds, 6 dB lower with a level offset of 6.
    std::vector<int16_t> good(packet, 0);
    // A `rejected` status does not block the recorder, since the count only selects the status and
    // the next poll records as usual. The microphone is left out because this recorder applies no
    // correction.
    std::vector<int16_t> sweeps = to_s16(recording(known_room(), 3, -80, false));
    good.insert(good.end(), sweeps.begin(), sweeps.end());
    EXPECT_EQ(rec->poll_for_fr(out, basic_speaker::center(), 0.0, {}), recording_incomplete);
    endpoint->push_packets(good);
    CCurve plain;
    ASSERT_EQ(poll_until_answer(*rec, plain, basic_speaker::center(), 0.0), response_ready);
    EXPECT_EQ(rec->poll_for_fr(out, basic_speaker::center(), 0.0, {}), recording_incomplete);
    endpoint->push_packets(good);
    CCurve lowered;
    // The offset that counts is the one passed to the poll that answers; the 0.0 of the arming
    // poll above has no effect.
    ASSERT_EQ(poll_until_answer(*rec, lowered, basic_speaker::center(), 6.0), response_ready);
    plain.m_cvData.ToDecibels();
    lowered.m_cvData.ToDecibels();
    ASSERT_EQ(plain.size(), lowered.size());
    // Both responses come from the same samples, so they can differ only by the offset and the
    // tolerance can be tiny. Every 500th point is enough to show that the shift is the same across
    // the spectrum.
    for (size_t i = 100; i < plain.size(); i += 500)
        EXPECT_NEAR(plain.m_cvData.RealVect[i] - lowered.m_cvData.RealVect[i], 6.0, 1e-9);

    // A capture failure gives 4 once; the next poll records again.
    endpoint->push_read_error(EIO);
    EXPECT_EQ(poll_until_answer(*rec, out, basic_speaker::center()), capture_failed);
    // The error was handed over once and is gone, so this poll arms the stream again and finds
    // nothing recorded yet.
    EXPECT_EQ(rec->poll_for_fr(out, basic_speaker::center(), 0.0, {}), recording_incomplete);
    ASSERT_TRUE(rec->start()); // the capture must be rebuilt to record anything
    // The stream object outlives the rebuilt capture and keeps its count of discarded samples. The
    // start-up skip is therefore not repeated, and the one silent packet in `good` is all that has
    // to be given up.
    endpoint->push_packets(good);
    EXPECT_EQ(poll_until_answer(*rec, out, basic_speaker::center()), response_ready);
}

// The upper end of frequency_range() shows which case applies: 20000 Hz with a correction in use,
// 1000 Hz without.
TEST(SingleShotRecorder, OpenFailureAndCalibrationSources) {
    auto endpoint = std::make_shared<synthetic_capture_endpoint>();
    const uint16_t vid = vendor_ids{}.microphone_vendor_id;
    // A name but no file name: the built-in curve of the identity.
    auto builtin = make_single_shot_audio_recorder(standard_settings(), 4, true,
                                                   synthetic_handle(endpoint, vid, 0x1005, "/some/path", ""));
    ASSERT_TRUE(builtin->start());
    EXPECT_EQ(builtin->frequency_range().high, 20000.0);
    // Destroying the recorder releases the capture, which frees the device for the next one.
    builtin.reset();

    // A file that cannot be read: recording goes on without correction.
    auto unreadable = make_single_shot_audio_recorder(
        standard_settings(), 4, true,
        synthetic_handle(endpoint, vid, 0x1005, "/nonexistent/1_2.cal", "1_2.cal"));
    ASSERT_TRUE(unreadable->start());
    EXPECT_EQ(unreadable->frequency_range().high, 1000.0);
    unreadable.reset();

    // The device released by the last capture is held by another program now.
    auto handle = synthetic_handle(endpoint, vid, 0x1005);
    auto first = make_single_shot_audio_recorder(standard_settings(), 4, true, handle);
    ASSERT_TRUE(first->start());
    first.reset();
    // Set only now, because both synthetic_handle() and the first recorder need a device that
    // opens.
    endpoint->fail_open(EBUSY);
    auto busy = make_single_shot_audio_recorder(standard_settings(), 4, true, handle);
    // A device that cannot be opened is reported through the return value, not by an exception.
    EXPECT_FALSE(busy->start());
    EXPECT_EQ(busy->frequency_range().high, 1000.0);
}

TEST(ContinuousRecorder, WindowOfThreeOldestBlocks) {
    auto endpoint = std::make_shared<synthetic_capture_endpoint>();
    auto rec = make_continuous_audio_recorder(standard_settings(), synthetic_handle(endpoint, 1, 2), false);
    ASSERT_TRUE(rec->start());
    CCurve out;
    int recorded = 0;
    auto poll = [&] { return rec->poll_for_fr(out, basic_speaker::front_right(), 0.0, [&] { ++recorded; }); };
    EXPECT_EQ(poll(), recording_incomplete); // starts the stream
    // More than L/8 samples (9 packets) are skipped, then one sweep period per block.
    const std::vector<int16_t> period = to_s16(recording(known_room(), 1, -80, false));
    // L / 8 is 8192 samples: eight packets (7680) would fall short of it, nine (8640) pass it.
    endpoint->push_packets(std::vector<int16_t>(9 * packet, 0));
    // The window needs three blocks before it can answer. From then on each new block completes
    // another window, so five blocks give three responses.
    const int expected[] = {recording_incomplete, recording_incomplete, response_ready, response_ready,
                            response_ready};
    for (int block = 0; block < 5; ++block) {
        endpoint->push_packets(period);
        // Waits until the capture has taken in the whole block; otherwise the poll could come too
        // early and the expected status would depend on thread timing.
        endpoint->wait_until_consumed();
        EXPECT_EQ(poll(), expected[block]) << block;
        EXPECT_EQ(poll(), recording_incomplete) << block; // one response per block
    }
    // The callback runs once per response and not once per block.
    EXPECT_EQ(recorded, 3);
    EXPECT_LE(spread_from_median(deviation_db(out, known_room())), 0.2);

    // Stopped, the stream ignores what arrives and the window starts afresh.
    rec->stop();
    endpoint->push_packets(period);
    endpoint->wait_until_consumed();
    EXPECT_EQ(poll(), recording_incomplete);
    EXPECT_FALSE(rec->is_fake());

    endpoint->push_read_error(EIO); // ends the capture thread: nothing comes back for more
    EXPECT_EQ(poll_until_answer(*rec, out, basic_speaker::front_right()), capture_failed);
}

// Checks the order in which the curves are handed out, the choice of table and the answering
// period. Time comes from the virtual clock, so the run of answers without an advance also shows
// that the single-shot variant has a period of 0.
TEST(FakeRecorder, CurveOrderTablesAndPeriod) {
    // The curve counters are process-wide; this test starts them afresh.
    testing_hooks::reset_demo_curve_counters();
    zov::testing::scoped_virtual_clock clock;
    // Source 3 marks the demonstration microphone. The handle holds no capture object, so the
    // recorders made from it must not need one.
    auto demo = std::make_shared<microphone_handle>(nullptr, microphone_info{3, 1, 0, 0, 0}, "", "");
    auto single = make_single_shot_audio_recorder(standard_settings(), 4, true, demo);
    ASSERT_TRUE(single->is_fake());
    ASSERT_TRUE(single->start());
    EXPECT_EQ(single->frequency_range().low, 15.0);
    EXPECT_EQ(single->frequency_range().high, 20000.0);

    CCurve out;
    double snr = -1;
    int recorded = 0;
    auto count = [&] { ++recorded; };
    // Six polls over five positions use the indices 0, 1, 2, 3, 4 and 0, which covers the wrap to
    // the first curve.
    for (size_t poll = 0; poll < 6; ++poll) {
        // The offset of 3.0 must have no effect: the levels are compared exactly with the stored
        // table.
        ASSERT_EQ(single->poll_for_fr(out, basic_speaker::front_left(), 3.0, count, &snr), response_ready);
        ASSERT_EQ(out.size(), demo_curves::points);
        EXPECT_EQ(out.m_Text, "Front Left");
        EXPECT_EQ(out.m_cvData.RealVect[0], demo_curves::speaker_sets[0][poll % 5][0]) << poll;
    }
    EXPECT_EQ(recorded, 6);
    EXPECT_EQ(snr, 0.0);
    // Fixed values from the start and end of the tables reveal a shifted or shortened table, which
    // the comparisons above would miss because they read the same data on both sides.
    EXPECT_DOUBLE_EQ(demo_curves::speaker_sets[0][0][0], 73.0620593014849);
    EXPECT_DOUBLE_EQ(demo_curves::speaker_sets[0][0][1], 77.8830183829818);
    EXPECT_DOUBLE_EQ(demo_curves::speaker_sets[0][0][145], 48.5898051767664);
    EXPECT_DOUBLE_EQ(demo_curves::subwoofer_set[0][0], 81.2769677398992);
    EXPECT_NEAR(demo_curves::frequency(145), 23147.9170923143, 1e-9);

    // Left Wide belongs to the second group, together with the right-hand front speakers, hence
    // set 1. Its count is its own, so it begins at position 0 although Front Left has already had
    // six answers.
    ASSERT_EQ(single->poll_for_fr(out, basic_speaker::left_wide(), 0.0, {}), response_ready);
    EXPECT_EQ(out.m_Text, "Left Wide");
    EXPECT_EQ(out.m_cvData.RealVect, std::vector<double>(std::begin(demo_curves::speaker_sets[1][0]),
                                                         std::end(demo_curves::speaker_sets[1][0])));
    // This speaker is in no group, so the search falls back to the first table entry, the flat
    // curve of 100 points at 75 dB.
    ASSERT_EQ(single->poll_for_fr(out, basic_speaker::generic_speaker(), 0.0, {}), response_ready);
    ASSERT_EQ(out.size(), 100u);
    EXPECT_DOUBLE_EQ(out.m_cvData.RealVect[50], 75.0);
    // is_sub() sends this request to the subwoofer table, again from position 0.
    ASSERT_EQ(single->poll_for_fr(out, basic_speaker::subwoofer_3(), 0.0, {}), response_ready);
    EXPECT_EQ(out.m_Text, "Subwoofer 3");
    EXPECT_EQ(out.m_cvData.RealVect[0], demo_curves::subwoofer_set[0][0]);

    // The quick measurement's demonstration recorder answers once per sweep period.
    auto quick = make_continuous_audio_recorder(standard_settings(), demo, true);
    // start() begins the wait, so the first answer is due one whole period later. 65536 samples at
    // 48 kHz last 1365.33 ms, which is 1365 in whole milliseconds: 1364 is too early, and one more
    // is enough.
    ASSERT_TRUE(quick->start());
    EXPECT_EQ(quick->poll_for_fr(out, basic_speaker::center(), 0.0, {}), recording_incomplete);
    clock->advance(std::chrono::milliseconds(1364));
    EXPECT_EQ(quick->poll_for_fr(out, basic_speaker::center(), 0.0, {}), recording_incomplete);
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(quick->poll_for_fr(out, basic_speaker::center(), 0.0, {}), response_ready);
    // An answer starts the wait again, so a second poll at the same instant gets nothing.
    EXPECT_EQ(quick->poll_for_fr(out, basic_speaker::center(), 0.0, {}), recording_incomplete);
    clock->advance(std::chrono::milliseconds(1365));
    EXPECT_EQ(quick->poll_for_fr(out, basic_speaker::center(), 0.0, {}), response_ready);
}
