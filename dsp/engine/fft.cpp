// Split-radix decimation-in-frequency FFT on split real/imaginary arrays.
// The recursion works depth first so that large transforms stay in cache; the
// output of the passes is in bit-reversed order and one permutation fixes it.

#include <cmath>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "dsp/engine/dsp_engine.h"
#include "dsp/engine/fft_testing.h"

namespace zov {
namespace {

constexpr double two_pi = 6.283185307179586;

// sin(2*pi*j/M) for j = 0 .. M/4. Replaced as a whole when a longer transform
// arrives, so a transform keeps reading the table it started with.
struct sine_table {
    std::size_t size = 0; // M
    std::size_t quarter = 0;
    std::vector<double> sines;

    explicit sine_table(std::size_t m) : size(m), quarter(m / 4), sines(m / 4 + 1) {
        for (std::size_t j = 0; j <= quarter; ++j)
            sines[j] = std::sin(two_pi * static_cast<double>(j) / static_cast<double>(m));
        // Exact values where the formula rounds.
        sines[0] = 0.0;
        if (quarter > 0)
            sines[quarter] = 1.0;
    }

    // cos and sin of 2*pi*a/M for a in [0, M).
    void angle(std::size_t a, double& c, double& s) const {
        const std::size_t q = a / quarter;
        const std::size_t r = a - q * quarter;
        const double lo = sines[r];
        const double hi = sines[quarter - r];
        switch (q) {
        case 0: c = hi; s = lo; break;
        case 1: c = -lo; s = hi; break;
        case 2: c = -hi; s = -lo; break;
        default: c = lo; s = -hi; break;
        }
    }
};

std::mutex table_mutex;
std::shared_ptr<const sine_table> shared_table;

std::shared_ptr<const sine_table> table_for(std::size_t n) {
    std::lock_guard lock(table_mutex);
    if (!shared_table || shared_table->size < n)
        shared_table = std::make_shared<const sine_table>(n < 4 ? 4 : n);
    return shared_table;
}

void pass4(double* re, double* im) {
    const double s02r = re[0] + re[2], s02i = im[0] + im[2];
    const double s13r = re[1] + re[3], s13i = im[1] + im[3];
    const double d02r = re[0] - re[2], d02i = im[0] - im[2];
    const double d13r = re[1] - re[3], d13i = im[1] - im[3];
    re[0] = s02r + s13r;
    im[0] = s02i + s13i;
    re[1] = s02r - s13r;
    im[1] = s02i - s13i;
    re[2] = d02r + d13i; // (x0 - x2) - i(x1 - x3)
    im[2] = d02i - d13r;
    re[3] = d02r - d13i; // (x0 - x2) + i(x1 - x3)
    im[3] = d02i + d13r;
}

void split_radix(double* re, double* im, std::size_t len, const sine_table& t) {
    if (len == 2) {
        const double ar = re[0], ai = im[0];
        re[0] = ar + re[1];
        im[0] = ai + im[1];
        re[1] = ar - re[1];
        im[1] = ai - im[1];
        return;
    }
    if (len == 4) {
        pass4(re, im);
        return;
    }
    const std::size_t q = len / 4;
    const std::size_t stride = t.size / len;
    double* r0 = re;
    double* r1 = re + q;
    double* r2 = re + 2 * q;
    double* r3 = re + 3 * q;
    double* i0 = im;
    double* i1 = im + q;
    double* i2 = im + 2 * q;
    double* i3 = im + 3 * q;
    for (std::size_t k = 0; k < q; ++k) {
        const double d02r = r0[k] - r2[k], d02i = i0[k] - i2[k];
        const double d13r = r1[k] - r3[k], d13i = i1[k] - i3[k];
        r0[k] += r2[k];
        i0[k] += i2[k];
        r1[k] += r3[k];
        i1[k] += i3[k];
        const double z1r = d02r + d13i, z1i = d02i - d13r;
        const double z3r = d02r - d13i, z3i = d02i + d13r;
        // w = exp(-2*pi*i*k/len): multiply by (c - i s).
        const std::size_t a = k * stride;
        const double c1 = t.sines[t.quarter - a];
        const double s1 = t.sines[a];
        double c3, s3;
        t.angle(3 * a, c3, s3);
        r2[k] = z1r * c1 + z1i * s1;
        i2[k] = z1i * c1 - z1r * s1;
        r3[k] = z3r * c3 + z3i * s3;
        i3[k] = z3i * c3 - z3r * s3;
    }
    split_radix(re, im, 2 * q, t);
    split_radix(r2, i2, q, t);
    split_radix(r3, i3, q, t);
}

void bit_reverse(double* re, double* im, std::size_t n) {
    std::size_t j = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
        std::size_t bit = n >> 1;
        while (j & bit) {
            j ^= bit;
            bit >>= 1;
        }
        j |= bit;
    }
}

} // namespace

int CDSPEngine::fft(int n, int direction, double* re, double* im) {
    if (n <= 1 || (n & (n - 1)) != 0 || re == nullptr || im == nullptr)
        return -1;
    const auto len = static_cast<std::size_t>(n);
    const auto table = table_for(len);
    const bool backward = direction == -1;
    if (backward)
        for (std::size_t i = 0; i < len; ++i)
            im[i] = -im[i];
    split_radix(re, im, len, *table);
    bit_reverse(re, im, len);
    if (backward) {
        const double scale = 1.0 / static_cast<double>(len);
        for (std::size_t i = 0; i < len; ++i) {
            re[i] *= scale;
            im[i] *= -scale;
        }
    }
    return 0;
}

namespace fft_testing {

std::size_t table_size() {
    std::lock_guard lock(table_mutex);
    return shared_table ? shared_table->size : 0;
}

void reset_table() {
    std::lock_guard lock(table_mutex);
    shared_table.reset();
}

} // namespace fft_testing
} // namespace zov
