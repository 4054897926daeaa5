#pragma once
// The correction filter of one speaker: a cascade of second-order sections
// with an overall gain at one sample rate. It fits the sections to target /
// measured inside a band, arranges them for the device, re-maps them to other
// sampling rates and draws their magnitude.
// Used by one thread at a time; objects of different speakers are independent.

#include <cstddef>
#include <stdexcept>
#include <vector>

#include <Eigen/Core>

#include "core/biquad_set.h"
#include "core/curve.h"

namespace zov {

class iir_cascade {
public:
    struct fit_options {
        // Below the band, aim at the desired value at lo / sqrt(2) (capped at 1) instead of 1.
        bool low_fill_from_edge = false;
        // Above the band, aim at the desired value at hi when that is below 1.
        bool high_fill_from_edge = false;
        // The low transition ends at lo instead of lo * sqrt(2).
        bool keep_low_edge = false;
    };

    struct fit_result {
        double initial_error = 0.0; // with no section
        double final_error = 0.0;   // of the best parameters
    };

    // A correction band that leaves nothing to fit: empty, reversed, above
    // half the rate or outside the measured curve.
    struct empty_band : std::invalid_argument {
        using std::invalid_argument::invalid_argument;
    };

    // Every fit limits pole pairs to this Q (less at very low frequencies).
    static constexpr double pole_q_limit = 16.0;
    // Boosts of the desired curve are pulled down towards this magnitude.
    static constexpr double peak_limit = 1.9;
    // Total of reported optimiser iterations after which the refinement stops.
    static constexpr int iteration_budget = 2500;

    explicit iir_cascade(double sample_rate);

    void set_target(const CCurve& target);
    // n pass-through sections.
    void reset(std::size_t n);
    // Stores the rate without touching the coefficients.
    void set_sample_rate(double fs);
    void set_filter(const biquad_set& filter);
    biquad_set get_filter() const;

    // Fits the sections reset() asked for to target / measured between lo and
    // hi (Hz) and arranges them for the device. Throws std::invalid_argument
    // for input no fit can use: curves too short or with values that are not
    // numbers, no target; empty_band for an empty band or one outside the
    // measured grid.
    fit_result fit(const CCurve& measured, double lo, double hi, fit_options options);

    // 2048 points from 0 Hz: 0, 5 Hz, then log-spaced up to just below fs / 2;
    // magnitude/phase with phase 0.
    CCurve response() const;

    // Re-maps every section and the gain to a new rate and stores it.
    void retarget_sample_rate(double fs);

    double sample_rate() const { return fs_; }
    std::size_t size() const { return n_; }
    // The curve the last fit aimed at (target / measured with its transitions), in dB.
    const CCurve& desired() const { return desired_; }

    // cos w, cos 2w, -sin w, -sin 2w of a list of angular frequencies w (radians per sample).
    struct unit_circle_tables {
        std::vector<double> cos1, cos2, msin1, msin2;
        explicit unit_circle_tables(const std::vector<double>& w);
        unit_circle_tables() = default;
    };

    // Moves the roots of 1 + c1 z^-1 + c2 z^-2 that lie outside the unit
    // circle to their reciprocals; whether anything changed.
    static bool stabilise_quadratic(double& c1, double& c2);

private:
    friend struct iir_cascade_test_access;

    // Rows: z1, z2, p1, p2 of (1 + z1 z^-1 + z2 z^-2) / (1 + p1 z^-1 + p2 z^-2).
    using params_t = Eigen::Matrix<double, Eigen::Dynamic, 4, Eigen::RowMajor>;

    struct band_t {
        std::size_t i_lo = 0; // grid index of the low edge
        std::size_t i_hi = 0; // grid index of the high edge
    };

    // --- fit (iir_cascade_fit.cpp) ---
    void prepare_desired(const CCurve& measured, double lo, double hi, fit_options options);
    // Squared error of the first k sections of the row-major parameters p;
    // leaves the model, the residuals and the least-squares gain behind.
    double error(const double* p, std::size_t k);
    // The error from the squared model magnitudes in m_: gain, residuals, sum.
    double finish_error();
    // Jacobian of gain * model at the parameters of the last error() call.
    void jacobian(const double* p, std::size_t k);
    Eigen::VectorXd gradient(const double* p, std::size_t k, double* value = nullptr);
    // The error at p (into value) and its derivative along dir.
    double slope_along(const double* p, std::size_t k, const double* dir, double& value);
    // J^T J and -J^T r of the first k sections from the last jacobian() call.
    void normal_equations(std::size_t k, Eigen::MatrixXd& a, Eigen::VectorXd& b) const;
    void place_section(std::size_t k);
    // The optimisers move every denominator through two free numbers that
    // keep its poles inside the band and under the Q limit: the pole
    // frequency (log-scaled into the band) and the Q as a share of its limit.
    // x holds z1, z2 and these two per section; dp the derivatives of p1 and
    // p2 by them (p1_u, p1_v, p2_u, p2_v per section).
    void to_free(const double* p, std::size_t k, double* x) const;
    void from_free(const double* x, std::size_t k, double* p, double* dp) const;
    // Turns the last jacobian() call's pole columns into columns of the free numbers.
    void free_jacobian(std::size_t k, const double* dp);
    // Mirrors zeros outside the unit circle inside: the magnitude changes only
    // by a factor the least-squares gain takes back.
    static bool stabilise_numerators(params_t& p, std::size_t k);
    int levenberg_marquardt(std::size_t k, int maxit, double tol);
    int quasi_newton(std::size_t k, int maxit, double tol);
    double line_minimum(Eigen::VectorXd& x, const Eigen::VectorXd& dir, std::size_t k, double fx);
    bool limit_pole_q(params_t& p, std::size_t k) const;
    static bool stabilise_sections(params_t& p, std::size_t k);
    std::size_t prune_sections(std::size_t m, double lo_w, double hi_w);

    // --- arrangement (iir_cascade_arrange.cpp) ---
    void arrange_sections();

    double fs_;
    std::size_t n_ = 0;
    std::vector<double> b0_, b1_, b2_, a0_, a1_, a2_;
    double gain_ = 1.0;
    CCurve target_;
    bool has_target_ = false;
    CCurve desired_;

    // Fit grid.
    std::vector<double> w_, d_, m_, r_, slope_;
    unit_circle_tables grid_;
    band_t band_;
    double fit_gain_ = 1.0; // least-squares gain of the last error evaluation
    // Band of the pole frequencies (radians per sample, logarithms).
    double pole_ln_lo_ = 0.0;
    double pole_ln_span_ = 0.0;

    params_t p_, best_;
    // Optimiser work space, sized once per fit.
    Eigen::MatrixXd jac_;
};

} // namespace zov
