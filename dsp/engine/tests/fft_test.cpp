/*
 * Tests the in-place FFT against a slow reference DFT, against its own inverse and on simple
 * inputs. Direction 0 or 1 runs forward and -1 runs backward with the 1/n scale. The transforms
 * share one process-wide sine table that grows with the largest length so far, so the last test
 * resets it to get a known start, then checks that its size does not alter results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "dsp/engine/dsp_engine.h"
#include "dsp/engine/fft_testing.h"

namespace {

using zov::CDSPEngine;

struct signal {
    std::vector<double> re, im;
};

// The seed fixes the signal, so a failing length can be repeated.
signal random_signal(std::size_t n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    signal s{std::vector<double>(n), std::vector<double>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        s.re[i] = dist(rng);
        s.im[i] = dist(rng);
    }
    return s;
}

// Plain O(n^2) DFT in long double, the reference for the fast one.
signal naive_dft(const signal& in) {
    const std::size_t n = in.re.size();
    signal out{std::vector<double>(n), std::vector<double>(n)};
    const long double two_pi = 6.283185307179586476925286766559L;
    for (std::size_t k = 0; k < n; ++k) {
        long double sr = 0, si = 0;
        for (std::size_t j = 0; j < n; ++j) {
            // The index product is reduced modulo n before it becomes an angle. Whole turns drop
            // out exactly, and the cosine and sine keep their precision for large j * k.
            const long double a =
                -two_pi * static_cast<long double>((j * k) % n) / static_cast<long double>(n);
            const long double c = std::cos(a), s = std::sin(a);
            sr += in.re[j] * c - in.im[j] * s;
            si += in.re[j] * s + in.im[j] * c;
        }
        out.re[k] = static_cast<double>(sr);
        out.im[k] = static_cast<double>(si);
    }
    return out;
}

TEST(Fft, InvalidLengthsReturnMinusOneAndLeaveArraysUntouched) {
    // Covers one, zero, a negative length and lengths that are not powers of two. The arrays hold
    // eight values, so comparing them whole shows any write.
    for (int n : {1, 0, 3, 6, -4, 12, 1000}) {
        std::vector<double> re{1, 2, 3, 4, 5, 6, 7, 8}, im{8, 7, 6, 5, 4, 3, 2, 1};
        const auto re0 = re, im0 = im;
        for (int dir : {0, -1}) {
            EXPECT_EQ(CDSPEngine::fft(n, dir, re.data(), im.data()), -1) << n;
            EXPECT_EQ(re, re0);
            EXPECT_EQ(im, im0);
        }
    }
}

TEST(Fft, ImpulseGivesAllOnes) {
    for (int n : {2, 4, 8, 64, 4096}) {
        std::vector<double> re(n, 0.0), im(n, 0.0);
        re[0] = 1.0;
        ASSERT_EQ(CDSPEngine::fft(n, 0, re.data(), im.data()), 0);
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(re[k], 1.0, 1e-15) << n << " " << k;
            EXPECT_NEAR(im[k], 0.0, 1e-15) << n << " " << k;
        }
    }
}

TEST(Fft, AgreesWithPlainDftForEveryLengthUpTo1024) {
    for (int n = 2; n <= 1024; n *= 2) {
        const signal in = random_signal(n, 17 + n);
        const signal expected = naive_dft(in);
        signal fwd = in;
        ASSERT_EQ(CDSPEngine::fft(n, 1, fwd.re.data(), fwd.im.data()), 0);
        // The allowed error grows with n, as the sums do; the backward check below needs no such
        // factor because of its 1/n scale.
        const double tol = 1e-13 * n;
        for (int k = 0; k < n; ++k) {
            ASSERT_NEAR(fwd.re[k], expected.re[k], tol) << "n=" << n << " k=" << k;
            ASSERT_NEAR(fwd.im[k], expected.im[k], tol) << "n=" << n << " k=" << k;
        }
        // The backward transform is the inverse DFT scaled by 1/n.
        signal back = expected;
        // Starts from the reference spectrum and not from fwd, so errors in the two directions
        // cannot cancel out.
        ASSERT_EQ(CDSPEngine::fft(n, -1, back.re.data(), back.im.data()), 0);
        for (int k = 0; k < n; ++k) {
            ASSERT_NEAR(back.re[k], in.re[k], 1e-13) << "n=" << n << " k=" << k;
            ASSERT_NEAR(back.im[k], in.im[k], 1e-13) << "n=" << n << " k=" << k;
        }
    }
}

TEST(Fft, ForwardThenBackwardIsIdentityFor65536Points) {
    const std::size_t n = 65536;
    const signal in = random_signal(n, 5);
    signal s = in;
    ASSERT_EQ(CDSPEngine::fft(static_cast<int>(n), 0, s.re.data(), s.im.data()), 0);
    ASSERT_EQ(CDSPEngine::fft(static_cast<int>(n), -1, s.re.data(), s.im.data()), 0);
    double err = 0.0, norm = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        err = std::max(err, std::hypot(s.re[i] - in.re[i], s.im[i] - in.im[i]));
        norm = std::max(norm, std::hypot(in.re[i], in.im[i]));
    }
    // The largest point error is taken relative to the largest input magnitude.
    EXPECT_LE(err / norm, 1e-12);
}

TEST(Fft, SmallTransformAfterLargeOneEqualsFreshOne) {
    const signal in = random_signal(1024, 99);
    // Earlier tests in the same process may have left a larger table, and then the size check
    // below would not see 1024.
    zov::fft_testing::reset_table();
    signal fresh = in;
    ASSERT_EQ(CDSPEngine::fft(1024, 0, fresh.re.data(), fresh.im.data()), 0);
    EXPECT_EQ(zov::fft_testing::table_size(), 1024u);

    signal big = random_signal(65536, 3);
    ASSERT_EQ(CDSPEngine::fft(65536, 0, big.re.data(), big.im.data()), 0);
    EXPECT_EQ(zov::fft_testing::table_size(), 65536u);

    // The same input now runs on the table built for 65536 points, where a 1024-point transform
    // needs just a part of the entries.
    signal strided = in;
    ASSERT_EQ(CDSPEngine::fft(1024, 0, strided.re.data(), strided.im.data()), 0);
    EXPECT_EQ(zov::fft_testing::table_size(), 65536u) << "the table only grows";
    for (int k = 0; k < 1024; ++k) {
        // EXPECT_DOUBLE_EQ allows 4 units in the last place, so the values read from the larger
        // table must be practically the same as those of the fresh one.
        EXPECT_DOUBLE_EQ(strided.re[k], fresh.re[k]) << k;
        EXPECT_DOUBLE_EQ(strided.im[k], fresh.im[k]) << k;
    }
}

} // namespace
