#include "calculations/level_conversions.h"

#include <cmath>

namespace zov::calculations {

namespace {
constexpr double ln10 = 2.302585092994046;
constexpr double floor_magnitude = 1e-40;
} // namespace

double to_db(double x) {
    return std::log(x > 0.0 ? x : floor_magnitude) * (20.0 / ln10);
}

double from_db(double d) {
    return std::exp(d * ln10 / 20.0);
}

double int_pow(int a, int b) {
    return std::pow(static_cast<double>(a), b);
}

} // namespace zov::calculations
