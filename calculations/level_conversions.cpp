/*
 * Converts between linear magnitudes and decibels through the natural logarithm, with a floor that
 * keeps the level finite for zero, negative and NaN input.
 */
#include "calculations/level_conversions.h"

#include <cmath>

namespace zov::calculations {

namespace {
constexpr double ln10 = 2.302585092994046;
constexpr double floor_db = -800.0; // the level of 1e-40
} // namespace

double to_db(double x) {
    return x > 0.0 ? std::log(x) * (20.0 / ln10) : floor_db;
}

double from_db(double d) {
    return std::exp(d * ln10 / 20.0);
}

double int_pow(int a, int b) {
    return std::pow(static_cast<double>(a), b);
}

} // namespace zov::calculations
