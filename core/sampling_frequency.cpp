/*
 * Keeps the known sampling frequencies in one constant table and returns pointers into it, either
 * through an accessor for a fixed rate or by exact name. Both ways lead to the same object, so
 * lookup("48 kHz") and fs_48k() give the same address.
 */
#include "core/sampling_frequency.h"

#include <array>

#include "core/name_lookup.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(sampling_frequency_log, "SAMPLING_FREQUENCY");

namespace zov {

namespace {

// In lookup order.
constinit const std::array<basic_sampling_frequency, 11> rates{{
    {"32 kHz", 32000.0},
    {"44.1 kHz", 44100.0},
    {"48 kHz", 48000.0},
    {"64 kHz", 64000.0},
    {"88.2 kHz", 88200.0},
    {"96 kHz", 96000.0},
    {"128 kHz", 128000.0},
    {"176.4 kHz", 176400.0},
    {"192 kHz", 192000.0},
    {"46.875 kHz", 46875.0},
    {"3 kHz", 3000.0},
}};

} // namespace

// This and the accessors below name their row by number, so a row inserted or moved in the table
// silently changes what they return. New rows belong at the end.
const basic_sampling_frequency* basic_sampling_frequency::fs_32k() {
    return &rates[0];
}
const basic_sampling_frequency* basic_sampling_frequency::fs_44k1() {
    return &rates[1];
}
const basic_sampling_frequency* basic_sampling_frequency::fs_48k() {
    return &rates[2];
}
const basic_sampling_frequency* basic_sampling_frequency::fs_64k() {
    return &rates[3];
}
const basic_sampling_frequency* basic_sampling_frequency::fs_88k2() {
    return &rates[4];
}
const basic_sampling_frequency* basic_sampling_frequency::fs_96k() {
    return &rates[5];
}
const basic_sampling_frequency* basic_sampling_frequency::fs_128k() {
    return &rates[6];
}
const basic_sampling_frequency* basic_sampling_frequency::fs_176k4() {
    return &rates[7];
}
const basic_sampling_frequency* basic_sampling_frequency::fs_192k() {
    return &rates[8];
}
// The last two rows do not continue the rising order: 46.875 kHz follows 192 kHz.
const basic_sampling_frequency* basic_sampling_frequency::fs_46k875() {
    return &rates[9];
}
const basic_sampling_frequency* basic_sampling_frequency::fs_3k() {
    return &rates[10];
}

// The text must match in full: "48kHz" without the space throws lookup_error.
const sampling_frequency* basic_sampling_frequency::lookup(std::string_view name) {
    return detail::lookup_instance<sampling_frequency>(
        rates, name, "Invalid name lookup in basic_sampling_frequency::lookup");
}

} // namespace zov
