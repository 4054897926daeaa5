/*
 * Converts delays to distances and back with the factors of a row, and turns distances into
 * display text. index_of finds a key's position, and column reads that position from each list
 * needed, checking it against that list's own length. An absent key therefore gives zeros or an
 * empty text, while a list shorter than keys throws.
 */
#include "core/distance_units_table.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(distance_units_table_log, "DISTANCE_TABLE");

namespace zov {

namespace {

// A row shorter than the column read is a broken table, as a vector subscript would say.
template <class T> const T& column(const std::vector<T>& list, long index) {
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        throw std::out_of_range("invalid vector subscript");
    }
    return list[static_cast<size_t>(index)];
}

} // namespace

// The lists must grow together, since a row is only a shared position. A repeated key is stored
// too, but lookups keep finding its first row.
void distance_units_table::add(row_t row) {
    keys.push_back(row.key);
    minimums.push_back(row.minimum);
    maximums.push_back(row.maximum);
    steps.push_back(row.step);
    units_per_ms.push_back(row.units_per_ms);
    formats.push_back(std::move(row.format));
    divisors.push_back(row.divisor);
}

long distance_units_table::index_of(int32_t key) const {
    const auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : static_cast<long>(it - keys.begin());
}

double distance_units_table::round_to_step(double ms, int32_t key) const {
    const long i = index_of(key);
    if (i < 0) {
        return 0.0;
    }
    const double step = column(steps, i);
    // With 0.5 units per ms and a step of 2, 10 ms is 5 units or 2.5 steps; llround takes halves
    // away from zero, giving 3 steps, or 6. The step must not be zero.
    return static_cast<double>(std::llround(ms * column(units_per_ms, i) / step)) * step;
}

double distance_units_table::quantize_key(double ms, int32_t key) const {
    const long i = index_of(key);
    if (i < 0) {
        return 0.0;
    }
    // The limits need not be multiples of the step: a rounded 6 with a maximum of 5 gives 5. The
    // maximum is applied last and wins if the two limits cross.
    return std::min(std::max(round_to_step(ms, key), column(minimums, i)), column(maximums, i));
}

double distance_units_table::quantize(double ms, distance_units units) const {
    switch (units) {
    case distance_units::imperial:
        return quantize_key(ms, 2);
    case distance_units::metric:
        return quantize_key(ms, 3);
    }
    // An enumeration with a fixed underlying type can hold other values than its named ones; those
    // end here.
    return quantize_key(ms, 1);
}

double distance_units_table::scale_value(double value, int32_t key) const {
    const long i = index_of(key);
    // No rounding to the step is done, so a quantized delay need not come back unchanged: at 0.5
    // units per ms, 10 ms rounded to 6 units gives 12 ms.
    return i < 0 ? 0.0 : value / column(units_per_ms, i);
}

distance_units_table::range_t distance_units_table::row(int32_t key) const {
    const long i = index_of(key);
    if (i < 0) {
        return {};
    }
    return {column(minimums, i), column(maximums, i), column(steps, i)};
}

distance_units_table::range_t distance_units_table::row_in_milliseconds(int32_t key) const {
    const long i = index_of(key);
    if (i < 0) {
        return {};
    }
    const double per_ms = column(units_per_ms, i);
    return {column(minimums, i) / per_ms, column(maximums, i) / per_ms, column(steps, i) / per_ms};
}

std::string format_distance(const distance_units_table& table, double value, int32_t unit) {
    const long i = table.index_of(unit);
    // llround has no usable result for infinity or NaN, so those are turned away before it.
    if (i < 0 || !std::isfinite(value)) {
        return {};
    }
    // Round once, then split, so the rest never reaches the divisor.
    const auto divisor =
        static_cast<unsigned long long>(std::max(1LL, std::llround(column(table.divisors, i))));
    // With a divisor of 12, 11.6 rounds to 12 and shows as 1 and 0, not 0 and 12; -30.4 becomes
    // 30, then 2 and 6 with a "-" in front. The divisor is at least 1, so the division cannot be
    // by zero.
    const auto total = static_cast<unsigned long long>(std::llround(std::fabs(value)));
    const unsigned long long whole = total / divisor;
    const unsigned long long rest = total % divisor;
    try {
        const std::string text = fmt::format(fmt::runtime(column(table.formats, i)), whole, rest);
        // The sign depends on the rounded total as well, so -0.3 shows as zero without a "-".
        return value < 0.0 && total != 0 ? "-" + text : text;
    } catch (const fmt::format_error& e) {
        ZOV_ERROR(distance_units_table_log, "bad distance format '{}': {}", column(table.formats, i),
                  e.what());
        return {};
    }
}

std::string format_distance(const distance_units_table& table, double value, distance_units unit) {
    // The enumerator's number is itself the key here, 0 or 1, unlike the keys 2 and 3 that
    // quantize uses.
    return format_distance(table, value, static_cast<int32_t>(unit));
}

} // namespace zov
