/*
 * Converts one speaker's correction filters into a byte image and queues it as commands for the
 * unit behind the prefix. Just the 48 kHz filters of profile 1 are asked for, whatever else the
 * set holds.
 */
#include "profiles/tarnels_t12/tt12_upload.h"

#include "core/sampling_frequency.h"
#include "core/speaker_profile.h"
#include "profiles/coefficient_image_upload.h"

namespace zov::tarnels_t12_detail {

std::vector<uint8_t> make_eq_payload(const rate_filters_per_profile& filters, const speaker* who) {
    const biquad_set set =
        coefficient_image::correction_or_flat(filters, basic_speaker_profile::profile_1(), who,
                                              basic_sampling_frequency::fs_48k(), sections_per_speaker);
    std::vector<uint8_t> payload;
    coefficient_image::append_q29_sections(payload, set);
    return payload;
}

void add_unit_eq_upload(basic_command_generator& gen, std::string_view prefix, const speaker* who,
                        const rate_filters_per_profile& filters) {
    const std::vector<uint8_t> payload = make_eq_payload(filters, who);
    // Every block's reply is awaited, as the unit acknowledges each one.
    const coefficient_image::framing framing{std::string(prefix), coefficient_image::long_header_length,
                                             command_mode::both};
    // The argument is evaluated first, so append_image has put its blocks into gen before the
    // command it returns is added behind them.
    gen.add(coefficient_image::append_image(gen, framing, payload));
}

} // namespace zov::tarnels_t12_detail
