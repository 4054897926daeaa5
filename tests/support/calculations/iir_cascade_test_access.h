#pragma once
// Reaches the arrangement of a correction cascade directly, for the tests and
// the benchmark.

#include <array>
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

    // Runs the last step of a fit once more on the same parameters.
    static void arrange_again(iir_cascade& c) { c.arrange_sections(); }
};

} // namespace zov
