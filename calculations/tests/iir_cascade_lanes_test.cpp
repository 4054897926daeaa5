// The fit's wide inner loops against their one-point form and against Eigen's
// own dot product, bit for bit: the fit's stopping rules see the last bit, so
// a faster loop that rounds differently changes how long a fit runs.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <Eigen/Core>

#include "calculations/iir_cascade_lanes.h"
#include "calculations/iir_cascade_lanes_avx2.h"

namespace zov {

namespace {

using namespace iir_cascade_lanes;
using point_pair = double __attribute__((vector_size(16)));

// True only if the build contains the AVX2 loops and the processor running the test supports them.
// Both are needed: on a processor without AVX2 those loops would stop the test program with an
// illegal instruction.
bool avx2_here() {
#if ZOV_FIT_AVX2
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

// Values of both signs over six decades, so the order of a sum shows in its last bits.
std::vector<double> spread_values(std::mt19937& rng, std::size_t n) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> decade(-3.0, 3.0);
    std::vector<double> v(n);
    for (double& x : v) {
        // A factor within one is scaled by a power of ten between 0.001 and 1000. Adding numbers
        // of such different size rounds differently in each order, so a loop that sums in another
        // order gets caught.
        x = unit(rng) * std::pow(10.0, decade(rng));
    }
    return v;
}

// Compares the stored bits and not the values: 0.0 and -0.0 count as different, and equal NaN
// patterns count as the same. The size assertion leaves this helper alone, so the calling test
// carries on after it fails.
void expect_same_bits(const std::vector<double>& expected, const std::vector<double>& got,
                      const std::string& what) {
    ASSERT_EQ(expected.size(), got.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(expected[i]), std::bit_cast<std::uint64_t>(got[i]))
            << what << " at " << i << ": " << expected[i] << " vs " << got[i];
    }
}

TEST(IirCascadeLanes, ColumnProductsAreEigensOwnDotProductsBitForBit) {
    // The order of Eigen's sum depends on how many doubles it handles at once. The bits can be
    // expected to match where that number is two; a build with wider packets adds in another
    // order, so the test is skipped there.
    if (!(Eigen::internal::packet_traits<double>::Vectorizable &&
          Eigen::internal::packet_traits<double>::size == 2)) {
        GTEST_SKIP() << "Eigen sums dot products in another order in this build";
    }
    std::mt19937 rng(7);
    // The lengths 1 to 9 leave every possible remainder after steps of two, four or eight points,
    // which exercises the loops' tails. 611 is the length of the fit grid.
    for (std::size_t n : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 611u}) {
        for (std::size_t count : {1u, 5u, 8u}) {
            const std::vector<double> c = spread_values(rng, n * count);
            std::vector<double> expected(count * count);
            for (std::size_t i = 0; i < count; ++i) {
                for (std::size_t j = 0; j < count; ++j) {
                    const auto size = static_cast<Eigen::Index>(n);
                    // Column i starts at i * n. The whole square is filled, so both halves of the
                    // symmetric result are checked.
                    expected[i * count + j] =
                        Eigen::Map<const Eigen::VectorXd>(c.data() + i * n, size)
                            .dot(Eigen::Map<const Eigen::VectorXd>(c.data() + j * n, size));
                }
            }
            const std::string shape = std::to_string(count) + " columns of " + std::to_string(n);
            // The output starts at -1.0 before each variant, so an entry that a loop fails to
            // write does not pass with the value of the previous run.
            std::vector<double> a(count * count, -1.0);
            column_products<double, 2, 2>(c.data(), n, count, a.data());
            expect_same_bits(expected, a, "one point, " + shape);
            std::fill(a.begin(), a.end(), -1.0);
            column_products<point_pair, 2, 2>(c.data(), n, count, a.data());
            expect_same_bits(expected, a, "two points, " + shape);
            if (avx2_here()) {
                std::fill(a.begin(), a.end(), -1.0);
                iir_cascade_avx2::column_products(c.data(), n, count, a.data());
                expect_same_bits(expected, a, "AVX2, " + shape);
            }
        }
    }
}

// The model, its slope and its Jacobian on an odd grid with a point at 0 Hz,
// where one section's numerator and another's denominator are exactly zero.
TEST(IirCascadeLanes, WideLoopsGiveTheBitsOfTheOnePointLoops) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> angle(0.0, 3.14);
    // Thirteen points are six pairs and one left over, or three groups of four and one left over,
    // so both wide forms have to finish with a tail.
    constexpr std::size_t n = 13;
    std::vector<double> c1(n), c2(n), s1(n), s2(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double w = i == 0 ? 0.0 : angle(rng);
        c1[i] = std::cos(w);
        c2[i] = std::cos(2.0 * w);
        // The minus sign makes the tables the real and imaginary parts of exp(-jw) and exp(-2jw),
        // the delays of one and two samples.
        s1[i] = -std::sin(w);
        s2[i] = -std::sin(2.0 * w);
    }
    const grid_tables g{c1.data(), c2.data(), s1.data(), s2.data(), n};
    std::uniform_real_distribution<double> coefficient(-0.9, 0.9);
    // At 0 Hz the cosines are 1, so the pair -2, 1 sums to 1 - 2 + 1 = 0. It stands in the
    // numerator of the first section and the denominator of the second.
    std::vector<double> p = {-2.0, 1.0, 0.5, 0.2, 0.3, -0.4, -2.0, 1.0};
    for (int i = 0; i < 8; ++i) {
        // Eight more coefficients add two sections, so k is 16 / 4 = 4. They need not be stable,
        // since the test compares bits and filters no signal.
        p.push_back(coefficient(rng));
    }
    const std::size_t k = p.size() / 4;
    const std::vector<double> dir = spread_values(rng, p.size());
    // The Jacobian takes the model as an input, and arbitrary values serve as long as each variant
    // gets the same ones.
    const std::vector<double> model = spread_values(rng, n);

    struct outputs {
        std::vector<double> m, slope_m, slope_t, jac;
    };
    // Runs one set of the three functions on the same inputs. The generic parameters accept both
    // template instances and the AVX2 functions.
    const auto run = [&](auto squared, auto slope, auto jacobian) {
        outputs o{std::vector<double>(n), std::vector<double>(n), std::vector<double>(n),
                  std::vector<double>(4 * k * n)};
        squared(p.data(), k, g, o.m.data());
        slope(p.data(), k, dir.data(), g, o.slope_m.data(), o.slope_t.data());
        jacobian(p.data(), k, g, model.data(), 1.7, o.jac.data());
        return o;
    };
    const outputs one = run(squared_model<double>, model_and_slope<double>, jacobian_columns<double>);
    // A zero numerator times the stand-in value of a zero denominator.
    ASSERT_EQ(one.m[0], 0.0);
    std::vector<outputs> wide = {
        run(squared_model<point_pair>, model_and_slope<point_pair>, jacobian_columns<point_pair>)};
    if (avx2_here()) {
        wide.push_back(run(iir_cascade_avx2::squared_model, iir_cascade_avx2::model_and_slope,
                           iir_cascade_avx2::jacobian_columns));
    }
    for (const outputs& o : wide) {
        expect_same_bits(one.m, o.m, "model");
        // The model written beside the slope is compared with the one-point form of the same
        // function, not with the output of squared_model.
        expect_same_bits(one.slope_m, o.slope_m, "model beside the slope");
        expect_same_bits(one.slope_t, o.slope_t, "slope");
        expect_same_bits(one.jac, o.jac, "Jacobian");
    }
}

} // namespace

} // namespace zov
