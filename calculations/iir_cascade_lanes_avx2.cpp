// Built with -mavx2 on x86-64 (and without contraction into fused
// multiply-adds, which would change the bits). Only this file's own
// functions may hold AVX2 code: everything it instantiates has internal
// linkage.

#if ZOV_FIT_AVX2

#include "calculations/iir_cascade_lanes_avx2.h"

namespace zov::iir_cascade_avx2 {

namespace {
using point_quad = double __attribute__((vector_size(32)));
} // namespace

void squared_model(const double* p, std::size_t k, const grid_tables& g, double* m) {
    iir_cascade_lanes::squared_model<point_quad>(p, k, g, m);
}

void model_and_slope(const double* p, std::size_t k, const double* dir, const grid_tables& g, double* m,
                     double* t) {
    iir_cascade_lanes::model_and_slope<point_quad>(p, k, dir, g, m, t);
}

void jacobian_columns(const double* p, std::size_t k, const grid_tables& g, const double* m, double gain,
                      double* jac) {
    iir_cascade_lanes::jacobian_columns<point_quad>(p, k, g, m, gain, jac);
}

void column_products(const double* c, std::size_t n, std::size_t count, double* a) {
    iir_cascade_lanes::column_products<point_quad, 4, 2>(c, n, count, a);
}

} // namespace zov::iir_cascade_avx2

#endif
