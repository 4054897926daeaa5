#pragma once
// Payload parsers of parsed queries: each reads the whole payload of a reply,
// stores the value into a variable the caller owns (which must outlive the
// command) and answers whether the payload was readable. An unreadable payload
// leaves the variable unchanged, and the command then fails.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/distance_units.h"
#include "core/text_to_number.h"
#include "core/version_t.h"
#include "device/commands/command.h"

namespace zov {

// Whole-payload readers, one per value type.
template <class T> struct payload_reader;

// Hexadecimal, as strtoul in base 16; nonzero is true. The empty payload is false.
template <> struct payload_reader<bool> { std::optional<bool> operator()(std::string_view payload) const; };

// Decimal floating point, as strtod in the C locale. The empty payload is 0.
template <> struct payload_reader<double> {
    std::optional<double> operator()(std::string_view payload) const;
};

// Decimal, as strtol in base 10, within int. The empty payload is 0.
template <> struct payload_reader<int> { std::optional<int> operator()(std::string_view payload) const; };

// The payload unchanged.
template <> struct payload_reader<std::string> {
    std::optional<std::string> operator()(std::string_view payload) const { return std::string(payload); }
};

// "x.y.z".
template <> struct payload_reader<version_t> {
    std::optional<version_t> operator()(std::string_view payload) const;
};

// Hexadecimal, values below 2.
template <> struct payload_reader<distance_units> {
    std::optional<distance_units> operator()(std::string_view payload) const;
};

// An enumeration read as a whole hexadecimal number below `count`.
template <class E> std::optional<E> read_hex_selection(std::string_view payload, unsigned count) {
    static_assert(std::is_enum_v<E>);
    const auto number = parse_unsigned_hex(payload);
    if (!number || *number >= count) {
        return std::nullopt;
    }
    return static_cast<E>(*number);
}

// A parser that stores what `read` gives for the payload into `target`.
template <class T, class Reader> payload_parser_fn make_payload_parser(T& target, Reader read) {
    return [&target, read = std::move(read)](std::string_view payload) {
        auto value = read(payload);
        if (!value) {
            return false;
        }
        target = std::move(*value);
        return true;
    };
}

// The parsers of the shared value types (bool, double, int, std::string,
// version_t, distance_units). A profile's own enumeration specialises it with
// read_hex_selection and its range.
template <class T> payload_parser_fn selection_parser(T& target) {
    return make_payload_parser(target, payload_reader<T>{});
}

} // namespace zov
