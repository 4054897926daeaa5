// After a fit: which zeros go with which poles, the order of the sections and
// how the gain is spread along them, so the signal inside the device's cascade
// stays near unity. Also the cascade's magnitude curve and its re-mapping to
// another sampling rate.

#include <algorithm>
#include <cmath>
#include <utility>

#include "calculations/iir_cascade.h"
#include "calculations/iir_cascade_detail.h"

namespace zov {

using namespace iir_cascade_detail;

namespace {

constexpr std::size_t grid_points = 1024;
constexpr int search_iterations = 100;
constexpr int iterations_per_mode = 6;
// A cascade whose overall gain stays above this after the search is searched again in another order.
constexpr double second_pass_gain = 2.0;
constexpr std::size_t response_points = 2048;

// The largest of 0 and value(g) over the grid, numbers that are not ignored.
// Four running maxima, so no comparison waits for the one before; a maximum
// is the same in any order.
template <class F> double grid_largest(F&& value) {
    constexpr std::size_t lanes = 4;
    static_assert(grid_points % lanes == 0);
    double top[lanes] = {0.0, 0.0, 0.0, 0.0};
    for (std::size_t g = 0; g < grid_points; g += lanes) {
        for (std::size_t l = 0; l < lanes; ++l) {
            const double v = value(g + l);
            top[l] = v > top[l] ? v : top[l];
        }
    }
    double largest = top[0];
    for (std::size_t l = 1; l < lanes; ++l) {
        largest = top[l] > largest ? top[l] : largest;
    }
    return largest;
}

// One section during the arrangement. Its numerator and denominator keep the
// index of the quadratic they started as, so the grid magnitudes computed once
// for every quadratic serve the whole search; a numerator only changes by a
// factor, which `scale` tracks.
struct section_state {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    root_polar pole{0.0, 0.0};
    root_polar zero{0.0, 0.0};
    double peak = 0.0;
    std::size_t num = 0; // numerator's first section
    std::size_t den = 0; // denominator's first section
    double scale = 1.0;  // b over the numerator as it started

    double half_largest() const { return largest_coefficient(b0, b1, b2) / 2.0; }
    void scale_numerator(double f) {
        b0 *= f;
        b1 *= f;
        b2 *= f;
        scale *= f;
    }
};

void exchange_numerators(section_state& x, section_state& y) {
    std::swap(x.b0, y.b0);
    std::swap(x.b1, y.b1);
    std::swap(x.b2, y.b2);
    std::swap(x.zero, y.zero);
    std::swap(x.num, y.num);
    std::swap(x.scale, y.scale);
}

void exchange_denominators(section_state& x, section_state& y) {
    std::swap(x.a1, y.a1);
    std::swap(x.a2, y.a2);
    std::swap(x.pole, y.pole);
    std::swap(x.den, y.den);
}

// |N_z / D_p|^2 at the angle theta, without the zero-denominator guard.
double squared_at_angle(const section_state& z, const section_state& p, double theta) {
    const double c1 = std::cos(theta), c2 = std::cos(2.0 * theta);
    const double s1 = -std::sin(theta), s2 = -std::sin(2.0 * theta);
    const double nre = z.b0 + z.b1 * c1 + z.b2 * c2, nim = z.b1 * s1 + z.b2 * s2;
    const double dre = 1.0 + p.a1 * c1 + p.a2 * c2, dim = p.a1 * s1 + p.a2 * s2;
    return (nre * nre + nim * nim) / (dre * dre + dim * dim);
}

// 0, 5 Hz, then log-spaced up to pi, in radians per sample.
std::vector<double> arrangement_grid(double fs) {
    std::vector<double> w(grid_points);
    w[0] = 0.0;
    w[1] = 2.0 * pi * 5.0 / fs;
    const double ratio = std::pow(0.1 * fs, 1.0 / 1021.0);
    for (std::size_t k = 2; k + 1 < grid_points; ++k) {
        w[k] = w[k - 1] * ratio;
    }
    w[grid_points - 1] = pi;
    return w;
}

// The working state of one arrangement; every buffer is allocated once.
class arrangement {
public:
    arrangement(std::vector<section_state> sections, double gain, double fs)
        : sec(std::move(sections)), gain(gain), n_(sec.size()), nmag_(n_ * grid_points),
          dinv_(n_ * grid_points), top_(n_ * n_), bottom_(n_ * n_), at_pole_(n_ * n_), cost_(n_ * n_),
          run_(grid_points) {
        const iir_cascade::unit_circle_tables t(arrangement_grid(fs));
        for (std::size_t i = 0; i < n_; ++i) {
            section_state& s = sec[i];
            s.num = s.den = i;
            s.scale = 1.0;
            for (std::size_t g = 0; g < grid_points; ++g) {
                nmag_[i * grid_points + g] = std::sqrt(squared_value(s.b0, s.b1, s.b2, t, g));
                const double dsq = squared_value(1.0, s.a1, s.a2, t, g);
                // As sqrt(|N|^2 * 1e80) for a zero denominator.
                dinv_[i * grid_points + g] = dsq == 0.0 ? 1e40 : 1.0 / std::sqrt(dsq);
            }
        }
        // Extremes of every numerator over every denominator: the pair costs
        // and the peaks of the whole search come from these.
        for (std::size_t z = 0; z < n_; ++z) {
            const double* nm = &nmag_[z * grid_points];
            for (std::size_t p = 0; p < n_; ++p) {
                const double* di = &dinv_[p * grid_points];
                double top = 0.0;
                double bottom = 1e300;
                for (std::size_t g = 0; g < grid_points; ++g) {
                    const double v = nm[g] * di[g];
                    top = v > top ? v : top;
                    bottom = v < bottom ? v : bottom;
                }
                const std::size_t k = z * n_ + p;
                top_[k] = top;
                bottom_[k] = bottom;
                at_pole_[k] = std::sqrt(squared_at_angle(sec[z], sec[p], sec[p].pole.angle));
                cost_[k] = std::sqrt(std::max(at_pole_[k], top) / std::min(at_pole_[k], bottom));
            }
        }
    }

    std::vector<section_state> sec;
    double gain;

    double total_pair_cost() const {
        double sum = 0.0;
        for (const section_state& s : sec) {
            sum += pair_cost(s, s);
        }
        return sum;
    }

    void normalise_numerators() {
        for (section_state& s : sec) {
            const double e = s.half_largest();
            if (e > 0.0 && std::isfinite(e)) {
                gain *= e;
                s.scale_numerator(1.0 / e);
            }
            const std::size_t k = s.num * n_ + s.den;
            s.peak = std::fabs(s.scale) * std::max(top_[k], at_pole_[k]);
        }
    }

    void order_sections() {
        if (n_ == 0) {
            return;
        }
        std::size_t chosen = 0;
        double best = 1e300;
        for (std::size_t k = 0; k < n_; ++k) {
            const double v = std::max(sec[k].peak, sec[k].half_largest());
            if (v < best) {
                best = v;
                chosen = k;
            }
        }
        std::swap(sec[0], sec[chosen]);
        std::fill(run_.begin(), run_.end(), 1.0);
        double* run = run_.data();
        for (std::size_t i = 1; i < n_; ++i) {
            multiply_magnitude(run, sec[i - 1]);
            chosen = i;
            best = 1e300;
            for (std::size_t j = i; j < n_; ++j) {
                const section_state& s = sec[j];
                const double* nm = &nmag_[s.num * grid_points];
                const double* di = &dinv_[s.den * grid_points];
                const double f = std::fabs(s.scale);
                const double top = grid_largest([&](std::size_t g) { return run[g] * (f * nm[g] * di[g]); });
                const double v = std::max(top, s.half_largest());
                if (v < best) {
                    best = v;
                    chosen = j;
                }
            }
            std::swap(sec[i], sec[chosen]);
        }
    }

    // Moves each section's peak factor down the cascade; returns the new overall gain.
    double scale_sections() {
        if (n_ == 0) {
            return gain;
        }
        std::fill(run_.begin(), run_.end(), 1.0);
        double* run = run_.data();
        double carry = gain;
        for (std::size_t i = 0; i < n_; ++i) {
            section_state& s = sec[i];
            const double top = multiply_magnitude(run, s);
            double v = std::max(top, s.half_largest());
            if (!(v > 0.0) || !std::isfinite(v)) {
                v = 1.0; // a silent or broken cascade has nothing to spread
            }
            carry *= v;
            for (std::size_t g = 0; g < grid_points; ++g) {
                run[g] /= v;
            }
            s.scale_numerator(1.0 / v);
            s.peak = top / v;
            if (i + 1 < n_) {
                sec[i + 1].scale_numerator(carry);
                carry = 1.0;
            }
        }
        return carry;
    }

    void rematch_zeros(bool mode) {
        for (std::size_t i = 0; i < n_; ++i) {
            double c = pair_cost(sec[i], sec[i]);
            std::size_t chosen = i;
            const std::size_t from = mode ? 0 : i;
            const std::size_t to = mode ? i : n_ - 1;
            for (std::size_t j = from; j <= to; ++j) {
                const double d = pair_cost(sec[j], sec[i]);
                if (c > d &&
                    std::sqrt(pair_cost(sec[j], sec[j]) * c) > std::sqrt(pair_cost(sec[i], sec[j]) * d)) {
                    chosen = j;
                    c = d;
                }
            }
            if (chosen != i) {
                exchange_numerators(sec[i], sec[chosen]);
            }
        }
    }

private:
    // Numerator of z over the denominator of p: the square root of its dynamic
    // range; a numerator's factor does not change it.
    double pair_cost(const section_state& z, const section_state& p) const {
        return cost_[z.num * n_ + p.den];
    }

    // run *= |H| of the section on the grid; the largest product.
    double multiply_magnitude(double* run, const section_state& s) const {
        const double* nm = &nmag_[s.num * grid_points];
        const double* di = &dinv_[s.den * grid_points];
        const double f = std::fabs(s.scale);
        return grid_largest([&](std::size_t g) { return run[g] *= f * nm[g] * di[g]; });
    }

    std::size_t n_;
    std::vector<double> nmag_, dinv_;                   // |N| and 1/|D| of the first quadratics on the grid
    std::vector<double> top_, bottom_, at_pole_, cost_; // per numerator x denominator
    std::vector<double> run_;
};

// Rematching, ordering and scaling over a number of rounds, keeping the best pairing.
void search(arrangement& a, std::vector<section_state>& best, double& best_gain, double& best_cost) {
    bool mode = false;
    int last = 0;
    for (int it = 0; it < search_iterations; ++it) {
        a.rematch_zeros(mode);
        a.normalise_numerators();
        a.order_sections();
        a.gain = a.scale_sections();
        const double cost = a.total_pair_cost();
        if (cost < best_cost) {
            best = a.sec;
            best_gain = a.gain;
            best_cost = cost;
        }
        if (it - last >= iterations_per_mode) {
            last = it;
            mode = !mode;
            a.sec = best;
            a.gain = best_gain;
        }
    }
    a.sec = best;
    a.gain = best_gain;
    a.normalise_numerators();
    a.order_sections();
    a.gain = a.scale_sections();
}

} // namespace

void iir_cascade::arrange_sections() {
    std::vector<section_state> sections(n_);
    for (std::size_t i = 0; i < n_; ++i) {
        const auto row = static_cast<Eigen::Index>(i);
        section_state& s = sections[i];
        s.b1 = best_(row, 0);
        s.b2 = best_(row, 1);
        stabilise_quadratic(s.b1, s.b2);
        s.a1 = best_(row, 2);
        s.a2 = best_(row, 3);
        s.pole = quadratic_polar(s.a1, s.a2);
        s.zero = quadratic_polar(s.b1, s.b2);
    }
    // Poles by radius, the zeros staying where they are.
    for (std::size_t i = 1; i < n_; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (sections[j].pole.radius > sections[i].pole.radius) {
                exchange_denominators(sections[j], sections[i]);
            }
        }
    }

    arrangement a(std::move(sections), fit_gain_, fs_);
    double best_cost = a.total_pair_cost();
    a.normalise_numerators();
    a.order_sections();
    a.gain = a.scale_sections();
    std::vector<section_state> best = a.sec;
    double best_gain = a.gain;
    search(a, best, best_gain, best_cost);
    if (a.gain > second_pass_gain) {
        // Too much gain left at the end: try again from the sharpest poles first.
        for (std::size_t i = 1; i < n_; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (a.sec[i].pole.radius > a.sec[j].pole.radius) {
                    std::swap(a.sec[i], a.sec[j]);
                }
            }
        }
        search(a, best, best_gain, best_cost);
    }

    for (std::size_t i = 0; i < n_; ++i) {
        const section_state& s = a.sec[i];
        b0_[i] = s.b0;
        b1_[i] = s.b1;
        b2_[i] = s.b2;
        a0_[i] = 1.0;
        a1_[i] = s.a1;
        a2_[i] = s.a2;
    }
    gain_ = a.gain;
}

CCurve iir_cascade::response() const {
    std::vector<double> f(response_points);
    std::vector<double> w(response_points);
    f[0] = 0.0;
    f[1] = 5.0;
    const double ratio = std::pow(fs_ / 10.0, 1.0 / 2047.0);
    for (std::size_t k = 2; k < response_points; ++k) {
        f[k] = f[k - 1] * ratio;
    }
    for (std::size_t k = 0; k < response_points; ++k) {
        w[k] = 2.0 * pi * f[k] / fs_;
    }
    const unit_circle_tables t(w);
    std::vector<double> magnitude(response_points, gain_);
    for (std::size_t k = 0; k < response_points; ++k) {
        for (std::size_t i = 0; i < n_; ++i) {
            magnitude[k] *= std::sqrt(squared_value(b0_[i], b1_[i], b2_[i], t, k) /
                                      squared_value(a0_[i], a1_[i], a2_[i], t, k));
        }
    }
    const std::vector<double> phase(response_points, 0.0);
    return CCurve(response_points, 0, CCurveValues::magnitude_phase_format, magnitude.data(), phase.data(),
                  f.data());
}

namespace {

// Re-maps c0 + c1 z^-1 + c2 z^-2 from rate fo to rate fn in place; the ratio of
// its coefficient sum (its value at DC) before to after.
double retarget_quadratic(double& c0, double& c1, double& c2, double fo, double fn) {
    const double before = c0 + c1 + c2;
    if (c0 != 1.0) {
        c1 /= c0;
        c2 /= c0;
    }
    const double d = c1 * c1 - 4.0 * c2;
    if (d < 0.0) {
        // The same analog resonance (frequency and Q) at the new rate.
        const root_polar r = quadratic_polar(c1, c2);
        const double l = std::log(r.radius);
        const double rho = std::sqrt(l * l + r.angle * r.angle);
        const double q = rho / (-2.0 * l);
        matched_pair(rho * fo / (2.0 * pi), q, fn, c1, c2);
    } else {
        const double s = std::sqrt(d);
        double roots[2] = {(-c1 + s) / 2.0, (-c1 - s) / 2.0};
        for (double& root : roots) {
            if (root == 0.0) {
                continue; // no finite frequency: a root at the origin stays there
            }
            const double a = -std::log(std::fabs(root)) * fo / (2.0 * pi);
            const double phi = std::atan(std::tan(pi * a / fo) * fo / fn);
            root = std::copysign(std::exp(-2.0 * std::fabs(phi)), root);
        }
        c1 = -(roots[0] + roots[1]);
        c2 = roots[0] * roots[1];
    }
    if (c0 != 1.0) {
        c1 *= c0;
        c2 *= c0;
    }
    const double ratio = before / (c0 + c1 + c2);
    // A root at DC has no value there to keep.
    return std::isfinite(ratio) ? ratio : 1.0;
}

} // namespace

void iir_cascade::retarget_sample_rate(double fs) {
    if (fs == fs_) {
        return;
    }
    double carry = 1.0;
    for (std::size_t i = 0; i < n_; ++i) {
        const double rp = retarget_quadratic(a0_[i], a1_[i], a2_[i], fs_, fs);
        const double rz = retarget_quadratic(b0_[i], b1_[i], b2_[i], fs_, fs);
        const double c = rz / rp * carry;
        b0_[i] *= c;
        b1_[i] *= c;
        b2_[i] *= c;
        const double e = largest_coefficient(b0_[i], b1_[i], b2_[i]) / 2.0;
        if (e > 0.0 && std::isfinite(e)) {
            b0_[i] /= e;
            b1_[i] /= e;
            b2_[i] /= e;
            carry = e;
        } else {
            carry = 1.0;
        }
    }
    if (carry != 1.0) {
        gain_ *= carry;
    }
    fs_ = fs;
}

} // namespace zov
