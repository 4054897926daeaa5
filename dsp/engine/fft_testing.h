#pragma once
// Test hooks of the FFT's process-wide sine table.

#include <cstddef>

namespace zov::fft_testing {

// Size of the current table (0 before the first transform).
std::size_t table_size();

// Drops the table so the next transform builds a fresh one. Transforms already
// running keep the table they started with.
void reset_table();

} // namespace zov::fft_testing
