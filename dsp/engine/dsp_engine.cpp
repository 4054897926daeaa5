// Splines, the phase step, window rotations and mean removal.

#include "dsp/engine/dsp_engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zov {
namespace {

constexpr double pi = 3.141592653589793;
constexpr double two_pi = 6.283185307179586;

} // namespace

double CDSPEngine::unwrap_phase_step(double value, double reference) {
    if (!std::isfinite(value) || !std::isfinite(reference))
        return value; // whole turns cannot bring these closer
    const double gap = reference - value;
    if (std::fabs(gap) > 64.0 * pi) // far away: jump most of the turns at once
        value += two_pi * std::trunc(gap / two_pi);
    while (reference - value > pi)
        value += two_pi;
    while (reference - value < -pi)
        value -= two_pi;
    return value;
}

int CDSPEngine::spline_coefficients(const double* x, const double* y, double* b, double* c, double* d,
                                    int n) {
    if (n < 2)
        return -1;
    if (n == 2) {
        b[0] = b[1] = (y[1] - y[0]) / (x[1] - x[0]);
        c[0] = c[1] = d[0] = d[1] = 0.0;
        return 0;
    }
    const int last = n - 1;
    // d: interval widths, b: diagonal, c: right side (change of slope).
    d[0] = x[1] - x[0];
    c[1] = (y[1] - y[0]) / d[0];
    for (int i = 1; i < last; ++i) {
        d[i] = x[i + 1] - x[i];
        b[i] = 2.0 * (d[i - 1] + d[i]);
        c[i + 1] = (y[i + 1] - y[i]) / d[i];
        c[i] = c[i + 1] - c[i];
    }
    // Natural ends: the second derivative is 0 at both outer knots.
    for (int i = 2; i < last; ++i) {
        const double t = d[i - 1] / b[i - 1];
        b[i] -= t * d[i - 1];
        c[i] -= t * c[i - 1];
    }
    c[last - 1] /= b[last - 1];
    for (int i = last - 2; i >= 1; --i)
        c[i] = (c[i] - d[i] * c[i + 1]) / b[i];
    c[0] = 0.0;
    c[last] = 0.0;

    b[last] = (y[last] - y[last - 1]) / d[last - 1] + d[last - 1] * c[last - 1];
    for (int i = 0; i < last; ++i) {
        b[i] = (y[i + 1] - y[i]) / d[i] - d[i] * (c[i + 1] + 2.0 * c[i]);
        d[i] = (c[i + 1] - c[i]) / d[i];
        c[i] = 3.0 * c[i];
    }
    c[last] = 3.0 * c[last];
    d[last] = d[last - 1];
    return 0;
}

double CDSPEngine::spline_value(const double* b, const double* c, const double* d, int n, double t,
                                const double* x, const double* y) {
    if (n < 1)
        return 0.0;
    int i = 0;
    while (i < n && !(t <= x[i]))
        ++i;
    if (i > 0)
        --i;
    const double u = t - x[i];
    return y[i] + u * (b[i] + u * (c[i] + u * d[i]));
}

namespace {

// The end of the circular window of w samples with the largest (or smallest)
// sum of squared deviations from the mean; the first such window wins.
std::size_t extreme_window_end(const double* s, std::size_t n, std::size_t w, bool loudest) {
    double mean = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        mean += s[i];
    mean /= static_cast<double>(n);
    std::vector<double> ring(w);
    double energy = 0.0;
    for (std::size_t t = 0; t < w; ++t) {
        const double dev = s[n - w + t] - mean;
        ring[t] = dev * dev;
        energy += ring[t];
    }
    double best = energy;
    std::size_t at = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const double dev = s[j] - mean;
        double& slot = ring[j % w];
        energy += dev * dev - slot;
        slot = dev * dev;
        if (loudest ? energy > best : energy < best) {
            best = energy;
            at = j;
        }
    }
    return at;
}

} // namespace

std::size_t CDSPEngine::rotate_to_loudest_window(double* samples, std::size_t n, std::size_t w) {
    if (samples == nullptr || w == 0 || w >= n)
        return 0;
    const std::size_t at = extreme_window_end(samples, n, w, true);
    // The loudest window then occupies positions 1 .. w.
    const std::size_t r = at >= w ? at - w : at + n - w;
    std::rotate(samples, samples + r, samples + n);
    return r;
}

std::size_t CDSPEngine::rotate_to_quietest_window(double* samples, std::size_t n, std::size_t w) {
    if (samples == nullptr || w == 0 || w >= n)
        return 0;
    const std::size_t at = extreme_window_end(samples, n, w, false);
    // The centre of the quietest window comes first.
    const std::size_t half = w / 2;
    const std::size_t r = at >= half ? at - half : at + n - half;
    std::rotate(samples, samples + r, samples + n);
    return r;
}

double CDSPEngine::remove_mean(int n, double* samples) {
    if (n <= 0 || samples == nullptr)
        return 0.0;
    double mean = 0.0;
    for (int i = 0; i < n; ++i)
        mean += samples[i];
    mean /= n;
    for (int i = 0; i < n; ++i)
        samples[i] -= mean;
    return mean;
}

} // namespace zov
