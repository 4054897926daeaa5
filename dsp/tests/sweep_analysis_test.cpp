/*
 * Checks the sweep analysis against synthetic recordings whose answer is known beforehand: a
 * filter, delay, noise level or kind of damage goes in, and the response, snr or error text has to
 * match. The end-to-end cases hand their samples to analyse, which runs one analysis and turns a
 * thrown runtime_error into a text that can be compared. Three periods of sweep take the two-sweep
 * path, four the averaging path. The SweepQuality cases call the helper measures directly on small
 * arrays. The one state shared with the program is its curve writer, which capturing_writer
 * replaces for the length of a test.
 */
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/curve.h"
#include "core/curve_writer.h"
#include "dsp/engine/dsp_engine.h"
#include "dsp/sweep_analysis.h"
#include "dsp/sweep_quality.h"
#include "tests/support/dsp/synthetic_recording.h"

namespace fa = zov::fr_analysis;
namespace ts = zov::test_support;

namespace {

// One sweep period in samples, about 1.365 s at 48000 Hz. An L-point spectrum then has bins 48000
// / 65536 = 0.732421875 Hz apart, so the two frequencies below fall exactly on bins 17 and 31569.
constexpr std::int64_t L = 65536;
constexpr double start_hz = 12.451171875;
constexpr double end_hz = 23121.826171875;

// These texts are compared whole, so a change of a single character in a message fails a test. The
// drift text is the one without a code, which the damaged-recording test has to allow for
// separately.
const std::string no_response = "Error: measurement was not able to acquire a proper response. (code 0x03)";
const std::string advice =
    "\n\nIf you receive this message several times or are unable to complete the subwoofer measurement you "
    "can try "
    "increasing the subwoofer level using its level control.\n\nIf a measurement from a previous microphone "
    "position has been completed and subwoofer level now needs to be changed, you must restart the "
    "measurement "
    "procedure (click 'Cancel').";
// Has to stay below advice: strings at namespace scope in one source file are built in the order
// of their definitions, and this one reads advice while it is being built.
const std::string sub_no_response =
    "Error: subwoofer measurement was not able to acquire a proper response. (code 0x04)" + advice;
const std::string noisy = "Error: measurement procedure detected excessive background noise. (code 0x01)";
const std::string invalid = "Error: Invalid argument. (code 0x00)";
const std::string past_end = "Offset was larger than buffer length. (code 0x07)";
const std::string drift = "Offsets deviate too much over time";

// What one run left behind. After a failure response stays empty and error holds the text, but the
// three figures are still filled in from the analysis object.
struct outcome {
    bool ok{false};
    std::string error;
    zov::CCurve response;
    double snr{0.0};
    std::int64_t sweep_length{0};
    std::int64_t start_offset{0};
};

outcome analyse(std::vector<double> rec, bool sub = false, bool check = true, std::int64_t length = -1,
                std::int64_t sweep_length = L, std::int64_t rate = 48000) {
    // A negative length stands for the whole recording. The size has to be read here, because the
    // next statement moves rec away. Passing a length explicitly lets a test state more samples
    // than it hands over.
    if (length < 0)
        length = static_cast<std::int64_t>(rec.size());
    // Built outside the try, so an exception from the constructor would end the test instead of
    // becoming an outcome; the expected errors are those thrown by frequency_response.
    fa::sweep_analysis a(start_hz, end_hz, std::move(rec), sweep_length, length, rate, sub, check);
    outcome o;
    try {
        o.response = a.frequency_response();
        o.ok = true;
    } catch (const std::runtime_error& e) {
        o.error = e.what();
    }
    o.snr = a.snr();
    o.sweep_length = a.sweep_length();
    o.start_offset = a.start_offset();
    return o;
}

ts::synthetic_recording room(std::int64_t periods, double noise_dbfs = -80.0, std::uint64_t seed = 1) {
    ts::synthetic_recording r;
    r.periods = periods;
    r.first_sample = -3000; // the recording starts 3000 samples before a sweep begins
    r.response.delay_samples = 100;
    r.noise_dbfs = noise_dbfs;
    r.seed = seed;
    return r;
}

// A recording whose period k passes through per_period[k]; the first period
// starts lead samples into the recording.
std::vector<double> varying(const std::vector<ts::room_response>& per_period, std::int64_t lead) {
    // One period is computed for each response up front, and the loop below then only picks
    // samples from them. The result is count * L samples long whatever the lead, so a positive
    // lead cuts the same number of samples off the end of the last period.
    std::vector<std::vector<double>> periods;
    for (const auto& r : per_period)
        periods.push_back(ts::periodic_response(ts::sweep_signal{}, r));
    const auto count = static_cast<std::int64_t>(periods.size());
    std::vector<double> out(static_cast<std::size_t>(count * L));
    for (std::int64_t i = 0; i < count * L; ++i) {
        const std::int64_t t = i - lead;
        // Samples before the lead belong to no period yet; -1 is clamped to 0, so they take the
        // end of period 0. With lead 3000, sample 0 has t = -3000 and reads index -3000 + 65536 =
        // 62536 of period 0, and sample 3000 reads its index 0. The added L is needed because %
        // keeps the sign of a negative t.
        const std::int64_t k = std::clamp<std::int64_t>(t >= 0 ? t / L : -1, 0, count - 1);
        out[static_cast<std::size_t>(i)] =
            periods[static_cast<std::size_t>(k)][static_cast<std::size_t>(((t % L) + L) % L)];
    }
    return out;
}

// Stands in for the process-wide curve writer while it lives.
class capturing_writer : public zov::CCurveWriter {
public:
    // The writer found here is put back by the destructor, so nested instances have to end in
    // reverse order of their creation, as locals do.
    capturing_writer() : m_previous(zov::curve_writer) { zov::curve_writer = this; }
    ~capturing_writer() override { zov::curve_writer = m_previous; }
    // Only the name and the point count are kept, which is what the averaging test compares.
    void Write(zov::CCurve& curve) override { written.emplace_back(curve.m_Text, curve.size()); }
    bool IsEnabled() override { return true; }

    std::vector<std::pair<std::string, std::size_t>> written;

private:
    zov::CCurveWriter* m_previous;
};

double db_at(const zov::CCurve& c, std::size_t i) {
    // The conversion works in place, so it is done on a copy and the caller's curve stays linear
    // for later comparisons. Each call copies the whole curve to read one point.
    zov::CCurve copy = c;
    copy.m_cvData.ToDecibels();
    return copy.m_cvData.RealVect[i];
}

// Largest level difference a - b (dB) between 20 Hz and 20 kHz.
double max_difference_db(const zov::CCurve& a, const zov::CCurve& b) {
    zov::CCurve da = a, db = b;
    da.m_cvData.ToDecibels();
    db.m_cvData.ToDecibels();
    EXPECT_EQ(da.size(), db.size());
    double worst = 0.0;
    // The size check above is not fatal, so the loop stops at the shorter curve. Points are paired
    // by index and the frequency is taken from a alone, so both curves need the same frequency
    // axis.
    for (std::size_t i = 0; i < da.size() && i < db.size(); ++i) {
        const double f = da.m_ivIndex.values[i];
        if (f >= 20.0 && f <= 20000.0)
            worst = std::max(worst, std::fabs(da.m_cvData.RealVect[i] - db.m_cvData.RealVect[i]));
    }
    return worst;
}

} // namespace

TEST(GenerateLogSweep, FollowsTheExponentialLaw) {
    const zov::CCurve s = fa::generate_log_sweep(L, 48000, start_hz, end_hz);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(L));
    EXPECT_EQ(s.m_ivIndex.domain, 1);
    EXPECT_DOUBLE_EQ(s.m_ivIndex.values[1], 1.0 / 48000.0);
    EXPECT_EQ(s.m_cvData.RealVect[0], 0.0);
    // The expected phase is 2 pi * start_hz * (T / R) * (exp(t R / T) - 1). Its slope gives the
    // frequency start_hz * exp(t R / T), which runs from start_hz at t = 0 to end_hz at t = T,
    // because R is the logarithm of their ratio, ln 1857 or about 7.53.
    const double T = static_cast<double>(L) / 48000.0;
    const double R = std::log(end_hz / start_hz);
    for (std::size_t j : {1u, 12345u, 40000u, 65535u}) {
        const double t = static_cast<double>(j) / 48000.0;
        EXPECT_NEAR(s.m_cvData.RealVect[j],
                    std::sin(2.0 * std::numbers::pi * start_hz * (T / R) * (std::exp(t * R / T) - 1.0)),
                    1e-9);
        EXPECT_EQ(s.m_cvData.ImagVect[j], 0.0);
    }
}

TEST(SweepAnalysis, KnownFilterIsRecoveredWithinATenthOfADecibel) {
    ts::synthetic_recording identity = room(3, -80.0, 1);
    // A different seed from the reference run, so the two recordings are not built to share their
    // noise and the tolerance has to cover both.
    ts::synthetic_recording filtered = room(3, -80.0, 2);
    const ts::peaking_filter peak{1000.0, 6.0, 2.0};
    filtered.response.peaks.push_back(peak);

    const outcome ref = analyse(identity.make());
    const outcome out = analyse(filtered.make());
    ASSERT_TRUE(ref.ok) << ref.error;
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_GE(ref.snr, 15.0);
    EXPECT_GE(out.snr, 15.0);
    EXPECT_EQ(out.response.m_Text, "Res");
    // Unsmoothed: the spectrum of L/4 samples.
    ASSERT_EQ(out.response.size(), static_cast<std::size_t>(L / 8 + 1));
    // The analysis shortens the sweep to L / 4 = 16384 samples. Half its spectrum plus the zero
    // bin gives 8193 points, spaced 48000 / 16384 = 2.9296875 Hz.
    EXPECT_DOUBLE_EQ(out.response.m_ivIndex.values[1], 48000.0 / (L / 4));
    EXPECT_EQ(out.sweep_length, L / 4);

    double worst = 0.0;
    for (std::size_t i = 0; i < out.response.size(); ++i) {
        const double f = out.response.m_ivIndex.values[i];
        if (f < 20.0 || f > 20000.0)
            continue;
        // Subtracting the reference in decibels divides out whatever the two runs have in common,
        // such as the delay, and leaves the peaking filter alone to be compared with its own
        // formula.
        const double measured = db_at(out.response, i) - db_at(ref.response, i);
        const double expected = 20.0 * std::log10(std::abs(peak.response_at(f, 48000.0)));
        worst = std::max(worst, std::fabs(measured - expected));
    }
    EXPECT_LT(worst, 0.1);
}

TEST(SweepAnalysis, TwoSweepResultIsTheRmsOfBothResponses) {
    // A level of minus infinity dBFS is an amplitude of zero, so the periods repeat without noise
    // and tolerances as small as 1e-6 dB make sense.
    const std::vector<double> rec = room(3, -std::numeric_limits<double>::infinity()).make();
    fa::sweep_analysis pair_only(start_hz, end_hz, std::vector<double>(rec), L, 3 * L, 48000, false, true);
    fa::response_pair pair = pair_only.analyse_two_sweeps();
    const outcome whole = analyse(rec);
    ASSERT_TRUE(whole.ok) << whole.error;
    EXPECT_NEAR(whole.snr, pair_only.snr(), 1e-9);
    // With both responses equal to x, the root of (x * x + x * x) / 2 is x again, so the whole
    // analysis has to return the first of the pair.
    EXPECT_LT(max_difference_db(pair.first, pair.second), 1e-6);
    // Identical responses give themselves back.
    EXPECT_LT(max_difference_db(whole.response, pair.first), 1e-6);
}

TEST(SweepAnalysis, FourPeriodsAverageAndAgreeWithThree) {
    capturing_writer writer;
    const outcome three = analyse(room(3).make());
    ASSERT_TRUE(three.ok) << three.error;
    EXPECT_TRUE(writer.written.empty()); // the two-sweep path writes no average
    const outcome four = analyse(room(4).make());
    ASSERT_TRUE(four.ok) << four.error;
    ASSERT_EQ(writer.written.size(), 1u);
    // The name carries the start offset, so it can only be predicted from the outcome of the same
    // run.
    EXPECT_EQ(writer.written[0].first, "Avg_time_at_" + std::to_string(four.start_offset));
    EXPECT_EQ(writer.written[0].second, static_cast<std::size_t>(L));
    EXPECT_GE(four.snr, 15.0);
    ASSERT_EQ(four.response.size(), three.response.size());
    EXPECT_LT(max_difference_db(four.response, three.response), 0.05);
}

TEST(SweepAnalysis, IdenticalRepeatedSweepsAverageToEachBlock) {
    const std::vector<double> rec = room(4, -std::numeric_limits<double>::infinity()).make();
    // The analysis gets its own copy, because rec is read again below to measure the lag between
    // the unprocessed blocks.
    fa::sweep_analysis a(start_hz, end_hz, std::vector<double>(rec), L, 4 * L, 48000, false, true);
    a.average_repeated_sweeps(3);
    const auto& s = a.samples();
    const auto off = static_cast<std::size_t>(a.start_offset());
    double worst = 0.0;
    // The averaged samples have to repeat with period L from the start offset on: the block at off
    // and the one at off + L are equal within rounding.
    for (std::size_t j = 0; j < static_cast<std::size_t>(L); ++j)
        worst = std::max(worst, std::fabs(s[off + j] - s[off + L + j]));
    EXPECT_LT(worst, 1e-12);
    EXPECT_EQ(fa::block_lag(rec.data() + off, rec.data() + off + L, fa::coarse_anchor(rec.data() + off, L)),
              0);
}

TEST(SweepAnalysis, NothingPlayedFailsWithTheExactTexts) {
    // Noise alone and pure silence have to end in the same text. Silence is the harder input,
    // since a ratio of two zero levels is not a number and still has to count as a failure.
    std::vector<double> noise(static_cast<std::size_t>(3 * L), 0.0);
    ts::add_noise(noise, -30.0, 7);
    EXPECT_EQ(analyse(noise).error, no_response);
    EXPECT_EQ(analyse(noise, true).error, sub_no_response);
    const std::vector<double> silence(static_cast<std::size_t>(3 * L), 0.0);
    EXPECT_EQ(analyse(silence).error, no_response);
    EXPECT_EQ(analyse(silence, true).error, sub_no_response);
    // Without the quality check the figure is only reported.
    const outcome quiet = analyse(noise, false, false);
    EXPECT_TRUE(quiet.ok) << quiet.error;
    EXPECT_LT(quiet.snr, 15.0);
}

TEST(SweepAnalysis, ArgumentsOutsideTheSupportedSetAreRefused) {
    const std::vector<double> rec = room(3, -std::numeric_limits<double>::infinity()).make();
    // One argument is wrong at a time: half the sweep length, then another sample rate, then 3 * L
    // - 1 = 196607 samples, one short of three periods. The -1 leaves the length to be taken from
    // the recording.
    EXPECT_EQ(analyse(rec, false, true, -1, 32768).error, invalid);
    EXPECT_EQ(analyse(rec, false, true, -1, L, 44100).error, invalid);
    EXPECT_EQ(analyse(std::vector<double>(rec.begin(), rec.end() - 1)).error, invalid);
    // A stated length beyond the samples handed over.
    EXPECT_EQ(analyse(std::vector<double>(rec.begin(), rec.end() - 1), false, true, 3 * L).error, invalid);
}

TEST(SweepAnalysis, DisagreeingSweepsReportBackgroundNoise) {
    ts::room_response plain;
    plain.delay_samples = 100;
    ts::room_response changed = plain;
    changed.peaks.push_back({1000.0, 10.0, 1.0});
    // The first period lacks the 10 dB peak that the later two have, so the two sweeps each
    // measure well but differ around 1000 Hz. Without the check the same recording gives a
    // response.
    const std::vector<double> rec = varying({plain, changed, changed}, 3000);
    EXPECT_EQ(analyse(rec).error, noisy);
    EXPECT_TRUE(analyse(rec, false, false).ok);

    // A sweep that did not play fails its snr test before the two are compared.
    ts::room_response silent = plain;
    // The later periods hold nothing but the added noise. The text expected is the one for a
    // missing response, not the one for background noise, which pins down the order of the two
    // tests.
    silent.gain = 0.0;
    std::vector<double> half_silent = varying({plain, silent, silent}, 3000);
    ts::add_noise(half_silent, -60.0, 3);
    EXPECT_EQ(analyse(half_silent).error, no_response);

    ts::room_response sub_changed = plain;
    // The peak sits at 60 Hz because the comparison for a subwoofer covers low frequencies that
    // the one for speakers leaves out. The text keeps code 0x01 and gains the advice.
    sub_changed.peaks.push_back({60.0, 10.0, 1.0});
    EXPECT_EQ(analyse(varying({plain, sub_changed, sub_changed}, 3000), true).error, noisy + advice);
}

TEST(SweepAnalysis, DriftingSweepsFailTheDriftTestOnlyWhenChecked) {
    std::vector<ts::room_response> per_period(5);
    // Every period is sound by itself, but from the third on the sweep arrives 40 samples later,
    // about 0.83 ms at 48000 Hz. Only the spacing between periods can reveal this.
    const double delays[] = {0, 0, 40, 40, 40};
    for (std::size_t k = 0; k < per_period.size(); ++k)
        per_period[k].delay_samples = 100 + delays[k];
    const std::vector<double> rec = varying(per_period, 3000);
    EXPECT_EQ(analyse(rec).error, drift);
    const outcome unchecked = analyse(rec, false, false);
    EXPECT_TRUE(unchecked.ok) << unchecked.error;
}

TEST(SweepAnalysis, AveragedBlockPastTheEndFailsWithCode07) {
    // Sweeps that start late in the first period and drift later each period:
    // the last aligned block would end past the recording.
    std::vector<ts::room_response> per_period(4);
    for (std::size_t k = 0; k < per_period.size(); ++k)
        per_period[k].delay_samples = 120.0 * static_cast<double>(k);
    // Place the quietest 5 ms of the sweep (where block 0 starts) 100 samples
    // before the end of the first sweep length.
    std::vector<double> period = ts::periodic_response(ts::sweep_signal{}, per_period[0]);
    // The window of 240 samples is 5 ms at 48000 Hz. With the lead chosen below, the quietest
    // place lands at lead + quiet = L - 100 in the recording, which is the start offset expected
    // at the end.
    const auto quiet =
        static_cast<std::int64_t>(zov::CDSPEngine::rotate_to_quietest_window(period.data(), L, 240));
    const std::vector<double> rec = varying(per_period, L - quiet - 100);
    // Block k starts near L - 100 + k * (L + 120). The third, k = 2, starts near 3 * L + 140 and
    // would end about 140 samples past the 4 * L available; without the drift it would end 100
    // samples before the end.
    fa::sweep_analysis a(start_hz, end_hz, std::vector<double>(rec), L, 4 * L, 48000, false, true);
    EXPECT_THROW(
        {
            try {
                // The inner catch compares the text and throws again, so that EXPECT_THROW can
                // still see the exception and check its type.
                a.average_repeated_sweeps(3);
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(e.what(), past_end);
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(a.start_offset(), L - 100);
    EXPECT_EQ(analyse(rec).error, past_end);
}

TEST(SweepQuality, CoarseAnchorAndLag) {
    std::vector<double> block(static_cast<std::size_t>(L), 0.0);
    // In a block of zeros no segment stands out and the answer is 64, the value for segment 1. A
    // segment is 4096 samples and its anchor is the segment number times 64, so the peak of 3.0 in
    // segment 5 gives 320 and beats the 2.0 in segment 9.
    EXPECT_EQ(fa::coarse_anchor(block.data(), L), 64);
    block[100] = 50.0; // segment 0 never counts
    EXPECT_EQ(fa::coarse_anchor(block.data(), L), 64);
    block[5 * 4096 + 10] = 3.0;
    block[9 * 4096 + 10] = 2.0;
    EXPECT_EQ(fa::coarse_anchor(block.data(), L), 5 * 64);

    std::mt19937 gen(3);
    std::normal_distribution<double> n01;
    std::vector<double> x(3 * L);
    for (double& v : x)
        v = n01(gen);
    // The middle third is used so that reading up to 256 samples before or after the block stays
    // inside x. Moving the pointer back by late makes the same content appear late samples further
    // on.
    const double* x0 = x.data() + L;
    // A block whose content arrives d samples late has lag d.
    for (int late : {-256, -17, 0, 5, 255})
        EXPECT_EQ(fa::block_lag(x0, x0 - late, 320), late);
    const std::vector<double> zeros(3 * L, 0.0);
    // Two blocks of zeros match equally well at every lag, and the result is then -256, the lowest
    // lag tried above. That value alone does not prove a real shift.
    EXPECT_EQ(fa::block_lag(zeros.data() + L, zeros.data() + L, 320), -256);
}

TEST(SweepQuality, SignalToNoiseMeasures) {
    const std::vector<double> h{2.0, 2.0, 1.0, 1.0};
    // The split at 2 compares a mean power of 4 with one of 1, which is about 6.02 dB. Zeros on
    // both sides give 0 / 0 and so not a number.
    EXPECT_NEAR(fa::time_snr_db(h, 2), 10.0 * std::log10(4.0), 1e-12);
    EXPECT_TRUE(std::isnan(fa::time_snr_db(std::vector<double>(8, 0.0), 2)));

    std::vector<double> impulse(4096, 0.0);
    impulse[10] = 1.0;
    std::vector<double> tail = impulse;
    // The disturbance starts exactly where the second part does and is a sine of 0.01 * 48000 / (2
    // pi), about 76 Hz, at a thousandth of the impulse.
    for (std::size_t i = 2048; i < tail.size(); ++i)
        tail[i] = 1e-3 * std::sin(0.01 * static_cast<double>(i));
    EXPECT_GT(fa::band_snr_db(tail, 1024, 2048, 48000), 15.0);
    // No signal in the first part: the ratio is floored at 1e-40.
    std::vector<double> late(4096, 0.0);
    late[3000] = 1.0;
    // The floor keeps the logarithm finite: 20 * log10(1e-40) is -800 dB. Zeros throughout, or a
    // part that reaches past the 4096 samples, give not a number instead.
    EXPECT_NEAR(fa::band_snr_db(late, 1024, 2048, 48000), -800.0, 1e-9);
    EXPECT_TRUE(std::isnan(fa::band_snr_db(std::vector<double>(4096, 0.0), 1024, 2048, 48000)));
    EXPECT_TRUE(std::isnan(fa::band_snr_db(impulse, 1024, 5000, 48000)));
}

TEST(SweepQuality, ResponsesAgree) {
    std::vector<double> f;
    // Each step is a factor of 1.1, so the narrow band from 1000 to 1200 Hz below holds just two
    // points, near 1067 and 1174 Hz, and these are enough to make the responses disagree.
    for (double x = 10.0; x < 24000.0; x *= 1.1)
        f.push_back(x);
    const auto make = [&](auto level) {
        std::vector<double> v;
        for (double x : f)
            v.push_back(level(x));
        return zov::CCurve(f.size(), 0, 2, v.data(), nullptr, f.data());
    };
    const auto flat = [](double) { return 0.0; };
    struct agree_case {
        const char* what;
        std::function<double(double)> b;
        bool sub;
        bool agree;
    };
    const std::vector<agree_case> cases{
        {"identical", flat, false, true},
        {"4 dB step inside the band", [](double x) { return x > 1000.0 && x < 1200.0 ? 4.0 : 0.0; }, false,
         false},
        {"4 dB step below the speaker band", [](double x) { return x < 150.0 ? 4.0 : 0.0; }, false, true},
        {"4 dB step below the speaker band, as a subwoofer", [](double x) { return x < 150.0 ? 4.0 : 0.0; },
         true, false},
        {"2.9 dB everywhere", [](double) { return 2.9; }, false, true},
    };
    for (const auto& c : cases) {
        zov::CCurve a = make(flat);
        zov::CCurve b = make(c.b);
        EXPECT_EQ(fa::responses_agree(a, b, c.sub), c.agree) << c.what;
    }
    // Points more than 20 dB below the peak of a are not compared.
    zov::CCurve a = make([](double x) { return x > 5000.0 ? -30.0 : 0.0; });
    zov::CCurve b = make([](double x) { return x > 5000.0 ? -40.0 : 0.0; });
    EXPECT_TRUE(fa::responses_agree(a, b, false));
    // Curves of unequal length count as disagreeing.
    zov::CCurve shorter = zov::CCurve(f.size() - 1, 0, 2, nullptr, nullptr, f.data());
    EXPECT_FALSE(fa::responses_agree(a, shorter, false));
}

TEST(SweepAnalysis, DamagedRecordingsGiveACodeOrAClearError) {
    const std::vector<double> good = room(3, -80.0, 5).make();
    std::vector<std::pair<const char*, std::vector<double>>> damaged;
    {
        auto v = good;
        // A gain of 4, about 12 dB, drives the peaks past full scale before they are cut off at 1.
        for (double& s : v)
            s = std::clamp(4.0 * s, -1.0, 1.0);
        damaged.emplace_back("clipped", v);
    }
    {
        auto v = good;
        for (double& s : v)
            s += 0.3;
        damaged.emplace_back("dc offset", v);
    }
    {
        auto v = good;
        std::fill(v.begin() + L + 20000, v.begin() + L + 21000, 0.0);
        damaged.emplace_back("dropout", v);
    }
    {
        std::mt19937 gen(11);
        std::vector<double> v(good.size());
        // Sixteen random bits read as a signed sample give values from -1 up to just below 1.
        for (double& s : v)
            s = static_cast<std::int16_t>(gen() & 0xFFFF) / 32768.0;
        damaged.emplace_back("random bytes", v);
    }
    {
        auto v = good;
        v[L + 5] = std::numeric_limits<double>::quiet_NaN();
        v[2 * L + 7] = std::numeric_limits<double>::infinity();
        damaged.emplace_back("not a number", v);
    }
    for (const auto& [what, rec] : damaged) {
        for (bool sub : {false, true}) {
            for (bool check : {true, false}) {
                const outcome o = analyse(rec, sub, check);
                if (o.ok) {
                    EXPECT_FALSE(o.response.m_ivIndex.values.empty()) << what;
                } else {
                    // The prefix matches every code from 0x00 to 0x0F. An exception of a type
                    // other than runtime_error is not caught in analyse and fails the test.
                    const bool coded = o.error.find("(code 0x0") != std::string::npos || o.error == drift;
                    EXPECT_TRUE(coded) << what << ": " << o.error;
                }
                if (check && o.ok) {
                    // A comparison with not a number is false, so this also fails if a checked run
                    // succeeds with an undefined snr.
                    EXPECT_GE(o.snr, 15.0) << what;
                }
            }
        }
    }
}
