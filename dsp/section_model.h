#pragma once
// A second-order pole/zero model evaluated on a curve's frequency grid, and
// the normalised low-pass, high-pass and shelf sections built from it.

namespace zov {
class CCurve;
}

namespace zov::response_models {

// H(z) = (1 + z1 z^-1 + z2 z^-2) / (1 + p1 z^-1 + p2 z^-2), z = e^(j 2 pi f / sample_rate).
// The member order is part of the contract: z1, z2, p1, p2, sample rate.
struct section_model {
    double z1{0.0};
    double z2{0.0};
    double p1{0.0};
    double p2{0.0};
    double sample_rate{48000.0};

    // Poles of a resonance at f with quality q.
    void set_poles(double f, double q);
    // Zeros at the Butterworth pole pair of f.
    void set_butterworth_zeros(double f);
    // Poles at the Butterworth pole pair of f.
    void set_butterworth_poles(double f);

    double magnitude_at(double f) const;
    // Converts the curve to complex form and sets every point to H(f).
    void fill_response(CCurve& curve) const;
    // Multiplies every magnitude by |H(f)| and sets the phase to 0.
    void apply_magnitude(CCurve& curve) const;
};

// Low-pass section at f: zeros (1 + z^-1)^2, Butterworth poles; DC gain 4 / |1 + c1 + c2|.
section_model lowpass_section(double f, double fs);
// High-pass section at f: zeros (1 - z^-1)^2, Butterworth poles; Nyquist gain 4 / |1 - c1 + c2|.
section_model highpass_section(double f, double fs);
// Shelf of level_db centred at fc: level_db at DC relative to the Nyquist frequency.
section_model shelf_section(double fc, double level_db, double fs);

} // namespace zov::response_models
