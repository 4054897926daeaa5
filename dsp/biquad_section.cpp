/*
 * Designs a low-pass as two equal second-order sections and filters sample buffers in place
 * through such cascades.
 */
#include "dsp/biquad_section.h"

#include <cmath>
#include <stdexcept>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(biquad_section_log, "CURVE");

namespace zov::response_models {

namespace {
constexpr double pi = 3.141592653589793;
constexpr double sqrt2_cos = 1.414213562373095;
constexpr double minus_half_sqrt2 = -0.7071067811865476;
} // namespace

pole_pair butterworth_pole_pair(double f, double fs) {
    const double r = f / fs;
    const double decay = std::exp(2.0 * pi * minus_half_sqrt2 * r);
    // For f = fs / 4, r is 0.25, decay is about 0.329, c1 about -0.292 and c2 about 0.108.
    return {-2.0 * decay * std::cos(sqrt2_cos * pi * r), decay * decay};
}

std::vector<biquad_section> butterworth_lowpass_sections(double cutoff, double fs) {
    const pole_pair p = butterworth_pole_pair(cutoff, fs);
    // At DC the numerator sums to 4g and the denominator to 1 + c1 + c2, so this g makes their
    // ratio 1.
    const double g = (1.0 + p.c1 + p.c2) / 4.0;
    biquad_section s{};
    s.b0 = g;
    s.b1 = 2.0 * g;
    s.b2 = g;
    s.a1 = p.c1;
    s.a2 = p.c2;
    ZOV_DEBUG(biquad_section_log, "low-pass at {} Hz for {} Hz: a1 {} a2 {} g {}", cutoff, fs, s.a1, s.a2, g);
    return {s, s};
}

void run_biquads(double* samples, std::size_t n, std::span<const biquad_section> sections,
                 std::span<double> states) {
    if (states.size() < 2 * sections.size())
        throw std::invalid_argument("run_biquads: two state words per section are needed");
    if (n != 0 && samples == nullptr)
        throw std::invalid_argument("run_biquads: no samples");
    // Each section overwrites the samples with its output, which is the input of the next one.
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const biquad_section& s = sections[k];
        double w1 = states[2 * k];
        double w2 = states[2 * k + 1];
        for (std::size_t i = 0; i < n; ++i) {
            const double w = samples[i] - s.a1 * w1 - s.a2 * w2;
            samples[i] = s.b1 * w1 + s.b0 * w + s.b2 * w2;
            w2 = w1;
            w1 = w;
        }
        // Storing both delays lets the next call continue the signal, so a buffer filtered in two
        // pieces comes out like one filtered whole.
        states[2 * k] = w1;
        states[2 * k + 1] = w2;
    }
}

} // namespace zov::response_models
