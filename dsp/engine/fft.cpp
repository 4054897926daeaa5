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
// arrives, so a transform keeps reading the table it started with. The
// twiddles of every pass length are laid out contiguously from it, so the
// butterfly loops read them as plain streams.
struct sine_table {
    struct twiddles {
        std::vector<double> c1, s1, c3, s3; // w^k and w^3k, k < len/4
    };

    std::size_t size = 0; // M
    std::size_t quarter = 0;
    std::vector<double> sines;
    std::vector<twiddles> passes; // index log2(len)

    explicit sine_table(std::size_t m) : size(m), quarter(m / 4), sines(m / 4 + 1) {
        for (std::size_t j = 0; j <= quarter; ++j)
            sines[j] = std::sin(two_pi * static_cast<double>(j) / static_cast<double>(m));
        // Exact values where the formula rounds.
        sines[0] = 0.0;
        if (quarter > 0)
            sines[quarter] = 1.0;
        for (std::size_t len = 8, lg = 3; len <= m; len *= 2, ++lg) {
            passes.resize(lg + 1);
            twiddles& t = passes[lg];
            const std::size_t q = len / 4;
            const std::size_t stride = m / len;
            t.c1.resize(q);
            t.s1.resize(q);
            t.c3.resize(q);
            t.s3.resize(q);
            for (std::size_t k = 0; k < q; ++k) {
                angle(k * stride, t.c1[k], t.s1[k]);
                angle(3 * k * stride, t.c3[k], t.s3[k]);
            }
        }
    }

    // cos and sin of 2*pi*a/M for a in [0, M).
    void angle(std::size_t a, double& c, double& s) const {
        const std::size_t q = a / quarter;
        const std::size_t r = a - q * quarter;
        const double lo = sines[r];
        const double hi = sines[quarter - r];
        switch (q) {
        case 0:
            c = hi;
            s = lo;
            break;
        case 1:
            c = -lo;
            s = hi;
            break;
        case 2:
            c = -hi;
            s = -lo;
            break;
        default:
            c = lo;
            s = -hi;
            break;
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

// One L-shaped split-radix pass over a block of len = 4q points: the first
// half gets x0 + x2 and x1 + x3, the third quarter ((x0 - x2) - i(x1 - x3))·w^k
// and the last ((x0 - x2) + i(x1 - x3))·w^3k, w = exp(-2 pi i / len).
void split_radix_pass(double* __restrict re, double* __restrict im, std::size_t q,
                      const sine_table::twiddles& w) {
    double* __restrict r0 = re;
    double* __restrict r1 = re + q;
    double* __restrict r2 = re + 2 * q;
    double* __restrict r3 = re + 3 * q;
    double* __restrict i0 = im;
    double* __restrict i1 = im + q;
    double* __restrict i2 = im + 2 * q;
    double* __restrict i3 = im + 3 * q;
    const double* __restrict c1 = w.c1.data();
    const double* __restrict s1 = w.s1.data();
    const double* __restrict c3 = w.c3.data();
    const double* __restrict s3 = w.s3.data();
    for (std::size_t k = 0; k < q; ++k) {
        const double d02r = r0[k] - r2[k], d02i = i0[k] - i2[k];
        const double d13r = r1[k] - r3[k], d13i = i1[k] - i3[k];
        r0[k] += r2[k];
        i0[k] += i2[k];
        r1[k] += r3[k];
        i1[k] += i3[k];
        const double z1r = d02r + d13i, z1i = d02i - d13r;
        const double z3r = d02r - d13i, z3i = d02i + d13r;
        // Multiply by w = c - i s.
        r2[k] = z1r * c1[k] + z1i * s1[k];
        i2[k] = z1i * c1[k] - z1r * s1[k];
        r3[k] = z3r * c3[k] + z3i * s3[k];
        i3[k] = z3i * c3[k] - z3r * s3[k];
    }
}

void split_radix(double* re, double* im, std::size_t len, unsigned lg, const sine_table& t) {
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
    split_radix_pass(re, im, q, t.passes[lg]);
    split_radix(re, im, 2 * q, lg - 1, t);
    split_radix(re + 2 * q, im + 2 * q, q, lg - 2, t);
    split_radix(re + 3 * q, im + 3 * q, q, lg - 2, t);
}

void bit_reverse_simple(double* re, double* im, std::size_t n) {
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

std::size_t reverse_bits(std::size_t v, unsigned bits) {
    std::size_t r = 0;
    for (unsigned b = 0; b < bits; ++b, v >>= 1)
        r = (r << 1) | (v & 1);
    return r;
}

// Bit-reversal permutation in tiles: an index is split into high, middle and
// low parts of tile_bits, middle and tile_bits bits; reversing it swaps and
// reverses the outer parts and reverses the middle. Moving whole 16 x 16 tiles
// between a middle value and its reverse avoids the cache thrashing of the
// plain swap loop at power-of-two strides.
constexpr unsigned tile_bits = 4;
constexpr std::size_t tile = std::size_t{1} << tile_bits;

void bit_reverse_array(double* x, std::size_t n, unsigned bits) {
    const unsigned mid_bits = bits - 2 * tile_bits;
    const unsigned high_shift = bits - tile_bits;
    std::size_t rev_tile[tile];
    for (std::size_t i = 0; i < tile; ++i)
        rev_tile[i] = reverse_bits(i, tile_bits);
    double t1[tile][tile], t2[tile][tile];
    const std::size_t mids = n >> (2 * tile_bits);
    for (std::size_t b = 0; b < mids; ++b) {
        const std::size_t rb = reverse_bits(b, mid_bits);
        if (rb < b)
            continue;
        const std::size_t base_b = b << tile_bits;
        const std::size_t base_rb = rb << tile_bits;
        for (std::size_t a = 0; a < tile; ++a) {
            const double* row_b = x + (a << high_shift) + base_b;
            const double* row_rb = x + (a << high_shift) + base_rb;
            for (std::size_t c = 0; c < tile; ++c) {
                t1[a][c] = row_b[c];
                t2[a][c] = row_rb[c];
            }
        }
        // Element (a, b, c) goes to (rev c, rev b, rev a).
        for (std::size_t ha = 0; ha < tile; ++ha) {
            double* row_rb = x + (ha << high_shift) + base_rb;
            double* row_b = x + (ha << high_shift) + base_b;
            const std::size_t c = rev_tile[ha];
            for (std::size_t lc = 0; lc < tile; ++lc) {
                const std::size_t a = rev_tile[lc];
                row_rb[lc] = t1[a][c];
                row_b[lc] = t2[a][c];
            }
        }
    }
}

void bit_reverse(double* re, double* im, std::size_t n) {
    unsigned bits = 0;
    while ((std::size_t{1} << bits) < n)
        ++bits;
    if (bits < 2 * tile_bits) {
        bit_reverse_simple(re, im, n);
        return;
    }
    bit_reverse_array(re, n, bits);
    bit_reverse_array(im, n, bits);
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
    unsigned lg = 0;
    while ((std::size_t{1} << lg) < len)
        ++lg;
    split_radix(re, im, len, lg, *table);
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
