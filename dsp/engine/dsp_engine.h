#pragma once
// The numeric core under curves and the sweep analysis: FFT, natural cubic
// splines, phase unwrapping, fractional-octave smoothing, window searches and
// the search for two consecutive sweeps in a recording. Static operations only;
// the FFT's sine table is the one piece of process-wide state.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zov {

class CDSPEngine {
public:
    CDSPEngine() = delete;

    static constexpr double sqrt2 = 1.4142135623730951;

    struct chirp_pair {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        bool found = false;
    };

    // In-place complex FFT on split arrays. direction -1 is the backward
    // transform (scaled by 1/n); anything else is the unscaled forward one.
    // Returns -1 and leaves the arrays alone unless n is a power of two above 1.
    static int fft(int n, int direction, double* re, double* im);

    // value moved by whole turns to lie within pi of reference.
    static double unwrap_phase_step(double value, double reference);

    // Natural cubic spline through (x, y); b, c, d get n coefficients each.
    // Returns -1 (nothing written) when n < 2.
    static int spline_coefficients(const double* x, const double* y, double* b, double* c, double* d, int n);
    static double spline_value(const double* b, const double* c, const double* d, int n, double t,
                               const double* x, const double* y);

    // Fractional-octave smoothing of a complex spectrum onto a logarithmic grid
    // from max(x[1], 5 Hz) to min(x[n-1], 24000 Hz). The three vectors are
    // replaced by the grid and the smoothed values; returns the new count.
    // Throws std::invalid_argument for a width outside (0, 0.8) octave or a
    // non-positive density.
    static std::size_t smooth_log_frequency(std::size_t n, std::vector<double>& freq, std::vector<double>& re,
                                            std::vector<double>& im, double width, double points_per_octave);

    // Rotate the buffer so the loudest (quietest) circular window of w samples
    // comes first (is centred at the start); return the rotation index.
    static std::size_t rotate_to_loudest_window(double* samples, std::size_t n, std::size_t w);
    static std::size_t rotate_to_quietest_window(double* samples, std::size_t n, std::size_t w);

    // Subtracts the mean from every sample and returns it.
    static double remove_mean(int n, double* samples);

    // Finds two consecutive sweeps of L samples in a recording; failures are
    // logged on "CURVE" through the engine log hook and give found = false.
    static chirp_pair FindConsecutiveWindowedLogChirps(const double* samples, std::uint32_t n,
                                                       std::uint32_t L, double sweep_start, double sweep_end,
                                                       double band_lo, double band_hi);
};

} // namespace zov
