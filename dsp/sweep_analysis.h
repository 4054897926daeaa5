#pragma once
// Turns one recording of repeated exponential sweeps into the frequency
// response of the measured channel, with a quality verdict. Every failure is a
// std::runtime_error whose message the procedures show unchanged.

#include <cstdint>
#include <vector>

#include "core/curve.h"

namespace zov::fr_analysis {

// The exponential sweep of L samples from start_hz to end_hz as a time curve.
CCurve generate_log_sweep(std::int64_t L, std::uint32_t rate, double start_hz, double end_hz);

struct response_pair {
    CCurve first;
    CCurve second;
};

class sweep_analysis {
public:
    sweep_analysis(double start_hz, double end_hz, std::vector<double>&& recording, std::int64_t sweep_length,
                   std::int64_t recording_length, std::int64_t sample_rate, bool subwoofer,
                   bool check_quality);
    sweep_analysis(const sweep_analysis&) = delete;
    sweep_analysis& operator=(const sweep_analysis&) = delete;

    // The whole analysis; one call per object.
    CCurve frequency_response();

    // Start offset and reference spectrum.
    void prepare();
    // Aligns and averages count blocks; returns the spectrum of the averaged response.
    CCurve average_repeated_sweeps(std::int64_t count);
    // The responses of the first two blocks, h0 first.
    response_pair analyse_two_sweeps();
    // Impulse response of the L samples at start offset + k L.
    CCurve impulse_response(std::int64_t k);

    double snr() const { return m_snr; }
    std::int64_t start_offset() const { return m_start_offset; }
    std::int64_t sweep_length() const { return m_sweep_length; }
    const std::vector<double>& samples() const { return m_recording; }
    std::vector<double> take_samples() { return std::move(m_recording); }

private:
    // impulse_response(k) with its loudest part rotated to the front.
    CCurve loudest_first_impulse(std::int64_t k);
    double snr_of(const CCurve& h) const;
    [[noreturn]] void fail_low_snr(double snr) const;
    void check_block(std::int64_t start, std::int64_t count) const;

    std::int64_t m_start_offset{0};
    CCurve m_reference{};
    double m_start_hz;
    double m_end_hz;
    std::vector<double> m_recording;
    std::int64_t m_sweep_length;
    std::int64_t m_recording_length;
    std::int64_t m_sample_rate;
    bool m_subwoofer;
    bool m_check_quality;
    bool m_truncate{true};
    double m_snr{0.0};
};

} // namespace zov::fr_analysis
