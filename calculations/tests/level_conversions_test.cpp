/*
 * Checks the conversions between linear magnitude and decibels in both directions, including a
 * round trip, and whole-number powers with negative bases and exponents.
 */
#include <gtest/gtest.h>

#include "calculations/level_conversions.h"

namespace zov::calculations {
namespace {

TEST(LevelConversions, DecibelsOfMagnitudesAndBack) {
    // Zero and negative magnitudes have no finite logarithm, so both must give the floor of -800
    // dB.
    EXPECT_EQ(to_db(0.0), -800.0);
    EXPECT_EQ(to_db(-3.0), -800.0);
    EXPECT_EQ(to_db(1.0), 0.0);
    EXPECT_NEAR(to_db(10.0), 20.0, 1e-12);
    EXPECT_NEAR(to_db(0.5), -6.020599913279624, 1e-12);
    EXPECT_NEAR(from_db(20.0), 10.0, 1e-12);
    EXPECT_EQ(from_db(0.0), 1.0);
    EXPECT_NEAR(from_db(-6.020599913279624), 0.5, 1e-12);
    for (double x : {1e-9, 0.3, 1.0, 7.5, 1e6}) {
        EXPECT_NEAR(from_db(to_db(x)), x, 1e-12 * x);
    }
}

TEST(LevelConversions, WholePowers) {
    EXPECT_EQ(int_pow(2, 10), 1024.0);
    EXPECT_EQ(int_pow(-3, 3), -27.0);
    EXPECT_EQ(int_pow(7, 0), 1.0);
    EXPECT_EQ(int_pow(2, -2), 0.25);
}

} // namespace
} // namespace zov::calculations
