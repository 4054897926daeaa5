#pragma once
// Fast JSON text for the program's own files. The documents hold hundreds of
// thousands of numbers, which the JSON library's own lexer and serialiser
// handle several times too slowly; these produce and accept the same JSON
// values, with keys in ascending byte order and no whitespace.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zov {

// Strict RFC 8259 text: one value, optional surrounding whitespace and a
// leading UTF-8 byte-order mark, strings in valid UTF-8, numbers that fit a
// double. Later duplicates of an object key win, as in the JSON library.
// Throws the JSON library's parse_error 101.
nlohmann::json parse_json_text(std::string_view text);

// Compact text: no whitespace, object keys in ascending byte order, doubles in
// their shortest exact form and always with a fraction or exponent (75.0),
// non-finite doubles as null. Throws the JSON library's type_error 316 for a
// string that is not valid UTF-8.
std::string dump_json_text(const nlohmann::json& value);

} // namespace zov
