/*
 * Gives a property value its text and compares two of them, working on whichever alternative the
 * variant holds.
 */
#include "core/property_value.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(property_value_log, "PROPERTY_VALUE");

namespace zov {

namespace {

// Merges the lambdas into one callable for std::visit. The exact type wins, so a bool takes the
// bool lambda and not the int one.
template <class... Fs> struct overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> overloaded(Fs...) -> overloaded<Fs...>;

} // namespace

// The list {1, 2} becomes "1, 2"; an empty list gives an empty string, just as an empty value
// does.
std::string property_value_to_string(const property_value& value) {
    return std::visit(
        overloaded{
            [](const invalid_property&) { return std::string(); },
            [](const std::monostate&) { return std::string(); },
            [](const std::vector<std::string>& v) { return fmt::format("{}", fmt::join(v, ", ")); },
            [](const std::vector<int>& v) { return fmt::format("{}", fmt::join(v, ", ")); },
            [](const std::string& v) { return v; },
            [](const version_t& v) { return v.to_string(); },
            [](double v) { return fmt::format("{}", v); },
            [](int v) { return fmt::format("{}", v); },
            [](bool v) { return std::string(v ? "1" : "0"); },
        },
        value);
}

bool property_values_equal(const property_value& a, const property_value& b) {
    // The variant's own == would call two valueless operands equal instead of throwing.
    if (a.valueless_by_exception() || b.valueless_by_exception()) {
        throw std::bad_variant_access();
    }
    // std::variant compares the held alternatives with their own ==, which
    // already gives the invalid value and NaN their "equal to nothing" meaning.
    return a == b;
}

} // namespace zov
