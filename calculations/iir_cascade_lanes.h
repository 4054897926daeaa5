#pragma once
// The fit's inner loops, written once for a lane type V: double (one grid
// point), or a GCC vector of doubles (several points side by side). Each lane
// does exactly the arithmetic of one point in the same order, so every width
// gives the same results bit for bit; the fit's stopping rules see the last bit.
// Internal linkage on purpose: a file built for wider vectors (AVX2) includes
// this too, and none of its code may be shared with the baseline build.

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace zov::iir_cascade_lanes {

// Angular grid tables (cos w, cos 2w, -sin w, -sin 2w) of n points.
struct grid_tables {
    const double* c1;
    const double* c2;
    const double* s1;
    const double* s2;
    std::size_t n;
};

namespace {

template <class V> constexpr std::size_t width() {
    return sizeof(V) / sizeof(double);
}

template <class V> inline V load(const double* p) {
    if constexpr (std::is_same_v<V, double>) {
        return *p;
    } else {
        V v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
}

template <class V> inline void store(double* p, const V& v) {
    std::memcpy(p, &v, sizeof v);
}

template <class V> inline V splat(double x) {
    if constexpr (std::is_same_v<V, double>) {
        return x;
    } else {
        V v;
        for (std::size_t l = 0; l < width<V>(); ++l) {
            v[l] = x;
        }
        return v;
    }
}

template <class V> struct tables_at { V c1, c2, s1, s2; };

// Real and imaginary parts of 1 + z1 z^-1 + z2 z^-2 and 1 + p1 z^-1 + p2 z^-2.
template <class V> struct section_at {
    V nre, nim, dre, dim;

    section_at(const double* s, const tables_at<V>& t)
        : nre(1.0 + s[0] * t.c1 + s[1] * t.c2), nim(s[0] * t.s1 + s[1] * t.s2),
          dre(1.0 + s[2] * t.c1 + s[3] * t.c2), dim(s[2] * t.s1 + s[3] * t.s2) {}
};

// Calls f(i, tables) over the grid, width<V>() points at a time, the rest one by one.
template <class V, class F> inline void for_points(const grid_tables& g, F&& f) {
    std::size_t i = 0;
    if constexpr (!std::is_same_v<V, double>) {
        for (; i + width<V>() <= g.n; i += width<V>()) {
            f(i, tables_at<V>{load<V>(g.c1 + i), load<V>(g.c2 + i), load<V>(g.s1 + i), load<V>(g.s2 + i)});
        }
    }
    for (; i < g.n; ++i) {
        f(i, tables_at<double>{g.c1[i], g.c2[i], g.s1[i], g.s2[i]});
    }
}

// |N|^2 / |D|^2, with a zero denominator standing for a very large value.
template <class T> inline T guarded_ratio(T nsq, T dsq) {
    return dsq == 0.0 ? nsq * 1e80 : nsq / dsq;
}

// m = the squared magnitude of the first k sections of p (z1, z2, p1, p2 each).
template <class V> void squared_model(const double* p, std::size_t k, const grid_tables& g, double* m) {
    // Sections inside, so each point's product stays in a register.
    for_points<V>(g, [&](std::size_t i, const auto& at) {
        using T = std::decay_t<decltype(at.c1)>;
        T mi = splat<T>(1.0);
        for (std::size_t j = 0; j < k; ++j) {
            const section_at<T> q(p + 4 * j, at);
            mi *= guarded_ratio<T>(q.nre * q.nre + q.nim * q.nim, q.dre * q.dre + q.dim * q.dim);
        }
        store(m + i, mi);
    });
}

// m as squared_model, with t the change of ln |model|^2 / 2 along dir.
template <class V>
void model_and_slope(const double* p, std::size_t k, const double* dir, const grid_tables& g, double* m,
                     double* t) {
    for_points<V>(g, [&](std::size_t i, const auto& at) {
        using T = std::decay_t<decltype(at.c1)>;
        const T zero = splat<T>(0.0);
        T mi = splat<T>(1.0);
        T ti = zero;
        for (std::size_t j = 0; j < k; ++j) {
            const double* d = dir + 4 * j;
            const section_at<T> q(p + 4 * j, at);
            const T nsq = q.nre * q.nre + q.nim * q.nim;
            const T dsq = q.dre * q.dre + q.dim * q.dim;
            const T inv_n = nsq > 0.0 ? 1.0 / nsq : zero;
            const T inv_d = dsq > 0.0 ? 1.0 / dsq : zero;
            mi *= dsq > 0.0 ? nsq * inv_d : nsq * 1e80;
            // The Jacobian row of ln M times dir, unstored.
            const T nd = q.nre * (d[0] * at.c1 + d[1] * at.c2) + q.nim * (d[0] * at.s1 + d[1] * at.s2);
            const T dd = q.dre * (d[2] * at.c1 + d[3] * at.c2) + q.dim * (d[2] * at.s1 + d[3] * at.s2);
            ti += nd * inv_n - dd * inv_d;
        }
        store(m + i, mi);
        store(t + i, ti);
    });
}

// The Jacobian of gain * m (m the model magnitude) by the first k sections'
// coefficients: column 4j + c for coefficient c of section j, n rows each.
template <class V>
void jacobian_columns(const double* p, std::size_t k, const grid_tables& g, const double* m, double gain,
                      double* jac) {
    const std::size_t n = g.n;
    for (std::size_t j = 0; j < k; ++j) {
        double* jz1 = jac + 4 * j * n;
        double* jz2 = jz1 + n;
        double* jp1 = jz2 + n;
        double* jp2 = jp1 + n;
        for_points<V>(g, [&](std::size_t i, const auto& at) {
            // d ln|1 + c1 z^-1 + c2 z^-2| / d c = Re(conj(Q) z^-k) / |Q|^2.
            using T = std::decay_t<decltype(at.c1)>;
            const section_at<T> q(p + 4 * j, at);
            const T zero = splat<T>(0.0);
            const T nsq = q.nre * q.nre + q.nim * q.nim;
            const T dsq = q.dre * q.dre + q.dim * q.dim;
            const T f = gain * load<T>(m + i);
            const T fn = nsq > 0.0 ? f / nsq : zero;
            const T fd = dsq > 0.0 ? f / dsq : zero;
            store(jz1 + i, fn * (q.nre * at.c1 + q.nim * at.s1));
            store(jz2 + i, fn * (q.nre * at.c2 + q.nim * at.s2));
            store(jp1 + i, -fd * (q.dre * at.c1 + q.dim * at.s1));
            store(jp2 + i, -fd * (q.dre * at.c2 + q.dim * at.s2));
        });
    }
}

// The dot product of x and y summed in the order of Eigen's dot product with
// two-wide packets: four running sums (rows modulo 4) started from the first
// four products, folded to two, the next two rows added when whole, the two
// lanes added, then the last odd row.
inline double ordered_dot(const double* x, const double* y, std::size_t n) {
    if (n < 2) {
        return n == 0 ? 0.0 : x[0] * y[0];
    }
    const std::size_t end4 = n / 4 * 4;
    const std::size_t end2 = n / 2 * 2;
    double s0 = x[0] * y[0];
    double s1 = x[1] * y[1];
    if (n >= 4) {
        double s2 = x[2] * y[2];
        double s3 = x[3] * y[3];
        for (std::size_t i = 4; i < end4; i += 4) {
            s0 += x[i] * y[i];
            s1 += x[i + 1] * y[i + 1];
            s2 += x[i + 2] * y[i + 2];
            s3 += x[i + 3] * y[i + 3];
        }
        s0 += s2;
        s1 += s3;
        if (end2 > end4) {
            s0 += x[end4] * y[end4];
            s1 += x[end4 + 1] * y[end4 + 1];
        }
    }
    double r = s0 + s1;
    if (end2 < n) {
        r += x[end2] * y[end2];
    }
    return r;
}

// ordered_dot of the columns x[0..bi) with y[0..bj), n >= 4, with the four
// running sums of each in 4 / width<V>() vectors: each column read serves bj
// (or bi) sums.
template <class V, std::size_t bi, std::size_t bj>
void ordered_dot_block(const double* const* x, const double* const* y, std::size_t n, double (&out)[bi][bj]) {
    constexpr std::size_t parts = 4 / width<V>();
    static_assert(parts * width<V>() == 4);
    // Unrolled in full, so the running sums stay in registers.
    V acc[bi][bj][parts];
#pragma GCC unroll 16
    for (std::size_t u = 0; u < bi; ++u) {
#pragma GCC unroll 16
        for (std::size_t v = 0; v < bj; ++v) {
#pragma GCC unroll 16
            for (std::size_t q = 0; q < parts; ++q) {
                acc[u][v][q] = load<V>(x[u] + q * width<V>()) * load<V>(y[v] + q * width<V>());
            }
        }
    }
    const std::size_t end4 = n / 4 * 4;
    for (std::size_t i = 4; i < end4; i += 4) {
        V xs[bi][parts];
        V ys[bj][parts];
#pragma GCC unroll 16
        for (std::size_t q = 0; q < parts; ++q) {
#pragma GCC unroll 16
            for (std::size_t u = 0; u < bi; ++u) {
                xs[u][q] = load<V>(x[u] + i + q * width<V>());
            }
#pragma GCC unroll 16
            for (std::size_t v = 0; v < bj; ++v) {
                ys[v][q] = load<V>(y[v] + i + q * width<V>());
            }
        }
#pragma GCC unroll 16
        for (std::size_t u = 0; u < bi; ++u) {
#pragma GCC unroll 16
            for (std::size_t v = 0; v < bj; ++v) {
#pragma GCC unroll 16
                for (std::size_t q = 0; q < parts; ++q) {
                    acc[u][v][q] += xs[u][q] * ys[v][q];
                }
            }
        }
    }
    const std::size_t end2 = n / 2 * 2;
#pragma GCC unroll 16
    for (std::size_t u = 0; u < bi; ++u) {
#pragma GCC unroll 16
        for (std::size_t v = 0; v < bj; ++v) {
            double lane[4];
#pragma GCC unroll 16
            for (std::size_t q = 0; q < parts; ++q) {
                store(lane + q * width<V>(), acc[u][v][q]);
            }
            double s0 = lane[0] + lane[2];
            double s1 = lane[1] + lane[3];
            if (end2 > end4) {
                s0 += x[u][end4] * y[v][end4];
                s1 += x[u][end4 + 1] * y[v][end4 + 1];
            }
            double r = s0 + s1;
            if (end2 < n) {
                r += x[u][end2] * y[v][end2];
            }
            out[u][v] = r;
        }
    }
}

// a (count x count, column-major) = C^T C of the count columns of c, n rows
// each, every element an ordered_dot of two columns.
template <class V, std::size_t bi, std::size_t bj>
void column_products(const double* c, std::size_t n, std::size_t count, double* a) {
    static_assert(bi % bj == 0);
    const auto column = [&](std::size_t i) { return c + i * n; };
    const auto put = [&](std::size_t i, std::size_t j, double v) { a[i * count + j] = a[j * count + i] = v; };
    const std::size_t blocked = n >= 4 ? count / bi * bi : 0;
    for (std::size_t i = 0; i < blocked; i += bi) {
        const double* x[bi];
        for (std::size_t u = 0; u < bi; ++u) {
            x[u] = column(i + u);
        }
        for (std::size_t j = 0; j < i + bi; j += bj) {
            const double* y[bj];
            for (std::size_t v = 0; v < bj; ++v) {
                y[v] = column(j + v);
            }
            double out[bi][bj];
            ordered_dot_block<V, bi, bj>(x, y, n, out);
            for (std::size_t u = 0; u < bi; ++u) {
                for (std::size_t v = 0; v < bj; ++v) {
                    put(i + u, j + v, out[u][v]);
                }
            }
        }
    }
    for (std::size_t i = blocked; i < count; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            put(i, j, ordered_dot(column(i), column(j), n));
        }
    }
}

} // namespace
} // namespace zov::iir_cascade_lanes
