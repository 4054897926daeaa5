/*
 * Turns version text into numbers and back. The three-number parser calls one helper three times
 * on the same view; each call eats a field from the front, so the order of the calls decides which
 * number is which. The four-number constructor scans for itself, because it also takes "-" as a
 * separator and lets fields be missing. Both refuse text left over at the end.
 */
#include "core/version_t.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(version_t_log, "VERSION");

namespace zov {

namespace {

[[noreturn]] void bad_version() {
    throw std::invalid_argument("version strings must have format x.y.z");
}

// Reads one field and advances the text past it and its ".".
uint32_t read_field(std::string_view& text) {
    const size_t dot = text.find('.');
    // With no dot left, the count is npos and the field is the whole rest.
    std::string_view field = text.substr(0, dot);
    text.remove_prefix(dot == std::string_view::npos ? text.size() : dot + 1);
    // A literal "1.2.3" arrives as six characters, so its last field is '3' plus a NUL. One NUL is
    // stripped; a second would fail the digit test.
    if (!field.empty() && field.back() == '\0') {
        field.remove_suffix(1);
    }
    // Also catches too few fields: for "1.2" the third read finds an empty view.
    if (field.empty()) {
        bad_version();
    }
    uint32_t value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') {
            bad_version();
        }
        value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    return value;
}

} // namespace

version_t version_t::parse(std::string_view text) {
    version_t v;
    v.major = read_field(text);
    v.minor = read_field(text);
    v.build = read_field(text);
    if (!text.empty()) {
        bad_version();
    }
    return v;
}

std::string version_t::to_string() const {
    return fmt::format("{}.{}.{}", major, minor, build);
}

app_version::app_version(std::string_view text) {
    uint32_t* const fields[] = {&major, &minor, &build, &revision};
    for (uint32_t* field : fields) {
        if (text.empty()) {
            *field = 0;
            continue;
        }
        bool dash = false;
        // The dash counts only once no dot remains, so "3-2.1" yields the field "3-2" and throws.
        size_t end = text.find('.');
        if (end == std::string_view::npos) {
            end = text.find('-');
            dash = end != std::string_view::npos;
        }
        const std::string_view digits = text.substr(0, end);
        if (digits.empty()) {
            throw std::invalid_argument("version strings must have format w.x.y.z");
        }
        uint32_t value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') {
                throw std::invalid_argument("version strings must have format w.x.y.z");
            }
            value = value * 10u + static_cast<uint32_t>(c - '0');
        }
        *field = value;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Clearing the text makes the remaining passes store 0 and keeps the leftover check quiet.
        if (dash && !text.empty() && text.front() == 'g') {
            text = {};
        }
    }
    if (!text.empty()) {
        throw std::invalid_argument(
            fmt::format("version strings must have format w.x.y.z, got leftover: {}", text));
    }
}

std::string app_version_to_string(const app_version& version) {
    // 3.2.237 with revision 5 gives "3.2.237-5", which the constructor reads back to the same four
    // numbers.
    if (version.revision == 0) {
        return fmt::format("{}.{}.{}", version.major, version.minor, version.build);
    }
    return fmt::format("{}.{}.{}-{}", version.major, version.minor, version.build, version.revision);
}

} // namespace zov
