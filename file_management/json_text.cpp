/*
 * Turns JSON text into the JSON library's values and back into compact text. Reading is a
 * recursive descent over one cursor: parse_value picks a branch by the first character, and
 * containers call it again for their members. Writing first walks the value to estimate its
 * length, then walks it again to append the text to a single string. Both directions refuse
 * invalid UTF-8 and report errors as the library's own exception types. Number kinds survive a
 * round trip, since whole doubles are written with ".0" or an exponent and so read back as
 * doubles.
 */
#include "file_management/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "core/file_paths.h"

namespace zov {

namespace {

using nlohmann::json;

// Far deeper than any document; keeps a hostile file from exhausting the stack.
constexpr int max_depth = 512;

// Each parse function starts with the cursor `at` on the first character of its value and leaves
// it just past the last; the callers skip the whitespace around it. `at` never exceeds s.size(),
// which the substr calls and the subtraction in hex4 rely on. The text is viewed, not copied, so
// it must outlive the parser.
class parser {
public:
    explicit parser(std::string_view text) : s(text) {}

    json parse_document() {
        // A UTF-8 byte order mark is skipped at the very start only; elsewhere outside a string it
        // is a syntax error.
        if (s.substr(0, 3) == "\xEF\xBB\xBF")
            at = 3;
        skip_ws();
        json value = parse_value(0);
        skip_ws();
        // Exactly one value is allowed, so "1 2" fails here with the cursor on the 2.
        if (at != s.size())
            fail("end of input expected");
        return value;
    }

private:
    // The reported position counts from 1 and comes from the cursor, which the escape readers have
    // already moved past the offending character.
    [[noreturn]] void fail(const char* what) const {
        throw json::parse_error::create(101, at + 1,
                                        fmt::format("syntax error while parsing value - {}", what), nullptr);
    }

    void skip_ws() {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\n' || s[at] == '\r' || s[at] == '\t'))
            ++at;
    }

    bool take(char c) {
        if (at < s.size() && s[at] == c) {
            ++at;
            return true;
        }
        return false;
    }

    void expect_word(std::string_view word) {
        // substr stops at the end of the text, so a cut-off "tru" compares unequal instead of
        // reading too far. Letters after the word are left for the caller: "truex" fails there,
        // where a separator or the end is expected.
        if (s.substr(at, word.size()) != word)
            fail("invalid literal");
        at += word.size();
    }

    // `depth` counts the containers around this value. The outermost container gets 1, so 512
    // nested ones are accepted and the 513th is refused before its content is parsed.
    json parse_value(int depth) {
        if (at >= s.size())
            fail("unexpected end of input");
        switch (s[at]) {
        case '{':
            return parse_object(depth + 1);
        case '[':
            return parse_array(depth + 1);
        case '"':
            return parse_string();
        case 't':
            expect_word("true");
            return true;
        case 'f':
            expect_word("false");
            return false;
        case 'n':
            expect_word("null");
            return nullptr;
        // Any other character lands here too, so a stray letter or a "]" after a trailing comma is
        // reported as an invalid number.
        default:
            return parse_number();
        }
    }

    json parse_object(int depth) {
        if (depth > max_depth)
            fail("nesting too deep");
        ++at;
        json result = json::object();
        auto& members = result.get_ref<json::object_t&>();
        skip_ws();
        if (take('}'))
            return result;
        for (;;) {
            // A comma leads back here and a key must follow it, so {"a":1,} is refused.
            skip_ws();
            if (at >= s.size() || s[at] != '"')
                fail("object key expected");
            std::string key = read_string();
            skip_ws();
            if (!take(':'))
                fail("':' expected");
            skip_ws();
            // A repeated key overwrites the earlier value: {"a":1,"a":2} gives a = 2.
            members[std::move(key)] = parse_value(depth);
            skip_ws();
            if (take('}'))
                return result;
            if (!take(','))
                fail("',' or '}' expected");
        }
    }

    json parse_array(int depth) {
        if (depth > max_depth)
            fail("nesting too deep");
        ++at;
        json result = json::array();
        auto& elements = result.get_ref<json::array_t&>();
        skip_ws();
        if (take(']'))
            return result;
        // The empty array has already returned, so each pass needs a value; "[1,]" fails in
        // parse_value.
        for (;;) {
            skip_ws();
            elements.push_back(parse_value(depth));
            skip_ws();
            if (take(']'))
                return result;
            if (!take(','))
                fail("',' or ']' expected");
        }
    }

    json parse_string() { return read_string(); }

    // Reads exactly four hex digits in either case, four bits each: "00e9" goes through 0, 0, 0xE
    // and ends as 0xE9.
    unsigned hex4() {
        if (s.size() - at < 4)
            fail("invalid \\u escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s[at++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<unsigned>(c - 'A' + 10);
            else
                fail("invalid \\u escape");
        }
        return v;
    }

    // Copies plain stretches whole instead of byte by byte: `run` marks where the current stretch
    // began, and a quote or backslash flushes it to `out`.
    std::string read_string() {
        ++at; // opening quote
        std::string out;
        std::size_t run = at;
        for (;;) {
            if (at >= s.size())
                fail("unterminated string");
            // Unsigned, so that bytes of multi-byte characters (0x80 and up) do not turn negative
            // and look like control characters below.
            const auto c = static_cast<unsigned char>(s[at]);
            if (c == '"' || c == '\\') {
                const std::string_view raw = s.substr(run, at - run);
                // Checking each stretch separately is enough, because quotes and backslashes never
                // occur inside a multi-byte UTF-8 sequence. A sequence interrupted by an escape
                // leaves an incomplete piece, which fails here.
                if (!is_valid_utf8(raw))
                    fail("invalid UTF-8 in string");
                out.append(raw);
                ++at;
                if (c == '"')
                    return out;
                read_escape(out);
                // The next stretch begins after the whole escape, whose decoded form is already in
                // `out`.
                run = at;
            } else if (c < 0x20) {
                fail("control character in string");
            } else {
                ++at;
            }
        }
    }

    // Entered with the cursor just past the backslash.
    void read_escape(std::string& out) {
        if (at >= s.size())
            fail("unterminated escape");
        const char e = s[at++];
        switch (e) {
        case '"':
        case '\\':
        case '/':
            out.push_back(e);
            return;
        case 'b':
            out.push_back('\b');
            return;
        case 'f':
            out.push_back('\f');
            return;
        case 'n':
            out.push_back('\n');
            return;
        case 'r':
            out.push_back('\r');
            return;
        case 't':
            out.push_back('\t');
            return;
        case 'u': {
            unsigned cp = hex4();
            // A low surrogate is valid only as the second half of a pair, and that half is
            // consumed below together with its high one.
            if (cp >= 0xDC00 && cp <= 0xDFFF)
                fail("lone low surrogate");
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                if (s.substr(at, 2) != "\\u")
                    fail("high surrogate without its pair");
                at += 2;
                const unsigned low = hex4();
                if (low < 0xDC00 || low > 0xDFFF)
                    fail("high surrogate without its pair");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            append_utf8(out, static_cast<char32_t>(cp));
            return;
        }
        default:
            fail("invalid escape");
        }
    }

    bool digit_at(std::size_t i) const { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }

    // Checks the JSON grammar by hand before converting, because std::from_chars follows other
    // rules: it would take "01", "1." or "inf".
    json parse_number() {
        const std::size_t start = at;
        bool negative = false;
        if (take('-'))
            negative = true;
        if (!digit_at(at))
            fail("invalid number");
        // A leading zero stands alone. In "01" the number ends after the 0, and the caller then
        // fails on the 1.
        if (s[at] == '0')
            ++at;
        else
            while (digit_at(at))
                ++at;
        // A fraction or an exponent makes the value a double even when it is whole, so "1.0" and
        // "1e5" are not stored as integers.
        bool integral = true;
        if (take('.')) {
            integral = false;
            if (!digit_at(at))
                fail("invalid number");
            while (digit_at(at))
                ++at;
        }
        if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
            integral = false;
            ++at;
            if (at < s.size() && (s[at] == '+' || s[at] == '-'))
                ++at;
            if (!digit_at(at))
                fail("invalid number");
            while (digit_at(at))
                ++at;
        }
        const char* first = s.data() + start;
        const char* last = s.data() + at;
        if (integral) {
            // Whole numbers keep the JSON library's kinds; those too large
            // for 64 bits become doubles, as there.
            if (negative) {
                // Negative whole numbers become signed, the others unsigned: "-5" is an int64 and
                // "5" a uint64. When from_chars reports overflow, as for 18446744073709551616,
                // control falls through to the double conversion.
                std::int64_t v = 0;
                if (std::from_chars(first, last, v).ec == std::errc())
                    return v;
            } else {
                std::uint64_t v = 0;
                if (std::from_chars(first, last, v).ec == std::errc())
                    return v;
            }
        }
        double d = 0.0;
        const auto result = std::from_chars(first, last, d);
        // A number beyond the range of a double, such as 1e400, is an error and not infinity.
        if (result.ec != std::errc() || result.ptr != last || !std::isfinite(d))
            fail("number out of range");
        return d;
    }

    std::string_view s;
    std::size_t at = 0;
};

void dump_string(const std::string& text, std::string& out) {
    // The whole string is checked first, so the loop below can copy bytes from 0x80 up unchanged.
    if (!is_valid_utf8(text))
        throw json::type_error::create(316, "invalid UTF-8 byte in string", nullptr);
    out.push_back('"');
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
                fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
            else
                out.push_back(ch);
        }
    }
    out.push_back('"');
}

// The shortest digits that read back exactly, laid out as the JSON library
// lays them out: fixed notation for decimal exponents from -4 to 15, else
// scientific with a signed exponent of at least two digits.
void dump_double(double v, std::string& out) {
    // JSON has no notation for NaN or infinity, so such a value reads back as null, not as a
    // number.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Without a precision, to_chars gives the fewest digits that read back to the same double. The
    // longest result, such as a negative 17-digit number with a three-digit exponent, takes 24
    // characters and fits the buffer.
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific).ptr;
    const char* p = buffer;
    char line[48];
    char* o = line;
    if (*p == '-')
        *o++ = *p++;
    // "d.ddde+xx": gather the digits, then read the exponent.
    char digits[24];
    int k = 0;
    while (p != end && *p != 'e') {
        if (*p != '.')
            digits[k++] = *p;
        ++p;
    }
    int exponent = 0;
    ++p; // 'e'
    // from_chars accepts a leading minus but no plus, so the plus is stepped over.
    if (*p == '+')
        ++p;
    std::from_chars(p, end, exponent);
    // For 1234.5 the text is "1.2345e+03": k = 5 digits, exponent 3, n = 4, so the point goes
    // after the fourth digit.
    const int n = exponent + 1; // digits before the decimal point
    constexpr int min_exp = -4;
    constexpr int max_exp = 15;
    auto put = [&o](const char* from, int count) {
        for (int i = 0; i < count; ++i)
            *o++ = from[i];
    };
    // Whole values: 1500 has the digits "15" with k = 2 and n = 4, so two zeros are added, then
    // ".0", which makes it read back as a double. Zero has k = 1 and n = 1 and gives "0.0".
    if (k <= n && n <= max_exp) {
        put(digits, k);
        for (int i = k; i < n; ++i)
            *o++ = '0';
        put(".0", 2);
    } else if (0 < n && n <= max_exp) {
        put(digits, n);
        *o++ = '.';
        put(digits + n, k - n);
    } else if (min_exp < n && n <= 0) {
        // Values below 1 get -n zeros after the point: 0.00125 has the digits "125" and n = -2,
        // hence two zeros.
        put("0.", 2);
        for (int i = n; i < 0; ++i)
            *o++ = '0';
        put(digits, k);
    } else {
        *o++ = digits[0];
        // A single digit takes no point: 0.00001 has n = -4, is outside the fixed range and
        // becomes "1e-05".
        if (k > 1) {
            *o++ = '.';
            put(digits + 1, k - 1);
        }
        const int shown = n - 1;
        *o++ = 'e';
        *o++ = shown < 0 ? '-' : '+';
        const int magnitude = std::abs(shown);
        // Pads the exponent to two digits; exponents from 100 up keep their three.
        if (magnitude < 10)
            *o++ = '0';
        o = std::to_chars(o, line + sizeof line, magnitude).ptr;
    }
    out.append(line, static_cast<std::size_t>(o - line));
}

void dump_value(const json& j, std::string& out) {
    switch (j.type()) {
    case json::value_t::null:
    case json::value_t::discarded:
        out += "null";
        return;
    case json::value_t::boolean:
        out += j.get<bool>() ? "true" : "false";
        return;
    case json::value_t::number_integer:
        fmt::format_to(std::back_inserter(out), "{}", j.get<std::int64_t>());
        return;
    case json::value_t::number_unsigned:
        fmt::format_to(std::back_inserter(out), "{}", j.get<std::uint64_t>());
        return;
    case json::value_t::number_float:
        dump_double(j.get<double>(), out);
        return;
    case json::value_t::string:
        dump_string(j.get_ref<const std::string&>(), out);
        return;
    case json::value_t::array: {
        out.push_back('[');
        bool first = true;
        for (const auto& element : j.get_ref<const json::array_t&>()) {
            // The comma goes before every element but the first, so an empty array is "[]" and
            // none trails.
            if (!first)
                out.push_back(',');
            first = false;
            dump_value(element, out);
        }
        out.push_back(']');
        return;
    }
    case json::value_t::object: {
        // The object type keeps its members sorted by key.
        out.push_back('{');
        bool first = true;
        for (const auto& [key, value] : j.get_ref<const json::object_t&>()) {
            if (!first)
                out.push_back(',');
            first = false;
            dump_string(key, out);
            out.push_back(':');
            dump_value(value, out);
        }
        out.push_back('}');
        return;
    }
    // Binary values have no JSON text form, and the parser above never produces them.
    case json::value_t::binary:
        throw json::type_error::create(317, "binary values are not written", nullptr);
    }
}

// An upper bound of the dumped length for the usual value (a double takes at
// most 24 characters), so a large document's text is allocated once instead
// of being copied through every doubling.
std::size_t dumped_size_bound(const json& j) {
    // The result only sizes a reservation, so a low estimate costs a reallocation, not
    // correctness. Escapes are not counted: a string full of control characters outgrows its
    // share.
    switch (j.type()) {
    case json::value_t::string:
        return j.get_ref<const std::string&>().size() + 2;
    case json::value_t::array: {
        std::size_t size = 2;
        for (const auto& element : j.get_ref<const json::array_t&>())
            size += dumped_size_bound(element) + 1;
        return size;
    }
    case json::value_t::object: {
        std::size_t size = 2;
        // The 4 covers two quotes, a colon and a comma. For {"a":1} the sum is 2 + 1 + 4 + 24 =
        // 31, against 7 characters written.
        for (const auto& [key, value] : j.get_ref<const json::object_t&>())
            size += key.size() + 4 + dumped_size_bound(value);
        return size;
    }
    default:
        return 24;
    }
}

} // namespace

// The returned value owns its strings, so `text` may go afterwards. Any syntax error leaves as
// json::parse_error, with no partial value.
nlohmann::json parse_json_text(std::string_view text) {
    return parser(text).parse_document();
}

std::string dump_json_text(const nlohmann::json& value) {
    std::string out;
    out.reserve(dumped_size_bound(value));
    // An exception from here, for invalid UTF-8 or a binary value, discards `out`, so callers
    // never see half a text.
    dump_value(value, out);
    return out;
}

} // namespace zov
