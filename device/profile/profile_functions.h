#pragma once
// Free functions the device profiles of every product line share: choice
// lists, crossover sections, fixed-point filter conversion, tidying of texts
// that devices store in short fields, the upload time and name commands, and
// two settings controls every measurement context offers. None keeps state.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/basic_property.h"
#include "core/biquad_set.h"
#include "core/distance_units_table.h"
#include "core/type_erased_binding.h"
#include "device/commands/command.h"

namespace zov {

// Every value from first to last inclusive, ascending. last = first - 1 gives
// an empty list; anything lower throws std::length_error.
std::vector<unsigned int> make_index_range(unsigned int first, unsigned int last);

// first, first + step, ... while not above last, then the extras as given.
std::vector<unsigned int> make_stepped_range(unsigned int first, unsigned int last, unsigned int step,
                                             const std::vector<unsigned int>& extras = {});

// Fourth-order low-pass: two identical second-order Butterworth sections.
biquad_set butterworth_lowpass_biquad(double cutoff_hz, double sample_rate_hz);
// One second-order Butterworth high-pass section and a unity section.
biquad_set butterworth_highpass_biquad(double cutoff_hz, double sample_rate_hz);

// One section in 32-bit fixed point: the numerator mantissas share a shift,
// the feedback coefficients are Q30 with their sign changed.
struct biquad_q31 {
    std::int32_t b0 = 0;
    std::int32_t b1 = 0;
    std::int32_t b2 = 0;
    std::int32_t shift = 0;
    std::int32_t a1 = 0;
    std::int32_t a2 = 0;

    friend bool operator==(const biquad_q31&, const biquad_q31&) = default;
};

// Throws std::out_of_range for a coefficient that does not fit 32 bits.
biquad_q31 quantize_biquad_q31(const biquad& section);

// The sections with the set's gain, capped at 1.5, folded into the last
// numerator.
std::vector<biquad> biquads_with_gain(const biquad_set& set);

// Texts for short device fields, all free of command separators. max is in
// bytes; a cut never splits a UTF-8 character.
std::string sanitize_device_text(std::string text, std::size_t max);
// Keeps only ASCII letters, digits, blank, "-", "." and "/", then as above.
std::string sanitize_device_text_whitelisted(std::string text, std::size_t max);
// The first max bytes as upper-case hexadecimal digits.
std::string hex_encode(std::string text, std::size_t max);

// How the upload time and name texts are made fit for the device.
enum class device_text_form {
    plain,       // "%d/%m/%y %H:%M", sanitize_device_text, 16
    whitelisted, // "%d/%m/%y %H.%M", sanitize_device_text_whitelisted, 16
    hex,         // "%d/%m/%y %H.%M", hex_encode, 32
};

// Writes the current local time (or `when`, for tests) to the device.
basic_command
make_upload_time_command(std::string mnemonic, command_mode mode,
                         device_text_form form = device_text_form::plain,
                         std::optional<std::chrono::system_clock::time_point> when = std::nullopt);
basic_command make_zov_name_command(std::string mnemonic, std::string name, command_mode mode,
                                    device_text_form form = device_text_form::plain);

// "Number of positions": choices 5 to 10 over the context's count.
std::unique_ptr<basic_ranged_type_erased_binding<unsigned int>>
make_number_of_positions_binding(basic_property<unsigned int>& positions, bool enabled);

// The reference distance in the row of the current units, converted (through
// milliseconds) into the new row when the units change; `units` outlives the binding.
std::unique_ptr<basic_real_t_type_erased_binding>
make_distance_binding(std::string label, double* distance, int32_t* units,
                      std::shared_ptr<const distance_units_table> table,
                      basic_property<int32_t>& units_value);

// An on/off switch labelled with the speaker's (or combination's) name.
template <class Speaker>
std::unique_ptr<basic_bool_type_erased_binding> make_speaker_toggle_binding(bool* value, const Speaker* who,
                                                                            bool enabled) {
    return std::make_unique<basic_bool_type_erased_binding>(std::string(who->name()), value, enabled);
}

} // namespace zov
