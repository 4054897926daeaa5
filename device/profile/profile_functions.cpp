/*
 * Stateless helpers that turn plain values into what a device takes: value lists, filter sections,
 * short texts, commands and settings controls. biquads_with_gain folds a set's gain into its
 * sections and quantize_biquad_q31 converts one section to integers; the integer form has no field
 * for the gain, so folding comes first. Both command builders pass their text through treat_text,
 * then use the result in the command and in its description.
 */
#include "device/profile/profile_functions.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <numbers>
#include <stdexcept>

#include <fmt/format.h>

#include "core/device_safe_text.h"
#include "core/named_logger.h"
#include "device/commands/coefficient_packing.h"

ZOV_DEFINE_LOGGER(profile_functions_log, "PROFILE");

namespace zov {

namespace {

constexpr std::size_t no_limit = std::numeric_limits<std::size_t>::max();

// Pole pair of the matched-z Butterworth design: {a1, a2}.
std::pair<double, double> butterworth_poles(double cutoff_hz, double sample_rate_hz) {
    // With x the cutoff as a fraction of the rate, the poles have radius exp(-sqrt(2) pi x) and
    // angle sqrt(2) pi x. a1 is -2 times radius times cosine, a2 the radius squared, for the
    // denominator 1 + a1/z + a2/z^2.
    const double x = cutoff_hz / sample_rate_hz;
    const double c = std::cos(std::numbers::pi * x * 1.414213562373095);
    const double e = std::exp(-1.4142135623730951 * std::numbers::pi * x);
    const double a1 = -2.0 * c * e;
    const double a2 = std::exp(2.0 * (-1.4142135623730951 * std::numbers::pi * x));
    return {a1, a2};
}

std::string treat_text(std::string text, device_text_form form) {
    switch (form) {
    case device_text_form::whitelisted:
        return sanitize_device_text_whitelisted(std::move(text), 16);
    case device_text_form::hex:
        // The limit counts input bytes, so the result can have 64 digits.
        return hex_encode(std::move(text), 32);
    case device_text_form::plain:
        break;
    }
    return sanitize_device_text(std::move(text), 16);
}

} // namespace

std::vector<unsigned int> make_index_range(unsigned int first, unsigned int last) {
    // 64-bit, so a last of 4294967295 neither wraps to 0 nor makes the loop endless.
    const std::uint64_t end = std::uint64_t{last} + 1;
    if (end < first)
        throw std::length_error("make_index_range: last below first - 1");
    std::vector<unsigned int> out;
    out.reserve(static_cast<std::size_t>(end - first));
    for (std::uint64_t v = first; v < end; ++v)
        out.push_back(static_cast<unsigned int>(v));
    return out;
}

// From 2 to 9 in steps of 3 gives 2, 5, 8; last is included only when a step lands on it.
std::vector<unsigned int> make_stepped_range(unsigned int first, unsigned int last, unsigned int step,
                                             const std::vector<unsigned int>& extras) {
    std::vector<unsigned int> out;
    if (step == 0) {
        // Nothing to step through; the first value alone.
        ZOV_WARN(profile_functions_log, "make_stepped_range with step 0");
        if (first <= last)
            out.push_back(first);
    } else {
        // 64-bit so that a range ending near the top cannot wrap.
        for (std::uint64_t v = first; v <= last; v += step)
            out.push_back(static_cast<unsigned int>(v));
    }
    // Appended unsorted and without removing duplicates.
    out.insert(out.end(), extras.begin(), extras.end());
    return out;
}

biquad_set butterworth_lowpass_biquad(double cutoff_hz, double sample_rate_hz) {
    const auto [a1, a2] = butterworth_poles(cutoff_hz, sample_rate_hz);
    // At zero frequency the numerator sums to 4g and the denominator to 1 + a1 + a2, so this g
    // makes each section's gain 1 there.
    const double g = (1.0 + a1 + a2) * 0.25;
    biquad_set set(2);
    set.sections[0] = {g, 2.0 * g, g, a1, a2};
    set.sections[1] = set.sections[0];
    return set;
}

biquad_set butterworth_highpass_biquad(double cutoff_hz, double sample_rate_hz) {
    const auto [a1, a2] = butterworth_poles(cutoff_hz, sample_rate_hz);
    // The denominator at half the sample rate, where the numerator also sums to h; the gain there
    // is 1.
    const double h = 1.0 - a1 + a2;
    biquad_set set(2);
    set.sections[0] = {h * 0.25, h * -0.5, h * 0.25, a1, a2};
    return set;
}

biquad_q31 quantize_biquad_q31(const biquad& section) {
    const double m = std::max({std::fabs(section.b0), std::fabs(section.b1), std::fabs(section.b2)});
    // c is the power of two that brings the largest numerator coefficient, after the further
    // halving in scale, into the range from 0.5 to 1.
    int c = 0;
    if (!std::isfinite(m)) {
        throw std::out_of_range("filter coefficient out of range");
    } else if (m >= 2.0) {
        // For m = 3, c is -1 and scale 0.25, so the mantissa is 0.75 of full range.
        c = -static_cast<int>(std::ceil(std::log2(m / 2.0)));
    } else if (m > 0.0 && m < 1.0) {
        // For m = 0.3, c is 2 and scale 2, so the mantissa is 0.6 of full range.
        c = static_cast<int>(std::floor(std::log2(2.0 / m)));
    }
    // m == 0 (a silent section) keeps c = 0: every mantissa is 0 anyway.
    const double scale = std::ldexp(1.0, c - 1);
    biquad_q31 q;
    q.b0 = nearest_int32(scale * section.b0 * 2147483647.0);
    q.b1 = nearest_int32(scale * section.b1 * 2147483647.0);
    q.b2 = nearest_int32(scale * section.b2 * 2147483647.0);
    // The value is recovered as mantissa / 2^31 * 2^(shift + 1): 0.6 with shift -2 gives 0.3
    // again.
    q.shift = -c;
    // The feedback scale is fixed and ignores the shift; a magnitude of 2 just reaches the 32-bit
    // limit.
    q.a1 = nearest_int32(section.a1 * -1073741823.5);
    q.a2 = nearest_int32(section.a2 * -1073741823.5);
    return q;
}

std::vector<biquad> biquads_with_gain(const biquad_set& set) {
    std::vector<biquad> out = set.sections;
    if (out.empty()) {
        ZOV_WARN(profile_functions_log, "biquads_with_gain: no sections, gain {} dropped", set.gain);
        return out;
    }
    const double g = std::min(set.gain, 1.5);
    // Scaling one numerator scales the whole cascade; the feedback coefficients must stay as they
    // are, since they set the poles.
    out.back().b0 *= g;
    out.back().b1 *= g;
    out.back().b2 *= g;
    return out;
}

std::string sanitize_device_text(std::string text, std::size_t max) {
    // Separators and controls go first, so they can neither reach the device
    // nor count towards the length.
    text = device_safe_text(text, no_limit);
    if (text.size() > max) {
        // Blanks are given up before letters: with a limit of 16, "Living Room Speakers" becomes
        // "LivingRoomSpeake".
        std::erase(text, ' ');
        text = device_safe_text(text, max);
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string sanitize_device_text_whitelisted(std::string text, std::size_t max) {
    // Explicit ASCII ranges do not depend on the locale, and drop every byte of a multi-byte
    // character: "Küche" becomes "Kche".
    std::erase_if(text, [](char ch) {
        const bool alnum = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        return !(alnum || ch == ' ' || ch == '-' || ch == '.' || ch == '/');
    });
    return sanitize_device_text(std::move(text), max);
}

std::string hex_encode(std::string text, std::size_t max) {
    if (text.size() > max)
        text.resize(max);
    std::string out;
    out.reserve(text.size() * 2);
    // The cast keeps bytes above 7F at two digits where char is signed.
    for (const char ch : text)
        fmt::format_to(std::back_inserter(out), "{:02X}", static_cast<unsigned char>(ch));
    return out;
}

basic_command make_upload_time_command(std::string mnemonic, command_mode mode, device_text_form form,
                                       std::optional<std::chrono::system_clock::time_point> when) {
    const std::time_t t =
        std::chrono::system_clock::to_time_t(when.value_or(std::chrono::system_clock::now()));
    std::tm local{};
    if (!localtime_r(&t, &local))
        throw std::runtime_error("local time unavailable");
    // The whitelist has no colon and would turn 14:07 into 1407, hence the dot. Either pattern
    // yields 14 characters, within the limit of 16.
    const char* pattern = form == device_text_form::plain ? "%d/%m/%y %H:%M" : "%d/%m/%y %H.%M";
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, pattern, &local);
    std::string text = treat_text(std::string(buffer, n), form);
    return basic_command(mode, "Setting upload time to " + text, std::move(mnemonic), text);
}

basic_command make_zov_name_command(std::string mnemonic, std::string name, command_mode mode,
                                    device_text_form form) {
    std::string text = treat_text(std::move(name), form);
    return basic_command(mode, "Setting the ZOV name to " + text, std::move(mnemonic), text);
}

std::unique_ptr<basic_ranged_type_erased_binding<unsigned int>>
make_number_of_positions_binding(basic_property<unsigned int>& positions, bool enabled) {
    std::vector<unsigned int> choices = make_index_range(5, 10);
    // Labels match choices by index, so both must keep the same order and length.
    std::vector<std::string> labels;
    labels.reserve(choices.size());
    for (const unsigned int c : choices)
        labels.push_back(fmt::format("{}", c));
    return std::make_unique<basic_ranged_type_erased_binding<unsigned int>>(
        "Number of positions", positions.target(), std::move(choices), std::move(labels), enabled);
}

std::unique_ptr<basic_real_t_type_erased_binding>
make_distance_binding(std::string label, double* distance, int32_t* units,
                      std::shared_ptr<const distance_units_table> table,
                      basic_property<int32_t>& units_value) {
    const auto r = table->row(*units);
    auto binding = std::make_unique<basic_real_t_type_erased_binding>(
        std::move(label), distance, value_descriptor_t<double>{r.minimum, r.maximum, r.step},
        [table, units](double value) { return format_distance(*table, value, *units); }, true);
    // The handler holds a plain pointer to the binding, which must therefore still exist whenever
    // units_value reports a change. It receives only the new unit, so last remembers the one the
    // value is currently in.
    units_value.add_handler(
        [table, d = binding.get(), last = std::make_shared<int32_t>(*units)](int32_t next_unit) {
            const double delay = table->scale_value(d->value.get(), *last);
            // The value has to be converted from the old unit before last is overwritten;
            // otherwise the next change would start from the wrong unit.
            d->value.assign(table->quantize_key(delay, next_unit));
            const auto next = table->row(next_unit);
            d->range.assign({next.minimum, next.maximum, next.step});
            *last = next_unit;
        });
    return binding;
}

} // namespace zov
