#pragma once
// Per-unit distance ranges, delay conversion and display texts of a device.

#include <cstdint>
#include <string>
#include <vector>

#include "core/distance_units.h"

namespace zov {

struct distance_units_table {
    struct row_t {
        int32_t key = 0;
        double minimum = 0.0;
        double maximum = 0.0;
        double step = 0.0;
        double units_per_ms = 0.0; // distance units per millisecond of sound travel
        std::string format;        // two placeholders: whole units and the rest
        double divisor = 1.0;      // how many of the row's units make one whole unit
    };

    struct range_t {
        double minimum = 0.0;
        double maximum = 0.0;
        double step = 0.0;
    };

    // Seven parallel lists, one entry per row.
    std::vector<int32_t> keys;
    std::vector<double> minimums;
    std::vector<double> maximums;
    std::vector<double> steps;
    std::vector<double> units_per_ms;
    std::vector<std::string> formats;
    std::vector<double> divisors;

    void add(row_t row);

    // Milliseconds to the key's unit: llround(ms * per_ms / step) * step; 0 for an absent key.
    double round_to_step(double ms, int32_t key) const;
    // round_to_step clamped to the row's minimum and maximum; 0 for an absent key.
    double quantize_key(double ms, int32_t key) const;
    // quantize_key on the device count row the units select: imperial key 2,
    // metric key 3, anything else key 1.
    double quantize(double ms, distance_units units) const;
    // A distance in the key's unit to milliseconds; 0 for an absent key.
    double scale_value(double value, int32_t key) const;
    // {minimum, maximum, step}; zeros for an absent key.
    range_t row(int32_t key) const;
    // The row's minimum, maximum and step in milliseconds; zeros for an absent key.
    range_t row_in_milliseconds(int32_t key) const;

    // Index of the first row with the key, or -1.
    long index_of(int32_t key) const;
};

// The display text of a distance in a row's unit: the rounded absolute value
// split into whole units and rest by the row's divisor, "-" before negatives.
// Empty when the table has no row for the unit.
std::string format_distance(const distance_units_table& table, double value, int32_t unit);
std::string format_distance(const distance_units_table& table, double value, distance_units unit);

} // namespace zov
