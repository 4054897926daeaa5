/*
 * Checks that CDSPEngine::fft gives the same answers under concurrent calls as when it is called
 * alone. The main thread draws random input and computes the expected spectra, then resets the
 * sine table, so the threads have to build it again while they compete for it. Each thread repeats
 * a forward and an inverse transform and counts mismatches in its own slot, which the main thread
 * reads after joining.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "dsp/engine/dsp_engine.h"
#include "dsp/engine/fft_testing.h"

namespace {

using zov::CDSPEngine;

struct job {
    int n;
    std::vector<double> re, im;           // input
    std::vector<double> want_re, want_im; // forward transform, computed alone
};

// Eight threads transform different sizes while the shared sine table grows
// under them; every result must match the one computed single-threaded.
TEST(FftConcurrency, EightThreadsOfDifferentSizesGetCorrectResults) {
    std::vector<job> jobs;
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    for (int t = 0; t < 8; ++t) {
        job j;
        j.n = 1 << (4 + (2 * t) % 14); // 16 .. 65536, and 16 again
        j.re.resize(j.n);
        j.im.resize(j.n);
        for (int i = 0; i < j.n; ++i) {
            j.re[i] = dist(rng);
            j.im[i] = dist(rng);
        }
        j.want_re = j.re;
        j.want_im = j.im;
        ASSERT_EQ(CDSPEngine::fft(j.n, 0, j.want_re.data(), j.want_im.data()), 0);
        jobs.push_back(std::move(j));
    }

    zov::fft_testing::reset_table();
    // Sized before the threads start, so no reallocation moves the slots, and each thread writes
    // one element that no other touches.
    std::vector<int> failures(jobs.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < jobs.size(); ++t) {
        // t is captured by value because the loop changes it while earlier threads still run.
        threads.emplace_back([&, t] {
            const job& j = jobs[t];
            for (int round = 0; round < 6; ++round) {
                std::vector<double> re = j.re, im = j.im;
                if (CDSPEngine::fft(j.n, 0, re.data(), im.data()) != 0) {
                    ++failures[t];
                    continue;
                }
                for (int i = 0; i < j.n; ++i)
                    if (std::abs(re[i] - j.want_re[i]) > 1e-9 || std::abs(im[i] - j.want_im[i]) > 1e-9) {
                        ++failures[t];
                        break;
                    }
                // The inverse runs in place on the spectrum, so a match with the original input
                // also checks its scaling.
                CDSPEngine::fft(j.n, -1, re.data(), im.data());
                for (int i = 0; i < j.n; ++i)
                    if (std::abs(re[i] - j.re[i]) > 1e-12 || std::abs(im[i] - j.im[i]) > 1e-12) {
                        ++failures[t];
                        break;
                    }
            }
        });
    }
    for (auto& th : threads)
        th.join();
    for (std::size_t t = 0; t < jobs.size(); ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t << " size " << jobs[t].n;
    EXPECT_GE(zov::fft_testing::table_size(), 65536u);
}

} // namespace
