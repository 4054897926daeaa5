#pragma once
// Reaches the arrangement of a correction cascade directly, for the tests and
// the benchmark.

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "calculations/iir_cascade.h"

namespace zov {

struct iir_cascade_test_access {
    // Arranges the given best parameters (z1, z2, p1, p2 per section) and gain,
    // as the end of a fit would.
    static void arrange(iir_cascade& c, const std::vector<std::array<double, 4>>& rows, double gain) {
        c.reset(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (int q = 0; q < 4; ++q) {
                c.best_(static_cast<Eigen::Index>(i), q) = rows[i][static_cast<std::size_t>(q)];
            }
        }
        c.fit_gain_ = gain;
        c.arrange_sections();
    }

    // Squared error of a filter's magnitude on the last fit's own grid, with
    // the least-squares gain, as the fit measures it.
    static double grid_error(const iir_cascade& c, const biquad_set& filter) {
        std::vector<double> m(c.w_.size());
        double md = 0.0, mm = 0.0;
        for (std::size_t i = 0; i < m.size(); ++i) {
            const std::complex<double> z = std::polar(1.0, -c.w_[i]);
            std::complex<double> h = 1.0;
            for (const biquad& q : filter.sections) {
                h *= (q.b0 + q.b1 * z + q.b2 * z * z) / (1.0 + q.a1 * z + q.a2 * z * z);
            }
            m[i] = std::abs(h);
            md += m[i] * c.d_[i];
            mm += m[i] * m[i];
        }
        double e = 0.0;
        for (std::size_t i = 0; i < m.size(); ++i) {
            e += std::pow(md / mm * m[i] - c.d_[i], 2.0);
        }
        return e;
    }

    // Runs the last step of a fit once more on the same parameters.
    static void arrange_again(iir_cascade& c) { c.arrange_sections(); }
};

} // namespace zov
