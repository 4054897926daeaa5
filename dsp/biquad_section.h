#pragma once
// Second-order sections of the analysis side and the cascade that filters
// sample buffers with them (direct form II).

#include <cstddef>
#include <span>
#include <vector>

namespace zov::response_models {

// Transfer function (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
// The member order is part of the contract: b2, b1, b0, a2, a1.
struct biquad_section {
    double b2{0.0};
    double b1{0.0};
    double b0{1.0};
    double a2{0.0};
    double a1{0.0};
};

// Denominator coefficients (c1, c2) of the matched-z image of the analog
// second-order Butterworth pole pair at f for the rate fs.
struct pole_pair {
    double c1;
    double c2;
};
pole_pair butterworth_pole_pair(double f, double fs);

// Two identical sections: a fourth-order low-pass, -6 dB at the cutoff,
// unity gain at DC and a double zero at the Nyquist frequency.
std::vector<biquad_section> butterworth_lowpass_sections(double cutoff, double fs);

// Filters the samples in place through every section in turn. states holds
// two words (w1, w2) per section, owned by the caller and kept between calls.
// Throws std::invalid_argument when states is shorter than 2 * sections.
void run_biquads(double* samples, std::size_t n, std::span<const biquad_section> sections,
                 std::span<double> states);

} // namespace zov::response_models
