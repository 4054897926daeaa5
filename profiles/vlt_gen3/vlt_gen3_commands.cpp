#include "profiles/vlt_gen3/vlt_gen3_commands.h"

#include <stdexcept>

#include "core/named_logger.h"
#include "core/text_to_number.h"

ZOV_DEFINE_LOGGER(logger, "VLTgen3");

namespace zov {

std::optional<version_t> try_parse_version(std::string_view text) {
    try {
        return version_t::parse(text);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

namespace gen3_priv {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<int> host_build_number(std::string_view payload) {
    if (payload.size() < 5)
        return std::nullopt;
    if (is_digit(payload[3]) && is_digit(payload[4]) && (payload.size() == 5 || !is_digit(payload[5])))
        return (payload[3] - '0') * 10 + (payload[4] - '0');
    if (payload[1] != '.' || payload[3] != '.')
        return std::nullopt;
    const std::string_view build = payload.substr(4);
    if (build.empty())
        return std::nullopt;
    for (const char c : build)
        if (!is_digit(c))
            return std::nullopt;
    size_t used = 0;
    const auto number = read_int_prefix(build, &used);
    if (!number || used != build.size())
        return std::nullopt;
    return *number;
}

std::optional<int> check_host_build(std::string_view payload, int minimum, bool* outcome) {
    const auto build = host_build_number(payload);
    if (!build) {
        ZOV_WARN(logger, "gen3: version check failed. invalid version version: {}, minimum: {}", payload,
                 minimum);
        return std::nullopt;
    }
    if (*build < minimum) {
        ZOV_WARN(logger, "gen3: version check failed. version: {} detected: {}, minimum: {}", payload, *build,
                 minimum);
        if (!outcome)
            return std::nullopt;
        return build;
    }
    if (outcome)
        *outcome = true;
    return build;
}

} // namespace gen3_priv
} // namespace zov
