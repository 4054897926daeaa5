/*
 * Turns a recording of repeated logarithmic sweeps into a frequency response. prepare checks the
 * arguments, filters the recording in place, finds where the blocks start and fetches the spectrum
 * of the ideal sweep; dividing a block's spectrum by it yields an impulse response.
 * frequency_response either averages aligned blocks before one such division or analyses two
 * blocks separately and combines them. Rejected input and poor measurements end in an exception
 * from fail. The recording is overwritten and m_sweep_length may shrink on the way, so one object
 * serves one analysis.
 */
#include "dsp/sweep_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

#include "core/curve_writer.h"
#include "core/named_logger.h"
#include "dsp/biquad_section.h"
#include "dsp/engine/dsp_engine.h"
#include "dsp/sweep_quality.h"

ZOV_DEFINE_LOGGER(sweep_analysis_log, "CURVE");

namespace zov::fr_analysis {

namespace {
constexpr std::int64_t supported_sweep_length = 65536;
constexpr std::int64_t supported_rate = 48000;
constexpr double min_snr_db = 15.0;

constexpr const char* invalid_argument_text = "Error: Invalid argument. (code 0x00)";
constexpr const char* background_noise_text =
    "Error: measurement procedure detected excessive background noise. (code 0x01)";
constexpr const char* impulse_length_text = "Error wrong impulse length. (code 0x02)";
constexpr const char* no_response_text =
    "Error: measurement was not able to acquire a proper response. (code 0x03)";
constexpr const char* sub_no_response_text =
    "Error: subwoofer measurement was not able to acquire a proper response. (code 0x04)";
constexpr const char* subwoofer_advice = "\n\nIf you receive this message several times or are unable to "
                                         "complete the subwoofer measurement you can "
                                         "try increasing the subwoofer level using its level control.\n\nIf "
                                         "a measurement from a previous microphone "
                                         "position has been completed and subwoofer level now needs to be "
                                         "changed, you must restart the measurement "
                                         "procedure (click 'Cancel').";
constexpr const char* offset_past_block_text = "Offset was larger than buffer length. (code 0x06)";
constexpr const char* offset_past_end_text = "Offset was larger than buffer length. (code 0x07)";
constexpr const char* drift_text = "Offsets deviate too much over time";

// The spectrum of the ideal sweep depends only on the sweep parameters, and a
// recorder thread analyses sweep after sweep with the same ones: each thread
// keeps its last spectrum, so nothing is shared between threads.
const CCurve& reference_spectrum(std::int64_t L, std::uint32_t rate, double start_hz, double end_hz) {
    struct cached {
        std::int64_t length{0};
        std::uint32_t rate{0};
        double start_hz{0.0};
        double end_hz{0.0};
        CCurve spectrum{};
    };
    // The returned reference points into this per-thread entry, so a later call on the same thread
    // with other parameters changes the curve behind it.
    thread_local cached last;
    if (last.length != L || last.rate != rate || last.start_hz != start_hz || last.end_hz != end_hz ||
        last.spectrum.size() == 0) {
        last.spectrum = generate_log_sweep(L, rate, start_hz, end_hz).ToFrequencyDomain();
        // The form every division by it converts it to.
        last.spectrum.m_cvData.ToMagnitudePhase();
        last.length = L;
        last.rate = rate;
        last.start_hz = start_hz;
        last.end_hz = end_hz;
    }
    return last.spectrum;
}

// Never returns, so the code after a guard can rely on the condition it tested.
[[noreturn]] void fail(const std::string& message) {
    ZOV_ERROR(sweep_analysis_log, "{}", message);
    throw std::runtime_error(message);
}

// Rotates both value vectors of a time curve by the same index.
void rotate_to_loudest(CCurve& h, std::size_t window) {
    auto& re = h.m_cvData.RealVect;
    auto& im = h.m_cvData.ImagVect;
    const std::size_t r = CDSPEngine::rotate_to_loudest_window(re.data(), re.size(), window);
    if (r != 0 && r < im.size())
        std::rotate(im.begin(), im.begin() + static_cast<std::ptrdiff_t>(r), im.end());
}
} // namespace

// The frequency at time t is start_hz * exp(t R / T), rising from start_hz to end_hz over T
// seconds; from 20 to 20000 Hz the midpoint is 632 Hz. L <= 0 gives an empty curve.
CCurve generate_log_sweep(std::int64_t L, std::uint32_t rate, double start_hz, double end_hz) {
    const std::size_t n = L > 0 ? static_cast<std::size_t>(L) : 0;
    CCurve sweep(n, 1, CCurveValues::complex_format);
    const double T = static_cast<double>(L) / rate;
    const double R = std::log(end_hz / start_hz);
    // This factor makes the phase advance at 2 pi start_hz at t = 0. The two frequencies must be
    // positive and different, or R is zero or not finite.
    const double k = 2.0 * std::numbers::pi * start_hz * (T / R);
    const double step = 1.0 / static_cast<double>(rate);
    for (std::size_t j = 0; j < n; ++j) {
        const double t = static_cast<double>(j) / rate;
        sweep.m_ivIndex.values[j] = static_cast<double>(j) * step;
        sweep.m_cvData.RealVect[j] = std::sin(k * (std::exp(t * R / T) - 1.0));
    }
    return sweep;
}

sweep_analysis::sweep_analysis(double start_hz, double end_hz, std::vector<double>&& recording,
                               std::int64_t sweep_length, std::int64_t recording_length,
                               std::int64_t sample_rate, bool subwoofer, bool check_quality)
    : m_start_hz(start_hz), m_end_hz(end_hz), m_recording(std::move(recording)), m_sweep_length(sweep_length),
      m_recording_length(recording_length), m_sample_rate(sample_rate), m_subwoofer(subwoofer),
      m_check_quality(check_quality) {}

CCurve sweep_analysis::frequency_response() {
    const std::int64_t L = m_sweep_length;
    // Three lengths are the minimum because the first block may start anywhere below L: two blocks
    // from there end at 3 L - 1 at the latest.
    if (L != supported_sweep_length || m_sample_rate != supported_rate || m_recording_length < 3 * L)
        fail(invalid_argument_text);

    const std::int64_t blocks = m_recording_length / L;
    CCurve result;
    if (blocks >= 4) {
        // One block is held back, since the offset and the lags can push the blocks towards the
        // end of the recording: five lengths give four averaged sweeps.
        result = average_repeated_sweeps(blocks - 1);
    } else {
        response_pair pair = analyse_two_sweeps();
        pair.first.m_Text = "Pre avg1";
        pair.second.m_Text = "Pre avg2";
        // RMS of both responses with the power-weighted phase.
        result = pair.first;
        result.Square();
        result.AccumulatePower(pair.second);
        result.Scale(0.5);
        result.Sqrt();
        // The smoothed pair only serves the agreement test; the result stays unsmoothed.
        pair.first.Smooth(6, 25);
        pair.second.Smooth(6, 25);
        if (m_check_quality && !responses_agree(pair.first, pair.second, m_subwoofer))
            fail(m_subwoofer ? std::string(background_noise_text) + subwoofer_advice : background_noise_text);
    }
    result.m_Text = "Res";
    ZOV_INFO(sweep_analysis_log, "sweep analysis of {} blocks done: offset {}, snr {:.1f} dB", blocks,
             m_start_offset, m_snr);
    return result;
}

// Has to run before impulse_response, which needs m_start_offset and m_reference. The order inside
// matters too: the quietest window is searched after the mean and, for low sweeps, the noise above
// the band are removed, as both could hide the pause.
void sweep_analysis::prepare() {
    const std::int64_t L = m_sweep_length;
    // The arguments decide every index below, so they are checked here too.
    if (L != supported_sweep_length || m_sample_rate != supported_rate || m_recording_length < 3 * L ||
        static_cast<std::uint64_t>(m_recording_length) > m_recording.size() ||
        m_recording_length > std::numeric_limits<int>::max())
        fail(invalid_argument_text);

    double* data = m_recording.data();
    CDSPEngine::remove_mean(static_cast<int>(m_recording_length), data);
    const double rate = static_cast<double>(m_sample_rate);
    // At 48000 Hz the low-pass runs for sweeps that end below 12000 Hz; a sweep up to 20000 Hz is
    // not filtered.
    if (rate / 2.0 > 2.0 * m_end_hz) {
        const auto sections = response_models::butterworth_lowpass_sections(m_end_hz, rate);
        std::vector<double> states(2 * sections.size(), 0.0);
        response_models::run_biquads(data, static_cast<std::size_t>(m_recording_length), sections, states);
    }

    // The centre of the quietest 5 ms of the first sweep length marks block 0.
    std::vector<double> head(data, data + L);
    const auto window = static_cast<std::size_t>(std::floor(rate * 0.005));
    // The search works on a copy of the first L samples, so the order of the recording itself is
    // kept. The window is 240 samples at 48000 Hz.
    m_start_offset =
        static_cast<std::int64_t>(CDSPEngine::rotate_to_quietest_window(head.data(), head.size(), window));
    if (m_start_offset >= L)
        fail(offset_past_block_text);
    if (m_start_offset + 2 * L >= m_recording_length)
        fail(offset_past_end_text);

    m_reference = reference_spectrum(L, static_cast<std::uint32_t>(m_sample_rate), m_start_hz, m_end_hz);
}

void sweep_analysis::check_block(std::int64_t start, std::int64_t count) const {
    if (start < 0 || count < 0 || start + count > m_recording_length)
        fail(offset_past_end_text);
}

// Blocks follow each other without a gap, so the decay that spills out of one sweep lands in the
// next, which suits the circular division of L-point spectra. Block k is taken at its nominal
// place, without lag correction.
CCurve sweep_analysis::impulse_response(std::int64_t k) {
    const std::int64_t L = m_sweep_length;
    const std::int64_t start = m_start_offset + k * L;
    check_block(start, L);
    CCurve spectrum =
        CCurve::FromSamples(static_cast<std::size_t>(L), static_cast<std::uint32_t>(m_sample_rate),
                            m_recording.data() + start)
            .ToFrequencyDomain();
    spectrum.Divide(m_reference);
    return spectrum.ToTimeDomain();
}

CCurve sweep_analysis::loudest_first_impulse(std::int64_t k) {
    CCurve h = impulse_response(k);
    if (static_cast<std::int64_t>(h.m_ivIndex.values.size()) != m_sweep_length)
        fail(impulse_length_text);
    // The window is 8192 samples. Bringing the loudest part to the front lets the later truncation
    // to the first quarter keep it.
    rotate_to_loudest(h, static_cast<std::size_t>(m_sweep_length / 8));
    return h;
}

double sweep_analysis::snr_of(const CCurve& h) const {
    // Reads m_sweep_length, so it has to run before truncation shortens that; q is 16384 for a
    // length of 65536.
    const auto q = static_cast<std::size_t>(m_sweep_length / 4);
    if (!m_subwoofer)
        return time_snr_db(h.m_cvData.RealVect, q);
    CCurve complex = h;
    complex.m_cvData.ToComplex();
    return band_snr_db(complex.m_cvData.RealVect, q, static_cast<std::size_t>(m_sweep_length / 2),
                       static_cast<std::uint32_t>(m_sample_rate));
}

void sweep_analysis::fail_low_snr(double snr) const {
    ZOV_ERROR(sweep_analysis_log, "snr {:.1f} dB is below {} dB", snr, min_snr_db);
    fail(m_subwoofer ? std::string(sub_no_response_text) + subwoofer_advice : no_response_text);
}

// Averages count blocks into the first one, overwriting it, then analyses the result like a single
// sweep. Summing in time needs aligned blocks, so the lag of each later block is found first.
CCurve sweep_analysis::average_repeated_sweeps(std::int64_t count) {
    prepare();
    const std::int64_t L = m_sweep_length;
    const std::int64_t s = m_start_offset;
    if (count < 1)
        fail(invalid_argument_text);
    double* data = m_recording.data();

    const std::int64_t a = coarse_anchor(data + s, L);
    // Block 0 is the reference, so its lag stays 0.
    std::vector<std::int64_t> lags(static_cast<std::size_t>(count), 0);
    for (std::int64_t k = 1; k < count; ++k) {
        const std::int64_t block = s + k * L;
        // Checks the search span, from lag_min to lag_max plus one window, before block_lag gets
        // the pointer.
        check_block(block + a + lag_min, lag_max - lag_min + lag_window);
        lags[k] = block_lag(data + s, data + block, a);
        check_block(block + lags[k], L);
    }

    if (m_check_quality && count > 1) {
        double mean = 0.0;
        // The steps telescope, so the mean is the last lag divided by count - 1.
        for (std::int64_t k = 1; k < count; ++k)
            mean += static_cast<double>(lags[k] - lags[k - 1]);
        mean /= static_cast<double>(count - 1);
        for (std::int64_t k = 1; k < count; ++k) {
            const double delta = static_cast<double>(lags[k] - lags[k - 1]);
            // A step must be both large and unlike the mean step to fail. Lags 0, 20, 40 drift
            // steadily and pass; lags 0, 0, 12, 12 have a mean step of 4 and one step of 12, which
            // is over 10 and 8 away from the mean.
            if (std::fabs(delta) > 10.0 && std::fabs(delta - mean) > 5.0) {
                ZOV_ERROR(sweep_analysis_log, "block {} moved by {} samples (mean step {:.1f})", k, delta,
                          mean);
                fail(drift_text);
            }
        }
    }

    for (std::int64_t k = 0; k < count; ++k)
        CDSPEngine::remove_mean(static_cast<int>(L), data + s + k * L + lags[k]);
    double* average = data + s;
    for (std::int64_t k = 1; k < count; ++k) {
        const double* block = data + s + k * L + lags[k];
        // Ascending order matters when lags[1] is slightly negative: block 1 then begins in the
        // tail of block 0, and those samples are read before the sum is written over them.
        for (std::int64_t j = 0; j < L; ++j)
            average[j] += block[j];
    }
    // Averaging keeps the sweep and lowers uncorrelated noise by the square root of count, about 6
    // dB for four blocks.
    const double scale = 1.0 / static_cast<double>(count);
    for (std::int64_t j = 0; j < L; ++j)
        average[j] *= scale;

    if (curve_writer != nullptr && curve_writer->IsEnabled()) {
        CCurve avg = CCurve::FromSamples(static_cast<std::size_t>(L),
                                         static_cast<std::uint32_t>(m_sample_rate), average);
        avg.m_Text = "Avg_time_at_" + std::to_string(s);
        curve_writer->Write(avg);
    }

    // Index 0 now holds the average.
    CCurve h = loudest_first_impulse(0);
    m_snr = snr_of(h);
    ZOV_INFO(sweep_analysis_log, "averaged {} blocks from offset {} (anchor {}): snr {:.1f} dB", count, s, a,
             m_snr);
    // Negated so that a NaN figure fails as well.
    if (m_check_quality && !(m_snr >= min_snr_db))
        fail_low_snr(m_snr);

    if (m_truncate) {
        // Keeping 16384 of 65536 samples widens the bin spacing from 0.73 to 2.93 Hz.
        m_sweep_length = L / 4;
        h.Resize(static_cast<std::size_t>(m_sweep_length));
    }
    return h.ToFrequencyDomain();
}

// Keeps the two sweeps apart so that frequency_response can compare them; no lag is corrected
// between them.
response_pair sweep_analysis::analyse_two_sweeps() {
    prepare();
    const std::int64_t L = m_sweep_length;
    const std::int64_t s = m_start_offset;
    double* data = m_recording.data();
    CDSPEngine::remove_mean(static_cast<int>(L), data + s);
    CDSPEngine::remove_mean(static_cast<int>(L), data + s + L);

    CCurve h0 = loudest_first_impulse(0);
    CCurve h1 = loudest_first_impulse(1);

    const double snr0 = snr_of(h0);
    const double snr1 = snr_of(h1);
    ZOV_INFO(sweep_analysis_log, "two sweeps from offset {}: snr {:.1f} dB and {:.1f} dB", s, snr0, snr1);
    if (m_check_quality) {
        if (!(snr0 >= min_snr_db))
            fail_low_snr(snr0);
        if (!(snr1 >= min_snr_db))
            fail_low_snr(snr1);
    }
    // A figure that is not a number stays one, whichever sweep it came from.
    m_snr = (std::isnan(snr0) || std::isnan(snr1)) ? std::numeric_limits<double>::quiet_NaN()
                                                   : std::max(snr0, snr1);

    if (m_truncate) {
        m_sweep_length = L / 4;
        // Both are cut to the same length so that their spectra share one frequency grid when they
        // are combined and compared.
        h0.Resize(static_cast<std::size_t>(m_sweep_length));
        h1.Resize(static_cast<std::size_t>(m_sweep_length));
    }
    return {h0.ToFrequencyDomain(), h1.ToFrequencyDomain()};
}

} // namespace zov::fr_analysis
