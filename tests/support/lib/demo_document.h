#pragma once
// A finished document of the demonstration processor "HUX pb": measured with
// the demonstration microphone and calculated (quick fit), once per process.

#include <memory>

#include "calculations/persisted_file.h"

namespace zov::integration {

const persisted_file& calculated_demo_document();

// Sets every profile back to the calculation stage and drops its results, as
// before the correction was first calculated.
void reopen_calculation(persisted_file& document);

// Arguments that read the document's own settings and context; no pool.
calculations::calculator_base_args document_args(const persisted_file& document);

// The finished demonstration document grown to two speaker profiles of 13
// speakers (7.2.4), each given the first speaker's curves, level and the
// profile's targets, 3.2 m away. The settings list those 13 speakers.
struct grown_document {
    measurement_settings settings;
    persisted_file document;
};
std::unique_ptr<grown_document> two_profile_document();

// The demonstration processor's context set up as 7.2.4 (13 speakers: heights
// at the front and back of the ceiling, two subwoofers) in both its profiles.
std::unique_ptr<measurement_context> seven_two_four(const measurement_context& demonstration);

// The demonstration processor set up as 7.2.4 (13 speakers) in two profiles,
// each measured with the demonstration microphone at its positions and
// calculated (quick fit), once per process: a document every step can
// calculate again.
const persisted_file& measured_13_speaker_document();

} // namespace zov::integration
