/*
 * Computes what a microphone would record of a looping sweep by shaping the sweep's spectrum and
 * transforming it back. make() asks periodic_response() for one clean period, repeats it from the
 * chosen start and adds the noise last, so the noise differs from period to period while the sweep
 * does not. The response is evaluated bin by bin as a product of delay, gain, peaking filters and
 * FIR taps.
 */
#include "tests/support/dsp/synthetic_recording.h"

#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "core/named_logger.h"
#include "dsp/engine/dsp_engine.h"
#include "dsp/sweep_analysis.h"

ZOV_DEFINE_LOGGER(synthetic_recording_log, "SYNTHETIC_RECORDING");

namespace zov::test_support {

namespace {
// Evaluates the transfer function on the unit circle, with w in radians per sample and z1 standing
// for one sample of delay. Dividing by the whole denominator makes normalising by a0 unnecessary.
std::complex<double> biquad_at(double b0, double b1, double b2, double a0, double a1, double a2, double w) {
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    return (b0 + b1 * z1 + b2 * z2) / (a0 + a1 * z1 + a2 * z2);
}
} // namespace

std::complex<double> peaking_filter::response_at(double f, double rate) const {
    // Divided by 40, not 20, because the factor acts in both numerator and denominator. For 6 dB a
    // is about 1.41, and the gain at the centre frequency is a * a, about 2.0.
    const double a = std::pow(10.0, gain_db / 40.0);
    const double w0 = 2.0 * std::numbers::pi * freq_hz / rate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double c = -2.0 * std::cos(w0);
    return biquad_at(1.0 + alpha * a, c, 1.0 - alpha * a, 1.0 + alpha / a, c, 1.0 - alpha / a,
                     2.0 * std::numbers::pi * f / rate);
}

std::complex<double> room_response::response_at(double f, double rate) const {
    // A delay is a phase falling linearly with frequency, which is why fractions of a sample work
    // without interpolation.
    std::complex<double> h = gain * std::polar(1.0, -2.0 * std::numbers::pi * f * delay_samples / rate);
    for (const peaking_filter& p : peaks)
        h *= p.response_at(f, rate);
    if (!fir.empty()) {
        std::complex<double> sum{0.0, 0.0};
        for (std::size_t i = 0; i < fir.size(); ++i)
            sum += fir[i] * std::polar(1.0, -2.0 * std::numbers::pi * f * static_cast<double>(i) / rate);
        h *= sum;
    }
    return h;
}

std::vector<double> periodic_response(const sweep_signal& sweep, const room_response& response) {
    const std::int64_t n = sweep.length;
    // n & (n - 1) is zero only for powers of two: 8 & 7 gives 0, 6 & 5 gives 4. A longer FIR would
    // wrap around the period.
    if (n < 2 || (n & (n - 1)) != 0 || static_cast<std::int64_t>(response.fir.size()) > n)
        throw std::invalid_argument("periodic_response: the period must be a power of two and hold the FIR");
    const CCurve sweep_curve = fr_analysis::generate_log_sweep(n, sweep.rate, sweep.start_hz, sweep.end_hz);
    std::vector<double> re = sweep_curve.m_cvData.RealVect;
    std::vector<double> im(re.size(), 0.0);
    for (double& v : re)
        v *= sweep.amplitude;

    // Frequency-sampled response: the exact steady state of a looping sweep.
    CDSPEngine::fft(static_cast<int>(n), 1, re.data(), im.data());
    // Bin spacing: 48000 / 65536 is about 0.73 Hz with the default sweep.
    const double df = static_cast<double>(sweep.rate) / static_cast<double>(n);
    for (std::int64_t k = 0; k <= n / 2; ++k) {
        std::complex<double> h = response.response_at(static_cast<double>(k) * df, sweep.rate);
        if (k == 0 || k == n / 2)
            h = std::real(h); // these bins of a real signal have no phase
        const std::complex<double> y = h * std::complex<double>(re[k], im[k]);
        re[k] = y.real();
        im[k] = y.imag();
        // The upper half mirrors the lower as complex conjugates, so the result of the inverse
        // transform is real. Bins 0 and n / 2 are their own mirrors and are left out.
        if (k != 0 && k != n / 2) {
            re[n - k] = y.real();
            im[n - k] = -y.imag();
        }
    }
    CDSPEngine::fft(static_cast<int>(n), -1, re.data(), im.data());
    return re;
}

void add_noise(std::vector<double>& samples, double noise_dbfs, std::uint64_t seed) {
    // The default of minus infinity means no noise and leaves the samples untouched.
    if (!std::isfinite(noise_dbfs))
        return;
    std::mt19937_64 engine(seed);
    // The standard deviation is the RMS level, so -60 dBFS gives 0.001.
    std::normal_distribution<double> normal(0.0, std::pow(10.0, noise_dbfs / 20.0));
    for (double& s : samples)
        s += normal(engine);
}

std::vector<double> synthetic_recording::make() const {
    const std::vector<double> period = periodic_response(sweep, response);
    const std::int64_t n = sweep.length;
    std::vector<double> out(static_cast<std::size_t>(periods * n));
    // The second modulo handles negative starts, where % yields a negative remainder: -1 becomes n
    // - 1, the last sample of the period.
    const std::int64_t start = ((first_sample % n) + n) % n;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = period[static_cast<std::size_t>((start + static_cast<std::int64_t>(i)) % n)];
    add_noise(out, noise_dbfs, seed);
    ZOV_DEBUG(synthetic_recording_log, "{} periods of {} samples from sample {}, noise {} dBFS", periods, n,
              start, noise_dbfs);
    return out;
}

} // namespace zov::test_support
