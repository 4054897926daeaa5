#pragma once
// Synthetic microphone recordings of a periodic exponential sweep played
// through a known response: a circular convolution over one sweep period (the
// steady state of a looping sweep), repeated, plus seeded white noise. The
// heart of the virtual room.

#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

namespace zov::test_support {

// A peaking equaliser (the usual audio-cookbook biquad).
struct peaking_filter {
    double freq_hz{1000.0};
    double gain_db{0.0};
    double q{1.0};

    std::complex<double> response_at(double f, double rate) const;
};

// The response the sweep passes through.
struct room_response {
    double delay_samples{0.0}; // may be fractional
    double gain{1.0};          // linear; negative inverts polarity
    std::vector<peaking_filter> peaks{};
    std::vector<double> fir{}; // extra FIR taps, at most one sweep period long

    std::complex<double> response_at(double f, double rate) const;
};

struct sweep_signal {
    std::int64_t length{65536};
    std::uint32_t rate{48000};
    double start_hz{12.451171875};
    double end_hz{23121.826171875};
    double amplitude{0.5};
};

// One period of the looping sweep after the response.
std::vector<double> periodic_response(const sweep_signal& sweep, const room_response& response);

// Adds white Gaussian noise whose RMS level is noise_dbfs (full scale 1.0).
void add_noise(std::vector<double>& samples, double noise_dbfs, std::uint64_t seed);

struct synthetic_recording {
    sweep_signal sweep{};
    room_response response{};
    std::int64_t periods{3};
    std::int64_t first_sample{0}; // where in the period the recording starts
    double noise_dbfs{-std::numeric_limits<double>::infinity()};
    std::uint64_t seed{1};

    // periods * sweep length samples.
    std::vector<double> make() const;
};

} // namespace zov::test_support
