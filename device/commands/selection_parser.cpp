/*
 * Turns reply payloads into typed values. An unreadable payload gives nullopt, which
 * make_payload_parser turns into false without touching the target.
 */
#include "device/commands/selection_parser.h"

#include <stdexcept>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(selection_parser_log, "PAYLOAD");

namespace zov {

std::optional<bool> payload_reader<bool>::operator()(std::string_view payload) const {
    const auto number = parse_unsigned_hex(payload);
    if (!number) {
        return std::nullopt;
    }
    return *number != 0;
}

std::optional<double> payload_reader<double>::operator()(std::string_view payload) const {
    return parse_double(payload);
}

std::optional<int> payload_reader<int>::operator()(std::string_view payload) const {
    if (payload.empty()) {
        return 0;
    }
    size_t used = 0;
    const auto value = read_int_prefix(payload, &used);
    // The number must reach the end of the payload: in "12x" reading stops after 2 of 3
    // characters, so the payload is refused and not taken as 12.
    if (!value || used != payload.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<version_t> payload_reader<version_t>::operator()(std::string_view payload) const {
    try {
        // Bad text is reported by an exception here; turning it into nullopt lets the query fail
        // like one with any other unreadable payload.
        return version_t::parse(payload);
    } catch (const std::invalid_argument&) {
        ZOV_WARN(selection_parser_log, "unreadable version '{}'", payload);
        return std::nullopt;
    }
}

std::optional<distance_units> payload_reader<distance_units>::operator()(std::string_view payload) const {
    return read_hex_selection<distance_units>(payload, 2);
}

} // namespace zov
