#pragma once
// The fit's inner loops four grid points at a time, built for AVX2 (see
// iir_cascade_lanes.h for what each does). Call them only where the processor
// has AVX2; they give the same bits as the baseline loops.

#include <cstddef>

#include "calculations/iir_cascade_lanes.h"

namespace zov::iir_cascade_avx2 {

using iir_cascade_lanes::grid_tables;

void squared_model(const double* p, std::size_t k, const grid_tables& g, double* m);
void model_and_slope(const double* p, std::size_t k, const double* dir, const grid_tables& g, double* m,
                     double* t);
void jacobian_columns(const double* p, std::size_t k, const grid_tables& g, const double* m, double gain,
                      double* jac);
void column_products(const double* c, std::size_t n, std::size_t count, double* a);

} // namespace zov::iir_cascade_avx2
