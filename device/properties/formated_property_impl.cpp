/*
 * Changes how property values become command text and how hex replies become readable text.
 * Formatting and decoding errors end as fixed texts, empty or "Error", instead of exceptions.
 */
#include "device/properties/formated_property_impl.h"

#include <fmt/format.h>

#include "core/named_logger.h"
#include "core/text_to_number.h"

ZOV_DEFINE_LOGGER(formated_property_impl_log, "PROPERTY_FORMAT");

namespace zov {

std::string formated_basic_property_impl::format_value(const property_value& v) {
    // Generic so that the value reaches fmt in its own type: "{:+0.0f}" turns the double 3.0 into
    // "+3", while a string makes it throw and yields an empty text.
    const auto formatted = [this](const auto& value) -> std::string {
        try {
            return fmt::format(fmt::runtime(format), value);
        } catch (const fmt::format_error& e) {
            ZOV_ERROR(formated_property_impl_log, "property '{}': format '{}' refused its value: {}",
                      property_name, format, e.what());
            return {};
        }
    };
    if (const auto* text = std::get_if<std::string>(&v)) {
        return formatted(*text);
    }
    if (const auto* number = std::get_if<double>(&v)) {
        return formatted(*number);
    }
    if (const auto* integer = std::get_if<int>(&v)) {
        return formatted(*integer);
    }
    if (const auto* flag = std::get_if<bool>(&v)) {
        return formatted(*flag);
    }
    return {};
}

void utf8_encoded_readonly_property::store_value(property_value v) {
    // Throws std::bad_variant_access for anything but a string; when called through convert, that
    // refuses the reply.
    const auto& hex = std::get<std::string>(v);
    std::string text;
    if (hex.size() % 2 != 0) {
        text = "Error";
    } else {
        text.reserve(hex.size() / 2);
        // "4A6F" becomes the two bytes of "Jo". In "4AZZ" the second pair fails, and "Error"
        // replaces the byte already decoded.
        for (size_t i = 0; i < hex.size(); i += 2) {
            uint32_t byte = 0;
            // One conversion of the pair and nothing after it, as "%08X%c" would take it.
            if (!parse_hex32(hex.data() + i, 2, byte)) {
                text = "Error";
                break;
            }
            text.push_back(static_cast<char>(byte & 0xFFu));
        }
    }
    readonly_property_impl::store_value(property_value{std::move(text)});
}

} // namespace zov
