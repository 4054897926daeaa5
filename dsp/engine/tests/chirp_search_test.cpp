/*
 * Builds recordings from synthetic exponential sweeps, runs the chirp search on them and checks
 * both the returned pair and the log messages. The fixture installs a log sink before a test and
 * puts the previous one back afterwards, so failures can be told apart by their text. The messages
 * collect in one global vector, which SetUp empties.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "dsp/engine/dsp_engine.h"
#include "dsp/engine/engine_log.h"

namespace {

using zov::CDSPEngine;

std::vector<std::string> logged;

void capture(std::string_view logger, std::string_view message) {
    logged.push_back(std::string(logger) + ": " + std::string(message));
}

class ChirpSearch : public ::testing::Test {
protected:
    // 4800 samples at 48 kHz make a sweep of 0.1 s.
    static constexpr std::uint32_t L = 4800;
    static constexpr double f0 = 20.0, f1 = 20000.0, rate = 48000.0;

    void SetUp() override {
        logged.clear();
        previous_ = zov::engine_log::install(&capture);
    }
    void TearDown() override { zov::engine_log::install(previous_); }

    // Exponential sweeps of L samples at the given offsets and amplitudes.
    static std::vector<double> recording(std::size_t n, std::vector<std::pair<std::size_t, double>> sweeps) {
        std::vector<double> s(n, 0.0);
        const double k = std::log(f1 / f0);
        const double T = L / rate;
        // Sweeps are added into the buffer, so overlapping ones sum, and a sweep that runs past n
        // is cut off.
        for (auto [at, amp] : sweeps)
            for (std::uint32_t i = 0; i < L && at + i < n; ++i) {
                const double t = i / rate;
                // The derivative of this phase is 2 pi f0 exp(t k / T), so the frequency starts at
                // f0 and reaches f1 at t = T.
                s[at + i] += amp * std::sin(2 * M_PI * f0 * T / k * (std::exp(t * k / T) - 1.0));
            }
        return s;
    }

    CDSPEngine::chirp_pair find(const std::vector<double>& s) {
        return CDSPEngine::FindConsecutiveWindowedLogChirps(s.data(), static_cast<std::uint32_t>(s.size()), L,
                                                            f0, f1, f0, f1);
    }

    zov::engine_log::sink_fn previous_ = nullptr;
};

TEST_F(ChirpSearch, FindsTwoConsecutiveSweeps) {
    const auto s = recording(5 * L, {{L, 1.0}, {2 * L, 1.0}, {3 * L, 1.0}});
    const auto r = find(s);
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(logged.empty());
    EXPECT_LT(r.first, r.second);
    // A valid pair is between sqrt2 and 2 sweep lengths apart; this and the next check pin both
    // ends of that range.
    EXPECT_GE(r.second - r.first, static_cast<std::uint32_t>(std::floor(CDSPEngine::sqrt2 * L)));
    EXPECT_LE(r.second - r.first, 2 * L);
    EXPECT_GE(r.first, L);
    EXPECT_LE(r.second, 4 * L);
}

TEST_F(ChirpSearch, OneSweepHasNoSecondPoint) {
    const auto s = recording(2 * L, {{L / 2, 1.0}});
    const auto r = find(s);
    EXPECT_FALSE(r.found);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "CURVE: failed to find the second max energy point");
    // rfind with position 0 can match at the start alone, so this compares the prefix and ignores
    // the values that follow it.
    EXPECT_EQ(logged[1].rfind("CURVE: chirps are out of bounds of signal: ", 0), 0u) << logged[1];
}

TEST_F(ChirpSearch, SweepsTooFarApart) {
    // The starts are 4 * L apart, twice the allowed distance, and the later sweep is the louder
    // one.
    const auto s = recording(7 * L, {{L, 1.0}, {5 * L, 1.5}});
    const auto r = find(s);
    EXPECT_FALSE(r.found);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "CURVE: distance exceeds 2 chirps");
}

TEST_F(ChirpSearch, EmptyOrDegenerateInputFailsCleanly) {
    EXPECT_FALSE(CDSPEngine::FindConsecutiveWindowedLogChirps(nullptr, 0, L, f0, f1, f0, f1).found);
    const std::vector<double> silence(100, 0.0);
    const auto zero_length =
        CDSPEngine::FindConsecutiveWindowedLogChirps(silence.data(), 100, 0, f0, f1, f0, f1);
    EXPECT_EQ(zero_length.first, zero_length.second);
    EXPECT_FALSE(CDSPEngine::FindConsecutiveWindowedLogChirps(silence.data(), 100, L, f0, f0, NAN, -1).found);
    EXPECT_FALSE(logged.empty());
}

} // namespace
