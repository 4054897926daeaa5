#pragma once
// Magnitudes to and from decibels, as the measurement procedures and the
// correction calculation share them.

namespace zov::calculations {

// 20 log10(x); x <= 0 counts as 1e-40 (-800 dB).
double to_db(double x);
// 10^(d / 20).
double from_db(double d);
// a^b as a double.
double int_pow(int a, int b);

} // namespace zov::calculations
